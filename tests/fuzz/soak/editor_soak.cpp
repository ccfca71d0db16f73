/*
 * Turns a seed into a random artwork document and drives an editor through it, collecting as text
 * whatever goes wrong. MakeSoakDocument has soak_maker write XML, loads that into a tag tree and
 * adds the pictures there before writing the whole out again. SoakDocument hands a document to a
 * soak_run, which opens it, works its objects, compares the painted window with a full redraw,
 * then saves and reopens. Both classes take their choices from seeded generators, so adding,
 * removing or moving a draw changes what follows from a given seed.
 */
#include "fuzz/soak/editor_soak.h"

#include "art_engine/images/image_codecs.h"
#include "support/base/random_choices.h"
#include "support/raster/pixels.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/object_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// Make sets Wild and Beyond, and Number reads them, so the private builders are meant to run under
// Make.
class soak_maker : random_choices {
public:
    explicit soak_maker(std::uint32_t Seed) : random_choices(Seed) {}

    std::string Make() {
        // Most documents keep within what a document may hold, so that they open and their objects are
        // worked; a few go beyond it, and are refused.
        Beyond = Chance(0.3);
        // Drawn once for the whole document, so some come out nearly tame and others have up to
        // half their numbers out of the ordinary.
        Wild = Real(0.05, 0.5);
        std::string Objects = "<art_solid_fill" + Attribute("color", Color()) + "/>";
        // One document in five gets 10 to 30 top-level objects, the others 1 to 5.
        for (int Count = Chance(0.2) ? Int(10, 30) : Int(1, 5); Count > 0; --Count)
            Objects += Object(0);
        return "<art_file" + Attribute("w_val", Size()) + Attribute("h_val", Size()) + "><children>" +
               Objects + "</children></art_file>";
    }

private:
    // Nothing is escaped here: a value must hold no quote, ampersand or angle bracket. The callers
    // pass numbers, hex digits, fixed words, small letters and spaces.
    static std::string Attribute(const std::string& Name, const std::string& Value) {
        return " " + Name + "='" + Value + "'";
    }
    static std::string Text(double Value) { return DoubleToString(Value).GetCString(); }

    /// Any number: mostly of a drawing's size, else huge, tiny, denormal or negative, and in some documents
    /// beyond what a document may hold.
    std::string Number(double Low, double High) {
        if (!Chance(Wild))
            return Text(Real(Low, High));
        // Drawn even for the cases that ignore it, so it is part of the sequence a seed gives.
        const double Sign = Chance(0.5) ? -1 : 1;
        // Cases 7 to 9 can be reached only when Beyond is set.
        switch (Int(0, Beyond ? 9 : 6)) {
        case 0: return "0";
        // The smallest denormal times 1 to 1000 stays near 5e-321 at most, far below the smallest
        // normal double, about 2.2e-308.
        case 1: return Text(Sign * std::numeric_limits<double>::denorm_min() * Int(1, 1000));
        // From 1e-5 down to 1e-307, which is still a normal double.
        case 2: return Text(Sign * std::pow(10.0, -Int(5, 307)));
        case 3:
        // Magnitudes from 100 (1e3 * 0.1) up to 1e15. The two labels double the odds of this case.
        case 4: return Text(Sign * std::pow(10.0, Int(3, 15)) * Real(0.1, 1));
        // Negates an ordinary value: a width from 4 to 200 becomes one from -200 to -4.
        case 5: return Text(-Real(Low, High));
        case 6: return Text(Sign * LargestDocumentNumber);
        case 7:
        case 8: return Text(Sign * std::pow(10.0, Int(16, 308)));
        // The factor stops at 1.79 because the largest double is about 1.797e308, so the product
        // stays finite.
        default: return Text(Sign * Real(1, 1.79) * 1e308);
        }
    }
    // Each coordinate is drawn on its own, so a huge one can stand beside an ordinary one.
    std::string Point(double Low, double High) {
        return "(" + Number(Low, High) + "," + Number(Low, High) + ")";
    }
    std::string Size() { return Number(20, 400); }
    std::string Color() {
        // Four values of two hex digits make eight characters, and the ninth holds the terminator.
        // The array hides the method Text within this function.
        char Text[9];
        std::snprintf(Text, sizeof Text, "%02x%02x%02x%02x", Int(0, 255), Int(0, 255), Int(0, 255),
                      Chance(0.7) ? 255 : Int(0, 255));
        return Text;
    }

