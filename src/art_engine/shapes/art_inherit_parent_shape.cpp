/*
 * Borrows the outline and the corner question from the owner's parent, the carrier. Since the
 * carrier may ask this same shape in turn, each request is put on a chain of open questions, and
 * one that finds its carrier already there ends the recursion.
 */
#include "art_engine/shapes/art_inherit_parent_shape.h"

#include "art_engine/object/art_object.h"
#include "art_engine/raster/paths.h"

namespace {

/// A question to a carrier that is being answered. The mark is on the carrier, not on the asking shape:
/// several such shapes under one carrier would otherwise ask each other in every possible order.
class open_question {
public:
    explicit open_question(const art_object* Carrier)
        : Carrier(Carrier), Outer(std::exchange(Innermost, this)) {}
    open_question(const open_question&) = delete;
    // Questions must close in the reverse order of opening, which holds as long as they are local
    // variables.
    ~open_question() { Innermost = Outer; }

    bool IsNested() const {
        for (const open_question* Question = Outer; Question; Question = Question->Outer)
            if (Question->Carrier == Carrier)
                return true;
        return false;
    }

private:
    static inline const open_question* Innermost = nullptr;
    const art_object* Carrier;
    const open_question* Outer;
};

double GetStretch(double Length, double CarrierLength) {
    // A width of 50 on a carrier of 200 gives 0.25. A carrier without length cannot be stretched,
    // so the factor stays 1.
    return CarrierLength == 0 ? 1 : Length / CarrierLength;
}

} // namespace

reference_pointer<art_object> art_inherit_parent_shape::GetOwnersParent() const {
    return GetOwner().IsSet() ? GetOwner()->GetParent() : nullptr;
}

void art_inherit_parent_shape::BuildPath(agg::path_storage& Path, double ApproximationScale) {
    const point2df Size = GetOwnerSize();
    const auto Carrier = GetOwnersParent();
    if (!Carrier.IsSet()) {
        AddRectangleToPath(rectanglef(Size), Path);
        return;
    }
    const open_question Question(Carrier.Access());
    // The path is left untouched here; the outer call goes on with whatever else the carrier
    // draws.
    if (Question.IsNested())
        return;
    Carrier->BuildPath(Path, ApproximationScale);
    Path.transform(agg::trans_affine_scaling(GetStretch(Size.X, Carrier->GetSize().X),
                                             GetStretch(Size.Y, Carrier->GetSize().Y)));
}

bool art_inherit_parent_shape::HasSharpCorners() const {
    const auto Carrier = GetOwnersParent();
    const open_question Question(Carrier.Access());
    // A nested question answers false, so the carrier's other parts decide.
    return Carrier.IsSet() && !Question.IsNested() && Carrier->HasSharpCorners();
}
