/*
 * Checks how font families are found, how faces fall back and remember their glyphs, and how fonts
 * travel to and from markup. Tests that name a family share the one GetFontManager(), so the order
 * in which a test installs, loads and looks up fonts decides what it sees. LoadFonts feeds markup
 * in, FaceOf reads the result back, and the last test compares saved tags as text.
 */
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/fonts/glyph_path_code.h"
#include "art_engine/fonts/used_font_glyphs.h"
#include "support/fonts/box_font.h"
#include "support/zqp/tag_text.h"

using enum font_style;

namespace {

void LoadFonts(const tqv_string& FontTags) {
    const auto File = zqp_file::LoadZQPData("<embedded_fonts>" + FontTags + "</embedded_fonts>");
    GetFontManager()->LoadEmbeddedFonts(File->GetRootTag());
}

// An unknown family yields a face of Times New Roman and no error, so a test that asks whether a
// family exists compares GetName().
reference_pointer<art_font_face> FaceOf(const tqv_string& Family, font_style Style = Regular) {
    return GetFontManager()->FindFont(Family)->GetFaceByStyle(Style);
}

/// Answers as one system does: a control code gets the box of a missing glyph, a space steps 0.25, and a
/// polygon ends without the line back to its start.
class system_face : public art_font_face {
public:
    system_face() : art_font_face(Regular) {}

    ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override {
        auto Glyph = MakeOwned<art_glyph>();
        Glyph->Char = GlyphChar;
        Glyph->XStep = GlyphChar == ' ' ? 0.25 : 0.5;
        if (GlyphChar != ' ') {
            Glyph->Path.move_to(0, 0);
            Glyph->Path.line_to(0.4, 0);
            Glyph->Path.line_to(0.4, -0.6);
            Glyph->Path.close_polygon();
            // A polygon that ends where it starts already.
            Glyph->Path.move_to(0.1, -0.1);
            Glyph->Path.curve3(0.2, -0.3, 0.1, -0.1);
            Glyph->Path.close_polygon();
        }
        return Glyph;
    }
    double GetAscent() override { return 0.8; }
    double GetDescent() override { return 0.2; }
    int GetDefaultGlyph() const override { return 'a'; }
};

} // namespace

TEST_F(font_test, GlyphsComeOutAlikeWhateverTheSystemsHabits) {
    system_face Face;
    // MakeGlyph gives these codes a box and a step of 0.5; the empty path and the 0.25 of the
    // space must therefore come from GetGlyph.
    for (const int Control : {int{'\t'}, int{'\n'}, 0x7F, 0x9F}) {
        EXPECT_EQ(Face.GetGlyph(Control)->Path.total_vertices(), 0u) << Control;
        EXPECT_EQ(Face.GetGlyph(Control)->XStep, 0.25) << Control;
        EXPECT_EQ(Face.GetGlyph(Control)->Char, Control);
    }

    // The first polygon gains the line back to (0, 0); the second returns to (0.1, -0.1) by itself
    // and must not gain another.
    agg::path_storage Closed;
    Closed.move_to(0, 0);
    Closed.line_to(0.4, 0);
    Closed.line_to(0.4, -0.6);
    Closed.line_to(0, 0);
    Closed.close_polygon();
    Closed.move_to(0.1, -0.1);
    Closed.curve3(0.2, -0.3, 0.1, -0.1);
    Closed.close_polygon();
    EXPECT_EQ(Face.GetGlyph('b')->GetPathString(), EncodeGlyphPath(Closed));
    EXPECT_EQ(Face.GetGlyph(0xA0)->GetPathString(), EncodeGlyphPath(Closed))
        << "the no-break space is no control";
}

TEST_F(font_test, FamiliesAreFoundWithoutRegardToCase) {
    const auto Fonts = GetFontManager();
    EXPECT_EQ(Fonts->FindOrAddFont("ARIAL"), Fonts->GetArial());
    EXPECT_EQ(Fonts->AddFont(MakeOwned<art_font>("arial"))->GetName(), "Arial");
    EXPECT_EQ(Fonts->FindFont("Unheard Of")->GetName(), "Times New Roman");
    EXPECT_EQ(Fonts->GetFonts().GetNumberOfElements(), 2);

    // Arial is a stub whose 'x' steps 1.0 until a box face is installed under its name, in
    // whatever case.
    EXPECT_TRUE(Fonts->GetArial()->IsIncomplete());
    EXPECT_EQ(FaceOf("Arial")->GetGlyph('x')->XStep, 1.0);
    EXPECT_FALSE(InstallBoxFont("arial")->IsIncomplete());
    EXPECT_EQ(FaceOf("Arial")->GetGlyph('x')->XStep, 0.6);
}

