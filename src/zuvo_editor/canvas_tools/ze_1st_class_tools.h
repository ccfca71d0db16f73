#pragma once

#include "art_engine/object/art_layer.h"
#include "tqv_basics/tqv_hash_map.h"
#include "zuvo_editor/canvas_tools/hud_line.h"

class art_rabit_ear;
class art_resize_handle;
class zuvo_editor;

/// The layer over the canvas: it holds the handles, buttons and layers panels of the selection, and draws the
/// overlay lines. It covers the edit window, whose pixels are its units. Between two rebuilds every tool
/// follows its target by itself.
class ze_1st_class_tools final : public art_layer {
public:
    explicit ze_1st_class_tools(const reference_pointer<zuvo_editor>& Editor);

    // ---- The tools ----

    /// Replaces all tools by those that suit the selection and the edit mode.
    void CreateToolsForSelection();
    /// Offers the curve controls around the selected points and of the selected segment. Ears that show and
    /// are still wanted stay the same objects.
    void CreateRabitEars();
    /// Empty when that control is not on offer.
    reference_pointer<art_rabit_ear> FindRabitEar(int PointIndex, bool Before) const;
    const array<reference_pointer<art_rabit_ear>>& GetRabitEars() const { return RabitEarHandles; }
    const array<reference_pointer<art_resize_handle>>& GetResizeHandles() const { return ResizeHandles; }
    /// From the selected shape's owner to this layer, as of this frame; all vertex handles share it.
    const agg::trans_affine& GetShapeTransform() const { return ShapeTransform; }

    /// Shows or hides the tools; the layer itself and the lines that give feedback on a drag stay.
    void SetVisible(bool Shown) override;
    bool AreToolsVisible() const { return ToolsVisible; }
    /// Shows or hides the axis and reset-axis handles, and the tools remember it for SetVisible.
    void SetAxisHandlesShown(bool Shown);
    void ShowAxisHandles() { SetAxisHandlesShown(true); }

    // ---- The overlay lines: every frame marks all stale, sets those that apply, and removes the rest ----

    /// A line that looks as it did causes no redraw.
    void SetHudLine(const tqv_string& LineName, hud_line Line, bool SnapToPixels);
    void SetHudLineTransformed(const tqv_string& LineName, hud_line Line, const agg::trans_affine& Transform,
                               bool SnapToPixels);
    const tqv_string_hash_map<hud_line>& GetHudLines() const { return HudLines; }

    void Update() override;
    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;

private:
    /// The outline of the selection's parent.
    struct parent_frame {
        /// Empty when no frame shows.
        reference_pointer<art_object> Parent;
        /// The selection is being dragged in it.
        bool Highlighted = false;
        /// In this layer's space. It may reach out of the parent's box, where the parent itself draws
        /// nothing.
        agg::path_storage Outline;
        /// What the outline was built from: the parent's change count, which every change of the parent or
        /// below it raises, and the way from the parent's space to this layer's.
        std::int64_t ChangeCount = -1;
        agg::trans_affine ToTools;

        bool LooksLike(const parent_frame& Other) const;
    };

    void DiscardTools();
    void AddVertexHandles(const reference_pointer<art_shape>& Shape);
    void AddRotationHandles(const reference_pointer<art_object>& Selected);
    void AddResizeHandles(const reference_pointer<art_object>& Selected);
    void UpdateShapeTransform();

    void MarkHudLinesStale();
    void RemoveStaleHudLines();
    void InvalidateHudLine(const hud_line& Line);
    void InvalidateObjectArea(const reference_pointer<art_object>& Object);
    void InvalidateParentFrame();
    void TrackStencil();
    void TrackParentFrame();
    void DrawParentFrame(art_bitmap& Bitmap, const agg::trans_affine& Transform);

    reference_pointer<zuvo_editor> ZuvoEditor;
    reference_pointer<art_object> ResetAxisHandle;
    reference_pointer<art_object> AxisHandle;
    array<reference_pointer<art_resize_handle>> ResizeHandles;
    array<reference_pointer<art_rabit_ear>> RabitEarHandles;
    /// The child in whose place the lines are drawn.
    reference_pointer<art_object> ParentsCustomFill;
    agg::trans_affine ShapeTransform;
    bool ToolsVisible = true;
    bool AxisHandlesShown = false;

    tqv_string_hash_map<hud_line> HudLines;
    int NextHudLineRank = 0;
    reference_pointer<art_object> TrackedStencil;
    parent_frame ParentFrame;
    /// Each line and frame is built here in turn while the layer draws: a path of its own for each would
    /// take its storage anew every time.
    agg::path_storage DrawingPath;
};
