/*
 * Inserts new and pasted objects into the document as one undoable step. InsertObject chooses the
 * target, makes its refusals and looks for an effect to reuse, all before it pushes an undo state;
 * PlaceNewObject then changes the document, and an exception there takes the step back. Ordinary
 * objects are sized and centred by PlaceInView, added, and then settled by SettleInParent. Effects
 * skip both and join the selected object, or its nearest ancestor that can have children, when no
 * target is named.
 */
#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/raster/paths.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

/// The effects of which an object usually has one each.
enum class effect_kind { None, Fill, Outline, Shadow, Blur, ColorFilter };

// The tests run in order and the first match decides. None covers everything else, and
// InsertObject takes it to mean that there is nothing to reuse.
effect_kind GetEffectKind(const art_object& Object) {
    if (Object.IsFillEffect())
        return effect_kind::Fill;
    if (dynamic_cast<const art_outline*>(&Object))
        return effect_kind::Outline;
    if (dynamic_cast<const art_shadow*>(&Object))
        return effect_kind::Shadow;
    if (dynamic_cast<const art_color_blur*>(&Object))
        return effect_kind::Blur;
    return dynamic_cast<const art_hsbc_filter*>(&Object) ? effect_kind::ColorFilter : effect_kind::None;
}

bool IsImage(const art_object& Object) {
    return dynamic_cast<const art_bitmap_object*>(&Object) != nullptr;
}

/// How far a blurred border lets the object's content show beyond its box.
double GetBlurredMargin(const art_object& Object) {
    // Margins do not add up: blurred stencils of radius 4 and 9 give 9. The cast is valid because
    // GetEffectKind reports Blur only after a dynamic_cast to the same class succeeded.
    double Margin = 0;
    for (const art_object& Child : Object.GetChildrenIterator())
        if (Child.IsStencilObject() && GetEffectKind(Child) == effect_kind::Blur)
            Margin = MaxVal(Margin, static_cast<const art_color_blur&>(Child).Radius);
    return Margin;
}

/// Steps the object right and down until it no longer hides a sibling exactly.
void StepOffSiblings(art_object& Object) {
    constexpr point2df Step = {10, 10};
    constexpr point2df SamePlace = {1, 1};
    const art_object& Parent = *Object.GetParent();

    // The limit matters only where the transform makes a step vanish.
    for (int Steps = 0; Steps < Parent.GetNumberOfChildren(); ++Steps) {
        const rectanglef Bounds = GetBoundsOnTop(Object);
        const auto IsHidden = [&](const art_object& Sibling) {
            if (&Sibling == &Object || Sibling.IsLayerObject() || Sibling.IsStencilObject())
                return false;
            // Both corners must nearly coincide. A sibling from (100, 100) to (150, 150) counts as
            // hidden by an object from (100.4, 100) to (150.4, 150), while one of another size at
            // the same corner does not.
            const rectanglef Other = GetBoundsOnTop(Sibling);
            return (Other.Location - Bounds.Location).Abs() < SamePlace &&
                   (Other.GetEnd() - Bounds.GetEnd()).Abs() < SamePlace;
        };
        // Subtracting the transformed origin cancels the transform's translation and leaves the
        // bare step. A transform that cannot be inverted may give a shift that is not finite,
        // which ends the search.
        const point2df Shift = TopToObject(Object, Step) - TopToObject(Object, {});
        if (!Shift.IsFinite() || !FindChild(Parent, IsHidden).IsSet())
            return;
        Object.SetLocationSimple(Object.GetLocation() + Shift);
    }
}

/// Gives a new child its final place, and the pins that keep it there.
void SettleInParent(art_object& Object, point2df PastedSize, bool Pasted) {
    // An object too large for its parent gets its handle at the parent's middle. PlaceNewObject
    // has put the handle of a new object at its centre, so such an object ends up centred.
    const point2df ParentSize = Object.GetParent()->GetSize();
    if (Object.GetSize() < ParentSize)
        Object.KeepInsideParent();
    else
        Object.SetLocationSimple(ParentSize / 2);

    if (Pasted) {
        // PastedSize was read before the object joined the parent, so a pasted object keeps its
        // own size whatever happened to it since. The layout is synced afterwards because it
        // follows from the geometry.
        Object.SetSizeSimple(PastedSize);
        Object.SyncLayoutFromGeometry();
    } else {
        Object.GetFloatingAutoLayout()->SetHLayoutModeKeepingGeometry(layout_mode::Proportional);
        Object.GetFloatingAutoLayout()->SetVLayoutModeKeepingGeometry(layout_mode::Proportional);
    }
    StepOffSiblings(Object);
}

