#include "text_test.h"

#include "art_engine/document/art_file.h"
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/text/dht_format.h"
#include "art_engine/text/dht_para_iterator.h"
#include "support/raster/pixels.h"

#include <agg_bounding_rect.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

class text_document_test : public text_test {
protected:
    reference_pointer<art_text_object> AddArtisticText(const tqv_string& Characters) {
        const auto Text = Document->EmplaceChild<art_text_object>(true);
        Text->AppendFormattedText(
            ApplyFontToParagraph(InstallBoxFont(), MakeFontSizedParagraph(Characters, 20)));
        Document->UpdateLayouts();
        return Text;
    }

    ownership_pointer<art_bitmap> Render() {
        Document->UpdateLayouts();
        auto Picture = MakeOwned<art_bitmap>(120, 120);
        Document->DrawInto(Picture);
        return Picture;
    }

    /// Each embedded face as its name, a '*' when it is bold, and its characters.
    tqv_string DescribeEmbeddedFonts() {
        const auto File = Document->MakeZQPFile();
        tqv_string Description;
        for (const auto& Font : File->GetRootTag()->GetFirstTag()->GetTag("embedded_fonts")->GetTags()) {
            Description += Font->GetAttribute("name") + (Font->HasAttribute("bold") ? "*(" : "(");
            for (const auto& Glyph : Font->GetTags())
                Description += static_cast<char>(Glyph->GetAttribute("char").ToInt());
            Description += ")";
        }
        return Description;
    }

    /// Saves the document and opens it as a machine without any fonts would.
    void ReopenWithoutFonts() {
        const tqv_string Bytes = Document->MakeZQPFile()->GetTQVXMLv1String();
        DestroyFontManager();
        Document = art_file::CreateFromTag(zqp_file::LoadZQPData(Bytes)->GetRootTag()->GetFirstTag());
    }

    ownership_pointer<art_file> Document = MakeOwned<art_file>(point2df(120, 120));
};