    std::string Box() {
        std::string XML = Attribute("x_val", Number(0, 300)) + Attribute("y_val", Number(0, 200)) +
                          Attribute("w_val", Number(4, 200)) + Attribute("h_val", Number(4, 200));
        // The two layout modes come together or not at all, but their values are drawn separately.
        if (Chance(0.3))
            XML += Attribute("x_layout_mode", std::to_string(Int(0, 7))) +
                   Attribute("y_layout_mode", std::to_string(Int(0, 7)));
        if (Chance(0.3))
            XML += Attribute("angle", Number(-7, 7));
        if (Chance(0.2))
            XML += Attribute("handle", Point(0, 1));
        if (Chance(0.2))
            XML += Attribute("opacity", Number(0, 1));
        if (Chance(0.1))
            XML += Attribute("aspect_ratio", Number(0.1, 10));
        if (Chance(0.1))
            XML += Attribute("lock_mode", std::to_string(Int(0, 4)));
        return XML;
    }

    // Each optional attribute is drawn by itself, so a point may have a curve handle on one side
    // only, and connection codes that do not match its handles.
    std::string Points(int Count) {
        std::string XML = "<points>";
        for (int P = 0; P < Count; ++P) {
            XML += "<point" + Attribute("loc", Point(-1, 1));
            if (Chance(0.4))
                XML += Attribute("curve_before", Point(-1, 1));
            if (Chance(0.4))
                XML += Attribute("curve_after", Point(-1, 1));
            if (Chance(0.4))
                XML += Attribute("connection_before", std::to_string(Int(0, 5)));
            if (Chance(0.4))
                XML += Attribute("connection_after", std::to_string(Int(0, 5)));
            if (Chance(0.2))
                XML += Attribute("curve_type", std::to_string(Int(0, 3)));
            XML += "/>";
        }
        return XML + "</points>";
    }
    std::string Shape() {
        // Two of the six draws lead to the custom shape, which may have as few as one point.
        switch (Int(0, 5)) {
        case 0: return "<art_rectangle" + (Chance(0.5) ? Attribute("rounded", Point(0, 20)) : "") + "/>";
        case 1: return "<art_ellipse/>";
        case 2:
        case 3: return "<art_custom_shape>" + Points(Int(1, 8)) + "</art_custom_shape>";
        case 4:
            // Sides start at 1, so counts too low for a polygon are tried too.
            return "<art_custom_radial_shape" + Attribute("num_sides", std::to_string(Int(1, 40))) +
                   (Chance(0.5) ? Attribute("mirror_symmetry_angle", Number(0, 7)) : "") + ">" +
                   Points(Int(1, 4)) + "</art_custom_radial_shape>";
        default: return "<art_parents_shape/>";
        }
    }
    std::string Effect() {
        switch (Int(0, 6)) {
        case 0: return "<art_solid_fill" + Attribute("color", Color()) + "/>";
        case 1:
            return "<art_gradient_fill" +
                   Attribute("fade_type", Pick<std::string>({"xy", "sqrtxy", "Conic"})) +
                   Attribute("repetitions", Number(1, 4)) + "><points><p" + Attribute("loc", Point(0, 1)) +
                   "/><p" + Attribute("loc", Point(0, 1)) + "/></points></art_gradient_fill>";
        case 2: return "<art_blur stack_mode='post'" + Attribute("radius", Number(0, 8)) + "/>";
        case 3:
            return "<art_shadow" + Attribute("offset", Point(-10, 10)) + Attribute("radius", Number(0, 8)) +
                   Attribute("weight", Number(0, 2)) + "/>";
        case 4:
            // The dash cycle and dash length are drawn separately, so either can appear without
            // the other.
            return "<art_outline stack_mode='post'" + Attribute("width", Number(0, 6)) +
                   Attribute("color", Color()) + (Chance(0.5) ? Attribute("dash_cycle", Number(0, 20)) : "") +
                   (Chance(0.5) ? Attribute("dash_len", Number(0, 1)) : "") +
                   Attribute("cap_type", Pick<std::string>({"round_cap", "butt_cap", "square_cap"})) +
                   Attribute("corner_type", Pick<std::string>({"round", "miter", "bevel"})) + "/>";
        case 5: return "<art_hsbc_filter" + Attribute("hshift", Number(-1, 1)) + "/>";
        default: return "<art_draw_parents_custom_fill/>";
        }
    }
    std::string TextObject() {
        std::string XML = "<art_text" + Box() + (Chance(0.4) ? " artistic_text=''" : "") +
                          (Chance(0.3) ? Attribute("tlmargins", Point(0, 10)) : "") +
                          (Chance(0.3) ? Attribute("brmargins", Point(0, 10)) : "") + ">";
        for (int Paragraph = Int(1, 5); Paragraph > 0; --Paragraph) {
            XML += "<p" + Attribute("align", Pick<std::string>({"left", "center", "right"})) + ">";
            for (int Run = Int(1, 3); Run > 0; --Run) {
                std::string Characters;
                // A run may be empty, which gives t=''.
                for (int Count = Int(0, 12); Count > 0; --Count)
                    Characters += static_cast<char>(Chance(0.2) ? ' ' : Int('a', 'z'));
                XML += "<text" + Attribute("t", Characters) + Attribute("font_size", Number(4, 40)) +
                       (Chance(0.3) ? " bold=''" : "") + (Chance(0.2) ? " italic=''" : "") +
                       Attribute("color", Color()) + "/>";
            }
            XML += "</p>";
        }
        return XML + "</art_text>";
    }
    std::string Object(int Depth) {
        // 0 is a text, 1 a bitmap, 2 and 3 a group without nested objects, 4 and 5 a group with
        // them. From depth 12 the draw ends at 3, which bounds the recursion.
        const int Kind = Int(0, Depth < 12 ? 5 : 3);
        if (Kind == 0)
            return TextObject();
        // The ids 0 and 1 are those that AddPictures makes; the two ranges must change together.
        if (Kind == 1)
            return "<art_bitmap" + Box() + Attribute("bitmap_id", std::to_string(Int(0, 1))) +
                   (Chance(0.4) ? Attribute("location", Point(0, 0.5)) + Attribute("size", Point(0.1, 1))
                                : "") +
                   "/>";
        // "+stencil" is listed twice so that it is chosen half the time.
        std::string Children =
            "<art_stencil_shape" +
            Attribute("stack_mode", Pick<std::string>({"+stencil", "+stencil", "stencil", "-stencil"})) +
            " x_layout_mode='7' y_layout_mode='7' x_val='.5' y_val='.5' w_val='1' h_val='1'>" + Shape() +
            "</art_stencil_shape>";
        Children += "<art_solid_fill" + Attribute("color", Color()) + "/>";
        for (int Count = Int(0, 2); Count > 0; --Count)
            Children += Effect();
        // A third of the draws nest, with 0.1 * 12.5 + 0.9 * 1.5 = 2.6 objects on average, so an
        // object has about 0.87 nested ones. Below 1, trees mostly end by themselves before the
        // depth limit; raising these counts can make documents grow steeply.
        if (Kind >= 4)
            for (int Count = Chance(0.1) ? Int(5, 20) : Int(1, 2); Count > 0; --Count)
                Children += Object(Depth + 1);
        return "<pego" + Box() + "><children>" + Children + "</children></pego>";
    }

public:
    /// Small pictures for the ids that the image objects name.
    void AddPictures(zqp_file& File, zqp_tag& Root) {
        auto Bitmaps = File.NewTag("bitmaps");
        for (int ID = 0; ID <= 1; ++ID) {
            const auto Picture = MakeOwned<art_bitmap>(Int(1, 12), Int(1, 12));
            for (agg::rgba8& Pixel : Picture->GetPixels())
                Pixel = agg::rgba8(Int(0, 255), Int(0, 255), Int(0, 255), 255);
            tqv_string Bytes;
            SaveImageToString(Bytes, Picture, image_format::PNG);
            auto Bitmap = File.NewTag("bitmap");
            Bitmap->SetAttribute("bitmap_id", IntToString(ID));
            Bitmap->SetAttribute("pixel_data", Bytes);
            // The attributes are set first, because the move gives the tag away to the list.
            Bitmaps->AddTag(std::move(Bitmap));
        }
        Root.AddTag(std::move(Bitmaps));
    }

private:
    // The chance that Number leaves the range it was asked for.
    double Wild = 0;
    // Whether Number may go past LargestDocumentNumber.
    bool Beyond = false;
};

