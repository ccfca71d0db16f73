/*
 * Checks that installed fonts are found and that their outlines arrive in the form the art engine
 * draws: scaled to the height of the character cell, with y pointing down from the baseline. The
 * fixture fills the shared font manager before each test and destroys it afterwards, and its tests
 * look at faces, metrics, outlines and drawn pixels. The last two tests need no font; they feed
 * hand-made outline data straight to `AddOutlineToPath` to check how curves are read and bad sizes
 * refused.
 */
#include "zuvo_lib/installed_fonts.h"

#include "art_engine/fonts/art_font_manager.h"
#include "support/raster/pixels.h"
#include "tqv_basics/number_text.h"
#include "zuvo_win32_sal/fonts/glyph_outline.h"
#include "zuvo_win32_sal/outline_fixture.h"

#include <agg_bounding_rect.h>

namespace {

// The font manager is shared by the whole process, so it is destroyed after each test, and no
// faces cached by one test reach the next. Pointers to its faces should not be kept beyond the
// test.
class installed_fonts_test : public testing::Test {
protected:
    installed_fonts_test() { EnumerateInstalledFonts(); }
    ~installed_fonts_test() override { DestroyFontManager(); }

    static reference_pointer<art_font_face> GetArial() {
        return GetFontManager()->GetArial()->GetFontFace(false, false);
    }
};

/// An outline as the system lays it out, from 16-bit words.
std::vector<BYTE> MakeOutline(const std::vector<WORD>& Words) {
    // Copies the words as they lie in memory, which gives the low byte first on Windows, as the
    // system's structures have it.
    const auto* Bytes = reinterpret_cast<const BYTE*>(Words.data());
    return {Bytes, Bytes + Words.size() * sizeof(WORD)};
}

} // namespace

TEST_F(installed_fonts_test, TheTwoStandardFamiliesHaveFourDifferentStyles) {
    for (const auto& Family : {GetFontManager()->GetArial(), GetFontManager()->GetTimesNewRoman()}) {
        // A set keeps equal outlines once, so a style that merely borrowed the face of another
        // would bring the count below four.
        std::set<tqv_string> Outlines;
        for (int Style = 0; Style < NumberOfFontStyles; ++Style) {
            EXPECT_TRUE(Family->HasCompleteFace(font_style(Style)));
            Outlines.insert(Family->GetFaceByStyle(font_style(Style))->GetGlyph('g')->GetPathString());
        }
        EXPECT_EQ(Outlines.size(), 4u) << Family->GetName().GetCString();
    }
}

TEST_F(installed_fonts_test, OutlinesAreThoseThatEverySystemMustGive) {
    const auto Expected = ReadOutlines(ZUVO_GLYPH_OUTLINES);
    const auto Face = GetFontManager()->FindFont("Liberation Sans")->GetFontFace(false, false);
    // Stops an empty or shortened list from passing the loop below without comparing anything.
    ASSERT_EQ(Expected.size(), 2u);
    for (const auto& [Character, Vertices] : Expected)
        EXPECT_TRUE(OutlinesAgree(Vertices, ListVertices(Face->GetGlyph(Character)->Path), 1e-6))
            << Character;
}

TEST_F(installed_fonts_test, TheUnitIsTheCharacterCell) {
    // Ascent and descent add up to 1, so lengths are fractions of the whole cell and not of the
    // em. A font size given to these glyphs is therefore the height of the cell.
    EXPECT_NEAR(GetArial()->GetAscent(), 0.810, 1e-9);
    EXPECT_NEAR(GetArial()->GetDescent(), 0.190, 1e-9);
    EXPECT_NEAR(GetArial()->GetGlyph('H')->XStep, 0.646, 1e-9);
}

TEST_F(installed_fonts_test, OutlinesFillTheirBoxesAboveTheBaseline) {
    constexpr int AWithUmlaut = 0xC4;
    // Plain integers are used because 0xC4 in a signed `char` would be negative.
    for (const int Character : {int{'H'}, int{'g'}, AWithUmlaut}) {
        const auto Glyph = GetArial()->GetGlyph(Character);
        agg::rect_d Box;
        ASSERT_TRUE(agg::bounding_rect_single(Glyph->Path, 0, &Box.x1, &Box.y1, &Box.x2, &Box.y2));
        EXPECT_NEAR(Box.x1, Glyph->Origin.X, 0.002);
        // The path's y axis points down while `Origin.Y` is measured upwards from the baseline,
        // hence the minus sign.
        EXPECT_NEAR(Box.y1, -Glyph->Origin.Y, 0.002);
        EXPECT_NEAR(Box.x2 - Box.x1, Glyph->Size.X, 0.002);
        EXPECT_NEAR(Box.y2 - Box.y1, Glyph->Size.Y, 0.002);
        // The top lies well above the baseline even for 'g', so an outline turned upside down
        // would fail.
        EXPECT_LT(Box.y1, -0.4);
    }
    // Blanks have nothing to draw but must still move the pen.
    for (const int Blank : {' ', '\t', '\n'}) {
        EXPECT_EQ(GetArial()->GetGlyph(Blank)->Path.total_vertices(), 0u);
        EXPECT_GT(GetArial()->GetGlyph(Blank)->XStep, 0.2);
    }
}

