// The installed fonts as the system's GDI outlines them, held against the outlines that the stand-in reads
// from the same font files.

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/fonts/art_glyph.h"
#include "windows/desktop.h"
#include "zuvo_lib/installed_fonts.h"
#include "zuvo_win32_sal/fonts/glyph_outline.h"
#include "zuvo_win32_sal/outline_fixture.h"

#include <cmath>
#include <set>

namespace {

// Google Test builds a new fixture for every test, so each one enumerates the fonts for itself and
// no font manager lasts into the next test.
class installed_fonts_test : public testing::Test {
protected:
    installed_fonts_test() { EnumerateInstalledFonts(); }
    ~installed_fonts_test() override { DestroyFontManager(); }

    // The tests that call this need Liberation Sans installed on the system.
    static reference_pointer<art_font_face> GetLiberationSans() {
        return GetFontManager()->FindFont("Liberation Sans")->GetFontFace(false, false);
    }
};

} // namespace

TEST_F(installed_fonts_test, OutlinesAreThoseThatTheStandInReads) {
    const auto Expected = ReadOutlines(GetProgramFolder() + "liberation_sans_outlines.txt");
    // Checked first, because the loop over an empty list would compare nothing and still pass.
    ASSERT_EQ(Expected.size(), 2u);
    for (const auto& [Character, Vertices] : Expected)
        EXPECT_TRUE(
            OutlinesAgree(Vertices, ListVertices(GetLiberationSans()->GetGlyph(Character)->Path), 0.01))
            << Character;
}

TEST_F(installed_fonts_test, ControlCodesAreBlanksAsWideAsASpace) {
    const auto Face = GetLiberationSans();
    // The braces turn the characters into int, since a braced list in a range-for must have
    // elements of a single type.
    for (const int Blank : {int{'\t'}, int{'\n'}, int{'\r'}, 0x7F, 0x9F}) {
        EXPECT_EQ(Face->GetGlyph(Blank)->Path.total_vertices(), 0u) << Blank;
        EXPECT_EQ(Face->GetGlyph(Blank)->XStep, Face->GetGlyph(' ')->XStep) << Blank;
    }
    // Guards the comparison above, which would also hold if every advance were zero.
    EXPECT_GT(Face->GetGlyph(' ')->XStep, 0.2);
}

TEST_F(installed_fonts_test, TheUnitIsTheCharacterCell) {
    // Ascent and descent add up to 0.810 + 0.190 = 1, the height of the cell.
    EXPECT_NEAR(GetLiberationSans()->GetAscent(), 0.810, 1e-9);
    EXPECT_NEAR(GetLiberationSans()->GetDescent(), 0.190, 1e-9);
    // Systems round the advance to either of the device units beside it, of which a cell has 1000.
    EXPECT_NEAR(std::round(GetLiberationSans()->GetGlyph('H')->XStep * SystemFontHeight), 646, 1);
}

TEST_F(installed_fonts_test, TheFamilyHasFourDifferentStyles) {
    const auto Family = GetFontManager()->FindFont("Liberation Sans");
    // The set drops duplicates, so two styles that shared one outline of 'g' would leave three
    // entries and fail the count.
    std::set<tqv_string> Outlines;
    for (int Style = 0; Style < NumberOfFontStyles; ++Style) {
        EXPECT_TRUE(Family->HasCompleteFace(font_style(Style)));
        Outlines.insert(Family->GetFaceByStyle(font_style(Style))->GetGlyph('g')->GetPathString());
    }
    EXPECT_EQ(Outlines.size(), 4u);
}
