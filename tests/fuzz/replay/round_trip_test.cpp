#include "art_engine/fonts/art_glyph.h"
#include "art_engine/images/image_codecs.h"
#include "support/art/documents.h"
#include "support/base/random_choices.h"
#include "support/fonts/box_font.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/artwork.h"
#include "zuvo_lib/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int NumGenerated = 40;
#else
constexpr int NumGenerated = 300;
#endif

/// Glyphs whose every measure a single-precision float holds exactly, so that a face read back from a
/// document draws the very pixels of the one that was written. Each character has a shape and a step of its
/// own, so that a glyph that stands in for another shows.
class exact_face : public art_font_face {
public:
    explicit exact_face(font_style Style) : art_font_face(Style) {}

    ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override {
        auto Glyph = MakeOwned<art_glyph>();
        Glyph->Char = GlyphChar;
        Glyph->XStep = (6 + GlyphChar % 5) / 16.0;
        if (GlyphChar <= ' ')
            return Glyph;
        const double Top = -(6 + GlyphChar % 7) / 16.0;
        const double Width = (3 + GlyphChar % 4) / 16.0;
        const double Lean = (IsItalic(GetStyle()) ? 2 : 0) / 16.0;
        agg::path_storage& Path = Glyph->Path;
        Path.move_to(0, 0);
        Path.line_to(Width, 0);
        Path.line_to(Width + Lean, Top);
        if (GlyphChar % 2)
            Path.curve3(Width / 2, Top - 0.25, Lean, Top);
        Path.close_polygon();
        if (IsBold(GetStyle()))
            Path.move_to(0, 0.0625), Path.line_to(Width, 0.0625), Path.line_to(0, 0.125),
                Path.close_polygon();
        Glyph->Size = {Width + Lean, -Top};
        Glyph->Origin = {0, -Top};
        return Glyph;
    }
    double GetAscent() override { return 0.75; }
    double GetDescent() override { return 0.25; }
    int GetDefaultGlyph() const override { return 'a'; }
};

/// Makes small compositions of every kind of object, with random values where a document may hold any.
class document_maker : random_choices {
public:
    explicit document_maker(unsigned Seed) : random_choices(Seed) {}

    std::string Make() {
        const point2d Size = {Int(40, 100), Int(30, 80)};
        std::string Objects = FillXML(Color());
        for (int Count = Int(1, 5); Count > 0; --Count)
            Objects += Object(Size, 0);
        if (Chance(0.5))
            Objects += Text(Size);
        const auto File = zqp_file::LoadZQPData(tqv_string(DocumentXML(Objects, Size)));
        const auto Root = File->GetRootTag()->GetTag("art_file");
        // Keys that a canvas does not save, as another program might write them.
        if (Chance(0.2))
            Root->SetAttribute("angle", tqv_string(Number(-3, 3)));
        if (Chance(0.2))
            Root->SetAttribute("stack_mode", Chance(0.5) ? "stencil" : "-stencil");
        if (Chance(0.2))
            Root->SetAttribute("lock_mode", IntToString(Int(1, 4)));
        AddPictures(*File, *Root);
        AddFonts(*File, *Root);
        return std::string(File->GetTQVXMLv1String().View());
    }

private:
    /// Some numbers short, as typed; others with every digit, as a pointer or an edit places them.
    std::string Number(double Low, double High) { return Format(Real(Low, High)); }
    std::string Point(double Low, double High) {
        return "(" + Number(Low, High) + "," + Number(Low, High) + ")";
    }
    std::string Color() {
        char Text[9];
        std::snprintf(Text, sizeof Text, "%02x%02x%02x%02x", Int(0, 255), Int(0, 255), Int(0, 255),
                      Chance(0.7) ? 255 : Int(0, 255));
        return Text;
    }
    std::string Attribute(const std::string& Name, const std::string& Value) {
        return " " + Name + "='" + Value + "'";
    }
    /// Smallest gives the least side; a picture of up to a dozen pixels in a box of one to a few units
    /// shows shrunk, in a larger one enlarged.
    std::string Box(point2d Parent, double Smallest = 4) {
        return Attribute("x_val", Number(0, Parent.X)) + Attribute("y_val", Number(0, Parent.Y)) +
               Attribute("w_val", Number(Smallest, Parent.X)) +
               Attribute("h_val", Number(Smallest, Parent.Y)) +
               (Chance(0.3) ? Attribute("angle", Number(-3, 3)) : "") +
               (Chance(0.2) ? Attribute("opacity", Number(0, 1)) : "");
    }

