#include "zuvo_editor/widgets/art_text_box.h"

#include "art_engine/object/art_top_object.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/widgets/art_tool_tip.h"
#include "zuvo_editor/widgets/widget_style.h"
#include "zuvo_lib/clock.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

constexpr point2df TextMargins = {2, 2};
constexpr double BlinkSeconds = 0.5;
/// How far inside the box, as a fraction of its width, the caret lands when the text has to scroll.
constexpr double ScrollLead = 0.333;
const agg::rgba CaretColor(0, 0, 1, 0.5);
const agg::rgba HighlightColor(0, 0, 1, 0.25);

point2df SnapToPixelCenter(point2df Point) {
    constexpr point2df Half = {0.5, 0.5};
    return (Point + Half).Round() - Half;
}

} // namespace

art_text_box::art_text_box(point2df Location, point2df Size)
    : art_object(Location, Size, MakeOwned<art_rectangle_shape>()) {
    AddColorFill(widget_colors::Face);
    TextObject = GetOrCreateTextChild();
    TextObject->SetMargins(TextMargins, TextMargins);
    TextObject->GetFloatingAutoLayout()->SetHLayout(layout_mode::FixedFitChildren, 0, 0);
    TextObject->GetFloatingAutoLayout()->SetVLayout(layout_mode::Stretch, 0, 0);
    GetOrAddDrawParentsCustomFill();
    AddOutline(WidgetFrameWidth, widget_colors::Frame);
}

tqv_string art_text_box::GetText() const {
    return TextObject->GetText();
}

void art_text_box::SetText(const tqv_string& Text) {
    TextObject->SetText(Text);
    TextObject->SetLocationSimple({});
    PlaceCaret(MinVal(CaretIndex, TextObject->GetTextLength()));
    Edited = false;
}

void art_text_box::ReturnFocus() {
    if (FocusReturnObject.IsSet())
        FocusReturnObject->TakeKeyboardFocus();
}

void art_text_box::HideToolTip() {
    HideHoverToolTip(*this);
}

void art_text_box::Select(int Anchor, int Caret) {
    AnchorIndex = Anchor;
    CaretIndex = Caret;
    Invalidate();
}

void art_text_box::SelectAll() {
    Select(0, TextObject->GetTextLength());
}

/// The text must not wrap at the width that it had before the last edit.
void art_text_box::LayOutText() const {
    if (!TextObject->GetLayoutIsCurrent())
        TextObject->UpdateLayout();
}

void art_text_box::GetCaretLine(int Index, point2df& Top, point2df& Bottom) const {
    LayOutText();
    const point2df Pen = TextObject->GetCaretLocation(Index);
    const text_layout_line Line = TextObject->GetLineForCharacter(Index);
    Top = TextObject->ObjectToParentPoint(SnapToPixelCenter(Pen - point2df(0, Line.Ascent)));
    Bottom = TextObject->ObjectToParentPoint(SnapToPixelCenter(Pen + point2df(0, Line.Descent)));
}

rectanglef art_text_box::GetCaretCell(int Index) const {
    point2df Top, Bottom;
    GetCaretLine(Index, Top, Bottom);
    return {Top, Bottom - Top + point2df(1, 1)};
}

bool art_text_box::IsCaretVisible() {
    return HasKeyboardFocus() && SaturateToInt((GetTimeInSeconds() - CaretTime) / BlinkSeconds) % 2 == 0;
}

void art_text_box::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                               const agg::trans_affine& Transform) {
    if (CaretShown) {
        point2df Top, Bottom;
        GetCaretLine(CaretIndex, Top, Bottom);
        Bitmap->DrawLine(Top, Bottom, ColorToPixel(CaretColor), 1, Transform);
    }
    if (HighlightShown)
        Bitmap->FillRectangle(GetCaretCell(CaretIndex).Union(GetCaretCell(AnchorIndex)),
                              ColorToPixel(HighlightColor), Transform);
}

void art_text_box::Update() {
    art_object::Update();
    const bool ShowCaret = IsCaretVisible();
    const bool ShowHighlight = AnchorIndex != CaretIndex && HasKeyboardFocus();
    if (ShowCaret != CaretShown || ShowHighlight != HighlightShown) {
        CaretShown = ShowCaret;
        HighlightShown = ShowHighlight;
        Invalidate();
    }
    KeepCaretInView();
}

void art_text_box::KeepCaretInView() {
    if (CaretIndex == 0) {
        TextObject->SetLocationSimple({});
        return;
    }
    const rectanglef Cell = GetCaretCell(CaretIndex);
    const double Lead = ScrollLead * Size.X;
    auto [X, Y] = TextObject->GetLocation();
    if (Cell.Location.X < 0)
        X += Lead - Cell.Location.X;
    else if (Cell.GetEnd().X > Size.X)
        X -= Cell.GetEnd().X - Size.X + Lead;
    else
        return;
    TextObject->SetLocationSimple({MinVal(MaxVal(X, Size.X - TextObject->GetSize().X), 0.0), Y});
}

int art_text_box::GetIndexAt(point2df ParentPoint) const {
    LayOutText();
    return TextObject->GetCharacterAtPoint(TextObject->ParentToObjectPoint(ParentToObjectPoint(ParentPoint)));
}

void art_text_box::HandlePress(point2df ParentPoint) {
    Dragging = true;
    CaretTime = GetTimeInSeconds();
    if (HasKeyboardFocus()) {
        PlaceCaret(GetIndexAt(ParentPoint));
    } else {
        SelectAll();
        TakeKeyboardFocus();
    }
    HideToolTip();
}

reference_pointer<art_object>
art_text_box::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    if (Event->IsPointerOver())
        GetTopObject()->GetGAL()->SetCursor(cursor_kind::TextBeam);
    switch (Event->Type) {
    case pointer_event_type::PointerButtonDown: HandlePress(Event->Location); break;
    case pointer_event_type::PointerMovedWithin:
        if (Dragging && Event->Location != Event->LastLocation)
            Select(AnchorIndex, GetIndexAt(Event->Location));
        break;
    case pointer_event_type::PointerButtonUp: Dragging = false; break;
    case pointer_event_type::PointerMovedIn: UpdateToolTip(); break;
    case pointer_event_type::PointerMovedOut: HideToolTip(); break;
    case pointer_event_type::PointerButtonDoubleClick: SelectAll(); break;
    default: break;
    }
    return this;
}