/// The boxes that say that the editor failed, rather than what is wrong with the document.
bool IsErrorBox(const std::string& Title) {
    return Title.ends_with("Application Error");
}

/// Every object of the document, the document's own children first, at most Most of them.
void CollectObjects(art_object& Parent, std::vector<reference_pointer<art_object>>& Objects,
                    std::size_t Most) {
    // Walks depth first: a child, then all below it, then its next sibling. The limit is tested
    // against the shared list, so it holds across the recursion, and a first child with many
    // descendants can use it up before the second is reached.
    for (int Index = 0; Index < Parent.GetNumberOfChildren() && Objects.size() < Most; ++Index) {
        const reference_pointer<art_object> Child = Parent.GetChild(Index);
        Objects.push_back(Child);
        CollectObjects(*Child, Objects, Most);
    }
}

/// Where the pointer can go: within the window.
point2df InWindow(point2df Point) {
    // Tested first, because std::clamp hands a NaN back unchanged.
    if (!Point.IsFinite())
        return {500, 350};
    return {std::clamp(Point.X, 0.0, 999.0), std::clamp(Point.Y, 0.0, 699.0)};
}

// Serves one document: Findings gathers over the run. The driver is borrowed and must outlive it.
class soak_run {
public:
    soak_run(editor_driver& Driver, std::uint32_t Seed) : Driver(Driver), Random(Seed) {}