    /// Any part of the picture, down to a fraction of one of its pixels, which the box then enlarges or
    /// shrinks.
    std::string Crop() {
        const double X = Real(0, 0.9);
        const double Y = Real(0, 0.9);
        return Attribute("location", "(" + Format(X) + "," + Format(Y) + ")") +
               Attribute("size", "(" + Format(Real(0.05, 1 - X)) + "," + Format(Real(0.05, 1 - Y)) + ")");
    }
    std::string Format(double Value) {
        return (Chance(0.5) ? DoubleToString(Value) : ExactDoubleToString(Value)).GetCString();
    }

    std::string Points(int Count, bool Open) {
        std::string XML = "<points>";
        for (int P = 0; P < Count; ++P) {
            XML += "<point loc='" + Point(-1, 1) + "'";
            if (Open && P == 0)
                XML += " connection_before='0'";
            if (Open && P == Count - 1)
                XML += " connection_after='0'";
            else if (Chance(0.3))
                XML += " connection_after='2' curve_after='" + Point(-1, 1) + "'";
            XML += "/>";
        }
        return XML + "</points>";
    }
    std::string Shape(int Depth) {
        switch (Int(0, Depth > 0 ? 5 : 4)) {
        case 0: return "<art_rectangle" + (Chance(0.5) ? Attribute("rounded", Point(0, 10)) : "") + "/>";
        case 1: return "<art_ellipse/>";
        case 2: return "<art_custom_shape>" + Points(Int(2, 6), Chance(0.3)) + "</art_custom_shape>";
        case 3:
        case 4:
            return "<art_custom_radial_shape" + Attribute("num_sides", std::to_string(Int(2, 7))) +
                   (Chance(0.5) ? Attribute("mirror_symmetry_angle", Number(0, 6)) : "") + ">" +
                   Points(Int(1, 3), Chance(0.3)) + "</art_custom_radial_shape>";
        default: return "<art_parents_shape/>";
        }
    }
    std::string Effect() {
        switch (Int(0, 5)) {
        case 0: return FillXML(Color());
        case 1:
            return "<art_gradient_fill" +
                   Attribute("fade_type", Pick<std::string>({"xy", "sqrtxy", "Conic"})) +
                   Attribute("reps", std::to_string(Int(1, 4))) + "/>";
        case 2: return "<art_blur stack_mode='post'" + Attribute("radius", Number(0, 4)) + "/>";
        case 3: return "<art_shadow/>";
        case 4:
            return "<art_outline stack_mode='post'" + Attribute("width", Number(0, 4)) +
                   Attribute("color", Color()) + "/>";
        default: return "<art_hsbc_filter" + Attribute("hshift", Number(-1, 1)) + "/>";
        }
    }
    std::string Text(point2d Parent) {
        std::string XML = "<art_text" + Attribute("x_val", Number(0, Parent.X)) +
                          Attribute("y_val", Number(0, Parent.Y)) +
                          Attribute("w_val", Number(Parent.X / 2, Parent.X)) +
                          Attribute("h_val", Number(Parent.Y / 2, Parent.Y)) +
                          (Chance(0.4) ? " artistic_text=''" : "") + ">";
        for (int Paragraph = Int(1, 2); Paragraph > 0; --Paragraph) {
            XML += "<p" + Attribute("align", Pick<std::string>({"left", "center", "right"})) + ">";
            for (int Run = Int(1, 3); Run > 0; --Run) {
                std::string Characters;
                for (int Count = Int(1, 6); Count > 0; --Count)
                    Characters += static_cast<char>(Chance(0.15) ? ' ' : Int('a', 'z'));
                XML += "<text" + Attribute("t", Characters) + Attribute("font_size", Number(4, 16)) +
                       (Chance(0.8) ? Attribute("font", "Exact") : "") + (Chance(0.3) ? " bold='1'" : "") +
                       (Chance(0.2) ? " italic='1'" : "") + Attribute("color", Color()) + "/>";
            }
            XML += "</p>";
        }
        return XML + "</art_text>";
    }
    std::string Object(point2d Parent, int Depth) {
        const int Kind = Int(0, Depth < 2 ? 5 : 3);
        if (Kind == 0)
            return Text(Parent);
        if (Kind == 1)
            return "<" + Pick<std::string>({"art_bitmap", "Art_Bitmap"}) +
                   (Chance(0.3) ? Box({6, 6}, 1) : Box(Parent)) +
                   Attribute("bitmap_id", std::to_string(Int(0, 2))) + (Chance(0.6) ? Crop() : "") + "/>";
        if (Kind == 2)
            return "<later_kind" + Attribute("a", Number(0, 9)) + ">" +
                   (Chance(0.5) ? "<part" + Attribute("bitmap_id", std::to_string(Int(0, 2))) + "/>" : "") +
                   "</later_kind>";
        std::string Children =
            StencilXML(Shape(Depth), Chance(0.8) ? "+stencil" : Pick<std::string>({"stencil", "-stencil"}));
        Children += Chance(0.7) ? FillXML(Color()) : "<art_gradient_fill fade_type='xy'/>";
        for (int Count = Int(0, 2); Count > 0; --Count)
            Children += Effect();
        if (Kind >= 4)
            for (int Count = Int(1, 2); Count > 0; --Count)
                Children += Object({20, 20}, Depth + 1);
        return "<pego" + Box(Parent) + "><children>" + Children + "</children></pego>";
    }

