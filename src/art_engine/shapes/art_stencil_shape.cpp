/*
 * Lets a child object shape its parent by painting an outline into the parent's mask, and gives
 * objects the means to add, replace and keep such children. Draw and GetMaskOutline share
 * GetOutline, so a mask made from the outline alone matches what would be painted. The shape is
 * owned by the stencil and points back to it, which each way of setting the shape has to
 * establish.
 */
#include "art_engine/shapes/art_stencil_shape.h"

#include "art_engine/object/object_loading.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/paths.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zqp/zqp_tag.h"

art_stencil_shape::art_stencil_shape(ownership_pointer<art_shape> NewShape) {
    art_stencil_shape::SetShape(std::move(NewShape));
    SetStackMode(stack_mode::PlusStencil);
    GetFloatingAutoLayout()->SetAllPins(pin_mode::Mul, Handle, {1, 1});
}

// The shape is read from the first tag inside Tag, and a tag without one fails the check.
// SaveToTag writes it as a nested tag.
art_stencil_shape::art_stencil_shape(const reference_pointer<zqp_tag>& Tag) : art_object(Tag) {
    const auto ShapeTag = Tag->GetFirstTag();
    TQV_CHECK(ShapeTag.IsSet());
    art_stencil_shape::SetShape(CheckedCast<art_shape>(CreateArtObjectFromTag(ShapeTag)));
}

art_stencil_shape::art_stencil_shape(const art_stencil_shape& Other)
    : art_object(Other), Shape(Other.Shape->Clone()) {
    // A cloned shape comes without an owner, so the back pointer has to be set here.
    Shape->SetOwner(this);
}

void art_stencil_shape::SetShape(ownership_pointer<art_shape> NewShape) {
    NewShape->SetOwner(this);
    // The reach of the carrier's outline depends on the shape's corners.
    Invalidate();
    // The swap stands between two invalidations, so that the area reached with the old shape and
    // the one reached with the new are both redrawn.
    Shape = std::move(NewShape);
    Invalidate();
}

void art_stencil_shape::BuildPath(agg::path_storage& Path, double ApproximationScale) {
    Shape->BuildPath(Path, ApproximationScale);
}

void art_stencil_shape::ChangeStackMode(stack_mode Mode) {
    if (Mode == stack_mode::PlusStencil || Mode == stack_mode::MinusStencil)
        SetStackMode(Mode);
}

// Without a parent, reading falls back to the object's own colour, while SetColor does nothing.
agg::rgba art_stencil_shape::GetColor() const {
    return GetParent().IsSet() ? GetParent()->GetColor() : art_object::GetColor();
}

void art_stencil_shape::SetColor(const agg::rgba& Color) {
    if (GetParent().IsSet())
        GetParent()->SetColor(Color);
}

std::optional<filled_outline> art_stencil_shape::GetOutline(const agg::trans_affine& Transform) {
    // With the even-odd rule, an area that the path encloses twice becomes a hole.
    filled_outline Outline{{}, Transform, /*EvenOdd=*/true};
    MultiplyObjectToParent(Outline.Transform);
    if (!IsInvertible(Outline.Transform))
        return {};
    // The path stays in the stencil's own space, so curves are flattened for the larger scale of
    // the transform, or an enlarged shape would show corners.
    Outline.ApproximationScale = GetLargerScale(Outline.Transform);
    BuildPath(Outline.Path, Outline.ApproximationScale);
    return Outline;
}

void art_stencil_shape::Draw(const art_draw_parameters& Parameters) {
    TQV_CHECK_AS(Parameters.Bitmap.IsSet(), "Bitmap.IsSet()");
    if (const auto Outline = GetOutline(Parameters.Transform)) {
        // White adds to the mask and black takes away from it; Opacity sets how strongly.
        const double Level = GetStackMode() == stack_mode::PlusStencil ? 1 : 0;
        Parameters.Bitmap->FillCurvedPath(Outline->Path, ColorToPixel({Level, Level, Level, Opacity}),
                                          Outline->Transform, Outline->EvenOdd, Outline->ApproximationScale);
    }
}