/// An image between the document's pixels would be blurred.
void AlignToPixels(art_object& Image) {
    // The corner is rounded, not the handle. With a location of 100.3 and a handle offset of 25.5
    // the corner lies at 74.8; it rounds to 75, and the location becomes 100.5.
    const point2df Pivot = Image.GetHandleOffset();
    Image.SetLocationSimple((Image.GetLocation() - Pivot).Round() + Pivot);
}

} // namespace

reference_pointer<art_object> zuvo_editor::InsertObject(ownership_pointer<art_object> NewObject,
                                                        insert_options Options) {
    if (Options.InsertIntoObject.IsSet() && !AdvancedMode) {
        NewObject->UnlockedAtLoad = false;
        AskDeleteExistingPhotos(Options.InsertIntoObject);
    }

    auto Target = ChooseInsertionTarget(*NewObject, Options.InsertIntoObject);
    // Asked of the target as given: an object that goes beside a paragraph text at the root keeps its place
    // between pixels and its stack mode.
    const bool AtRoot = Target == GetArtFile();
    if (AtRoot && NewObject->GetStackMode() == stack_mode::Post)
        NewObject->ChangeStackMode(stack_mode::Normal);
    if (!AdvancedMode)
        NewObject->LockMode = lock_mode::Unlocked;
    // Refusals come before PushUndoState, so a refused object leaves no empty step in the history.
    if (RefusesInsertion(*NewObject, *Target))
        return {};
    // Every stencil of the root counts as the canvas frame, and a second one could be neither seen nor
    // deleted.
    const auto IsStencil = [](const art_object& Child) { return Child.IsStencilObject(); };
    if (Options.Pasted && AtRoot && NewObject->IsStencilObject() && FindChild(*Target, IsStencil).IsSet())
        return {};

    const effect_kind Kind = Options.ReuseExistingEffect ? GetEffectKind(*NewObject) : effect_kind::None;
    const auto IsOfKind = [Kind](const art_object& Child) {
        // Without the test for None, a plain object would match the target's first plain child and
        // replace it.
        return Kind != effect_kind::None && GetEffectKind(Child) == Kind;
    };
    // Only a change is a step of the history; an effect that stays is merely selected.
    const auto Existing = FindChild(*Target, IsOfKind);
    // An effect of the same type is selected and the new one dropped. One of the same kind but
    // another type, or a pasted one, goes on to PlaceNewObject and replaces the existing effect.
    if (Existing.IsSet() && !Options.Pasted && Existing->GetTypeName() == NewObject->GetTypeName()) {
        SelectArtObject(Existing);
        return Existing;
    }
    // Taken before the push, while selection, caret and mode still belong to the state that a
    // failure must bring back.
    kept_edit_state Kept = KeepEditState();
    PushUndoState();
    try {
        return PlaceNewObject(std::move(NewObject), Target, Existing, Options);
    } catch (...) {
        RevertFailedStep(std::move(Kept));
        throw;
    }
}

reference_pointer<art_object> zuvo_editor::PlaceNewObject(ownership_pointer<art_object> NewObject,
                                                          reference_pointer<art_object> Target,
                                                          const reference_pointer<art_object>& Existing,
                                                          insert_options Options) {
    if (Existing.IsSet()) {
        // The replacement takes the same index, so it keeps the old effect's place among the
        // children. It is fetched by that index because NewObject has been moved away.
        const int Index = Target->GetChildIndex(Existing);
        Target->ReplaceChild(Index, std::move(NewObject));
        SelectArtObject(Target->GetChild(Index));
        return Target->GetChild(Index);
    }

    const bool AtRoot = Target == GetArtFile();
    const bool IsEffect = NewObject->IsLayerObject();
    // A paragraph text takes effects, but other objects go beside it, into its parent.
    if (!IsEffect && Target->IsParagraphText())
        Target = Target->GetParent();
    // A handle in the middle makes PlaceInView centre the object rather than its corner. A pasted
    // object keeps the handle it came with.
    if (!Options.Pasted)
        NewObject->SetHandle({0.5, 0.5});
    TQV_CHECK_AS(Target->CanHaveChildren(), "InsertIntoObject->CanHaveChildren()");
    // Read while NewObject still owns the object, since AddChild takes it over. SettleInParent
    // uses the value for pasted objects.
    const point2df OwnSize = NewObject->GetSize();
    if (!IsEffect)
        PlaceInView(*NewObject, *Target, Options.Pasted);
    const auto Inserted = Target->AddChild(std::move(NewObject));
    if (!IsEffect)
        SettleInParent(*Inserted, OwnSize, Options.Pasted);
    if (AtRoot && IsImage(*Inserted))
        AlignToPixels(*Inserted);

    ResetSelection();
    SelectArtObject(Inserted);
    if (GetSelectedTextObject().IsSet())
        StartTextEditing();
    return Inserted;
}

