#pragma once

#include "art_engine/shapes/art_shape.h"

/// The owner's box, with square or rounded corners. Its one control point sets the radii.
class art_rectangle_shape : public art_shape {
public:
    art_rectangle_shape() = default;
    explicit art_rectangle_shape(point2df Radius) : Radius(Radius) {}
    explicit art_rectangle_shape(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<art_shape> Clone() const override { return MakeOwned<art_rectangle_shape>(*this); }
    tqv_string GetTypeName() const override { return "art_rectangle"; }
    tqv_string GetDisplayName() const override;
    tqv_string GetDebugInfo() const override;

    void BuildPath(agg::path_storage& Path, double ApproximationScale) override;
    bool HasSharpCorners() const override { return false; }
    rectanglef GetEnclosedBox() const override;

    int GetNumControlPoints() const override { return 1; }
    point2df GetControlPoint(int) const override { return Radius; }
    /// Constrain makes the corners circular.
    void SetControlPoint(int Index, point2df Point, bool Constrain) override;
    void GetControlPointToolTip(int Index, tqv_string& Title, tqv_string& Text) const override;

    void SaveProperties(const reference_pointer<zqp_tag>& Tag) const override;

    /// Of every corner. Drawing limits it to half the box; it is stored as it is.
    point2df Radius;
};