TEST_F(font_test, AMissingStyleFallsBackToTheNearest) {
    const auto Font = GetFontManager()->FindOrAddFont("Box");
    // The arguments are bold and italic, in this order. A family without faces is an error;
    // otherwise italic outweighs bold, so (true, true) leaves Bold for Italic once that exists.
    EXPECT_ERROR(Font->GetFontFace(false, false), "false");
    InstallBoxFont("Box", Bold);
    EXPECT_EQ(Font->GetFontFace(false, true)->GetStyle(), Bold);
    InstallBoxFont("Box", Regular);
    EXPECT_EQ(Font->GetFontFace(false, true)->GetStyle(), Regular);
    EXPECT_EQ(Font->GetFontFace(true, true)->GetStyle(), Bold);
    InstallBoxFont("Box", Italic);
    EXPECT_EQ(Font->GetFontFace(true, true)->GetStyle(), Italic);
}

TEST_F(font_test, AFaceIsAskedOnceForEachGlyph) {
    box_face Face(Regular);
    for (int Round = 0; Round < 2; ++Round) {
        EXPECT_FALSE(Face.HasGlyph(box_face::MissingCode));
        EXPECT_EQ(Face.GetGlyph(box_face::MissingCode)->Char, 'a');
    }
    // One request for MissingCode and one for the 'a' in its place: the failure is remembered too,
    // or the second round would raise the count.
    EXPECT_EQ(Face.GlyphsAskedFor, 2);
}

TEST_F(font_test, EmbeddedFacesMergeButYieldToInstalledOnes) {
    InstallBoxFont();
    // The first font meets the installed regular face, so its ascender of 5 is ignored. The second
    // is bold despite the value '0', because the presence of the attribute counts.
    LoadFonts("<font name='box' ascender='5'><glyph/></font>"
              "<font name='box' bold='0' ascender='6'><glyph char='99' x_step='2'/><glyph/></font>");
    EXPECT_EQ(FaceOf("Box")->GetAscent(), 0.8);
    const auto Face = FaceOf("Box", Bold);
    EXPECT_FALSE(Face->HasGlyph('b'));
    EXPECT_EQ(Face->GetGlyph('b')->Char, 'a');

    // Merges into the face already held: 'b' (98) is added, the step of 'c' (99) goes from 2 to 3,
    // and the ascender stays at the 6 loaded first.
    LoadFonts("<font name='Box' bold='' ascender='7'><glyph char='98'/><glyph char='99' x_step='3'/></font>");
    EXPECT_TRUE(Face->HasGlyph('b'));
    EXPECT_EQ(Face->GetGlyph('c')->XStep, 3);
    EXPECT_EQ(Face->GetAscent(), 6);
    EXPECT_EQ(Face->GetDefaultGlyph(), 'a');
}

TEST_F(font_test, ADamagedFontLeavesNoFamilyBehind) {
    EXPECT_ERROR(LoadFonts("<font><glyph/></font>"), "FontName.GetLength()>0");
    EXPECT_ERROR(LoadFonts("<font name='New'/>"), "STI.GetNumberOfElements()>0");
    EXPECT_ERROR(LoadFonts("<font name='New'><glyph path='&#1;&#1;&#1;&#1;x'/></font>"), "BytesLeft");
    // Had a failed load left a half-built "New" behind, this lookup would find it instead of
    // falling back.
    EXPECT_EQ(FaceOf("New")->GetName(), "Times New Roman");

    LoadFonts("<font name='New'><glyph/></font>");
    EXPECT_EQ(FaceOf("New")->GetName(), "New");
}

TEST_F(font_test, UsedGlyphsAreSavedInOrderAndStubsNotAtAll) {
    zqp_file File;
    used_font_glyphs Used;
    Used.AddGlyphs(FaceOf("Arial"), 'a');
    EXPECT_FALSE(Used.SaveEmbeddedFonts(&File).IsSet());

    InstallBoxFont("Box");
    InstallBoxFont("Box", BoldItalic);
    InstallBoxFont("\xC9toile");
    Used.AddGlyphs(FaceOf("Box", BoldItalic), '\t');
    // The repeated space must be written once, and code 10 ahead of 32 although it was added
    // later.
    for (const int Code : {' ', '\n', ' '})
        Used.AddGlyphs(FaceOf("Box"), Code);
    Used.AddGlyphs(FaceOf("\xC9toile"), ' ');

    const auto Font = [](const std::string& Attributes, const std::string& Glyphs) {
        return "font(name=" + Attributes + " ascender=0.8 descender=0.2){" + Glyphs + "}";
    };
    const auto Blank = [](int Code) {
        return "glyph(char=" + std::to_string(Code) + " x_step=0.3 size=(0,0) origin=(0,0) path=)";
    };
    EXPECT_EQ(DescribeTag(Used.SaveEmbeddedFonts(&File)),
              "embedded_fonts{" + Font("\xC9toile", Blank(32)) + " " +
                  Font("Box", Blank(10) + " " + Blank(32)) + " " + Font("Box bold= italic=", Blank(9)) + "}");
}