reference_pointer<art_object> zuvo_editor::ChooseInsertionTarget(const art_object& NewObject,
                                                                 reference_pointer<art_object> Target) const {
    // Only an effect looks at the selection; other objects without a target go to the root. The
    // climb steps from a parent that cannot have children to the next one, and running out of
    // parents also leads to the root.
    if (NewObject.IsLayerObject()) {
        if (!Target.IsSet())
            Target = GetSelectedArtObject();
        while (Target.IsSet() && !Target->CanHaveChildren())
            Target = GetParentInDocument(Target);
    }
    return Target.IsSet() ? Target : GetArtFile().Access();
}

/// Says why, when it does.
bool zuvo_editor::RefusesInsertion(const art_object& NewObject, const art_object& Target) {
    if (RefusesNesting(NewObject, Target))
        return true;
    const effect_kind Kind = GetEffectKind(NewObject);
    // Only outlines and fills are refused by a paragraph text; a shadow or a blur passes.
    if (!Target.IsParagraphText() || (Kind != effect_kind::Outline && Kind != effect_kind::Fill))
        return false;
    ShowMessage("Can't Add Fill",
                Kind == effect_kind::Outline
                    ? "You can't add an Outline to Paragraph Text.\n\nTry creating an Artistic Text object."
                    : "You can't add a Fill to Paragraph Text.\n\nTo change the color of characters, select "
                      "the ones you\nwant to change then select a color in the color picker");
    return true;
}

bool zuvo_editor::RefusesNesting(const art_object& Object, const art_object& NewParent) {
    // With a limit of 10, say, a target at depth 8 takes an object of 2 levels (8 + 2 = 10) but
    // not one of 3.
    if (GetDepthInDocument(NewParent) + GetLevelsOfObjects(Object) <= MaxObjectDepth)
        return false;
    // A drag may be refused again and again as it moves, so the exchange lets the message through
    // once per flag reset. Outside a drag the flag is not touched and the message shows each time.
    if (!Gesture.DraggingSelection || !std::exchange(Gesture.NestingRefused, true))
        ShowMessage("Too Many Levels",
                    "Objects can lie at most " + tqv_string(MaxObjectDepth) +
                        " levels inside one another, or the Zuvo could not be opened again.");
    return true;
}

/// Centres the object on what can be seen of the canvas, at a size that suits both the view and the target.
void zuvo_editor::PlaceInView(art_object& NewObject, const art_object& Target, bool Pasted) const {
    constexpr double ShapeShareOfView = 0.25;
    constexpr double ToleratedImageOversize = 1.5;

    const rectanglef View = GetCanvasArea();
    // The view is measured in the editor's coordinates, while location and size are set in the
    // target's, so both are converted through the top.
    const agg::trans_affine ToTarget = GetObjectToTopTransform() * Target.GetTopToObjectTransform();
    const point2df Center = TransformPoint(ToTarget, View.GetCenter());
    NewObject.SetLocationSimple(Center.IsFinite() ? Center : point2df());
    if (Pasted || (NewObject.IsTextObject() && !NewObject.IsParagraphText()))
        return;

    // An image covers the room; anything else fits inside it.
    const bool Covers = IsImage(NewObject);
    const point2df InView = GetTransformScale(ToTarget) * View.Size * (Covers ? 1 : ShapeShareOfView);
    // The room is the smaller, per axis, of the target's box with its blurred margin and the
    // visible part.
    const point2df Room = Target.GetBox().Grow(GetBlurredMargin(Target)).Size.Min(InView);
    const point2df Ratio = NewObject.GetSize() / Room;
    // Dividing by the smaller ratio covers the room, by the larger one fits inside it. An 800 x
    // 600 image in a 400 x 400 room has ratios 2 and 1.5 and becomes about 533 x 400; a 100 x 50
    // shape in a 200 x 200 room has 0.5 and 0.25 and becomes 200 x 100.
    const double Oversize = Covers ? MinVal(Ratio.X, Ratio.Y) : MaxVal(Ratio.X, Ratio.Y);
    // In advanced mode an image up to 1.5 times the covering size stays as it is, however small;
    // at 1.6 it is scaled down. Otherwise images are scaled both up and down. The checks for
    // finite and positive values below keep an empty room or object from producing a useless size.
    const bool KeepsSize = Covers && AdvancedMode && Oversize <= ToleratedImageOversize;
    if (!KeepsSize && std::isfinite(Oversize) && Oversize > 0)
        NewObject.SetSizeSimple(NewObject.GetSize() / Oversize);
}
