#include "zuvo_editor/widgets/art_pick_list.h"

#include "art_engine/object/art_top_object.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_editor/widgets/art_pick_list_slider.h"
#include "zuvo_editor/widgets/widget_style.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

constexpr point2df TopLeftMargins = {2, 2};
constexpr point2df BottomRightMargins = {2, 3};
constexpr double WheelStep = 30;
/// A held pointer scrolls the rows within this distance of an edge, by so many units a second for each unit
/// that it comes nearer.
constexpr double ScrollBand = 15;
constexpr double ScrollRate = 10;

} // namespace

art_pick_list::art_pick_list(point2df Location, const array<tqv_string>& Names,
                             const array<tqv_string>& Values, const agg::rgba& HighlightColor,
                             double MaxHeight, double MinWidth, point2df Handle)
    : art_object(Location, {}, MakeOwned<art_rectangle_shape>()), Values(Values) {
    TQV_CHECK(Names.GetNumberOfElements()==Values.GetNumberOfElements());
    if (Values.IsEmpty())
        this->Values.Add({});
    SetHandle(Handle);
    GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, Location, {});

    AddColorFill(widget_colors::Face);
    SelectedRowBox = AddRowBox();
    SelectedRowBox->AddColorFill(HighlightColor);
    HoverRowBox = AddRowBox();
    HoverRowBox->AddOutline(WidgetFrameWidth, HighlightColor);
    AddRows(Names);
    AddOutline(WidgetFrameWidth, widget_colors::Frame);

    if (Rows->GetSize().Y > MaxHeight)
        AddSlider(MaxHeight);
    if (Rows->GetSize().X < MinWidth)
        GetFloatingAutoLayout()->SetHLayout(layout_mode::Fixed, Location.X, MinWidth);
    UpdateLayout();
}

reference_pointer<art_object> art_pick_list::AddRowBox() {
    const auto Box = EmplaceChild<art_object>(point2df(), point2df(), MakeOwned<art_rectangle_shape>());
    Box->SetVisible(false);
    Box->SetHandle({});
    return Box;
}

void art_pick_list::AddRows(const array<tqv_string>& Names) {
    tqv_string Lines;
    for (const tqv_string& RowName : Names)
        Lines += RowName + "\n";

    Rows = GetOrCreateTextChild();
    Rows->SetMargins(TopLeftMargins, BottomRightMargins);
    Rows->GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, {}, {});
    Rows->AppendText(Lines.Left(Lines.GetLength() - 1));
    Rows->UpdateLayout();
}

void art_pick_list::AddSlider(double Height) {
    Rows->SetMargins(TopLeftMargins, BottomRightMargins + point2df(art_pick_list_slider::Width, 0));
    Rows->UpdateLayout();
    GetFloatingAutoLayout()->SetVLayout(layout_mode::Fixed, Location.Y, Height);

    Slider = EmplaceChild<art_pick_list_slider>(this);
    Slider->SetHandle({1, 0});
    Slider->GetFloatingAutoLayout()->SetHLayout(layout_mode::FarEdge, 0, art_pick_list_slider::Width);
    Slider->GetFloatingAutoLayout()->SetVLayout(layout_mode::Stretch, 0, 0);
}

void art_pick_list::OnItemClicked(int Index) {
    if (Index != NoRow)
        ShowMessageBox(GetTopObject(), {}, "You clicked on: " + GetValue(Index));
}

rectanglef art_pick_list::GetRowRect(int Index) const {
    const rectanglef Line = Rows->GetLine(Index).GetBox();
    return {0, Rows->GetLocation().Y + Line.Location.Y, Size.X, Line.Size.Y};
}

double art_pick_list::GetScrollLimit() const {
    return Size.Y - Rows->GetSize().Y;
}

double art_pick_list::GetScrollOffset() const {
    return Clamp(Rows->GetLocation().Y, GetScrollLimit(), 0.0);
}

double art_pick_list::GetVisibleFraction() const {
    return Size.Y / Rows->GetSize().Y;
}

void art_pick_list::ScrollTo(double Offset) {
    Rows->SetLocationSimple({Rows->GetLocation().X, Clamp(RoundToStep(Offset, 1), GetScrollLimit(), 0.0)});
    UpdateHover(true);
}

void art_pick_list::Update() {
    art_object::Update();
    if (ScrollSpeed != 0)
        ScrollTo(GetScrollOffset() + GetTopObject()->GetGAL()->FrameTime * ScrollSpeed * ScrollRate);
}

int art_pick_list::GetRowAtPointer() const {
    const double SliderWidth = Slider.IsSet() ? Slider->GetSize().X : 0;
    if (!rectanglef(0, 0, Size.X - SliderWidth, Size.Y).Contains(PointerPos))
        return NoRow;
    return Clamp(Rows->GetLineAtY(PointerPos.Y - Rows->GetLocation().Y), 0, Values.GetNumberOfElements() - 1);
}

void art_pick_list::UpdateHover(bool Force) {
    const int Row = GetRowAtPointer();
    if (!Force && Row == HoverIndex && (!Selecting || Row == SelectedIndex))
        return;
    HoverIndex = Row;
    if (Selecting)
        SelectedIndex = Row;

    UpdateRowBoxes();
    if (HoverIndex == NoRow)
        OnNoItemHovered();
    else
        OnItemHovered(HoverRowBox, HoverIndex);
}

void art_pick_list::UpdateRowBoxes() {
    PlaceRowBox(*SelectedRowBox, SelectedIndex);
    PlaceRowBox(*HoverRowBox, HoverIndex);
}

void art_pick_list::PlaceRowBox(art_object& Box, int Index) const {
    Box.SetVisible(Index != NoRow);
    if (Index == NoRow)
        return;
    const rectanglef Row = GetRowRect(Index);
    Box.SetLocationSimple(Row.Location);
    Box.SetSizeSimple(Row.Size);
}

double art_pick_list::GetEdgeScrollSpeed() const {
    if (!Selecting || !Slider.IsSet())
        return 0;
    const double FromBottom = Size.Y - PointerPos.Y;
    if (GetScrollOffset() < 0 && PointerPos.Y < ScrollBand)
        return ScrollBand - PointerPos.Y;
    if (GetScrollOffset() > GetScrollLimit() && FromBottom < ScrollBand)
        return FromBottom - ScrollBand;
    return 0;
}

reference_pointer<art_object>
art_pick_list::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    const reference_pointer<art_object> Self = this;
    ScrollSpeed = 0;
    if (const auto Taker = art_object::HandlePointerEvent(Event); Slider.IsSet() && Taker == Slider) {
        Selecting = false;
        return Slider;
    }
    if (Event->IsButtonEvent())
        Selecting = Event->IsButtonDown(mouse_button::Left);
    PointerPos = ParentToObjectPoint(Event->Location);
    UpdateHover(false);
    ScrollSpeed = GetEdgeScrollSpeed();
    HandleButton(*Event);
    return Self;
}

void art_pick_list::HandleButton(const art_pointer_event& Event) {
    if (Event.Type == pointer_event_type::PointerButtonUp) {
        if (Event.Button == mouse_button::Left && GetBox().Contains(PointerPos))
            OnItemClicked(SelectedIndex);
    } else if (Event.Type == pointer_event_type::PointerButtonDown) {
        if (Event.Button == mouse_button::ScrollUp)
            ScrollTo(GetScrollOffset() + WheelStep);
        else if (Event.Button == mouse_button::ScrollDown)
            ScrollTo(GetScrollOffset() - WheelStep);
    }
}
