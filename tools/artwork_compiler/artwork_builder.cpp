/*
 * Turns the elements of the artwork texts into a tree of art objects under one document. Add()
 * parses a text and hands each top element on: paints and symbols are stored by name, and the rest
 * is drawn at a free place on the sheet. DrawObject() and DrawAll() call each other down the tree,
 * passing along the parent and the transform into its space. Names are looked up while drawing, so
 * a paint or symbol must come before its first use. Save() comes last, as it fits the canvas to
 * the area covered so far.
 */
#include "artwork_compiler/artwork_builder.h"

#include "art_engine/object/transforms.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "artwork_compiler/path_data.h"
#include "artwork_compiler/styles.h"

namespace {

constexpr double SheetWidth = 440;
constexpr double SheetGap = 8;

/// An object that has no parent yet, and the box that it is to have there.
struct boxed_object {
    ownership_pointer<art_object> Object;
    rectanglef Box;
};

rectanglef GetBox(const element& Element) {
    // An icon gives only its size and starts at the origin; its place on the sheet comes from the
    // transform.
    if (Element.GetKind() == "icon")
        return rectanglef(Element.GetPoint("size"));
    const std::vector<double> Box = Element.GetNumbers("box", 4);
    return {Box[0], Box[1], Box[2], Box[3]};
}

boxed_object MakeShaped(ownership_pointer<art_shape> Shape, const rectanglef& Box) {
    return {MakeOwned<art_object>(Box.GetCenter(), Box.Size, std::move(Shape)), Box};
}

boxed_object MakePath(const element& Element, const agg::trans_affine& Transform) {
    array<art_path_point> Points = ParsePathData(Element.GetText("d").View());
    for (art_path_point& Point : Points)
        Point.Transform(Transform);
    // The box comes from the points after their transform, and must be taken before they are moved
    // into the shape.
    const rectanglef Box = GetControlBounds(Points);
    return MakeShaped(MakeOwned<art_custom_shape>(std::move(Points)), Box);
}

boxed_object MakeObject(const element& Element, const agg::trans_affine& Transform, const palette& Palette) {
    const tqv_string Kind = Element.GetKind();
    if (Kind == "path")
        return MakePath(Element, Transform);
    // Only paths have their points transformed one by one; all other kinds get the upright box
    // around their transformed box.
    const rectanglef Box = TransformBounds(Transform, GetBox(Element));
    if (Kind == "text")
        return {MakeText(Element, Palette), Box};
    if (Kind == "ellipse")
        return MakeShaped(MakeOwned<art_ellipse_shape>(), Box);
    if (Kind != "rect" && Kind != "icon")
        throw tqv_error("There is no element <" + Kind + ">.");
    const double Radius = Element.GetNumber("radius", "0");
    return MakeShaped(MakeOwned<art_rectangle_shape>(point2df(Radius, Radius)), Box);
}

void SetGeometry(art_object& Object, const rectanglef& Box, const element& Element, layout_mode Layout) {
    Object.SetHandle(Element.GetPoint("pivot", "0.5 0.5"));
    // The layout is fixed while size and location are set, and the real mode comes last, in a way
    // that keeps this geometry. The location is that of the pivot, so the handle and the size must
    // be set before the offset is read.
    Object.GetFloatingAutoLayout()->SetFixedLayout();
    Object.SetSizeSimple(Box.Size);
    Object.SetLocationSimple(Box.Location + Object.GetHandleOffset());
    Object.GetFloatingAutoLayout()->SetHLayoutModeKeepingGeometry(Layout);
    Object.GetFloatingAutoLayout()->SetVLayoutModeKeepingGeometry(Layout);
}

layout_mode GetLayout(const element& Element) {
    return Element.GetChoice<layout_mode>("layout", {{"fixed", layout_mode::Fixed},
                                                     {"scale", layout_mode::Proportional},
                                                     {"stretch", layout_mode::Stretch},
                                                     {"float", layout_mode::Fraction}});
}

agg::trans_affine Shift(point2df Offset) {
    return agg::trans_affine_translation(Offset.X, Offset.Y);
}

} // namespace