/// Glyphs of a curve and lines, some wound one way and some the other, a few reaching left of the pen and
/// above the line; they step 0.6, and a blank is empty.
class curved_face : public art_font_face {
public:
    explicit curved_face() : art_font_face(font_style::Regular) {}

    ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override {
        auto Glyph = MakeOwned<art_glyph>();
        Glyph->Char = GlyphChar;
        Glyph->XStep = GlyphChar > ' ' ? 0.6 : 0.3;
        if (GlyphChar <= ' ')
            return Glyph;
        std::minstd_rand Random(GlyphChar);
        const auto Uniform = [&](double Low, double High) {
            return Low + (High - Low) * static_cast<double>(Random() % 10'000) / 10'000.0;
        };
        const double Reach = GlyphChar % 11 == 0 ? 3.0 : 0;
        std::vector<point2df> Corners = {{Uniform(-Reach, 0.1), Uniform(-0.7 - Reach, -0.5)},
                                         {Uniform(0.4, 0.5), Uniform(-0.7, -0.5)},
                                         {Uniform(0.3, 0.5), Uniform(-0.2, 0)},
                                         {Uniform(0, 0.2), Uniform(-0.2, 0)}};
        if (GlyphChar % 2)
            std::reverse(Corners.begin(), Corners.end());
        agg::path_storage& Path = Glyph->Path;
        Path.move_to(Corners[0].X, Corners[0].Y);
        Path.curve3(Uniform(0, 0.5), Uniform(-0.7, 0), Corners[1].X, Corners[1].Y);
        Path.line_to(Corners[2].X, Corners[2].Y);
        Path.line_to(Corners[3].X, Corners[3].Y);
        Path.close_polygon();
        Glyph->Size = {0.5, 0.7};
        Glyph->Origin = {0.0, 0.7};
        return Glyph;
    }
    double GetAscent() override { return 0.8; }
    double GetDescent() override { return 0.2; }
    int GetDefaultGlyph() const override { return 'a'; }
};

/// Fills a glyph as a text drawn slanted or turned fills it when its em is narrower or shorter than an eighth
/// of a pixel: its pen on the nearest eighth of a pixel, half up, and its flattened outline's points, scaled
/// and turned, on the nearest sub-pixels about it, half away from zero.
void FillPlacedGlyph(art_bitmap& Target, const agg::path_storage& Glyph, agg::rgba8 Color,
                     double ApproximationScale, const agg::trans_affine& GlyphToBitmap) {
    const auto Round = [](double Value) {
        return Value < 0 ? std::ceil(Value - 0.5) : std::floor(Value + 0.5);
    };
    const point2df Pen(std::floor(GlyphToBitmap.tx * 8 + 0.5) / 8,
                       std::floor(GlyphToBitmap.ty * 8 + 0.5) / 8);
    agg::path_storage Placed = flat_outline(Glyph, ApproximationScale).Path;
    for (unsigned Index = 0; Index < Placed.total_vertices(); ++Index) {
        double X, Y;
        if (agg::is_vertex(Placed.vertex(Index, &X, &Y))) {
            const double AlongX = X * GlyphToBitmap.sx + Y * GlyphToBitmap.shx;
            const double AlongY = X * GlyphToBitmap.shy + Y * GlyphToBitmap.sy;
            Placed.modify_vertex(Index, Pen.X + Round(AlongX * 256) / 256, Pen.Y + Round(AlongY * 256) / 256);
        }
    }
    Target.FillCurvedPath(Placed, Color, {});
}

/// Fills every glyph that the text draws with the rasteriser, one after the other as the lines and their
/// characters come, and passes over none but those of the lines that lie out of sight.
void FillEveryGlyph(art_text_object& Text, art_bitmap& Target, const agg::trans_affine& Transform) {
    // Placed glyphs reach a little further.
    const rectanglef Visible = TransformBounds(~Transform, rectanglef(point2df(Target.GetSize())));
    const bool Upright = Transform.shx == 0 && Transform.shy == 0 && Transform.sx > 0;
    const point2df Scales = GetTransformScale(Transform) * Text.GetContentScale();
    for (int LineIndex = 0; LineIndex < Text.GetNumberOfLines(); ++LineIndex) {
        const text_layout_line Line = Text.GetLine(LineIndex);
        if (!Line.GetBox().Overlaps(Visible))
            continue;
        if (Line.GetBox().Location.Y > Text.GetSize().Y)
            break;
        const int Start = Line.Paragraph->GetStartIndex();
        for (dht_para_iterator Walk(Line.Paragraph); Walk.NotDone() && Walk.GetIndex() < Line.Range.End;
             Walk.Next()) {
            const int Code = Walk.Access();
            if (Walk.GetIndex() < Line.Range.Start || Code == '\n')
                continue;
            const dht_properties& Properties = Walk.GetCurrentProperties();
            const point2df Pen = Text.GetCharacterLocation(Start + Walk.GetIndex(), LineIndex);
            const point2df Scale = Text.GetContentScale() * Properties.FontSize;
            const agg::rgba8 Color =
                ColorToPixel(Text.IsArtisticText() ? agg::rgba(1, 1, 1, 1) : Properties.Color);
            const agg::trans_affine GlyphToBitmap =
                agg::trans_affine(Scale.X, 0, 0, Scale.Y, Pen.X, Pen.Y) * Transform;
            const agg::path_storage& Glyph = Walk.GetCurrentFace()->GetGlyph(Code)->Path;
            const double ApproximationScale = MaxVal(Scales.X, Scales.Y) * Properties.FontSize;
            if (!Upright && (std::hypot(GlyphToBitmap.sx, GlyphToBitmap.shy) < 1.0 / 8 ||
                             std::hypot(GlyphToBitmap.shx, GlyphToBitmap.sy) < 1.0 / 8))
                FillPlacedGlyph(Target, Glyph, Color, ApproximationScale, GlyphToBitmap);
            else
                Target.FillCurvedPath(Glyph, Color, GlyphToBitmap, false, ApproximationScale);
        }
    }
}

/// Draws the text on a bitmap of that size under the transform, of one colour or of noise where the colour is
/// clear; every glyph filled in its turn must give the same pixels, and they must show.
void ExpectDrawnAsEveryGlyphFilled(art_text_object& Text, const agg::trans_affine& Transform, point2d Size,
                                   agg::rgba8 Background) {
    const auto Start =
        Background.a == 0 ? MakeNoise(Size.X, Size.Y, 3) : MakeOwned<art_bitmap>(Size.X, Size.Y, Background);
    art_bitmap Drawn = *Start, Filled = *Start;
    Text.DrawContent(&Drawn, Transform);
    FillEveryGlyph(Text, Filled, Transform);
    EXPECT_EQ(MaxDifference(Drawn, Filled), 0);
    EXPECT_GT(MaxDifference(Drawn, *Start), 0);
}

/// The same, scaled and then moved.
void ExpectDrawnAsEveryGlyphFilled(art_text_object& Text, point2df Scale, point2df Offset, point2d Size,
                                   agg::rgba8 Background) {
    ExpectDrawnAsEveryGlyphFilled(
        Text, agg::trans_affine_scaling(Scale.X, Scale.Y) * agg::trans_affine_translation(Offset.X, Offset.Y),
        Size, Background);
}

} // namespace

TEST_F(text_document_test, ATagWithoutParagraphsGivesAUsableText) {
    const auto Text =
        ReadText("<art_text tlmargins='(3.5,-2)' brmargins='(5)' valign='BOTTOM'><px/></art_text>");
    EXPECT_EQ(Text->GetTopLeftMargins(), point2df(3.5, -2));
    EXPECT_EQ(Text->GetBottomRightMargins(), point2df(5, 0));
    EXPECT_EQ(Text->GetVerticalAlignment(), vertical_alignment::Bottom);
    EXPECT_TRUE(Text->HasAdditiveStencil());
    EXPECT_EQ(Text->GetCharacterAtPoint({}), 0);
    Text->AppendText("a");
    EXPECT_EQ(Text->GetText(), "a");

    EXPECT_ERROR(ReadText("<art_text><children/><p><text inline_pego='0'/></p></art_text>"),
                 "IsInArrayAssert");
}

