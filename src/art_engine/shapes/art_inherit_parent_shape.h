#pragma once

#include "art_engine/shapes/art_shape.h"

/// The outline of the object that carries the stencil, stretched to the stencil's box. Where that outline is
/// in turn made of this shape, the shape adds nothing to it.
class art_inherit_parent_shape : public art_shape {
public:
    art_inherit_parent_shape() = default;
    explicit art_inherit_parent_shape(const reference_pointer<zqp_tag>&) {}

    ownership_pointer<art_shape> Clone() const override { return MakeOwned<art_inherit_parent_shape>(); }
    tqv_string GetTypeName() const override { return "art_parents_shape"; }
    tqv_string GetDisplayName() const override { return "Inherit Parent"; }
    tqv_string GetDebugInfo() const override { return "art_inherit_parent_shape"; }

    void BuildPath(agg::path_storage& Path, double ApproximationScale) override;
    bool HasSharpCorners() const override;

    reference_pointer<art_object> GetOwnersParent() const;
};
