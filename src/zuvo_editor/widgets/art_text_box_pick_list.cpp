/*
 * Builds a combined control from a text box, a button and a drop-down list, whose small subclasses
 * pass their events on to the owner. The text box and the button are children of the control,
 * while the list is added to the top object and has to be closed separately. Enter and a picked
 * row lead to OnEnter; Escape and a loss of the focus lead to OnEscape. Pointer buttons pressed on
 * the control put the focus into the text box.
 */
#include "zuvo_editor/widgets/art_text_box_pick_list.h"

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/widgets/art_button.h"
#include "zuvo_editor/widgets/art_pick_list.h"
#include "zuvo_editor/widgets/art_text_box.h"

namespace {

/// Until the layout gives a part its place.
constexpr point2df InitialPartSize = {10, 10};
const agg::rgba HighlightColor(1, 0.5, 0.5, 1);

// Replaces the base class's own handing back of the focus by the owner's OnEnter and OnEscape,
// which use the owner's FocusReturnObject.
class art_tbpl_text_box : public art_text_box {
public:
    explicit art_tbpl_text_box(const reference_pointer<art_text_box_pick_list>& Owner)
        : art_text_box({}, InitialPartSize), Owner(Owner) {}

    void OnEnter() override { Owner->OnEnter(); }
    void OnEscape() override { Owner->OnEscape(); }

    reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event) override {
        // The base goes first, so that at a loss of the focus an edited text is committed by
        // OnEnter before OnEscape ends the editing.
        art_text_box::HandleKeyEvent(Event);
        if (!Event->IsTypingEvent())
            Owner->OnEscape();
        // Counts each key as taken, even Enter and Escape, which the base reports as not taken.
        return this;
    }

private:
    reference_pointer<art_text_box_pick_list> Owner;
};

class art_tbpl_button : public art_button {
public:
    explicit art_tbpl_button(const reference_pointer<art_text_box_pick_list>& Owner)
        : art_button({}, InitialPartSize), Owner(Owner) {
        constexpr double FontSize = 14;
        SetShape(MakeOwned<art_rectangle_shape>());
        const auto Label = GetOrCreateTextChild();
        Label->SetMargins({}, {});
        Label->SetFormattedText(MakeParagraphBold(
            ApplyFontToParagraph(GetFontManager()->GetArial(), MakeFontSizedParagraph("V", FontSize))));
        // Covers the text by its length, so it has to follow SetFormattedText.
        Label->SetAlignment(0, Label->GetTextLength(), text_alignment::Center);
        Label->SetVerticalAlignment(vertical_alignment::Center);
        Label->SetFillParentLayout();
    }

    void Click() override {
        if (Owner->IsListOpen())
            Owner->CloseList();
        else
            Owner->OpenList();
    }

private:
    reference_pointer<art_text_box_pick_list> Owner;
};

class art_tbpl_pick_list : public art_pick_list {
public:
    // Owner in the base's arguments is the parameter; the member of that name is not yet
    // initialized there.
    art_tbpl_pick_list(const reference_pointer<art_text_box_pick_list>& Owner, point2df Location,
                       double MaxHeight)
        : art_pick_list(Location, Owner->Presets, Owner->Presets, HighlightColor, MaxHeight,
                        Owner->GetSize().X, {}),
          Owner(Owner) {}

private:
    void OnItemClicked(int Index) override { Owner->SelectPreset(Index); }
    void OnItemHovered(const reference_pointer<art_object>& RowBox, int Index) override {
        Owner->ShowItemToolTip(RowBox, Index);
    }
    void OnNoItemHovered() override { Owner->HideToolTip(); }

    reference_pointer<art_text_box_pick_list> Owner;
};

} // namespace