TEST_F(text_document_test, OnlyTheGlyphsInUseAreEmbedded) {
    InstallBoxFont("Arial", font_style::Bold);
    const auto Text = Document->EmplaceChild<art_object>()->GetOrCreateTextChild();
    Text->SetText("cab\xE9"
                  "c");
    Text->ApplyFormatToRange(1, 3, Bold());
    EXPECT_EQ(DescribeParagraphs(*Text), "p{text(t=c) text(bold= t=ab) text(t=\xE9"
                                         "c)}");
    EXPECT_EQ(DescribeEmbeddedFonts(), "Arial(c\xE9)Arial*(ab)");

    Text->RemoveFormatFromAll(dht_format_type::Bold);
    EXPECT_EQ(Text->GetParagraphAt(0)->GetFormattedTexts().GetNumberOfElements(), 1);
    Text->AppendInlineObject(MakeOwned<art_object>());
    EXPECT_EQ(DescribeEmbeddedFonts(), "Arial(abc\xE9)");
}

TEST_F(text_document_test, ParagraphTextDrawsAndSavesTheSameWithoutItsFonts) {
    const auto Text = Document->AddChild(MakeText("aaaa aaaa"));
    Text->ApplyFormatToRange(1, 2, MakeOwned<dht_format_color>(agg::rgba(1, 0, 0)));
    Text->SetVerticalAlignment(vertical_alignment::Center);
    const auto Picture = Render();
    EXPECT_EQ(Picture->GetPixel(15, 40), pixel::Black);
    EXPECT_EQ(Picture->GetPixel(21, 40), pixel::White);
    EXPECT_EQ(Picture->GetPixel(27, 40), pixel::Red);
    EXPECT_EQ(Picture->GetPixel(15, 60), pixel::Black);

    const tqv_string Saved = Document->MakeZQPFile()->GetTQVXMLv1String();
    ReopenWithoutFonts();
    EXPECT_LE(MaxDifference(*Render(), *Picture), 1);
    EXPECT_EQ(Document->MakeZQPFile()->GetTQVXMLv1String(), Saved);
}

TEST_F(text_document_test, StretchedArtisticTextRecoversItsScale) {
    // The second size is the one that every object has before its first layout.
    for (const point2df Size : {point2df(110, 80), point2df(50, 50)}) {
        Document = MakeOwned<art_file>(point2df(120, 120));
        const auto Text = AddArtisticText("aa");
        Text->SetSizeSimple(Size);
        Text->SetColor(agg::rgba(0, 0, 1));
        const auto Picture = Render();
        EXPECT_THAT(Picture->GetPixel(5, 30), IsNearPixel(pixel::Blue));
        EXPECT_EQ(Picture->GetPixel(SaturateToInt(Size.X / 2), 30), pixel::White);

        ReopenWithoutFonts();
        EXPECT_LE(MaxDifference(*Render(), *Picture), 1);
        EXPECT_EQ(Document->GetTextChild()->GetSize(), Size);
    }
}

TEST_F(text_document_test, AGradientShowsOnlyInsideTheLetters) {
    const auto Text = AddArtisticText("aa");
    Text->SetSizeSimple({110, 100});
    Text->EmplaceChild<art_color_fade>();
    const auto Picture = Render();
    EXPECT_GT(Picture->GetPixel(5, 15).r, Picture->GetPixel(105, 75).r + 100);
    EXPECT_LT(Picture->GetPixel(105, 75).b, 10);
    for (const point2d Outside : {point2d(55, 50), point2d(25, 5), point2d(25, 90)})
        EXPECT_EQ(Picture->GetPixel(Outside.X, Outside.Y), pixel::White);
}

TEST_F(text_document_test, ADamagedGlyphFailsOnlyItsOwnDocument) {
    using namespace std::string_literals;
    AddArtisticText("aa");
    const auto Picture = Render();
    const tqv_string Good = Document->MakeZQPFile()->GetTQVXMLv1String();
    const std::string Start = "\1\1\1\1\0\0\x80\x3F"s;
    for (const auto& [Damaged, Error] :
         {std::pair(Start, "BytesLeft"), {Start + "\0\0\xC0\x7F"s, "isfinite"}}) {
        const auto File = zqp_file::LoadZQPData(Good);
        File->GetRootTag()
            ->GetFirstTag()
            ->GetTag("embedded_fonts")
            ->GetFirstTag()
            ->GetFirstTag()
            ->SetAttribute("path", tqv_string(Damaged));
        const tqv_string Bytes = File->GetTQVXMLv1String();
        DestroyFontManager();
        EXPECT_ERROR(art_file::CreateFromTag(zqp_file::LoadZQPData(Bytes)->GetRootTag()->GetFirstTag()),
                     Error);
    }
    Document = art_file::CreateFromTag(zqp_file::LoadZQPData(Good)->GetRootTag()->GetFirstTag());
    EXPECT_LE(MaxDifference(*Render(), *Picture), 1);
}

