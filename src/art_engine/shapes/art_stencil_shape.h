#pragma once

#include "art_engine/object/art_object.h"
#include "art_engine/shapes/art_shape.h"

#include <typeinfo>

/// The child through which an object, its carrier, has a shape: it paints the shape into the carrier's mask.
class art_stencil_shape : public art_object {
public:
    /// A +stencil that covers its carrier and follows its size.
    explicit art_stencil_shape(ownership_pointer<art_shape> NewShape);
    explicit art_stencil_shape(const reference_pointer<zqp_tag>& Tag);
    art_stencil_shape(const art_stencil_shape& Other);

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_stencil_shape>(*this); }
    tqv_string GetTypeName() const override { return "art_stencil_shape"; }
    tqv_string GetCategoryName() const override { return "Shape"; }
    tqv_string GetDisplayName() const override { return Shape->GetDisplayName(); }
    bool CanHaveChildren() const override { return false; }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_stencil_shape>(); }

    void SetShape(ownership_pointer<art_shape> NewShape) override;
    reference_pointer<art_shape> GetShape() const override { return Shape; }
    void BuildPath(agg::path_storage& Path, double ApproximationScale) override;
    bool HasSharpCorners() const override { return Shape->HasSharpCorners(); }

    /// Takes only +stencil and -stencil.
    void ChangeStackMode(stack_mode Mode) override;
    /// The colour is the carrier's.
    agg::rgba GetColor() const override;
    void SetColor(const agg::rgba& Color) override;
    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }
    std::optional<filled_outline> GetMaskOutline(const agg::trans_affine& Transform) override;
    rectangle GetSurelyOpaquePixels(const agg::trans_affine& ParentTransform) const override;

    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;
    void LogDebugInfo() const override;

private:
    /// The shape as Draw fills it, Transform leading from the carrier's space to the target; nothing when
    /// the transform has no inverse.
    std::optional<filled_outline> GetOutline(const agg::trans_affine& Transform);

    ownership_pointer<art_shape> Shape;
};

/// Changes an object's stack mode so that its parent keeps an outline, and fits the parent to that outline. A
/// parent without a mask does not get one this way.
void ChangeStackModeKeepingOutline(const reference_pointer<art_object>& Object, stack_mode NewMode);
