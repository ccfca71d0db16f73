/*
 * Drives a document through seeded random edits and expects each tick, which may redraw just what
 * changed and reuse kept renderings, to give the same picture as drawing everything anew. The
 * vandal owns the random generator and changes the live object tree through a reference, while the
 * tests own the screen, the viewer and the zoom. Each scene is ticked once before its edits begin,
 * so that later ticks start from a picture already drawn. The tests then alternate edits with a
 * comparison, and a mismatch reports the edit, step and seed that replay it.
 */
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "support/art/documents.h"
#include "support/art/test_screen.h"

#include <functional>
#include <random>
#include <vector>

namespace {

// Each entry is a complete element, so it serves both inside the XML of a new shape and loaded by
// itself as a further child.
const char* const Effects[] = {
    "<art_shadow stack_mode='post' offset='(14,-6)' radius='2' color='000000c0'/>",
    "<art_shadow offset='(4,4)' radius='3' color='000000c0'/>",
    "<art_outline stack_mode='post' width='5'/>",
    "<art_blur stack_mode='post' radius='3'/>",
    "<art_gradient_fill/>",
};

/// Makes random edits to the shapes of a document, at any depth.
class vandal {
public:
    // Keeps a reference to the document, which must outlive the vandal. Choices depend on the seed
    // and on the tree as it stands, so an added, removed or reordered draw changes what follows
    // for a given seed.
    vandal(art_file& Document, unsigned Seed) : Document(Document), Random(Seed) {}

    void AddShape(art_object& Parent) {
        // The first point may be negative, so a shape can begin outside its parent; the second
        // stays at 10 or more, so the box is never empty.
        const rectanglef Box(PickPoint(-10, 60), PickPoint(10, 70));
        Parent.AddChild(LoadObject(ObjectXML(Box, StencilXML() + FillXML("3070d0ff") + Pick(Effects))));
    }

    /// Answers the name of the edit.
    const char* Edit() {
        art_object& Shape = PickShape();
        art_object& Parent = *Shape.GetParent();
        // The child may be the stencil, the fill, an effect or a nested shape. At least one child
        // must exist, since PickIndex divides by the count.
        art_object& Part = *Shape.GetChild(PickIndex(Shape.GetNumberOfChildren()));
        // The table is rebuilt at each call because its lambdas refer to the objects just picked.
        // Numbers inside a lambda are drawn only if that edit is applied.
        const std::pair<const char*, std::function<void()>> Edits[] = {
            {"move", [&] { Shape.SetLocationSimple(PickPoint(0, 100)); }},
            {"nudge", [&] { Shape.SetLocationSimple(Shape.GetLocation() + PickPoint(-9, 9).Round()); }},
            {"resize", [&] { Shape.SetSizeSimple(PickPoint(5, 70)); }},
            {"reframe",
             [&] {
                 Shape.SetFrameKeepingContent({PickPoint(-9, 9), PickPoint(20, 60)});
             }},
            {"rotate", [&] { Shape.SetAngle(PickNumber(0, 7)); }},
            {"scale", [&] { Shape.SetScale(PickPoint(0.5, 1.6)); }},
            {"handle", [&] { Shape.SetHandle(PickPoint(0, 1)); }},
            {"fade", [&] { Shape.SetOpacity(PickNumber(0.3, 1.2)); }},
            {"colour",
             [&] {
                 Part.SetColor({PickNumber(0, 1), 0.5, PickNumber(0, 1), 1});
             }},
            {"hide", [&] { Shape.SetVisible(!Shape.IsVisible()); }},
            {"reorder", [&] { Parent.MoveChildToFront(&Shape); }},
            {"reshape", [&] { Shape.SetShape(PickOutline()); }},
            {"stack", [&] { ChangeStackModeKeepingOutline(&Part, stack_mode(PickIndex(5))); }},
            {"add effect", [&] { Shape.AddChild(LoadObject(Pick(Effects))); }},
            {"delete effect", [&] { DeleteIfEffect(Part); }},
            {"nest", [&] { AddShape(Shape); }},
            {"replace", [&] { Replace(Shape); }},
            {"scroll", [&] { Document.SetLocationSimple(PickPoint(-30, 60)); }},
        };
        // Name points to a string literal, so it stays valid after the table is gone.
        const auto& [Name, Apply] = Pick(Edits);
        Apply();
        return Name;
    }

