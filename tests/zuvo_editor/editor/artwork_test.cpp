/*
 * Checks the pictures built into the editor: its icons, bars, clip art and logo. Most tests load
 * the icons document, clone a named part onto a blank canvas, draw it and look at single pixels or
 * at the whole picture. The table of names and sizes says what has to be there, and the order of
 * the clip art in it matters too.
 */
#include "zuvo_editor/editor/artwork.h"

#include "art_engine/effects/art_outline.h"
#include "art_engine/text/art_text_object.h"
#include "support/art/documents.h"
#include "zuvo_lib/installed_fonts.h"

#include <set>

namespace {

// Lies behind the contact sheets alone; the tests compare pictures drawn on the canvas, without
// it.
const agg::rgba8 BarColor(0xcb, 0xe5, 0xfe);

// Names that share one required size.
struct icon_family {
    /// (0, 0) where the size is free.
    point2df Size;
    std::vector<tqv_string> Names;
};

// The order counts: it is compared with that of the clip art itself, and the first four are taken
// by index as drop-in areas, with the blurred ones at 2 and 3.
const std::vector<tqv_string> ClipArtNames = {
    "Shadowed Drop-In Rectangle",    "Shadowed Drop-In Circle", "Blurred-Border Drop-In Rectangle",
    "Blurred-Border Drop-In Circle", "Left Text-Bubble",        "Right Text-Bubble",
};

// Puts the prefix before and "Icon" after each name: "Text" with "Add" gives "AddTextIcon".
std::vector<tqv_string> Buttons(const std::vector<tqv_string>& BaseNames, const tqv_string& Prefix = {}) {
    std::vector<tqv_string> Names;
    for (const tqv_string& Base : BaseNames)
        Names.push_back(Prefix + Base + "Icon");
    return Names;
}

// Reads ClipArtNames while it is being initialized, so it has to stay below it in this file. A
// name added or removed here also changes the total that the first test expects.
const icon_family Families[] = {
    {{25, 25},
     Buttons({"New",       "Open",         "Save", "SaveAs", "Publish", "Draft",      "Undo",
              "Redo",      "Cut",          "Copy", "Paste",  "Delete",  "SnapToGrid", "SnapToGridSet",
              "ShowLogos", "ShowLogosSet", "Zoom", "Crop",   "PlayAni", "PlayAniSet", "StopAni"})},
    {{25, 25},
     Buttons({"NormalText", "BoldText", "ItalicText", "AlignLeft", "AlignCenter", "AlignRight", "AlignTop",
              "AlignVCenter", "AlignBottom", "MiterOutlineJoint", "BevelOutlineJoint", "RoundOutlineJoint",
              "ButtOutlineCap", "SquareOutlineCap", "RoundOutlineCap", "HSBCInvert", "HSBCColorize",
              "EnableDropIn", "EnableDropInSet"})},
    {{30, 30},
     Buttons({"Image", "Rectangle", "RoundedRectangle", "Ellipse", "CustomShape", "SymmetricalCustomShape",
              "Text", "Outline", "Fill", "Gradient", "Blur", "Shadow", "HSBC"},
             "Add")},
    {{30, 30}, Buttons(ClipArtNames, "AddClipArt")},
    {{30, 30},
     Buttons({"NormalMode", "NormalModeSet", "ShapeMode", "ShapeModeSet", "CropMode", "CropModeSet",
              "StretchMode", "StretchModeSet", "TextMode", "TextModeSet", "PencilMode", "PencilModeSet",
              "MoveObjectUp", "MoveObjectDown"})},
    {{90, 90}, Buttons({"Photo", "Image", "Text"}, "LargeAdd")},
    {{190, 18}, {"LineDashUI"}},
    {{28, 28}, {"HSBCPreview"}},
    {{}, Buttons({"AdvancedCustomizing", "AdvancedCustomizingSet", "ResizeCanvas"})},
    {{},
     {"HScrollBar", "VScrollBar", "2ndClassTitleBar", "MessageBox", "Clipart", "LinePreview1", "LinePreview2",
      "LineLeftHandle", "LineRightHandle"}},
    {{}, ClipArtNames},
};

class artwork : public testing::Test {
protected:
    // The installed fonts are listed before the document is read, so they are known by the time
    // its texts are laid out.
    static ownership_pointer<art_file> Load(const tqv_string& Bytes) {
        EnumerateInstalledFonts();
        return LoadDocument(std::string(Bytes.View()));
    }
    reference_pointer<art_object> Find(const tqv_string& Name) const {
        return Icons->FindChildByName(Name, true);
    }