TEST_F(text_document_test, AnInlineObjectStaysTheSameChild) {
    const auto ExpectOwnInlineObject = [](const art_text_object& Text) {
        EXPECT_EQ(Text.GetText(), "a?a");
        EXPECT_EQ(Text.GetParagraphAt(1)->GetFormattedTextAt(1)->GetInlineObjectAt(1),
                  Text.FindChildByName("inline"));
    };
    const auto Text = Document->EmplaceChild<art_text_object>(false);
    Text->AppendInlineObject(MakeOwned<art_object>(tqv_string("inline")));
    Text->InsertText(0, "a");
    Text->AppendText("a");

    ReopenWithoutFonts();
    ExpectOwnInlineObject(*Document->GetTextChild());
    Document = MakeOwned<art_file>(*Document);
    ExpectOwnInlineObject(*Document->GetTextChild());
}

TEST_F(text_document_test, ATextRestsUntilAnObjectAmongItsCharactersIsGone) {
    const auto Text = AddArtisticText("ab");
    Document->Update();
    EXPECT_TRUE(Document->IsQuietForUpdate());

    Text->AppendInlineObject(MakeOwned<art_object>());
    EXPECT_EQ(Text->GetTextLength(), 3);
    Document->Update();
    Document->Update();
    // The object goes without a word to the text, which finds out in its next frame.
    Text->DeleteAllChildren();
    Document->Update();
    EXPECT_EQ(Text->GetTextLength(), 2);
}

TEST_F(text_document_test, APartOfTheTextDrawsLikeTheWhole) {
    const auto Text = MakeText("aaaa aaaa aaaa");
    const agg::trans_affine Turned = agg::trans_affine_rotation(0.3) * agg::trans_affine_translation(30, 0);
    art_bitmap Whole(120, 120), Part(15, 15);
    Text->DrawContent(&Whole, Turned);
    Text->DrawContent(&Part, Turned * agg::trans_affine_translation(-40, -45));
    for (int Y = 0; Y < 15; ++Y)
        for (int X = 0; X < 15; ++X)
            ASSERT_THAT(Part.GetPixel(X, Y), IsNearPixel(Whole.GetPixel(X + 40, Y + 45), 2));
}

// Drawn very small, as in an icon of the layers panel or far out on the canvas, a glyph still adds to the
// pixels that it falls on, however many glyphs fall there. So a text draws exactly as the same text drawn one
// line at a time over itself, the other lines blank: each of those has fewer glyphs than there are pixels
// under the box.
TEST_F(text_document_test, ATextDrawnVerySmallShowsEveryGlyph) {
    struct drawing {
        const char* Name;
        int Lines;
        int Letters;
        double Scale;
        point2d Bitmap;
    };
    for (const drawing& Each :
         {drawing{"an icon", 80, 50, 1.0 / 64, {40, 40}}, drawing{"at 3 %", 2, 24, 1.0 / 32, {24, 8}}}) {
        const auto MakeLines = [&](int Shown) {
            tqv_string Characters;
            for (int Line = 0; Line < Each.Lines; ++Line) {
                for (int Letter = 0; Letter < Each.Letters; ++Letter)
                    Characters +=
                        Shown < 0 || Shown == Line ? static_cast<char>('a' + (Line + Letter) % 7) : ' ';
                Characters += Line + 1 < Each.Lines ? "\n" : "";
            }
            auto Text = MakeOwned<art_text_object>(false);
            Text->SetSizeSimple({12.0 * Each.Letters + 40, 24.0 * Each.Lines + 40});
            Text->SetFormattedText(MakeFontSizedParagraph(Characters, 20));
            Text->UpdateLayout();
            return Text;
        };
        const agg::trans_affine Transform =
            agg::trans_affine_scaling(Each.Scale) * agg::trans_affine_translation(0.25, 0.125);
        art_bitmap Whole(Each.Bitmap.X, Each.Bitmap.Y, pixel::White), ByLines = Whole;
        MakeLines(-1)->DrawContent(&Whole, Transform);
        for (int Line = 0; Line < Each.Lines; ++Line)
            MakeLines(Line)->DrawContent(&ByLines, Transform);
        EXPECT_EQ(MaxDifference(Whole, ByLines), 0) << Each.Name;
    }
}

