/*
 * Builds what a layer icon shows. CreateFace puts the children together in order: a white fill, a
 * miniature or an effect at work, a letter for the layer's kind, and the outline last. Where there
 * is a miniature, DrawContent paints the layer itself, and HoverAmount blends the view from the
 * layer's place in its parent to the layer alone.
 */
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"
#include "zuvo_editor/canvas_tools/kept_miniatures.h"

#include "art_engine/document/art_unknown_object.h"
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

const agg::rgba Black(0, 0, 0, 1);

template <class kind>
bool IsA(const art_object& Layer) {
    return dynamic_cast<const kind*>(&Layer) != nullptr;
}

struct layer_kind {
    bool (*Matches)(const art_object&);
    const char* Letter;
};

/// The first that matches counts.
constexpr layer_kind LayerKinds[] = {
    {IsA<art_shadow>, "S"},      {IsA<art_color_blur>, "B"},     {IsA<art_color_fade>, "G"},
    {IsA<art_hsbc_filter>, "C"}, {IsA<art_unknown_object>, "?"}, {IsA<art_stencil_shape>, "S"},
    {IsA<art_color_fill>, "F"},  {IsA<art_text_object>, "T"},    {IsA<art_outline>, "O"},
};

tqv_string GetLetter(const art_object& Layer) {
    for (const auto& [Matches, Letter] : LayerKinds)
        if (Matches(Layer))
            return Letter;
    // A kind outside the table has no letter, and CreateFace then skips AddLetter.
    return {};
}

/// Each coefficient goes that part of the way from the identity to the transform.
agg::trans_affine GetPartOf(const agg::trans_affine& Whole, double Part) {
    // A Part of 0 gives the identity and 1 the whole transform. With sx 3, tx 40 and Part 0.5, the
    // result has sx 2 and tx 20.
    return {1 + (Whole.sx - 1) * Part, Whole.shy * Part, Whole.shx * Part,
            1 + (Whole.sy - 1) * Part, Whole.tx * Part,  Whole.ty * Part};
}

} // namespace

void art_select_sub_object::CreateFace() {
    // Starts from nothing, so that a second call replaces the old face instead of adding to it.
    DeleteAllChildren();
    SetShape(MakeOwned<art_rectangle_shape>());
    Fill = AddColorFill({1, 1, 1, 1});

    // A shadow and a blur have nothing to show by themselves, so they are shown at work on the letter.
    if (IsA<art_shadow>(*Object)) {
        GetOrCreateTextChild()->EmplaceChild<art_shadow>(1.0, point2df(2, 2), 0.0, agg::rgba(Black, 0.333));
    } else if (IsA<art_color_blur>(*Object)) {
        // Made before the blur, so that the text comes earlier among the children and the blur
        // works on it. AddLetter later fills this same text child.
        GetOrCreateTextChild();
        EmplaceChild<art_color_blur>(1.0)->ChangeStackMode(stack_mode::Normal);
    } else {
        AddMiniature();
    }
    if (const tqv_string Letter = GetLetter(*Object); !Letter.IsEmpty())
        AddLetter(Letter);

    Outline = AddOutline(2, Black);
    Outline->ChangeStackMode(stack_mode::Post);
}

void art_select_sub_object::AddMiniature() {
    if (IsA<art_hsbc_filter>(*Object)) {
        const auto Sample = AddChild(ZuvoEditor->GetIcon("HSBCPreview", true)->Clone());
        Sample->SetHandle({0.5, 0.5});
        Sample->GetFloatingAutoLayout()->SetLayout(layout_mode::Proportional, {0.5, 0.5}, {0.8, 0.8});
    }
    // A +stencil draws itself white.
    if (Object->GetStackMode() == stack_mode::PlusStencil)
        EmplaceChild<art_object>(GetSize() / 2, GetSize())->AddColorFill(Black);
    // Comes after the sample and the black ground, so that the miniature is painted over them.
    GetOrAddDrawParentsCustomFill();
    ShowsPreview = true;
}

void art_select_sub_object::AddLetter(const tqv_string& Letter) {
    const auto Text = GetOrCreateTextChild();
    Text->SetMargins({2, 1}, {2, 3});
    Text->AppendFormattedText(NewColoredParagraph(Black, Letter));
    Text->SetVerticalAlignment(vertical_alignment::Bottom);
    // A halo keeps it readable on any miniature.
    Text->EmplaceChild<art_shadow>(4.0, point2df(1, 1), 1.0, agg::rgba(1, 1, 1, 0.75));
}

// Padding below zero means overlap: an icon size of 40 with a padding of -10 gives an alpha of
// 0.75. Zero or positive padding clamps to 1.
agg::rgba art_select_sub_object::GetFaceColor() const {
    // The more the icons overlap, the more shows through them.
    return {1, 1, 1, Clamp(1 + Metrics.StackIconToIconYPadding / Metrics.StackIconSize, 0.0, 1.0)};
}

void art_select_sub_object::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                        const agg::trans_affine& Transform) {
    constexpr double Margin = 2;
    if (!Object.IsSet() || !Object->GetParent().IsSet())
        return;

    // The root makes the zoom quick at first.
    const double Zoomed = std::pow(HoverAmount, 0.25);
    const point2df ParentSize = Object->GetParent()->GetSize();
    // With a parent of 200 x 100, a layer of 40 x 40 and Zoomed 0.5, Seen is 120 x 70. A Room of
    // 40 x 40 then gives a Factor of 1/3, the smaller ratio, so that both sides fit.
    const point2df Seen = ParentSize + (Object->GetSize() - ParentSize) * Zoomed;
    const point2df Room = GetBox().Grow(-Margin).Size;
    if (!(Seen.Min(Room) > point2df()))
        return;

    const double Factor = MinVal(Room.X / Seen.X, Room.Y / Seen.Y);
    const point2df Corner = (GetSize() - Seen * Factor) / 2;
    // Without hovering this is the identity, and the layer keeps its place in the parent; at full
    // hover it undoes that place. The shift follows the scale because Corner is already in icon
    // units.
    agg::trans_affine ToIcon = GetPartOf(Object->GetParentToObjectTransform(), Zoomed);
    ToIcon.scale(Factor);
    ToIcon.translate(Corner.X, Corner.Y);
    // Without the cache, which keeps one rendering of an object: that on the canvas.
    kept_miniatures::Draw(Object, *Bitmap, ToIcon * Transform,
                          [&] { Object->DrawInto(Bitmap, ToIcon * Transform); });
}
