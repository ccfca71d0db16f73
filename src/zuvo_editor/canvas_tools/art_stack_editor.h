#pragma once

#include "tqv_basics/tqv_hash_map.h"
#include "zuvo_editor/canvas_tools/art_edit_handle.h"
#include "zuvo_editor/canvas_tools/stack_style.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class art_select_sub_object;
class art_stack_divider;

/// A layers panel: the children of its target as a column of icons, the topmost first, in one section for
/// each kind of stack mode. It fills itself when it gets its parent, and opens a further panel beside the
/// child that is, or holds, the selection. Dragging an icon changes that child's draw order and section.
class art_stack_editor final : public art_edit_handle {
public:
    /// TopLeft is in the space of the canvas tools.
    art_stack_editor(const reference_pointer<art_object>& Target,
                     const reference_pointer<zuvo_editor>& Editor, point2df TopLeft);

    const stack_icon_metrics& GetMetrics() const { return Metrics; }
    /// Headers and icons, from top to bottom.
    const array<reference_pointer<art_object>>& GetItems() const { return Items; }

    /// Shows where the icon's layer would land with the pointer there, in the panel's space.
    void FindStackDropTarget(point2df Pointer, const art_select_sub_object& Icon);
    /// Moves the icon's layer to the place that was shown last, in one undo step at most, and selects it.
    void DropStackIcon(const art_select_sub_object& Icon);

    /// While the panel updates its items: whether the item lies so far above or below what the editor shows
    /// that no part of it can be in sight.
    bool IsSurelyOutOfSight(const art_object& Item) const;
    /// Has an icon that is not at rest, as the pointer or its fading keeps it, updated wherever it lies.
    void KeepAwake(art_select_sub_object& Icon);

    /// Refused.
    ownership_pointer<art_object> Clone() const override;
    void ParentChanged() override;
    void Update() override;
    /// The icons far out of sight, which have nothing to show.
    std::vector<std::pair<int, int>> GetRestingChildren() const override { return RestingIcons; }
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    /// The insertion line.
    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;

private:
    struct section;
    using item_list = array<ownership_pointer<art_object>>;

    struct drop_target {
        /// The dragged layer goes just behind this one, or to the front when it is empty.
        reference_pointer<art_object> DropAfterObject;
        stack_mode DropStackMode = stack_mode::Normal;
        /// The middle of the insertion line; none where a drop would change nothing.
        std::optional<double> MarkerY;
    };

    /// The panel stays where it was put.
    void UpdatePosition() override {}
    /// The part of the panel's height that the editor shows, when the panel is neither turned nor skewed.
    std::optional<std::pair<double, double>> FindSightBand() const;

    bool ShowsCurrentLayers() const;
    void RebuildStack();
    void AddSection(const section& Section, const agg::rgba& Color, item_list& PendingItems);
    void AddHeader(ownership_pointer<art_stack_divider> Header, item_list& PendingItems);
    void AddIcon(art_object& Layer, item_list& PendingItems);
    void AddStackItem(ownership_pointer<art_object> Item, double Gap, item_list& PendingItems);
    bool EndsWithIcon() const;
    std::vector<std::pair<int, int>> FindRestingIcons();
    int FindFirstItemChild();
    void AutoScroll(double PointerY);

    void SetDropTarget(const drop_target& NewDrop, const reference_pointer<art_stack_divider>& Header);
    void MoveLayer(const reference_pointer<art_object>& Layer, const drop_target& Place);

    stack_icon_metrics Metrics;
    array<reference_pointer<art_object>> Items;
    /// The section headers, by the stack mode that a layer takes when it is dropped under them.
    tqv_int_hash_map<reference_pointer<art_stack_divider>> Dividers;
    /// In the parent's space; set while the pointer is over the panel.
    std::optional<point2df> PointerLocation;
    drop_target Drop;
    /// Set while the items update.
    std::optional<std::pair<double, double>> SightBand;
    /// The places of the headers in Items.
    array<int> HeaderPlaces;
    /// The place among the children of the first item, which the others follow upwards, as last found, and
    /// how the children were arranged then.
    int FirstItemChild = -1;
    std::uint64_t ItemsArrangement = 0;
    /// How the target's children were arranged when every icon last looked whether its layer is still there.
    std::uint64_t LayersSeen = 0;
    array<reference_pointer<art_select_sub_object>> AwakeIcons;
    /// Set while the items update.
    std::vector<std::pair<int, int>> RestingIcons;
    reference_pointer<art_stack_divider> HighlightedHeader;
};

/// Adds the panel of the document root to the canvas tools, in Advanced mode.
void RefreshStackEditor(const reference_pointer<art_object>& ToolsLayer,
                        const reference_pointer<zuvo_editor>& Editor);