artwork_builder::artwork_builder() {
    // The canvas is to be transparent.
    Document.DeleteAllChildren();
    Document.SetShape(MakeOwned<art_rectangle_shape>());
}

void artwork_builder::Add(const tqv_string& XMLText) {
    // The parsed file is kept for the builder's lifetime, because Symbols points at tags inside
    // it.
    Sources.push_back(zqp_file::LoadZQPData(XMLText));
    for (const auto& Tag : Sources.back()->GetRootTag()->GetFirstTag()->GetTags()) {
        try {
            AddTopElement(*Tag);
        } catch (const tqv_error& Error) {
            // The top element's name is put in front, as the message from deeper down knows only
            // the element at fault.
            throw tqv_error(Tag->GetAttribute("name") + ": " + Error.GetMessage());
        }
    }
}

tqv_string artwork_builder::Save() {
    Document.SetSizeSimple(Covered);
    Document.UpdateLayouts();
    return Document.MakeZQPFile()->GetTQVXMLv1String();
}

void artwork_builder::AddTopElement(const zqp_tag& Tag) {
    const element Element(Tag);
    if (Element.GetKind() == "paint")
        Palette.Define(Element.GetText("name"), Element.GetText("value"));
    else if (Element.GetKind() == "symbol")
        Symbols[Element.GetText("name")] = &Tag;
    else
        DrawObject(Element, {Document, Shift(FindRoomFor(Element.GetPoint("size")))});
    Element.CheckAllWasRead();
}

// Fills rows from left to right. Sizes 200x50, 200x30 and 100x20 go to 0,0, then 208,0, and then,
// as 416 + 100 exceeds 440, to 0,58, below the tallest so far. Covered is then 408 by 78.
point2df artwork_builder::FindRoomFor(point2df Size) {
    if (NextPlace.X + Size.X > SheetWidth)
        NextPlace = {0, Covered.Y + SheetGap};
    const point2df Place = NextPlace;
    Covered = Covered.Max(Place + Size);
    NextPlace.X += Size.X + SheetGap;
    return Place;
}

void artwork_builder::DrawAll(const array<ownership_pointer<zqp_tag>>& Tags, const placement& Place) {
    for (const auto& Tag : Tags) {
        const element Element(*Tag);
        if (Element.GetKind() == "use")
            DrawSymbol(Element, Place);
        else
            DrawObject(Element, Place);
        Element.CheckAllWasRead();
    }
}

void artwork_builder::DrawSymbol(const element& Element, const placement& Place) {
    const auto Symbol = Symbols.find(Element.GetText("symbol"));
    if (Symbol == Symbols.end())
        throw tqv_error("There is no symbol \"" + Element.GetText("symbol") + "\".");
    const point2df Scale = Element.GetPoint("scale", "1 1");
    // The left factor applies first: with scale "2 2" and at "10 5", the point 3,4 becomes 6,8 and
    // then 16,13, before the transform of the place acts on it.
    const agg::trans_affine Own =
        agg::trans_affine_scaling(Scale.X, Scale.Y) * Shift(Element.GetPoint("at", "0 0"));
    DrawAll(Symbol->second->GetTags(), {Place.Parent, Own * Place.Transform});
}

void artwork_builder::DrawObject(const element& Element, const placement& Place) {
    auto [New, Box] = MakeObject(Element, Place.Transform, Palette);
    art_object& Object = *Place.Parent.AddChild(std::move(New));
    SetGeometry(Object, Box, Element, GetLayout(Element));
    Object.SetName(Element.GetText("name"));
    Object.SetOpacity(Element.GetNumber("opacity", "1"));
    Object.DropInEnabled = Element.Has("drop-in");

    AddPaintBelow(Object, Element, Palette);
    // Children are written in the same coordinates as their parent, so its corner is subtracted:
    // without other transforms, a child at 110,60 in a box at 100,50 lands at 10,10. Paint goes in
    // before the children and effects after them, which sets the stacking order.
    DrawAll(Element.GetChildren(), {Object, Place.Transform * Shift(-Box.Location)});
    AddEffectsAbove(Object, Element, Palette);
}