    // An empty result means either that nothing went wrong or that the document was refused at the
    // first opening.
    std::vector<std::string> Run(const std::string& Document) {
        try {
            if (!Open(Document, "soak.zuvo"))
                return Findings;
            // Collected before any object is worked, so objects that the work itself adds are not
            // visited.
            std::vector<reference_pointer<art_object>> Objects;
            CollectObjects(Driver.Document(), Objects, MostObjects);
            for (const auto& Object : Objects)
                if (Object.IsSet() && !Work(Object))
                    return Findings;
            ExpectPainted("worked");
            if (!Findings.empty())
                return Findings;
            const std::string Saved = Driver.DocumentBytes();
            // Open also fails when it has recorded an error box itself; testing Findings keeps
            // that from being reported twice.
            if (!Open(Saved, "saved.zuvo") && Findings.empty())
                Findings.push_back("What was saved does not open: " + Driver.BoxText());
            ExpectPainted("reopened");
        } catch (const std::exception& Error) {
            Findings.push_back(std::string("Thrown: ") + Error.what());
        } catch (const tqv_error& Error) {
            Findings.push_back("Thrown: " + std::string(Error.GetMessage().View()));
        }
        AnswerBoxes();
        return Findings;
    }

private:
    // Bounds the length of a run, since a document can have 30 top-level objects before nesting is
    // counted.
    static constexpr std::size_t MostObjects = 24;

    // Both ends are included, and Low must not exceed High.
    int Int(int Low, int High) { return std::uniform_int_distribution(Low, High)(Random); }

    /// False when a finding ends the run.
    bool NoErrorBox(const std::string& Step) {
        const auto Boxes = Driver.Boxes();
        if (std::ranges::none_of(Boxes, IsErrorBox))
            return true;
        const std::string Log = Driver.DebugLog();
        // The smaller of the two lengths keeps the subtraction from wrapping: a log of 200
        // characters is kept whole, one of 1000 is cut from position 400.
        Findings.push_back(Step + ": an error box; the log ends " +
                           Log.substr(Log.size() - std::min<std::size_t>(Log.size(), 600)));
        return false;
    }

    // Stops after eight presses, so a box that Enter does not close, or that keeps coming back,
    // cannot hang the run.
    void AnswerBoxes() {
        for (int Count = 0; Count < 8 && !Driver.Boxes().empty(); ++Count)
            Driver.Press("Enter");
    }

    /// False when the document was refused.
    bool Open(const std::string& Document, const std::string& Name) {
        Driver.Open(Document, Name);
        // Looked for before the boxes are answered, since the check goes by the titles of open
        // ones.
        if (!NoErrorBox("opening"))
            return false;
        // Other boxes, such as a warning, do not count as a refusal; they are answered and the
        // document is worked.
        const auto Boxes = Driver.Boxes();
        const bool Refused = std::ranges::any_of(Boxes, [](const std::string& Title) {
            return Title == "Zuvo Load Failure" || Title == "Zuvo Loading Error";
        });
        AnswerBoxes();
        // Checks again, because answering one box may bring up an error box.
        return !Refused && NoErrorBox("answering");
    }