    /// Slides a shape by whole pixels of the window, as a drag does, now and then far.
    void Slide() {
        art_object& Shape = PickShape();
        // The inverse takes window distances to the parent's units, the ones a location is set in.
        agg::trans_affine TopToParent = ~Shape.GetParent()->GetObjectToTopTransform();
        // Rounding comes before the factor, so far steps are whole pixels too: multiples of 15, up
        // to 45 either way.
        point2df Step = PickPoint(-3, 3).Round() * (PickIndex(4) == 0 ? 15 : 1);
        // A step is a difference, so only the linear part applies, without the translation. In an
        // unrotated parent shown at 1.5, three pixels become two units.
        TopToParent.transform_2x2(&Step.X, &Step.Y);
        Shape.SetLocationSimple(Shape.GetLocation() + Step);
    }

private:
    int PickIndex(int Count) { return int(Random() % Count); }
    // Takes one of 1000 even steps and never reaches Max: from 0.3 to 1.2, index 500 gives 0.75.
    double PickNumber(double Min, double Max) { return Min + (Max - Min) * PickIndex(1000) / 1000; }
    point2df PickPoint(double Min, double Max) { return {PickNumber(Min, Max), PickNumber(Min, Max)}; }
    // Count is deduced from the array, so a table can grow without any change here.
    template <class T, size_t Count>
    const T& Pick(const T (&Choices)[Count]) {
        return Choices[PickIndex(Count)];
    }

    ownership_pointer<art_shape> PickOutline() {
        if (PickIndex(2) == 0)
            return MakeOwned<art_ellipse_shape>();
        return MakeOwned<art_rectangle_shape>(PickPoint(0, 15));
    }

    art_object& PickShape() {
        // Walks the tree breadth first while the list grows, hence the index: push_back may
        // invalidate iterators.
        std::vector<art_object*> Shapes = {&Document};
        for (size_t Index = 0; Index < Shapes.size(); ++Index)
            for (art_object& Child : Shapes[Index]->GetChildrenIterator())
                if (Child.CanHaveChildren())
                    Shapes.push_back(&Child);
        // Skips the document at index 0, so the result has a parent. With four entries,
        // PickIndex(3) gives 0 to 2 and the choice falls on 1 to 3. The document must hold a shape
        // beforehand.
        return *Shapes[1 + PickIndex(int(Shapes.size()) - 1)];
    }

    static void DeleteIfEffect(art_object& Part) {
        if (Part.IsLayerObject() && !Part.IsStencilObject())
            Part.MarkForDeletion();
    }

    // The new shape goes directly into the document however deep the old one lay, so replacing
    // never leaves PickShape without a choice.
    void Replace(art_object& Shape) {
        if (Shape.IsStencilObject())
            return;
        Shape.MarkForDeletion();
        AddShape(Document);
    }

