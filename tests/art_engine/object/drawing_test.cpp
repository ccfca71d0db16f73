/*
 * Renders small documents written as XML and checks single pixels or whole pictures. The helpers
 * build the text of stencils, fills and objects, and child order matters in it, because a later
 * child acts on what the earlier ones left. One test compares two routes through the drawing code,
 * with and without a cache, on random shapes; the others state the expected colours directly.
 */
#include "support/art/documents.h"

#include "art_engine/object/art_cache.h"

#include <random>

namespace {

// Covers 20 up to 60 in both directions, with its centre at (40, 40). The edges lie on whole
// pixels, so no blended border appears.
const rectanglef Square(20, 20, 40, 40);
const std::string RedRectangle = StencilXML() + FillXML("ff0000ff");

// Position and size are fixed numbers, so it is half as large as its parent only inside Square,
// where it covers 30 to 50 of the document. The position is that of its centre.
std::string HalfSizeStencil(const std::string& StackMode, const std::string& Shape) {
    return "<art_stencil_shape stack_mode='" + StackMode + "' x_val='20' y_val='20' w_val='20' h_val='20'>" +
           Shape + "</art_stencil_shape>";
}

/// Shapes of every kind of outline, mask, fill and opacity, many of them turned or at fractions of pixels,
/// some reaching beyond a document of 160 x 120.
std::string RandomShapes(unsigned Seed) {
    // The seed alone determines the shapes, so a failing seed can be run again.
    std::mt19937 Random(Seed);
    const auto Between = [&](double Low, double High) {
        return std::uniform_real_distribution<double>(Low, High)(Random);
    };
    // Repeating an entry in Choices makes it likelier.
    const auto Pick = [&](std::initializer_list<std::string> Choices) {
        return Choices.begin()[Random() % Choices.size()];
    };
    const std::string Gradient =
        "<art_gradient_fill><points><p loc='(0,0)' color='ff0000ff'/><p loc='(1,0.4)' "
        "color='00ff0080'/></points></art_gradient_fill>";
    std::string Objects;
    for (int I = 0; I < 30; ++I) {
        const rectanglef Box(Between(-30, 150), Between(-30, 110), Between(3, 80), Between(3, 80));
        std::string Stencil =
            StencilXML(Pick({"<art_rectangle/>", "<art_ellipse/>", "<art_rectangle rounded='(9,5)'/>"}));
        // The text searched for must occur in what StencilXML returns; otherwise find gives npos
        // and insert throws.
        if (Random() % 5 == 0)
            Stencil.insert(Stencil.find(" x_layout_mode"), " opacity='0.5'");
        // By the repeated empty entries, a quarter of the shapes get a hole, half an outline and a
        // fifth a post fill, on average.
        const std::string Children =
            Stencil + Pick({"", "", "", HalfSizeStencil("-stencil", "<art_ellipse/>")}) +
            Pick({FillXML("3080c0ff"), FillXML("e0400060"), Gradient, ""}) +
            Pick({"", "", "<art_outline width='3'/>", "<art_outline width='0.6' color='ffffff80'/>"}) +
            Pick({"", "", "", "", "<art_solid_fill stack_mode='post' color='0000ff40'/>"});
        const std::string Attributes = Pick({"", "opacity='0.6'", "opacity='0.25'"}) + " " +
                                       Pick({"", "", "angle='33.3'", "angle='-71'"});
        Objects += ObjectXML(Box, Children, Attributes);
    }
    return Objects;
}

TEST(drawing, AFillShowsExactlyWithinItsParentsShape) {
    const auto Picture = RenderObjects(ObjectXML(Square, RedRectangle));
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 100; ++X)
            ASSERT_EQ(Picture->GetPixel(X, Y), Square.Contains({X, Y}) ? pixel::Red : pixel::White)
                << X << ',' << Y;
}

