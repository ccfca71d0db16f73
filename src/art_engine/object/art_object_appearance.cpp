#include "art_engine/object/art_object.h"

#include <algorithm>
#include <vector>

void art_object::SetVisible(bool NewVisible) {
    if (NewVisible == Visible)
        return;
    // A parent that is a layer invalidates only what its visible children cover.
    if (!NewVisible)
        Invalidate();
    Visible = NewVisible;
    (Parent.IsSet() ? *Parent : *this).Invalidate();
    if (Visible)
        InvalidateLayout();
}

void art_object::SetOpacity(double NewOpacity) {
    NewOpacity = std::clamp(NewOpacity, 0.0, 1.0);
    if (NewOpacity == Opacity)
        return;
    Opacity = NewOpacity;
    if (Parent.IsSet())
        Parent->InvalidateChildArea(this);
}

void art_object::ChangeStackMode(stack_mode Mode) {
    if (Mode != stack_mode::Post)
        SetStackMode(Mode);
}

void art_object::SetStackMode(stack_mode Mode) {
    if (Mode == StackMode || (Mode == stack_mode::Post && !IsLayerObject()))
        return;
    const bool ConcernsMask = IsStencilObject() || IsStencilStackMode(Mode);

    // How far the parent draws depends on its children's modes, so it is invalidated under both.
    if (Parent.IsSet())
        Parent->Invalidate();
    StackMode = Mode;
    if (Parent.IsSet()) {
        if (Parent->Children.IsSet())
            Parent->Children->ChildStackModeChanged();
        Parent->Invalidate();
    }

    if (ConcernsMask) {
        const auto Layout = GetFloatingAutoLayout();
        Layout->H.SetMode(layout_mode::Proportional);
        Layout->V.SetMode(layout_mode::Proportional);
        SyncLayoutFromGeometry();
        Invalidate();
    }
}

bool art_object::HasAdditiveStencil() const {
    return std::ranges::any_of(GetModifiers(), IsAdditiveStackMode, &art_object::GetStackMode);
}

agg::rgba art_object::GetColor() const {
    const auto ColorObject = FindColorObject();
    return ColorObject.IsSet() ? ColorObject->GetColor() : agg::rgba(1, 0, 0, 1);
}

void art_object::SetColor(const agg::rgba& Color) {
    if (const auto ColorObject = FindColorObject(); ColorObject.IsSet())
        ColorObject->SetColor(Color);
}

reference_pointer<art_object> art_object::FindColorObject() const {
    if (HasColor())
        return {};
    for (art_object& Child : GetChildrenIterator()) {
        if (Child.HasColor())
            return &Child;
        if (const auto Found = Child.FindColorObject(); Found.IsSet())
            return Found;
    }
    return {};
}

reference_pointer<art_shape> art_object::GetShape() const {
    // The last stencil wins. (Not a reversed view: clang 14 cannot read that of this standard library.)
    const auto Modifiers = GetModifiers();
    const auto Stencil = std::find_if(Modifiers.rbegin(), Modifiers.rend(),
                                      [](const art_object* Child) { return Child->IsStencilObject(); });
    return Stencil == Modifiers.rend() ? reference_pointer<art_shape>() : (*Stencil)->GetShape();
}

void art_object::BuildPath(agg::path_storage& Path, double ApproximationScale) {
    // Only stencils give the outline, and they are all modifiers, however many other children there are.
    const auto Modifiers = GetModifiers();
    const std::vector<art_object*> Outlining(Modifiers.begin(), Modifiers.end());
    for (art_object* const Each : Outlining) {
        art_object& Child = *Each;
        if (!Child.GivesParentItsOutline())
            continue;
        agg::path_storage ChildPath;
        Child.BuildPath(ChildPath, ApproximationScale);
        ChildPath.transform_all_paths(Child.GetObjectToParentTransform());
        for (unsigned Index = 0; Index < ChildPath.total_vertices(); ++Index) {
            point2df Vertex;
            const unsigned Command = ChildPath.vertex(Index, &Vertex.X, &Vertex.Y);
            // A stop between two sub-paths would hide all that follows from whoever draws the path.
            if (!agg::is_stop(Command))
                Path.vertices().add_vertex(Vertex.X, Vertex.Y, Command);
        }
    }
}

bool art_object::GivesParentItsOutline() const {
    return StackMode == stack_mode::PlusStencil || StackMode == stack_mode::MinusStencil;
}

bool art_object::HasSharpCorners() const {
    return std::ranges::any_of(GetModifiers(), [](const art_object* Child) {
        return Child->StackMode == stack_mode::PlusStencil && Child->HasSharpCorners();
    });
}