// Drawn very small, a long text soon brings the few pixels that it falls on to levels that its glyphs leave
// as they are, and the drawing then passes over whole groups of glyphs. Whatever it passes over, and wherever
// the groups begin and end, the pixels are those of every glyph filled in its turn: on black, as a stencil
// is, on white and on noise, in colours that bring pixels to different levels, at the bitmap's edges, with
// lines of more sizes than one and an artistic text stretched.
TEST_F(text_document_test, ATextDrawnVerySmallDrawsAsEveryGlyphFilledInTurn) {
    const auto Font = GetFontManager()->FindOrAddFont("Curved");
    Font->AddFace(MakeOwned<curved_face>());
    struct drawing {
        const char* Name;
        bool Artistic;
        double Scale;
        point2df Offset;
        point2d Bitmap;
        agg::rgba8 Background;
    };
    const drawing Drawings[] = {
        {"an icon's stencil", true, 1.0 / 600, {3.02, 2.98}, {9, 8}, {0, 0, 0, 255}},
        {"reaching past the edges", true, 1.0 / 400, {-2.6, -1.4}, {5, 4}, {0, 0, 0, 255}},
        {"in colours on white", false, 1.0 / 500, {1.15, 0.85}, {8, 8}, {255, 255, 255, 255}},
        {"in colours on noise", false, 1.0 / 90, {-0.5, 0.3}, {30, 22}, {0, 0, 0, 0}},
    };
    for (const drawing& Each : Drawings) {
        std::minstd_rand Random(7);
        tqv_string Characters;
        for (int Line = 0; Line < 90; ++Line) {
            for (int Letter = 0, Letters = 120 + static_cast<int>(Random() % 160); Letter < Letters; ++Letter)
                Characters += Random() % 9 == 0 ? ' ' : static_cast<char>('a' + Random() % 26);
            Characters += "\n";
        }
        art_text_object Text(Each.Artistic);
        if (!Each.Artistic)
            Text.SetSizeSimple({4000, 100'000});
        Text.SetFormattedText(ApplyFontToParagraph(Font, MakeFontSizedParagraph(Characters, 20)));
        Text.ApplyFormatToRange(5'000, 5'600, MakeOwned<dht_format_font_size>(34.0));
        for (const auto& [Start, Color] :
             {std::pair(0, agg::rgba(1, 1, 1)), std::pair(4'000, agg::rgba(0.2, 0.4, 0.9, 0.6)),
              std::pair(9'000, agg::rgba(1, 1, 1)), std::pair(15'000, agg::rgba(0, 0, 0))})
            Text.ApplyFormatToRange(Start, Start + 6'000, MakeOwned<dht_format_color>(Color));
        Text.UpdateLayout();
        if (Each.Artistic)
            Text.SetSizeSimple(Text.GetSize() * point2df(1.3, 0.8));
        Text.UpdateLayout();

        SCOPED_TRACE(Each.Name);
        ExpectDrawnAsEveryGlyphFilled(Text, {Each.Scale, Each.Scale}, Each.Offset, Each.Bitmap,
                                      Each.Background);
    }
}

// Squeezed along its lines, as a long text in a short box is, a text's glyphs grow narrower than a sub-pixel
// while they stay tall, and each leaves the column of pixels it stands in no more than a level or two. Every
// pixel is still that of every glyph filled in its turn: as a stencil and in colours, small and tall, cut at
// the bitmap's top and bottom, reaching past its sides, and with lines of more sizes than one.
TEST_F(text_document_test, ATextSqueezedNarrowerThanASubpixelDrawsAsEveryGlyphFilledInTurn) {
    const auto Font = GetFontManager()->FindOrAddFont("Curved");
    Font->AddFace(MakeOwned<curved_face>());
    struct drawing {
        const char* Name;
        bool Artistic;
        point2df Scale;
        point2df Offset;
        point2d Bitmap;
        agg::rgba8 Background;
        /// Slanted as the layers' icons are, x moving by this times y, then turned by Angle.
        double Shear = 0;
        double Angle = 0;
    };
    const drawing Drawings[] = {
        {"a tall stencil", true, {1, 1}, {2.3, 1.6}, {40, 90}, {0, 0, 0, 255}},
        {"a slanted stencil", true, {0.8, 0.6}, {12.3, 3.6}, {40, 60}, {0, 0, 0, 255}, -0.25},
        {"a turned stencil", true, {0.7, 0.5}, {20.1, 5.2}, {50, 60}, {0, 0, 0, 255}, 0, 0.3},
        {"a turned stencil reaching past every edge",
         true,
         {1.6, 1.4},
         {-10.2, -15.7},
         {30, 30},
         {0, 0, 0, 255},
         0,
         0.7},
        {"a slanted stencil too tall to keep its covers",
         true,
         {1, 40},
         {-62.3, -230.1},
         {40, 60},
         {0, 0, 0, 255},
         0.3},
        {"turned past upright, in colours on noise",
         false,
         {1.0 / 30'000, 0.8},
         {30.4, 20.2},
         {45, 50},
         {0, 0, 0, 0},
         0.1,
         2.1},
        {"a stencil cut at the top and bottom", true, {1.7, 2.5}, {1.1, -60.3}, {60, 70}, {0, 0, 0, 255}},
        {"a small stencil", true, {0.05, 0.05}, {0.7, 0.4}, {6, 6}, {0, 0, 0, 255}},
        {"in colours on noise", false, {1.0 / 30'000, 1.3}, {0.4, -3.2}, {25, 60}, {0, 0, 0, 0}},
        {"reaching past the sides", false, {1.0 / 9'000, 0.7}, {-3.5, 0.5}, {9, 40}, {255, 255, 255, 255}},
    };
    for (const drawing& Each : Drawings) {
        std::minstd_rand Random(11);
        tqv_string Characters;
        for (int Line = 0; Line < 3; ++Line) {
            for (int Letter = 0; Letter < 25'000; ++Letter)
                Characters += Random() % 6 == 0 ? ' ' : static_cast<char>('a' + Random() % 26);
            Characters += "\n";
        }
        art_text_object Text(Each.Artistic);
        if (!Each.Artistic)
            Text.SetSizeSimple({1e6, 1000});
        Text.SetFormattedText(ApplyFontToParagraph(Font, MakeFontSizedParagraph(Characters, 20)));
        Text.ApplyFormatToRange(30'000, 40'000, MakeOwned<dht_format_font_size>(34.0));
        Text.ApplyFormatToRange(45'000, 60'000, MakeOwned<dht_format_color>(agg::rgba(0.2, 0.4, 0.9, 0.6)));
        Text.UpdateLayout();
        if (Each.Artistic)
            Text.SetSizeSimple(Text.GetSize() * point2df(30 / Text.GetSize().X, 1));
        Text.UpdateLayout();

        SCOPED_TRACE(Each.Name);
        const agg::trans_affine Transform = agg::trans_affine_scaling(Each.Scale.X, Each.Scale.Y) *
                                            agg::trans_affine(1, 0, Each.Shear, 1, 0, 0) *
                                            agg::trans_affine_rotation(Each.Angle) *
                                            agg::trans_affine_translation(Each.Offset.X, Each.Offset.Y);
        ExpectDrawnAsEveryGlyphFilled(Text, Transform, Each.Bitmap, Each.Background);
    }
}

// Drawn slanted or turned, a squeezed text's glyphs are placed on the nearest eighth of a pixel and painted
// from covers found once for each such place; on random texts under random transforms, every pixel is still
// that of every glyph filled in its turn, each placed so.
TEST_F(text_document_test, ASqueezedTextSlantedOrTurnedDrawsAsEveryGlyphFilledInTurn) {
    const auto Font = GetFontManager()->FindOrAddFont("Curved");
    Font->AddFace(MakeOwned<curved_face>());
    std::minstd_rand Random(5);
    const auto Uniform = [&](double Low, double High) {
        return std::uniform_real_distribution<double>(Low, High)(Random);
    };
    for (int Round = 0; Round < 12; ++Round) {
        tqv_string Characters;
        const int Letters = 2'000 + static_cast<int>(Random() % 20'000);
        for (int Letter = 0; Letter < Letters; ++Letter)
            Characters += Random() % 5 == 0 ? ' ' : static_cast<char>('a' + Random() % 26);
        art_text_object Text(true);
        Text.SetFormattedText(ApplyFontToParagraph(Font, MakeFontSizedParagraph(Characters, Uniform(8, 40))));
        Text.UpdateLayout();
        Text.SetSizeSimple(Text.GetSize() * point2df(Uniform(5, 40) / Text.GetSize().X, Uniform(0.3, 2)));
        Text.UpdateLayout();
        const point2d Size(40 + static_cast<int>(Random() % 30), 40 + static_cast<int>(Random() % 30));
        const agg::trans_affine Transform =
            agg::trans_affine(1, 0, Uniform(-0.5, 0.5), 1, 0, 0) *
            agg::trans_affine_rotation(Uniform(-3.2, 3.2)) * agg::trans_affine_scaling(Uniform(0.3, 1.2)) *
            agg::trans_affine_translation(Size.X / 2.0 + Uniform(-8, 8), Size.Y / 2.0 + Uniform(-8, 8));
        SCOPED_TRACE(Round);
        ExpectDrawnAsEveryGlyphFilled(Text, Transform, Size,
                                      Round % 3 == 0 ? agg::rgba8(0, 0, 0, 0) : agg::rgba8(0, 0, 0, 255));
    }
}

// A face may put its outlines far from their pens. Drawn squeezed and turned, such glyphs are placed as any
// others; they come out as their fills, and no drawing grows with the distance.
TEST_F(text_document_test, ASqueezedTurnedGlyphFarFromItsPenDrawsAsItsFill) {
    class far_face : public curved_face {
        ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override {
            auto Glyph = curved_face::MakeGlyph(GlyphChar);
            Glyph->Path.translate_all_paths(0, -1e9);
            return Glyph;
        }
        // The lines reach up to the glyphs.
        double GetAscent() override { return 1e9 + 1; }
    };
    const auto Font = GetFontManager()->FindOrAddFont("Far");
    Font->AddFace(MakeOwned<far_face>());
    std::minstd_rand Random(13);
    tqv_string Characters;
    for (int Letter = 0; Letter < 20'000; ++Letter)
        Characters += Random() % 6 == 0 ? ' ' : static_cast<char>('a' + Random() % 26);
    art_text_object Text(true);
    Text.SetFormattedText(ApplyFontToParagraph(Font, MakeFontSizedParagraph(Characters, 20)));
    Text.UpdateLayout();
    Text.SetSizeSimple(Text.GetSize() * point2df(30 / Text.GetSize().X, 1));
    Text.UpdateLayout();
    // Its glyphs lie twenty billion pixels above their pens, at the top of the text.
    const agg::rgba8 Black(0, 0, 0, 255);
    const agg::trans_affine Back = agg::trans_affine_rotation(0.4) * agg::trans_affine_translation(20, 5);
    ExpectDrawnAsEveryGlyphFilled(Text, Back, {60, 60}, Black);
}

TEST_F(text_document_test, AsAStencilTextOpensOrClosesTheMask) {
    const auto Text = MakeText("a");
    Text->ApplyFormatToAll(MakeOwned<dht_format_color>(agg::rgba(1, 0, 0)));
    for (const auto& [Mode, Color] : {std::pair(stack_mode::PlusStencil, pixel::White),
                                      std::pair(stack_mode::MinusStencil, pixel::Black)}) {
        art_bitmap Picture(30, 30);
        Text->ChangeStackMode(Mode);
        Text->DrawContent(&Picture, {});
        EXPECT_EQ(Picture.GetPixel(15, 20), Color);
    }
}

TEST_F(text_document_test, TheOutlineHoldsEveryGlyphApart) {
    agg::path_storage Path;
    MakeText("a a\n\n\n\na")->BuildPath(Path, 1);
    int Polygons = 0;
    for (unsigned Index = 0; Index < Path.total_vertices(); ++Index)
        Polygons += agg::is_move_to(Path.command(Index));
    EXPECT_EQ(Polygons, 3);

    point2df Min, Max;
    agg::bounding_rect_single(Path, 0, &Min.X, &Min.Y, &Max.X, &Max.Y);
    EXPECT_EQ(Min, point2df(10, 12));
    EXPECT_EQ(Max, point2df(38, 110));
}

TEST_F(text_document_test, AbsurdSizesDoNoHarm) {
    for (const double Size : {0.0, -20.0, 1e12, 1e308}) {
        for (const auto& Text : {AddArtisticText("aa a"), Document->AddChild(MakeText("aa a"))}) {
            Text->ApplyFormatToAll(MakeOwned<dht_format_font_size>(Size));
            Text->SetVerticalAlignment(vertical_alignment::Center);
            EXPECT_NO_THROW(Render());
            EXPECT_NO_THROW(Text->GetCaretLocation(Text->GetCharacterAtPoint({5, 5})));
        }
    }
}

// A face that only a document brought draws a character that it lacks with its default glyph, and must go on
// doing so after the document is saved and opened again.
TEST_F(text_document_test, ACharacterThatAnEmbeddedFaceLacksLooksTheSameAfterASave) {
    curved_face Curves;
    const auto Open = [&](const std::string& Characters) {
        const auto File = zqp_file::LoadZQPData(tqv_string(
            "<art_file w_val='120' h_val='120'><children><art_solid_fill/><art_text x_val='60' y_val='60' "
            "w_val='100' h_val='60'><p><text t='" +
            Characters + "' font='Curves' font_size='30'/></p></art_text></children></art_file>"));
        auto Font = File->NewTag("font");
        Font->SetAttribute("name", "Curves");
        for (const int Code : {'a', 'x', 'z'})
            Font->AddTag(Curves.GetGlyph(Code)->MakeTag(File));
        auto Fonts = File->NewTag("embedded_fonts");
        Fonts->AddTag(std::move(Font));
        File->GetRootTag()->GetFirstTag()->AddTag(std::move(Fonts));
        const tqv_string Bytes = File->GetTQVXMLv1String();
        DestroyFontManager();
        Document = art_file::CreateFromTag(zqp_file::LoadZQPData(Bytes)->GetRootTag()->GetFirstTag());
    };
    Open("zx");
    const auto Expected = Render();
    Open("bx");
    EXPECT_EQ(MaxDifference(*Render(), *Expected), 0) << "The default glyph is the last one stored.";

    const tqv_string Saved = Document->MakeZQPFile()->GetTQVXMLv1String();
    EXPECT_EQ(DescribeEmbeddedFonts(), "Curves(xz)");
    ReopenWithoutFonts();
    EXPECT_EQ(MaxDifference(*Render(), *Expected), 0);
    EXPECT_EQ(Document->MakeZQPFile()->GetTQVXMLv1String(), Saved);
}

// Zoomed far in, a squeezed text's glyphs grow far taller than the bitmap while they stay narrower than an
// eighth of a pixel. Their covers are found only for the part of each that can reach the bitmap from a pen of
// its stretch, and each stretch, here one for every change of colour, has its own. Every pixel is still that
// of every glyph filled in its turn, wherever the bitmap lies on the text.
TEST_F(text_document_test, ASqueezedTextZoomedFarInDrawsAsEveryGlyphFilledInTurn) {
    const auto Font = GetFontManager()->FindOrAddFont("Curved");
    Font->AddFace(MakeOwned<curved_face>());
    std::minstd_rand Random(17);
    const auto Uniform = [&](double Low, double High) {
        return std::uniform_real_distribution<double>(Low, High)(Random);
    };
    for (int Round = 0; Round < 4; ++Round) {
        tqv_string Characters;
        for (int Letter = 0; Letter < 5'000; ++Letter)
            Characters += Random() % 5 == 0 ? ' ' : static_cast<char>('a' + Random() % 26);
        art_text_object Text(true);
        Text.SetFormattedText(ApplyFontToParagraph(Font, MakeFontSizedParagraph(Characters, 20)));
        for (int Start = 0; Start < 5'000; Start += 400 + static_cast<int>(Random() % 800))
            Text.ApplyFormatToRange(
                Start, Start + 300,
                MakeOwned<dht_format_color>(agg::rgba(Uniform(0, 1), 1, 1, Uniform(0.3, 1))));
        Text.UpdateLayout();
        Text.SetSizeSimple(Text.GetSize() * point2df(30 / Text.GetSize().X, 1));
        Text.UpdateLayout();
        // An em of a fifth to a tenth of a pixel across, and some 2,000 to 20,000 pixels tall.
        const double Em = 20 * Text.GetContentScale().X, Tall = 20 * Text.GetContentScale().Y;
        const point2d Size(30 + static_cast<int>(Random() % 40), 30 + static_cast<int>(Random() % 40));
        agg::trans_affine Transform =
            agg::trans_affine_scaling(Uniform(0.1, 0.2) / Em, Uniform(2e3, 2e4) / Tall) *
            agg::trans_affine(1, 0, Uniform(-0.5, 0.5), 1, 0, 0) *
            agg::trans_affine_rotation(Uniform(-3.2, 3.2));
        // A point of the text, somewhere along its line, at the middle of the bitmap.
        point2df Shown(Uniform(0.1, 0.9) * Text.GetSize().X, Uniform(0.2, 0.8) * Text.GetSize().Y);
        Transform.transform(&Shown.X, &Shown.Y);
        Transform *= agg::trans_affine_translation(Size.X / 2.0 - Shown.X, Size.Y / 2.0 - Shown.Y);
        SCOPED_TRACE(Round);
        ExpectDrawnAsEveryGlyphFilled(Text, Transform, Size,
                                      Round % 2 == 0 ? agg::rgba8(0, 0, 0, 0) : agg::rgba8(0, 0, 0, 255));
    }
}

// A glyph may be far wider than its em: zoomed far in, such a squeezed glyph covers the bitmap from edges
// that lie beyond it, and is still drawn as its fill.
TEST_F(text_document_test, ASqueezedGlyphFarWiderThanItsEmDrawsAsItsFill) {
    class wide_face : public curved_face {
        ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override {
            auto Glyph = curved_face::MakeGlyph(GlyphChar);
            Glyph->Path.transform_all_paths(agg::trans_affine_scaling(5000, 1));
            return Glyph;
        }
    };
    const auto Font = GetFontManager()->FindOrAddFont("Wide");
    Font->AddFace(MakeOwned<wide_face>());
    art_text_object Text(true);
    Text.SetFormattedText(
        ApplyFontToParagraph(Font, MakeFontSizedParagraph("abcdefghijklmnopqrstuvwxyz", 20)));
    Text.UpdateLayout();
    Text.SetSizeSimple(Text.GetSize() * point2df(30 / Text.GetSize().X, 1));
    Text.UpdateLayout();
    // An em of a tenth of a pixel across and some 10,000 pixels tall, the bitmap inside the glyphs.
    agg::trans_affine Transform = agg::trans_affine_scaling(0.1 / (20 * Text.GetContentScale().X),
                                                            1e4 / (20 * Text.GetContentScale().Y)) *
                                  agg::trans_affine_rotation(0.3);
    point2df Shown(0.5 * Text.GetSize().X, 0.5 * Text.GetSize().Y);
    Transform.transform(&Shown.X, &Shown.Y);
    Transform *= agg::trans_affine_translation(6 - Shown.X, 6 - Shown.Y);
    ExpectDrawnAsEveryGlyphFilled(Text, Transform, {12, 12}, agg::rgba8(0, 0, 0, 255));
}
