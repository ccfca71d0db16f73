#pragma once

#include "art_engine/object/art_object.h"

#include <array>

class art_custom_shape;
class ze_1st_class_tools;
class zuvo_editor;

/// Top left, top right, bottom right, bottom left.
using box_corners = std::array<point2df, 4>;

/// The corners of an object's box less the insets, mapped through Transform and then moved outward by Outset
/// along both of their sides.
box_corners GetObjectCorners(const art_object& Object, const agg::trans_affine& Transform,
                             point2df TopLeftInset, point2df BottomRightInset, double Outset);

/// Works out the overlay lines of one frame, from the editor's state and the clock.
class overlay {
public:
    overlay(ze_1st_class_tools& Tools, zuvo_editor& Editor);

    /// Sets every line that applies.
    void SetLines();

private:
    struct box_style {
        agg::rgba Color;
        double Width = 1;
        double DashCycle = 0;
        double DashPhase = 0;
    };

    /// The four sides are named by the prefix, their number from 1, and the suffix.
    void SetBoxLines(const tqv_string& Prefix, const tqv_string& Suffix, const box_corners& Corners,
                     const box_style& Style, bool SnapToPixels);
    bool IsSelectionUpright() const;

    // overlay_snapping.cpp
    void SetGridFlash();
    void SetGridCross(const tqv_string& Suffix, point2df ViewerPoint, double Alpha);
    void SetRubberBand();
    void SetGuides();

    // overlay.cpp
    void SetSelectionLines();
    void SetMarchingAnts();
    void SetGradientLine();
    void SetResizeHandleTies();

    // overlay_custom_shape.cpp
    void SetCustomShapeLines(const art_custom_shape& Shape);
    void SetRabitEarLines();
    bool SetSegmentLine(const tqv_string& Name, const art_custom_shape& Shape, int Segment, double Width);
    void SetAddPointCross();
    void SetMirrorLine(const art_custom_shape& Shape);

    // overlay_text.cpp
    void SetTextLines();
    void SetSelectionBands();
    void SetCaret();

    ze_1st_class_tools& Tools;
    zuvo_editor& Editor;
    /// Either may be empty.
    reference_pointer<art_object> Selected;
    reference_pointer<art_text_object> Text;
    agg::trans_affine SelectionToLayer;
};