art_text_box_pick_list::art_text_box_pick_list(point2df Location, point2df Size, double ButtonWidth)
    : art_object(Location, Size, MakeOwned<art_rectangle_shape>()) {
    SetHandle({});

    TextBox = EmplaceChild<art_tbpl_text_box>(this);
    TextBox->SetHandle({});
    // Leaves a strip of ButtonWidth free at the right for the button: with a width of 120 and a
    // button of 20, the text box gets 100.
    TextBox->GetFloatingAutoLayout()->SetLayout(layout_mode::Stretch, {}, {-ButtonWidth, 0});

    DropButton = EmplaceChild<art_tbpl_button>(this);
    DropButton->SetHandle({1, 0});
    DropButton->GetFloatingAutoLayout()->SetHLayout(layout_mode::FarEdge, 0, ButtonWidth);
    DropButton->GetFloatingAutoLayout()->SetVLayout(layout_mode::Stretch, 0, 0);
}

art_text_box_pick_list::~art_text_box_pick_list() {
    // The list belongs to the top object and would otherwise outlive the control that its rows
    // call.
    CloseList();
    // Otherwise nobody would get the keys any more.
    if (FocusReturnObject.IsSet() && InputSet.IsSet() && InputSet->GetKeyboardFocus() == TextBox) {
        // The text box has to go before the focus moves, because its handling of the loss would
        // call OnEnter or OnEscape on an owner that is being destroyed.
        DeleteAllChildren();
        InputSet->SetKeyboardFocus(FocusReturnObject);
    }
}

tqv_string art_text_box_pick_list::GetText() const {
    return TextBox->GetText();
}

void art_text_box_pick_list::SetText(const tqv_string& Text) {
    TextBox->SetText(Text);
}

bool art_text_box_pick_list::IsListOpen() const {
    // A closed list may still exist for a while, marked for deletion, and then counts as closed.
    return DropList.IsSet() && !DropList->GetMarkedForDeletion();
}

void art_text_box_pick_list::OpenList() {
    if (IsListOpen())
        return;
    const auto Top = GetTopObject();
    const rectanglef Area = GetBoundsTransformed(GetObjectToTopTransform());
    const double RoomAbove = Area.Location.Y;
    const double RoomBelow = Top->GetSize().Y - Area.GetEnd().Y;

    auto List = MakeOwned<art_tbpl_pick_list>(this, point2df(Area.Location.X, Area.GetEnd().Y),
                                              MaxVal(RoomAbove, RoomBelow));
    // With 500 above and 80 below, a list 120 high opens upward and one 60 high stays below. The
    // height limit is the larger room, so a list that outgrows the room below has the larger one
    // above.
    if (List->GetSize().Y > RoomBelow) {
        // With the handle at the bottom left corner, the control's top left corner becomes the
        // list's lower end.
        List->SetHandle({0, 1});
        List->SetLocationSimple(Area.Location);
    }
    DropList = Top->AddChild(std::move(List));
}

void art_text_box_pick_list::CloseList() {
    if (DropList.IsSet())
        DropList->MarkForDeletion();
}

void art_text_box_pick_list::SelectPreset(int Index) {
    if (Index >= 0 && Index < Presets.GetNumberOfElements())
        SetText(Presets[Index]);
    CloseList();
    // SetText does not mark the text as edited, so a loss of the focus would not commit the pick;
    // it has to be done here.
    OnEnter();
}

void art_text_box_pick_list::ReturnFocus() {
    if (FocusReturnObject.IsSet())
        FocusReturnObject->TakeKeyboardFocus();
}

void art_text_box_pick_list::OnEnter() {
    ReturnFocus();
    HideToolTip();
}

void art_text_box_pick_list::OnEscape() {
    ReturnFocus();
    CloseList();
    HideToolTip();
}

reference_pointer<art_object>
art_text_box_pick_list::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    art_object::HandlePointerEvent(Event);
    if (Event->IsButtonEvent()) {
        // Kept for the destructor, which asks it whether the text box still holds the focus.
        InputSet = Event->InputSet;
        TextBox->TakeKeyboardFocus();
    } else if (Event->Type == pointer_event_type::PointerMovedIn) {
        UpdateToolTip();
    } else if (Event->Type == pointer_event_type::PointerMovedOut) {
        HideToolTip();
    }
    return this;
}