// An empty optional means that the outline cannot stand in for Draw, as with a -stencil, a
// translucent one or a derived class. Opacity is judged by the pixel's alpha, since that is what
// Draw would paint.
std::optional<filled_outline> art_stencil_shape::GetMaskOutline(const agg::trans_affine& Transform) {
    // A class of its own may draw otherwise.
    const bool OpaqueWhite =
        GetStackMode() == stack_mode::PlusStencil && ColorToPixel({1, 1, 1, Opacity}).a == 255;
    if (!OpaqueWhite || typeid(*this) != typeid(art_stencil_shape))
        return {};
    // Nothing is filled when the transform has no inverse, which an outline that covers nothing tells.
    return GetOutline(Transform).value_or(filled_outline{{}, Transform});
}

rectangle art_stencil_shape::GetSurelyOpaquePixels(const agg::trans_affine& ParentTransform) const {
    agg::trans_affine Transform = ParentTransform;
    MultiplyObjectToParent(Transform);
    const rectanglef Box = Shape->GetEnclosedBox();
    // Only a box kept square to the pixels has a simple inside.
    if (Opacity < 1 || Box.IsEmpty() || Transform.shx != 0 || Transform.shy != 0 || !IsInvertible(Transform))
        return {};
    // A negative scale swaps the corners, hence Min and Abs below. A box from 0 to 10 scaled by -2
    // gives 0 and -20, so it spans -20 to 0, and -19 to -1 after the margin.
    const point2df Start = TransformPoint(Transform, Box.Location);
    const point2df End = TransformPoint(Transform, Box.GetEnd());
    // A pixel's margin takes in how the edges are rounded when the path is filled.
    return rectanglef(Start.Min(End), (End - Start).Abs()).Grow(-1).GetInnerPixels();
}

void art_stencil_shape::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_object::SaveToTag(Tag);
    Tag->AddTag(Shape->MakeTag(Tag->GetZQPFile()));
}

void art_stencil_shape::LogDebugInfo() const {
    art_object::LogDebugInfo();
    LogIndented(Shape->GetDebugInfo());
}

art_object::art_object(point2df Location, point2df Size, ownership_pointer<art_shape> Shape)
    : art_object(Location, Size) {
    if (Shape.IsSet())
        AddStencilShape(std::move(Shape));
}

void art_object::SetShape(ownership_pointer<art_shape> Shape) {
    // Runs backward so that a removal does not shift the children still to be visited. A null
    // shape leaves the object without stencils.
    for (int Index = GetNumberOfChildren() - 1; Index >= 0; --Index)
        if (GetChild(Index)->IsStencilObject())
            Children->RemoveChild(GetChild(Index));
    if (Shape.IsSet())
        AddStencilShape(std::move(Shape));
}

void art_object::AddStencilShape(ownership_pointer<art_shape> Shape) {
    EmplaceChild<art_stencil_shape>(std::move(Shape));
}

void art_object::AddStencilShape(const reference_pointer<zqp_tag>& ShapeTag) {
    AddStencilShape(CheckedCast<art_shape>(CreateArtObjectFromTag(ShapeTag)));
}

// Object must have a parent.
void ChangeStackModeKeepingOutline(const reference_pointer<art_object>& Object, stack_mode NewMode) {
    art_object& Parent = *Object->GetParent();
    const bool HadAdditive = Parent.HasAdditiveStencil();
    if (!HadAdditive && IsStencilStackMode(NewMode))
        return;

    const bool WasStencil = Object->IsStencilObject();
    Object->ChangeStackMode(NewMode);
    // The new stencil is laid out at once, or the parent would be fitted to the box that it was made with.
    if (HadAdditive && !Parent.HasAdditiveStencil())
        Parent.EmplaceChild<art_stencil_shape>(MakeOwned<art_rectangle_shape>())->UpdateLayout();
    if (WasStencil || Object->IsStencilObject())
        Parent.FitToContent();
}