    /// Puts a copy on the canvas, as the editor would.
    reference_pointer<art_object> Place(const tqv_string& Name, const rectanglef& Box) {
        // Clones the part, so changes made by a test do not reach the icons document. The name has
        // to exist, as the result of Find is used unchecked.
        const auto Copy = Canvas->AddChild(Find(Name)->Clone());
        // The handle is cleared before the location is set, so that the location means the upper
        // left corner even for parts whose handle lies at their right end.
        Copy->SetHandle({});
        Copy->SetLocationSimple(Box.Location);
        Copy->SetSizeSimple(Box.Size);
        return Copy;
    }
    ownership_pointer<art_bitmap> DrawCanvas() {
        // Tests change sizes and texts directly before drawing, so the layouts are brought up to
        // date first.
        Canvas->UpdateLayouts();
        return Render(*Canvas);
    }

    const ownership_pointer<art_file> Icons = Load(GetBuiltInIconsDocument());
    // Each test gets a fixture of its own, and so a blank canvas.
    ownership_pointer<art_file> Canvas = MakeOwned<art_file>(point2df(300, 200));
};

void KeepContactSheets(const tqv_string& Name, art_file& Document) {
    for (const int Zoom : {1, 4}) {
        const point2d Size = (Document.GetSize() * Zoom).ToInt();
        art_bitmap Sheet(Size.X, Size.Y, BarColor);
        Document.DrawInto(&Sheet, agg::trans_affine_scaling(Zoom));
        KeepPicture(Name + "_" + Zoom + "x", &Sheet);
    }
}

TEST_F(artwork, EveryIconHasItsSizeAMaskAndALookOfItsOwn) {
    KeepContactSheets("icons", *Icons);
    // The blank canvas goes into the set first, so an icon that draws nothing is refused as a look
    // already seen.
    const auto Blank = DrawCanvas();
    std::set<std::string> Looks = {
        {reinterpret_cast<char*>(Blank->GetPixelData()), Blank->GetPixels().size_bytes()}};
    int Count = 0;
    for (const auto& [Size, Names] : Families) {
        for (const tqv_string& Name : Names) {
            SCOPED_TRACE(Name.GetCString());
            const auto Icon = Find(Name);
            ASSERT_TRUE(Icon.IsSet());
            EXPECT_TRUE(Size == point2df() || Icon->GetSize() == Size);
            // Without a mask, an icon's opacity would be ignored.
            EXPECT_TRUE(Icon->HasAdditiveStencil());

            // Each copy goes to the same place, so two icons that look alike give the same bytes.
            const auto Copy = Place(Name, {{10, 10}, Icon->GetSize()});
            const auto Look = DrawCanvas();
            // The insertion fails if the same pixels are already in the set, which shows an icon
            // that is a double of an earlier one.
            EXPECT_TRUE(
                Looks.emplace(reinterpret_cast<char*>(Look->GetPixelData()), Look->GetPixels().size_bytes())
                    .second);
            // Taken off again, so the next picture holds a single icon.
            Canvas->RemoveChild(Copy);
            ++Count;
        }
    }
    // Catches a name dropped from the table, which the loop itself would not notice.
    EXPECT_EQ(Count, 96);
}

TEST_F(artwork, TheTitleBarKeepsItsLookForAnyTitleAndWidth) {
    const auto Text = Place("2ndClassTitleBar", {0, 0, 280, 18})->GetTextChild();
    const int OldLength = Text->GetTextLength();
    // The new title goes in behind the old one, which is deleted afterwards, so the text is not
    // emptied in between.
    Text->InsertText(OldLength, "Add Objects and Effects");
    Text->DeleteText(0, OldLength);
    // Lies 5 pixels from the right end of a bar 280 wide, so it shows that the bar reaches that
    // far.
    EXPECT_NE(DrawCanvas()->GetPixel(275, 9), pixel::White);
    EXPECT_GT(Text->GetSize().X, 260);
    EXPECT_EQ(Text->GetNumberOfLines(), 1);
}

TEST_F(artwork, ThumbsFillAnyLength) {
    Place("HScrollBar", {0, 0, 280, 10});
    Place("VScrollBar", {0, 20, 10, 170});
    const auto Picture = DrawCanvas();
    // Both pixels lie 10 from an end of the thumb, so they match only if it is drawn alike along
    // its length. The vertical one runs from 20 to 190, hence 30 and 180.
    EXPECT_EQ(Picture->GetPixel(270, 5), Picture->GetPixel(10, 5));
    EXPECT_EQ(Picture->GetPixel(5, 180), Picture->GetPixel(5, 30));
    // Two blank pixels would be equal as well; this rules that out.
    EXPECT_NE(Picture->GetPixel(5, 180), pixel::White);
}

TEST_F(artwork, TheDashPreviewsShowAColourAndACapBetweenTheirPivots) {
    const auto Strip = Place("LineDashUI", {0, 0, 190, 18});
    // The handle's X is 0 at the left end and 1 at the right, so a preview grows away from the end
    // where it is fixed.
    for (const auto& [Name, Pivot] :
         {std::pair("LinePreview1", 0), {"LineLeftHandle", 0}, {"LinePreview2", 1}, {"LineRightHandle", 1}})
        EXPECT_EQ(Strip->FindChildByName(Name, true)->GetHandle().X, Pivot) << Name;

    // The first preview is fixed at its left end and covers 60 to 80; the second is fixed at its
    // right end and covers 110 to 130.
    for (const auto& [Name, X] : {std::pair("LinePreview1", 60), {"LinePreview2", 130}}) {
        const auto Preview = Strip->FindChildByName(Name, true);
        Preview->SetColor({1, 0, 0});
        Preview->SetLocationSimple({X, Preview->GetLocation().Y});
        Preview->SetSizeSimple({20, Preview->GetSize().Y});
        Preview->FindChildOfType<art_outline>()->CapType = X == 60 ? line_cap::Butt : line_cap::Square;
    }
    const auto Picture = DrawCanvas();
    // A butt cap stops at the end of the line, so 60 and 79 are red but 59 and 80 are not. A
    // square cap goes on by half the line's width, so 107 and 132 are red too, while 135 lies
    // beyond it.
    for (const int X : {60, 79, 107, 132})
        EXPECT_PIXEL(Picture, X, 6, pixel::Red) << X;
    for (const int X : {59, 80, 135})
        EXPECT_NE(Picture->GetPixel(X, 6), pixel::Red) << X;
}

TEST_F(artwork, ClipArtComesInThePanelsOrderAndLeavesADocumentUnlocked) {
    std::vector<tqv_string> Names;
    for (const art_object& Child : Find("Clipart")->GetChildrenIterator()) {
        // Layers and children with another stack mode are passed over, as they are not pieces of
        // clip art.
        if (Child.GetStackMode() == stack_mode::Normal && !Child.IsLayerObject())
            Names.push_back(Child.GetName());
    }
    EXPECT_EQ(Names, ClipArtNames);
    EXPECT_THAT(DescribeSaved(*Find("Clipart")), testing::Not(testing::HasSubstr("lock_mode")));
}

TEST_F(artwork, DropInAreasClipWhatIsPutIntoThem) {
    for (int Index = 0; Index < 4; ++Index) {
        const auto Area = Place(ClipArtNames[Index], {50, 50, 100, 100});
        EXPECT_TRUE(Area->DropInEnabled);
        // The red child covers 0 to 200 on the canvas, well beyond the area from 50 to 150, so
        // without clipping the pixel at (100, 30) would be red.
        Area->AddChild(LoadObject(ObjectXML({-50, -50, 200, 200}, StencilXML() + FillXML("ff0000ff"))));
        const auto Picture = DrawCanvas();
        EXPECT_PIXEL(Picture, 100, 100, pixel::Red);
        EXPECT_PIXEL(Picture, 100, 30, pixel::White);
        // Just inside the edge lies the frame, or the photo fading out.
        const bool IsBlurred = Index >= 2;
        // Red has no green and white has 255, so a value near 128 is a photo half faded into the
        // white canvas, while one near 255 is the white frame.
        EXPECT_NEAR(Picture->GetPixel(100, 50).g, IsBlurred ? 128 : 255, 30);
        Canvas->RemoveChild(Area);
    }
}

TEST_F(artwork, TheTextOfABubbleGrowsWithIt) {
    for (const char* Name : {"Left Text-Bubble", "Right Text-Bubble"}) {
        const auto Text = Place(Name, {0, 0, 280, 200})->GetTextChild();
        Canvas->UpdateLayouts();
        EXPECT_TRUE(Text->IsParagraphText());
        // The text is 40 narrower than the bubble, whose width was set to 280.
        EXPECT_NEAR(Text->GetSize().X, 240, 1);
    }
}

TEST_F(artwork, TheLogoLetsThePictureShowAroundIt) {
    const auto Logo = Load(GetBuiltInLogoDocument());
    KeepContactSheets("logo", *Logo);
    const auto Picture = Render(*Logo);
    // The corner has to be fully transparent, while a point on the logo itself is more than half
    // opaque.
    EXPECT_PIXEL(Picture, 0, 0, pixel::Transparent);
    EXPECT_GT(Picture->GetPixel(40, 8).a, 128);
}

// Looks at the raw bytes without loading them, so it needs neither the fixture nor any fonts.
TEST(built_in_documents, AreBinaryAndBringNoFonts) {
    for (const tqv_string& Bytes : {GetBuiltInIconsDocument(), GetBuiltInLogoDocument()}) {
        EXPECT_TRUE(Bytes.StartsWith("TQVXML"));
        EXPECT_EQ(Bytes.View().find("embedded_fonts"), std::string_view::npos);
    }
}

} // namespace
