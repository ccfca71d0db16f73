/*
 * Builds the editor's parts and lays them out: a command bar on top, an animation bar at the
 * bottom, the tool column at the right, and in the space between them the edit window with the
 * viewer. BuildUI creates the parts and ends with LayoutUI, which derives the canvas area from the
 * current sizes of the bars and the left edge of the tool column.
 */
#include "art_engine/document/art_file.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/artwork.h"
#include "zuvo_editor/editor/image_frame_label.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_editor/editor/overlay_logo.h"
#include "zuvo_editor/editor/toggle_customization_mode_button.h"
#include "zuvo_editor/editor/ze_bar.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_editor_main_scroll_bar.h"
#include "zuvo_editor/editor/zuvo_viewer.h"

void zuvo_editor::BuildUI() {
    EditWindow = EmplaceChild<art_layer>("ZuvoEditWindow", point2df(100, 100));
    ZuvoViewer = EditWindow->EmplaceChild<zuvo_viewer>(this);
    CurrentOpenArtFile = MakeOwned<open_art_file>(ZuvoViewer);
    // Needs the viewer, since the logo becomes the viewer's child.
    AddOverlayLogo(GetBuiltInLogoDocument(), true);
    EditWindow->EmplaceChild<image_frame_label>(this);
    EditWindow->EmplaceChild<toggle_customization_mode_button>(this);
    AddCanvasTools();

    for (const bool Horizontal : {true, false})
        EmplaceChild<zuvo_editor_main_scroll_bar>(this, Horizontal);
    AnimationBar = EmplaceChild<ze_bar>(this, ze_bar::kind::Animation);
    AnimationBar->UpdateLayout();
    CommandBar = EmplaceChild<ze_bar>(this, ze_bar::kind::Commands);
    CommandBar->UpdateLayout();
    AddToolColumn();
    LayoutUI();
}

void zuvo_editor::AddOverlayLogo(const tqv_string& DocumentBytes, bool LeftCorner) {
    const auto File = zqp_file::LoadZQPData(DocumentBytes);
    ZuvoViewer->EmplaceChild<overlay_logo>(this, art_file::CreateFromTag(File->GetRootTag()->GetFirstTag()),
                                           LeftCorner);
}

void zuvo_editor::LayoutUI() {
    constexpr point2df RoomForScrollBars = {15, 15};

    // A narrower bar may wrap, and so grow higher.
    for (const auto& Bar : {CommandBar, AnimationBar}) {
        // Only the width is imposed here. UpdateLayout may then change the height, and
        // GetCanvasArea reads both heights, so it has to come after this loop.
        Bar->SetSizeSimple({GetToolColumnLeft(), Bar->GetSize().Y});
        Bar->UpdateLayout();
    }
    const rectanglef Area = GetCanvasArea();
    EditWindow->SetLocationSimple(Area.Location);
    EditWindow->SetSizeSimple(Area.Size - RoomForScrollBars);
}

rectanglef zuvo_editor::GetCanvasArea() const {
    // A bar that does not exist yet counts as 0 high, so the area can be asked for before both
    // bars are made.
    const double Top = CommandBar.IsSet() ? CommandBar->GetSize().Y : 0;
    const double Bottom = AnimationBar.IsSet() ? AnimationBar->GetSize().Y : 0;
    // In an editor 800 high with bars of 40 and 60, the area starts at y 40 and is 700 high;
    // LayoutUI then makes the edit window 685 high.
    return {0, Top, GetToolColumnLeft(), GetSize().Y - Top - Bottom};
}
