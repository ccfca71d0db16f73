#include "art_engine/document/art_file.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"

namespace {

/// The pixel under the pointer and its neighbours.
constexpr point2d HitTestSize = {3, 3};

/// With something selected, an outline can be picked only where it is the selection's own or its sibling.
bool IsOutOfReach(const art_object& Candidate, const art_object& Current) {
    const auto Parent = Candidate.GetParent();
    return Candidate.IsStencilObject() && Parent != &Current &&
           !(Current.IsStencilObject() && Parent == Current.GetParent());
}

} // namespace

object_list zuvo_editor::GetObjectsAt(point2df Point, pick_options Options) {
    // An object is tested by drawing it with all that it holds. The renderings that the test of an object
    // makes are kept for the tests of what it holds, so that a deep tree takes time in proportion to its
    // depth, not to the square of it. They are good for this search only.
    HitTestCache = MakeOwned<art_cache>();
    object_list Result;
    CollectObjectsAt(*GetArtFile(), TopToObject(*ZuvoViewer, Point), Result, Options);
    HitTestCache = {};
    return Result;
}

/// The point is in the space of the object's parent.
void zuvo_editor::CollectObjectsAt(art_object& Object, point2df Point, object_list& Result,
                                   pick_options Options) {
    VisitObjectsAt(Object, Point, Options, [&Result](art_object& Found) {
        Result.Add(&Found);
        return true;
    });
}

bool zuvo_editor::VisitObjectsAt(art_object& Object, point2df Point, pick_options Options,
                                 const std::function<bool(art_object&)>& Visit) {
    if (Object.IsDrawParentsCustomFill() || Object.IsFillEffect() || Object.IsFilterEffect() ||
        Object.GetMarkedForDeletion())
        return true;
    if (Object.IsStencilObject()) {
        const auto Carrier = Object.GetParent();
        if (!Carrier->ShapeIsSelectable() || !(Options.AnyStencil || Carrier == Pointer.LastClickedObject))
            return true;
    }
    if (Options.AlphaThreshold != 0 && !PaintsAt(Object, Point, Options.AlphaThreshold))
        return true;

    const bool Include = std::exchange(Options.Include, true);
    if (Include && Options.PreOrder && !Visit(Object))
        return false;
    // Where nothing is drawn, the point does not matter, and finding it in every object takes long.
    const point2df Inside = Options.AlphaThreshold == 0 ? Point : Object.ParentToObjectPoint(Point);
    for (art_object& Child : Object.GetChildrenIterator())
        if (!VisitObjectsAt(Child, Inside, Options, Visit))
            return false;
    return !(Include && !Options.PreOrder) || Visit(Object);
}

bool zuvo_editor::PaintsAt(art_object& Object, point2df Point, int AlphaThreshold) {
    // Nobody should have to aim at the strokes of a letter.
    if (const auto Text = DynamicCast<art_text_object>(&Object); Text.IsSet())
        return Text->GetLineAtPoint(Text->ParentToObjectPoint(Point)) >= 0;

    agg::trans_affine Transform = Object.GetParent()->GetObjectToTopTransform();
    const point2df Shift = (point2df(HitTestSize) / 2 - TransformPoint(Transform, Point)).Round();
    Transform.translate(Shift.X, Shift.Y);

    const rectangle Target({}, HitTestSize);
    if (Object.HasAdditiveStencil() &&
        Object.GetPixelAreaUnder(Object.GetObjectToParentTransform() * Transform).Intersect(Target).IsEmpty())
        return false;

    if (!HitTestBitmap.IsSet())
        HitTestBitmap = MakeOwned<art_bitmap>(HitTestSize);
    HitTestBitmap->Clear(agg::rgba8::no_color());
    Object.Draw({HitTestBitmap, HitTestBitmap, Transform, HitTestCache});
    return std::ranges::any_of(HitTestBitmap->GetPixels(),
                               [&](agg::rgba8 Pixel) { return Pixel.a >= AlphaThreshold; });
}

reference_pointer<art_object> zuvo_editor::PickObjectAt(const reference_pointer<art_object>& Current,
                                                        point2df Point) {
    object_list Candidates = GetObjectsAt(Point, {.PreOrder = true, .AnyStencil = true});
    RemoveUneditable(Candidates);
    if (Candidates.IsEmpty())
        return {};

    if (!Current.IsSet()) {
        const auto Top = Candidates.Peek();
        return AdvancedMode && Top != GetArtFile() ? GetAncestorBelowCommonAncestor(Top, GetArtFile()) : Top;
    }

    const bool OnCurrent = Candidates.Contains(Current);
    Candidates.RemoveIf(
        [&](const auto& Candidate) { return Candidate == Current || IsOutOfReach(*Candidate, *Current); });
    if (Candidates.IsEmpty())
        return OnCurrent ? Current : nullptr;

    // The pick stays as deep in the tree as the selection is, or goes one step into it.
    const auto Top = Candidates.Peek();
    if (!IsParentOf(Top, Current)) {
        const auto Peer = GetAncestorBelowCommonAncestor(Top, Current);
        return IsEditable(Peer) ? Peer : Top;
    }
    for (int Index = Candidates.GetNumberOfElements() - 1; Index >= 0; --Index)
        if (Candidates[Index]->GetParent() == Current->GetParent())
            return Candidates[Index];
    return Top;
}

reference_pointer<art_object> zuvo_editor::GetNextObjectAt(reference_pointer<art_object> Current,
                                                           point2df Point) {
    if (!Current.IsSet())
        Current = GetSelectedArtObject();
    if (!Current.IsSet())
        Current = PickObjectAt({}, Point);

    object_list Stack = GetObjectsAt(Point);
    RemoveUneditable(Stack);
    if (Stack.IsEmpty())
        return {};
    const int Index = Stack.FindIndex(Current);
    return Index > 0 ? Stack[Index - 1] : Stack.Peek();
}

reference_pointer<art_object>
zuvo_editor::GetNextObjectAtClickPoint(const reference_pointer<art_object>& Current) {
    return GetNextObjectAt(Current, Pointer.PressPoint);
}

void zuvo_editor::SelectNextObjectAtClickPoint() {
    SelectArtObject(IsInDocument(Pointer.ClickCycleNext) ? Pointer.ClickCycleNext : GetArtFile().Access());
    Pointer.ClickCycleNext = GetNextObjectAtClickPoint();
}
