/*
 * Keeps one child, the content, in step with the editor's selection. Each Update compares the
 * selection with the one last built for; on a difference RebuildPanel discards the old content and
 * adds what MakeContent picks. The attention flash runs beside this: StartAttentionFlash stores a
 * start time, and Update derives the outline's strength from the clock until the flash is over.
 */
#include "zuvo_editor/panels/art_object_props_tool.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/object/art_top_object.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/art_gradient_fill_props.h"
#include "zuvo_editor/panels/art_hsbc_props.h"
#include "zuvo_editor/panels/art_object_props.h"
#include "zuvo_editor/panels/art_outline_props.h"
#include "zuvo_editor/panels/art_text_props.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_lib/clock.h"

#include <cmath>

namespace {

// The flash waits, fades in, holds and fades out; the times are seconds.
constexpr double FlashDelay = 1;
constexpr double FlashFadeTime = 2;
constexpr double FlashLength = 6;
constexpr double FlashOpacity = 0.5;
constexpr double FlashWidth = 20;

agg::rgba GetFlashColor(double Opacity) {
    return {1, 0.5, 0, Opacity};
}

bool IsStencil(const reference_pointer<art_object>& Object) {
    return Object.IsSet() && Object->IsStencilObject();
}

// Takes the first match, with art_object_props for whatever is left. The selection must be set,
// since it is dereferenced; RebuildPanel checks that first.
ownership_pointer<art_object> MakeContent(const reference_pointer<zuvo_editor>& Editor) {
    const auto Selected = Editor->GetSelectedArtObject();
    if (DynamicCast<art_hsbc_filter>(Selected).IsSet())
        return MakeOwned<art_hsbc_props>(Editor);
    if (Selected->IsTextObject())
        return MakeOwned<art_text_props>(Editor);
    if (DynamicCast<art_outline>(Selected).IsSet())
        return MakeOwned<art_outline_props>(Editor);
    if (DynamicCast<art_color_fade>(Selected).IsSet())
        return MakeOwned<art_gradient_fill_props>(Editor);
    return MakeOwned<art_object_props>(Editor);
}

} // namespace

art_object_props_tool::art_object_props_tool(const reference_pointer<zuvo_editor>& Editor)
    : art_object_props_tool_interface(Editor), AttentionOutline(AddOutline(FlashWidth, GetFlashColor(0))) {
    AttentionOutline->SetVisible(false);
    // Keeps the title bar above the flash outline that was just added.
    MoveChildToFront(TitleBar);
}

void art_object_props_tool::ParentChanged() {
    FitHeightToContent(*this);
    RebuildPanel();
}

double art_object_props_tool::GetChildrenHeight() const {
    // A hair above a whole number is a sum's rounding, not a line.
    constexpr double Tolerance = 1e-9;
    // A sum of 120.0000000001 gives 120, but 120.3 gives 121.
    return std::ceil(art_object_props_tool_interface::GetChildrenHeight() - Tolerance);
}

void art_object_props_tool::Update() {
    // Kept in a variable because RebuildPanel records the new selection. Asked again afterwards,
    // IsRebuildDue would no longer report the change, and the focus check below would be skipped.
    const bool Rebuilds = IsRebuildDue();
    if (Rebuilds)
        RebuildPanel();
    if (FlashRequested)
        UpdateFlash();
    art_object::Update();

    // A text box of the old content may have taken the keyboard focus with it.
    if (Rebuilds && !GetTopObject()->GetHumanInputSet()->GetKeyboardFocus().IsSet())
        ZuvoEditor->TakeKeyboardFocus();
}

// The same object may start or stop being a stencil, so that flag is compared besides the
// selection itself.
bool art_object_props_tool::IsRebuildDue() const {
    const auto Selected = ZuvoEditor->GetSelectedArtObject();
    // A selection that was deleted compares equal to no selection.
    return Selected != LastSelection || Content.IsSet() != Selected.IsSet() ||
           IsStencil(Selected) != LastSelectionWasStencil;
}

void art_object_props_tool::RebuildPanel() {
    LastSelection = ZuvoEditor->GetSelectedArtObject();
    LastSelectionWasStencil = IsStencil(LastSelection);
    if (Content.IsSet())
        Content->MarkForDeletion();
    Content = {};

    if (LastSelection.IsSet()) {
        Content = AddChild(MakeContent(ZuvoEditor));
        SetupPanelRow(*Content, 0, TitleHeight);
    }
    // Read after the content was added, because art_object_props renames itself while it adds its
    // rows.
    SetTitle(Content.IsSet() ? Content->GetName() : "Properties (nothing selected)");
    InvalidateLayout();
}

void art_object_props_tool::StartAttentionFlash() {
    FlashRequested = true;
    FlashStartTime = GetTimeInSeconds();
}

void art_object_props_tool::UpdateFlash() {
    const double Time = GetTimeInSeconds() - FlashStartTime - FlashDelay;
    if (Time < 0)
        return;
    // Past FlashLength the flag drops and this same call hides the outline; Update then stops
    // calling.
    FlashRequested = Time <= FlashLength;
    AttentionOutline->SetVisible(FlashRequested);
    // The distance to the nearer end sets the strength. At 1 second it is 1 / 2 = 0.5, so the
    // opacity is 0.25; from 2 to 4 seconds the opacity holds at 0.5; at 5 seconds it is back at
    // 0.25.
    const double Strength = Clamp(MinVal(Time, FlashLength - Time) / FlashFadeTime, 0.0, 1.0);
    AttentionOutline->SetColor(GetFlashColor(Strength * FlashOpacity));
}