TEST(drawing, StackModesAndOpacityCompose) {
    const std::string Hole = HalfSizeStencil("-stencil", "<art_ellipse/>");
    const std::string GreenPatch = StencilXML() + FillXML("00ff00ff");
    // Centre is read at (40, 40), inside the hole or the inner object, and Corner at (22, 22),
    // outside both but within Square. Half opaque red over white leaves 255 * 0.5, rounded to 128.
    // For the luminance case, green counts for about 0.715, so black shows through at that
    // strength and leaves 255 * 0.285, about 73, of the white.
    const struct {
        const char* Name;
        std::string Children;
        std::string Attributes;
        agg::rgba8 Centre;
        agg::rgba8 Corner;
    } Cases[] = {
        {"half opacity", RedRectangle, "opacity='0.5'", {255, 128, 128}, {255, 128, 128}},
        {"opacity above 1", RedRectangle, "opacity='1.5'", pixel::Red, pixel::Red},
        {"opacity below 0", RedRectangle, "opacity='-0.5'", pixel::White, pixel::White},
        {"hole", RedRectangle + Hole, "", pixel::White, pixel::Red},
        {"hole closed again", RedRectangle + Hole + StencilXML(), "", pixel::Red, pixel::Red},
        {"grey stencil",
         RedRectangle + "<art_solid_fill stack_mode='stencil' color='808080ff'/>",
         "",
         {254, 127, 127},
         {254, 127, 127}},
        {"object as +stencil",
         FillXML("ff0000ff") + ObjectXML({10, 10, 20, 20}, GreenPatch, "stack_mode='+stencil'"), "",
         pixel::Red, pixel::White},
        {"object as -stencil",
         RedRectangle + ObjectXML({10, 10, 20, 20}, GreenPatch, "stack_mode='-stencil'"), "", pixel::White,
         pixel::Red},
        {"object as stencil keeps its luminance",
         FillXML("000000ff") + ObjectXML({10, 10, 20, 20}, GreenPatch, "stack_mode='stencil'"),
         "",
         {73, 73, 73},
         pixel::White},
        {"post child ignores the mask",
         RedRectangle + Hole + "<art_solid_fill stack_mode='post' color='0000ffff'/>", "", pixel::Blue,
         pixel::Blue},
        {"no mask: no opacity, holes or post children",
         ObjectXML({0, 0, 40, 40}, RedRectangle) + Hole +
             "<art_solid_fill stack_mode='post' color='0000ffff'/>",
         "opacity='0.5'", pixel::Red, pixel::Red},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Picture = RenderObjects(ObjectXML(Square, Case.Children, Case.Attributes));
        EXPECT_PIXEL(Picture, 40, 40, Case.Centre);
        EXPECT_PIXEL(Picture, 22, 22, Case.Corner);
        // Just left of Square: no case may paint outside the object, not even a post child that
        // ignores the mask.
        EXPECT_PIXEL(Picture, 19, 40, pixel::White);
    }
}

TEST(drawing, LeavingTheMaskToTheBlendChangesNoPixel) {
    // Over an opaque ground the document is composed in the picture itself, which holds a colour before.
    const std::string Grounds[] = {FillXML("ffffffff"), FillXML("40c0ff80"), ""};
    // Translucent, so that a mistake in blending alpha shows as well as one in colour.
    const agg::rgba8 Before(200, 30, 90, 160);
    // Seed % 3 picks the ground, so nine seeds use the opaque, the translucent and the missing
    // ground three times each.
    for (unsigned Seed = 1; Seed <= 9; ++Seed) {
        const auto Document = LoadDocument("<art_file w_val='160' h_val='120'><children>" +
                                           Grounds[Seed % 3] + RandomShapes(Seed) + "</children></art_file>");
        // Without a cache the blend masks what was composed, or the mask is not made at all; with one every
        // rendering is kept masked, and blended as it is.
        const auto Direct = MakeOwned<art_bitmap>(160, 120, Before),
                   Kept = MakeOwned<art_bitmap>(160, 120, Before);
        Document->DrawInto(Direct);
        art_cache Cache;
        Document->Draw({Kept, Kept, {}, &Cache});
        // Comes before the assertion, which leaves the test when it fails, so the picture of a
        // failing seed is handed over too.
        KeepPicture(tqv_string::Format("random_shapes_%d", int(Seed)), Direct);
        ASSERT_EQ(MaxDifference(*Direct, *Kept), 0) << Seed;
    }
}