    void AddPictures(zqp_file& File, zqp_tag& Root) {
        auto Bitmaps = File.NewTag("bitmaps");
        for (int ID = 0; ID <= 2; ++ID) {
            const auto Picture = MakeOwned<art_bitmap>(Int(1, 12), Int(1, 12));
            for (agg::rgba8& Pixel : Picture->GetPixels())
                Pixel = agg::rgba8(Int(0, 255), Int(0, 255), Int(0, 255), 255);
            tqv_string Bytes;
            SaveImageToString(Bytes, Picture, Pick<image_format>({image_format::PNG, image_format::GIF}));
            auto Bitmap = File.NewTag("bitmap");
            Bitmap->SetAttribute("bitmap_id", IntToString(ID));
            Bitmap->SetAttribute("pixel_data", Bytes);
            Bitmaps->AddTag(std::move(Bitmap));
        }
        Root.AddTag(std::move(Bitmaps));
    }

    /// The faces that the texts use, as if the document came from a machine that has them: each with some of
    /// the letters, and the last one stored its default.
    void AddFonts(zqp_file& File, zqp_tag& Root) {
        auto Fonts = File.NewTag("embedded_fonts");
        for (const font_style Style : {font_style::Regular, font_style::Bold, font_style::Italic}) {
            exact_face Face(Style);
            auto Font = File.NewTag("font");
            Font->SetAttribute("name", "Exact");
            if (IsBold(Style))
                Font->SetAttribute("bold", "");
            if (IsItalic(Style))
                Font->SetAttribute("italic", "");
            Font->SetAttribute("ascender", "0.75");
            Font->SetAttribute("descender", "0.25");
            std::vector<int> Codes = {Int('a', 'z')};
            for (int Code = ' '; Code <= 'z'; ++Code)
                if (Chance(0.4))
                    Codes.push_back(Code);
            std::shuffle(Codes.begin(), Codes.end(), Random);
            for (const int Code : Codes)
                Font->AddTag(Face.GetGlyph(Code)->MakeTag(&File));
            Fonts->AddTag(std::move(Font));
        }
        Root.AddTag(std::move(Fonts));
    }
};

/// Opens a document where only the faces that documents bring are known, and lays it out.
ownership_pointer<art_file> Open(const std::string& Bytes) {
    DestroyFontManager();
    auto Document = LoadDocument(Bytes);
    Document->UpdateLayouts();
    return Document;
}