    // Takes the object through four edit modes, selecting it afresh for each, since the keys of
    // the previous turn may have changed the selection. False means that a finding was recorded.
    bool Work(const reference_pointer<art_object>& Object) {
        for (const edit_mode Mode : {edit_mode::Normal, edit_mode::Shape, edit_mode::Crop, edit_mode::Text}) {
            if (!Object.IsSet())
                return true;
            // Box may write a lock_mode, so locks are ignored here to reach those objects as well.
            Driver.Editor().SelectArtObject(Object, {.IgnoreLocks = true});
            Driver.Tick();
            Driver.Editor().SetEditMode(Mode);
            // Zoomed about the middle of the canvas, where the selection may or may not be.
            constexpr double Zooms[] = {0.001, 0.1, 1, 1, 10, 1000};
            // The range must match the six entries of Zooms; 1 is listed twice and so comes up a
            // third of the time.
            Driver.Editor().SetZoom(Zooms[Int(0, 5)]);
            Driver.Tick();
            // Asks the editor what is selected rather than assuming that it is Object.
            const auto Selected = Driver.Selected();
            if (Selected.IsSet()) {
                const point2df From = InWindow(ObjectToTop(*Selected, {}));
                const point2df To = InWindow(ObjectToTop(*Selected, Selected->GetSize()));
                // Nine stops an eighth apart: from (0,0) to (80,40) they are (0,0), (10,5) and so
                // on to (80,40). Both ends are within the window, so the stops between are too.
                // The divisor must stay floating, or all but the last would fall on From.
                for (int Step = 0; Step <= 8; ++Step)
                    Driver.MoveTo(From + (To - From) * (Step / 8.0));
            }
            Driver.Press(Pick({"Right", "Shift+Up", "Left", "Down"}));
            // The comma joins both calls into the one statement under the if, with the typing
            // first.
            if (Mode == edit_mode::Text)
                Driver.Type(Pick({"ab c", "x", " "})), Driver.Press(Pick({"Enter", "Backspace", "Left"}));
            // Pressed before the check, so that an error raised on leaving the mode is found too.
            Driver.Press("Escape");
            if (!NoErrorBox(std::string("working an object in mode ") + std::to_string(int(Mode))))
                return false;
            // Clears ordinary boxes so that the next mode's keys reach the editor; the check above
            // needed them still open.
            AnswerBoxes();
        }
        return true;
    }

    // The list must not be empty, or the range for Int would end at -1.
    const char* Pick(std::initializer_list<const char*> Choices) {
        return Choices.begin()[Int(0, static_cast<int>(Choices.size()) - 1)];
    }

    // Takes the window's picture before asking for the full redraw, so that it holds what ordinary
    // painting left. A redraw that throws is itself a finding and leaves nothing to compare.
    void ExpectPainted(const std::string& Step) {
        Driver.Tick();
        const auto Seen = Driver.WindowPicture();
        ownership_pointer<art_bitmap> Full;
        try {
            Full = Driver.FullRedraw();
        } catch (const tqv_error& Error) {
            Findings.push_back(Step +
                               ": the window cannot be drawn: " + std::string(Error.GetMessage().View()));
            return;
        }
        // A partial redraw may differ from a full one by the rounding of a rendering that the cache kept.
        constexpr int MostDifference = 8;
        // A difference of 8 passes and 9 is a finding.
        if (MaxDifference(*Seen, *Full) > MostDifference)
            Findings.push_back(Step + ": the window does not show what a full drawing does");
    }

    editor_driver& Driver;
    // Separate from the document's generator, so the moves do not depend on how many draws the
    // document took.
    std::mt19937 Random;
    std::vector<std::string> Findings;
};

} // namespace

std::string MakeSoakDocument(std::uint32_t Seed) {
    // One maker serves both steps: AddPictures goes on from where Make left the generator.
    soak_maker Maker(Seed);
    // The pictures' bytes have no place in XML text, so they join the tree that the text makes.
    const auto File = zqp_file::LoadZQPData(tqv_string(Maker.Make()));
    // Added to the art_file tag, beside the children whose bitmap ids refer to the pictures.
    Maker.AddPictures(*File, *File->GetRootTag()->GetTag("art_file"));
    return std::string(File->GetTQVXMLv1String().View());
}

std::vector<std::string> SoakDocument(editor_driver& Driver, const std::string& Document,
                                      std::uint32_t Seed) {
    return soak_run(Driver, Seed).Run(Document);
}
