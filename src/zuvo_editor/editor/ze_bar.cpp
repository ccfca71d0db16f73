/*
 * Builds the editor's command bar and animation bar. The tables pair each command with an icon,
 * and AddButtons turns a table into buttons that carry the command back to the editor as a
 * zuvo_editor_action. The ze_bar constructor styles and anchors the bar, then fills its one text
 * row with the groups for its kind. Whether there is a Zuvo ID and whether UltraMode is set are
 * read only at that time, so both must be settled before a command bar is made.
 */
#include "zuvo_editor/editor/ze_bar.h"

#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/editor/animated_icon_button.h"
#include "zuvo_editor/editor/bar_controls.h"
#include "zuvo_editor/editor/plugin_version.h"
#include "zuvo_editor/editor/zuvo_editor_action.h"

namespace {

constexpr double RowHeight = 25;

struct bar_item {
    editor_command Command;
    const char* IconName;
    /// For an icon that fills its button, and has little room to grow.
    bool SubtleHover = false;
};

using enum editor_command;
constexpr bar_item WebItems[] = {{SaveAndExit, "Save", true}};
constexpr bar_item FileItems[] = {
    {New, "New", true}, {Open, "Open", true}, {Save, "Save", true}, {SaveAs, "SaveAs", true}};
constexpr bar_item EditItems[] = {{Undo, "Undo"},
                                  {Redo, "Redo"},
                                  {Cut, "Cut"},
                                  {Copy, "Copy"},
                                  {Paste, "Paste"},
                                  {Delete, "Delete"},
                                  {SnapToGrid, "SnapToGrid"}};
constexpr bar_item UltraItems[] = {{ShowLogos, "ShowLogos"}};
constexpr bar_item ZoomItems[] = {{Zoom, "Zoom", true}};
constexpr bar_item AnimationItems[] = {{PlayPause, "PlayAni"}, {Stop, "StopAni"}};

class zuvo_editor_bar_button final : public animated_icon_button {
public:
    zuvo_editor_bar_button(const bar_item& Item, const reference_pointer<zuvo_editor>& Editor,
                           tool_tip_placement Placement)
        : animated_icon_button({}, Item.IconName, Editor,
                               MakeOwned<zuvo_editor_action>(Editor, Item.Command, Placement)),
          SubtleHover(Item.SubtleHover) {
        // The name follows the icon, not the command: the PlayPause button is named PlayAni.
        SetName(Item.IconName);
    }

private:
    double GetScaleSpeed() const override {
        return SubtleHover ? 0.5 : animated_icon_button::GetScaleSpeed();
    }
    // At 1.1 an icon 20 wide grows to 22 under the pointer.
    double GetHoverScale() const override {
        return SubtleHover ? 1.1 : animated_icon_button::GetHoverScale();
    }

    // Set only after the base constructor has run, which in C++ cannot reach the overrides above.
    bool SubtleHover;
};

void AddButtons(art_text_object& Row, std::span<const bar_item> Items,
                const reference_pointer<zuvo_editor>& Editor,
                tool_tip_placement Placement = tool_tip_placement::Below) {
    for (const bar_item& Item : Items)
        Row.AppendInlineObject(MakeOwned<zuvo_editor_bar_button>(Item, Editor, Placement));
}

} // namespace

ze_bar::ze_bar(const reference_pointer<zuvo_editor>& Editor, kind Kind) : ZuvoEditor(Editor) {
    const bool TopBar = Kind == kind::Commands;
    SetShape(MakeOwned<art_rectangle_shape>());
    AddColorFill(ParseColorString("CBE5FE"));
    AddOutline(2, {0.6, 0.8, 0.9, 1});
    // The lower bar hangs by its bottom edge, so it grows upward when its content needs more
    // height.
    SetHandle({0, TopBar ? 0 : 1});
    GetFloatingAutoLayout()->SetHLayout(layout_mode::Stretch, 0, 0);
    GetFloatingAutoLayout()->SetVLayout(
        TopBar ? layout_mode::FixedFitChildren : layout_mode::FarEdgeFitChildren, 0, 0);

    art_text_object& Row = *GetOrCreateTextChild();
    Row.SetMargins({4, 2}, {0, 2});
    // The command row takes the bar's full width and wraps there; the animation row is only as
    // wide as its buttons, since the timeline starts where it ends.
    Row.GetFloatingAutoLayout()->SetHLayout(TopBar ? layout_mode::Stretch : layout_mode::FixedFitChildren, 0,
                                            0);
    Row.GetFloatingAutoLayout()->SetVLayout(layout_mode::FixedFitChildren, 0, 0);
    if (TopBar)
        AddCommands(Row);
    else
        AddAnimationControls(Row);
    Row.SetVerticalAlignment(vertical_alignment::Center);
}

void ze_bar::AddCommands(art_text_object& Row) {
    constexpr double VersionTextSize = 10;

    if (ZuvoEditor->HasZuvoID())
        AddButtons(Row, WebItems, ZuvoEditor);
    else
        AddButtons(Row, FileItems, ZuvoEditor);
    AddButtons(Row, EditItems, ZuvoEditor);
    if (ZuvoEditor->UltraMode)
        AddButtons(Row, UltraItems, ZuvoEditor);
    AddButtons(Row, ZoomItems, ZuvoEditor);
    Row.AppendInlineObject(MakeOwned<art_set_zoom>(ZuvoEditor, point2df(200, RowHeight)));
    Row.AppendInlineObject(MakeOwned<zoom_text_box>(ZuvoEditor, point2df(70, 20)));
    Row.AppendFormattedText(SetParagraphColor(
        {0, 0, 0, 0.5}, MakeFontSizedParagraph("   v" + GetEngineVersionString(), VersionTextSize)));
}

void ze_bar::AddAnimationControls(art_text_object& Row) {
    constexpr double RightMargin = 4;

    AddButtons(Row, AnimationItems, ZuvoEditor, tool_tip_placement::Above);
    // The row has to be laid out now, because its width is read below as the timeline's left
    // offset.
    Row.UpdateLayout();

    // A child of the bar rather than a character in the row, so it can stretch; the 400 is only
    // its starting width.
    const auto Timeline = EmplaceChild<ze_timeline>(ZuvoEditor, point2df(400, RowHeight));
    Timeline->SetHandle({0, 0.5});
    // With a row 60 wide in a bar 800 wide, the timeline runs from 60 to 796.
    Timeline->GetFloatingAutoLayout()->SetHLayout(layout_mode::Stretch, Row.GetSize().X, -RightMargin);
    Timeline->GetFloatingAutoLayout()->SetVLayout(layout_mode::Fraction, 0.5, RowHeight);
}