TEST_F(installed_fonts_test, GlyphsDrawWithTheirHoles) {
    constexpr double FontSize = 100;
    art_bitmap Picture(520, 100, pixel::White);
    // The baseline is at y = 80, which leaves 20 pixels below it for the tail of the 'g'.
    point2df Pen(0, 80);
    // Taken as unsigned so that the bytes C4 and E9 become characters 196 and 233, not negative
    // numbers.
    for (const unsigned char Character : std::string_view("Ogre \xC4\xE9 &8")) {
        const auto Glyph = GetArial()->GetGlyph(Character);
        // The matrix enlarges the glyph from cell units to 100 pixels and moves its origin to the
        // pen.
        Picture.FillCurvedPath(Glyph->Path, pixel::Black, {FontSize, 0, 0, FontSize, Pen.X, Pen.Y});
        Pen.X += Glyph->XStep * FontSize;
    }
    KeepPicture("arial_glyphs", &Picture);
    // Row 49 is 31 pixels above the baseline and crosses the O, first its left side and then the
    // inside. A fill that ignored the inner contour would make both black.
    EXPECT_EQ(Picture.GetPixel(8, 49), pixel::Black) << "the ring of the O";
    EXPECT_EQ(Picture.GetPixel(35, 49), pixel::White) << "its hole";
}

TEST(AddOutlineToPath, ReadsLinesAndSplinesAndSkipsOtherCurves) {
    // A point is the fraction and the whole of x, then those of y.
    const auto Outline = MakeOutline({68,
                                      0,
                                      TT_POLYGON_TYPE,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0, //
                                      TT_PRIM_LINE,
                                      1,
                                      0x8000,
                                      1,
                                      0,
                                      0, //
                                      TT_PRIM_CSPLINE,
                                      1,
                                      0,
                                      9,
                                      0,
                                      9, //
                                      TT_PRIM_QSPLINE,
                                      3,
                                      0,
                                      2,
                                      0,
                                      2,
                                      0,
                                      4,
                                      0,
                                      6,
                                      0,
                                      0,
                                      0,
                                      8});
    agg::path_storage Path;
    AddOutlineToPath(Outline, Path);

    std::vector<tqv_string> Vertices;
    for (unsigned I = 0; I < Path.total_vertices(); ++I) {
        point2df Point;
        const unsigned Command = Path.vertex(I, &Point.X, &Point.Y);
        // The path holds the coordinates divided by 1000; multiplying them back makes the expected
        // values readable.
        Vertices.push_back(tqv_string(Command) + PointToString(Point * 1000));
    }
    // The number before each point is the AGG command: 1 moves, 2 draws a line, 3 belongs to a
    // quadratic curve and 79 closes the polygon. The cubic point (9,9) is missing because it is
    // skipped. The spline's control points (2,2) and (4,6) imply a curve point halfway, at (3,4),
    // and every y changes sign.
    EXPECT_THAT(Vertices, testing::ElementsAre("1(0,0)", "2(1.5,0)", "3(2,-2)", "3(3,-4)", "3(4,-6)",
                                               "3(0,-8)", "79(0,0)"));
}

TEST(AddOutlineToPath, RefusesSizesThatLeaveTheOutline) {
    // A size of 0 is too small for its own header and would not advance to a next contour, and 99
    // exceeds the 16 bytes given. In the third outline the 20 bytes are right, but 500 points of
    // eight bytes would run far past them.
    for (const auto& Outline : {MakeOutline({0, 0, TT_POLYGON_TYPE, 0, 0, 0, 0, 0}),
                                MakeOutline({99, 0, TT_POLYGON_TYPE, 0, 0, 0, 0, 0}),
                                MakeOutline({20, 0, TT_POLYGON_TYPE, 0, 0, 0, 0, 0, TT_PRIM_LINE, 500})}) {
        agg::path_storage Path;
        EXPECT_THROW(AddOutlineToPath(Outline, Path), tqv_error);
    }
}