    art_file& Document;
    std::mt19937 Random;
};

TEST(random_edits, DirtyRectanglesAndTheCacheGiveThePictureOfAFullRedraw) {
    // The first few, and some that once showed stale or missing pixels.
    std::vector<unsigned> Seeds = {4233, 9028, 10017, 10464};
    for (unsigned Seed = 1; Seed <= 15; ++Seed)
        Seeds.push_back(Seed);
    // With many shapes, those that others hide wholly or in part are drawn only where they show.
    for (const int Shapes : {3, 12})
        for (const unsigned Seed : Seeds) {
            test_screen Screen({160, 160});
            const auto Viewer = Screen.Root.EmplaceChild<art_object>(point2df(80, 80), point2df(160, 160));
            // The remainder of the seed selects a zoom of 0.75, 1.5 or 2.25.
            const double Zoom = 0.75 * (1 + Seed % 3);
            Viewer->SetScale({Zoom, Zoom});
            vandal Vandal(*Viewer->AddChild(LoadDocument(DocumentXML(""))), Seed);
            for (int Count = 0; Count < Shapes; ++Count)
                Vandal.AddShape(*Viewer->GetChild(0));
            Screen.Tick();

            for (int Step = 0; Step < 60; ++Step) {
                const char* Edit = Vandal.Edit();
                // Stops at the first mismatch, as later steps would build on a wrong picture.
                ASSERT_TRUE(Screen.TickMatchesFullRedrawAllowingReuse(0))
                    << Edit << " at step " << Step << " of seed " << Seed << " with " << Shapes << " shapes";
            }
        }
}

// A drag moves a shape by whole pixels, which shows its kept rendering at the new place. Between the slides,
// one or two to a frame, other edits change what lies around and inside the shapes.
TEST(random_edits, WholePixelSlidesAmongOtherEditsGiveThePictureOfAFullRedraw) {
    // At 1.5 a pixel is two thirds of a unit, so whole-pixel slides give fractional locations; at
    // 32 the window shows only five units across.
    for (const double Zoom : {1.0, 1.5, 32.0})
        for (unsigned Seed = 1; Seed <= 8; ++Seed) {
            test_screen Screen({160, 160});
            const auto Viewer = Screen.Root.EmplaceChild<art_object>(point2df(80, 80), point2df(160, 160));
            Viewer->SetScale({Zoom, Zoom});
            const auto Document = CheckedCast<art_file>(Viewer->AddChild(LoadDocument(DocumentXML(""))));
            vandal Vandal(*Document, Seed);
            for (int Count = 0; Count < 6; ++Count)
                Vandal.AddShape(*Document);
            // Brings another point to the window's centre for each seed: the handle of seed 1 is
            // (0.16, 0.22), or (25.6, 35.2) in the viewer's units.
            if (Zoom > 2)
                Viewer->SetHandle(point2df(0.15, 0.2) + point2df(0.01, 0.02) * Seed);
            // What changes over the document has it drawn again there as it is.
            const auto Overlay = Screen.Root.EmplaceChild<art_object>(point2df(40, 120), point2df(60, 30),
                                                                      MakeOwned<art_ellipse_shape>());
            Overlay->AddColorFill({1, 0.5, 0, 0.5});
            Screen.Tick();
            // A generator apart from the vandal's, so choosing between edit and slide takes
            // nothing from its sequence.
            std::minstd_rand Random(Seed);
            for (int Step = 0; Step < 60; ++Step) {
                // Step % 8 is 3 or 7 here, so blue alternates between 0.3 and 0.7 and each call
                // really changes the colour.
                if (Step % 4 == 3)
                    Overlay->SetColor({1, 0.5, 0.1 * (Step % 8), 0.5});
                const char* Edit = Random() % 3 == 0 ? Vandal.Edit() : "slide";
                for (unsigned Slides = 1 + Random() % 2; Slides > 0; --Slides)
                    Vandal.Slide();
                ASSERT_TRUE(Screen.TickMatchesFullRedrawAllowingReuse(0))
                    << Edit << " and a slide at step " << Step << " of seed " << Seed << " at zoom " << Zoom;
            }
        }
}

// At a great zoom about the centre of a star of seven curved sides cut open, 237 units wide, beside an opaque
// panel: the canvas is composed only in the part of the window that the panel leaves, and its edges reach
// thousands of pixels beyond the window.
TEST(random_edits, AtAGreatZoomBesideAPanelTheShownPartIsComposedAsTheWhole) {
    const std::string Star =
        StencilXML("<art_custom_radial_shape num_sides='7'><points>"
                   "<point loc='(0,-1)' connection_before='0'/>"
                   "<point loc='(0.05,0.9)' curve_after='(0.3,0.8)'/>"
                   "<point loc='(0.5,0.2)' curve_before='(0.6,0.5)' connection_after='0'/>"
                   "<point loc='(0.35,-0.6)' curve_after='(0.1,-0.1)' connection_before='0'/>"
                   "<point loc='(0.03,0.02)' connection_after='0'/>"
                   "</points></art_custom_radial_shape>");
    for (unsigned Seed = 1; Seed <= 6; ++Seed) {
        test_screen Screen({160, 160});
        const auto Viewer = Screen.Root.EmplaceChild<art_object>(point2df(80, 80), point2df(160, 160));
        const auto Document = CheckedCast<art_file>(Viewer->AddChild(LoadDocument(
            DocumentXML(ObjectXML({20, 30, 237, 237}, Star + FillXML("3070d0ff")), {300, 300}))));
        // Half of 237 is 118.5, so the star's centre is (138.5, 148.5); each seed looks slightly
        // further from it.
        const point2df Centre = point2df(20 + 118.5, 30 + 118.5) + point2df(0.37, -0.23) * Seed;
        Viewer->SetScale({32, 32});
        // A handle is a fraction of the viewer's 160 units, so the division holds the chosen point
        // at the window's centre.
        Viewer->SetHandle(Centre / 160);
        // Seed 1 spans 126 to 166 across and leaves only the left side; seed 6 spans 106 to 146
        // and leaves a strip on the right as well.
        const auto Panel = Screen.Root.EmplaceChild<art_object>(
            point2df(150 - 4.0 * Seed, 80), point2df(40, 160), MakeOwned<art_rectangle_shape>());
        Panel->AddColorFill({0.8, 0.8, 0.8, 1});
        vandal Vandal(*Document, Seed);
        Vandal.AddShape(*Document);
        Screen.Tick();
        for (int Step = 0; Step < 40; ++Step) {
            const char* Edit = Vandal.Edit();
            ASSERT_TRUE(Screen.TickMatchesFullRedrawAllowingReuse(0))
                << Edit << " at step " << Step << " of seed " << Seed;
        }
    }
}

} // namespace
