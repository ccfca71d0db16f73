/*
 * Declares a shape without fields of its own: BuildPath works the outline out from the owner's
 * size on each call, so the constructor has nothing to read from the tag and Clone nothing special
 * to copy.
 */
#pragma once

#include "art_engine/shapes/art_shape.h"

/// The ellipse that fills the owner's box.
class art_ellipse_shape : public art_shape {
public:
    art_ellipse_shape() = default;
    explicit art_ellipse_shape(const reference_pointer<zqp_tag>&) {}

    ownership_pointer<art_shape> Clone() const override { return MakeOwned<art_ellipse_shape>(*this); }
    tqv_string GetTypeName() const override { return "art_ellipse"; }
    tqv_string GetDisplayName() const override { return "Ellipse"; }
    tqv_string GetDebugInfo() const override { return "art_ellipse_shape"; }

    void BuildPath(agg::path_storage& Path, double ApproximationScale) override;
    bool HasSharpCorners() const override { return false; }
};