TEST(drawing, AHiddenStencilStillMasksEverything) {
    const auto Document = LoadDocument(DocumentXML(ObjectXML(Square, RedRectangle)));
    // Child 1 of the document is the object, and its child 0 is the stencil. Hidden, it lets
    // nothing through, yet it does not count as absent: without any mask the fill would not be
    // held back by it.
    Document->GetChild(1)->GetChild(0)->SetVisible(false);
    EXPECT_TRUE(PicturesMatch(RenderObjects(""), Render(*Document)));
}

TEST(drawing, OwnContentIsDrawnOnlyAtThePlaceOfItsChild) {
    struct painter : art_object {
        using art_object::art_object;
        // Paints the left 20 of the object's 30 units, so the three pixels read below tell the
        // green child, this content and the red fill apart.
        void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                         const agg::trans_affine& Transform) override {
            Bitmap->FillRectangle({0, 0, 20, 10}, pixel::Blue, Transform);
        }
    };
    painter Painter({15, 5}, {30, 10});
    Painter.AddColorFill({1, 0, 0, 1});
    // The content is not drawn yet, as no child marks its place in the stack.
    EXPECT_PIXEL(Render(Painter), 15, 5, pixel::Red);

    const auto Content = Painter.GetOrAddDrawParentsCustomFill();
    Painter.AddChild(LoadObject(ObjectXML({0, 0, 10, 10}, StencilXML() + FillXML("00ff00ff"))));
    const auto Picture = Render(Painter);
    EXPECT_PIXEL(Picture, 5, 5, pixel::Green);
    EXPECT_PIXEL(Picture, 15, 5, pixel::Blue);
    EXPECT_PIXEL(Picture, 25, 5, pixel::Red);

    // An object keeps one such child. Adding the clone removes the first, and the reference
    // Content then reads as unset.
    const auto Second = Painter.AddChild(Content->Clone());
    EXPECT_EQ(Painter.GetOrAddDrawParentsCustomFill(), Second);
    EXPECT_FALSE(Content.IsSet());
}

TEST(drawing, SingularAndEnormousGeometryIsHarmless) {
    const auto Document = LoadDocument(DocumentXML(ObjectXML(Square, RedRectangle, "angle='0.7'")));
    const auto Object = Document->GetChild(1);
    // A scale of zero gives a matrix without an inverse. Nothing is drawn, and even the object's
    // own centre is not hit.
    Object->SetScale({0, 1});
    EXPECT_TRUE(PicturesMatch(RenderObjects(""), Render(*Document)));
    EXPECT_FALSE(Object->HitTest({40, 40}));

    // As large as a document may give them.
    for (const char* Shape : {"<art_ellipse/>", "<art_rectangle rounded='(1e15,1e15)'/>"}) {
        // The first box runs from -5e14 to 5e14 and covers the whole picture; the second starts at
        // 5e14 and leaves it white.
        const std::string Children = StencilXML(Shape) + FillXML("ff0000ff");
        EXPECT_PIXEL(RenderObjects(ObjectXML({-5e14, -5e14, 1e15, 1e15}, Children)), 50, 50, pixel::Red);
        EXPECT_PIXEL(RenderObjects(ObjectXML({5e14, 5e14, 1e15, 1e15}, Children)), 50, 50, pixel::White);
        // The result is not examined; the call only has to come back despite a handle that is not
        // a number.
        RenderObjects(ObjectXML({0, 0, 1e15, 1e15}, Children, "handle='(1e15,nan)' angle='1e15'"));
        // 1e308 is still a finite double, but it is refused with an error instead of being drawn.
        EXPECT_ERROR(RenderObjects(ObjectXML({0, 0, 1e308, 1e308}, Children)), "LargestDocumentNumber");
    }
}

} // namespace