void ExpectRoundTripOf(const std::string& Bytes, int Tolerance) {
    const auto First = Open(Bytes);
    const auto Picture = Render(*First);
    const std::string Saved = SaveDocument(*First);
    const auto Second = Open(Saved);
    EXPECT_TRUE(PicturesMatch(Picture, Render(*Second), Tolerance));
    EXPECT_TRUE(SaveDocument(*Second) == Saved) << "A document saved again changes.";
}

/// What was saved opens to the same pixels, and saves to the same bytes again; a failure to open or to save
/// is a failure of the test.
void ExpectRoundTrip(const std::string& Bytes, int Tolerance = 0) {
    try {
        ExpectRoundTripOf(Bytes, Tolerance);
    } catch (const tqv_error& Error) {
        ADD_FAILURE() << Error.GetMessage().GetCString();
    }
    DestroyFontManager();
}

TEST(round_trip, OurOwnDocumentsSaveTheSameTwiceAndDrawTheSameOpenedAgain) {
    std::vector<std::pair<std::string, std::string>> Documents = {
        {"the icons", std::string(GetBuiltInIconsDocument().View())},
        {"the logo", std::string(GetBuiltInLogoDocument().View())},
    };
    for (const auto& Entry : std::filesystem::directory_iterator(ZUVO_EXAMPLES_FOLDER))
        if (Entry.path().extension() == ".zuvo")
            Documents.emplace_back(Entry.path().filename(),
                                   std::string(ReadWholeFile(Entry.path().c_str()).View()));
    ASSERT_GE(Documents.size(), 5);
    for (const auto& [What, Bytes] : Documents) {
        SCOPED_TRACE(What);
        ExpectRoundTrip(Bytes);
    }
}

TEST(round_trip, MadeUpDocumentsSaveTheSameTwiceAndDrawTheSameOpenedAgain) {
    for (unsigned Seed = 0; Seed < NumGenerated; ++Seed) {
        SCOPED_TRACE(Seed);
        document_maker Maker(Seed);
        const std::string Document = Maker.Make();
        ExpectRoundTrip(Document);
        if (HasFailure())
            break;
    }
}

/// Objects inside one another, whose tags nest Depth deep: the root, the document and its list of children
/// take three, each object two (its own and its list of children), and the tags that an object of a later
/// kind keeps the rest.
std::string NestedDocument(int Depth) {
    const int Levels = (Depth - 6) / 2;
    std::string Kept;
    for (int Tag = 2 * Levels + 5; Tag <= Depth; ++Tag)
        Kept = "<part>" + Kept + "</part>";
    std::string Objects = FillXML("ff0000ff") + "<later_kind>" + Kept + "</later_kind>";
    for (int Level = Levels; Level > 0; --Level)
        Objects = ObjectXML({2, 2, 36, 26}, StencilXML("<art_ellipse/>") +
                                                FillXML(Level % 2 ? "0000ffff" : "00ff00ff") + Objects);
    return DocumentXML(Objects, {40, 30});
}

TEST(round_trip, TreesAsDeepAsTheReadersTakeSaveTheSameTwiceAndDrawTheSameOpenedAgain) {
    ExpectRoundTrip(NestedDocument(MaxTagDepth));
    EXPECT_ERROR(Open(NestedDocument(MaxTagDepth + 1)), "nested more than 1000 deep");

    // Deeper by a paste or a move of an older version, which the writer refuses as the readers would.
    const auto Document = Open(NestedDocument(MaxTagDepth));
    const auto Inner = [](const art_object& Object) -> art_object* {
        for (art_object& Child : Object.GetChildrenIterator())
            if (Child.GetTypeName() == "pego" && Child.CanHaveChildren())
                return &Child;
        return nullptr;
    };
    art_object* Innermost = Document.Access();
    while (art_object* Next = Inner(*Innermost))
        Innermost = Next;
    Innermost->AddChild(LoadObject(ObjectXML({0, 0, 4, 4}, StencilXML())));
    EXPECT_ERROR(SaveDocument(*Document), "more deeply than a Zuvo can be opened with");
    DestroyFontManager();
}

} // namespace
