/*
 * Checks what a document keeps on its way from XML to objects and back. The tests load a snippet
 * or build a canvas, then compare the saved text, the rendered pixels or the geometry with what is
 * expected. The persistence tests look at single objects and their tags; the art_file tests look
 * at the canvas, with its whole-pixel size, opacity, version, clock and layout. Saving twice or
 * drawing a reloaded twin shows up losses that a single pass would hide. CountTags and
 * DescribeGeometry walk a tree recursively, a parent before its children.
 */
#include "art_engine/raster/color.h"
#include "art_engine/raster/pixel_kernels.h"
#include "support/art/documents.h"
#include "support/art/test_screen.h"
#include "support/raster/pixels.h"
#include "zqp/zqp_file.h"
#include "zuvo_lib/files.h"

#include <string>
#include <vector>

namespace {

TEST(persistence, AttributesAreNormalisedAndDefaultsLeftOut) {
    // Known attributes are written in a fixed order, whatever order they were read in, and
    // defaults vanish. A lock_mode of 7 is brought down to 4, and -3 ends as the default. The
    // opacity 'half' reads as 0, while nan and inf leave their attributes unwritten. For
    // drop_in_enabled presence alone counts: '0' still switches it on, and so does lock_mode 2. An
    // alpha_object attribute outranks stack_mode, so 'post' becomes stencil. A fill drops the
    // name, angle and children that a pego would keep.
    const std::pair<const char*, const char*> Cases[] = {
        {"<PEGO angle='0' handle='(0.5,0.5)' opacity='1' stack_mode='none' other='x'><children/></PEGO>",
         "pego"},
        {"<pego h_val='4' w_val='-3' x_val='2' x_layout_mode='6' stack_mode='+Stencil' lock_mode='3' "
         "opacity='.8' "
         "aspect_ratio='2' handle='(0.3,0.7' angle='1e-12' name='n' drop_in_enabled='0'/>",
         "pego(drop_in_enabled= name=n angle=1e-12 handle=(0.3,0.7) aspect_ratio=2 opacity=0.8 lock_mode=3 "
         "stack_mode=+stencil x_layout_mode=6 x_val=2 w_val=-3 h_val=4)"},
        {"<pego alpha_object='' stack_mode='post'/>", "pego(stack_mode=stencil)"},
        {"<pego lock_mode='7'/>", "pego(lock_mode=4)"},
        {"<pego lock_mode='-3'/>", "pego"},
        {"<pego lock_mode='2'/>", "pego(drop_in_enabled= lock_mode=2)"},
        {"<pego angle='nan' x_val='inf' opacity='half' handle='0.3,0.7'/>", "pego(handle=(0,0) opacity=0)"},
        {"<art_solid_fill name='n' angle='1' stack_mode='post'><children><pego/></children></art_solid_fill>",
         "art_solid_fill(stack_mode=post)"},
        {"<art_draw_parents_custom_fill stack_mode='+stencil'/>",
         "art_draw_parents_custom_fill(stack_mode=+stencil)"},
    };
    for (const auto& [XML, Saved] : Cases)
        EXPECT_EQ(DescribeSaved(*LoadObject(XML)), Saved);
}

TEST(persistence, AnOlderShapeTagBecomesTheLastChild) {
    // The shape tag stands first in the XML, so finding its ellipse at index 1 shows that the
    // order of reading does not decide its place.
    const auto Object =
        LoadObject("<pego><shape><art_ellipse/></shape><children><pego name='a'/></children></pego>");
    EXPECT_EQ(Object->GetChild(0)->GetName(), "a");
    EXPECT_EQ(Object->GetChild(1)->GetDisplayName(), "Ellipse");

    // Loading looks for a child inside the shape tag, so an empty one fails the index check
    // instead of giving an object without a shape.
    EXPECT_ERROR(LoadObject("<pego><shape/></pego>"), "IsInArrayAssert(Index)");
    // The same art_ellipse that a shape tag accepts is refused directly among children.
    EXPECT_ERROR(LoadObject("<pego><children><art_ellipse/></children></pego>"), "BO.IsSet()");
}

// Counts the tag itself and its descendants, so a tag without children gives 1 and a parent with
// two such children gives 3.
std::size_t CountTags(const zqp_tag& Tag) {
    std::size_t Count = 1;
    for (const auto& Child : Tag.GetTags())
        Count += CountTags(*Child);
    return Count;
}

TEST(persistence, ASaveBuildsItsTagsInTheMemoryOfItsOwnFile) {
    const auto Document =
        LoadDocument(DocumentXML(ObjectXML({}, StencilXML("<art_ellipse/>") + FillXML("2154a480"))));
    const auto File = Document->MakeZQPFile();
    // A lower bound, not an equality: the arena may hold more than the tags. Were some tags
    // allocated elsewhere, the arena could fall short of the count times the size of one tag.
    EXPECT_GE(File->GetTagArenaBytes(), CountTags(*File->GetRootTag()) * sizeof(zqp_tag));
}

TEST(persistence, AnUnknownTagSurvivesCloningAndSaving) {
    auto Original =
        LoadObject(ObjectXML({}, "<Art_Widget b='1' a='2' stack_mode='post'><part c=''/></Art_Widget>"));
    const auto Copy = Original->Clone();
    // The original is released before the copy is saved, so the copy may not lean on anything the
    // original owned. Unlike known attributes, those of an unknown tag keep their order (b before
    // a), their empty values and the capitals of the tag name.
    Original = {};
    EXPECT_EQ(DescribeSaved(*Copy), "pego{children{Art_Widget(b=1 a=2 stack_mode=post){part(c=)}}}");
    EXPECT_EQ(Copy->GetChild(0)->GetDisplayName(), "Unknown Object Type: Art_Widget");
}

TEST(art_file, ANewCanvasIsWhiteUprightAndOfWholePixels) {
    art_file Document({640.4, 479.5});
    // The angle is set before the layout is updated, and the bounds still come out upright. The
    // size 640.4 by 479.5 rounds to 640 by 480.
    Document.SetAngle(1);
    Document.UpdateLayout();
    EXPECT_EQ(Document.GetBoundsInParent(), rectanglef(0, 0, 640, 480));
    EXPECT_TRUE(PicturesMatch(MakeOwned<art_bitmap>(640, 480, pixel::White), Render(Document)));

    Document.SetName("not saved");
    // A width of 100.5 rounds up to 101, while a height of -3.5 is raised to 16, the least the
    // canvas takes. The name set above does not appear among the saved attributes.
    Document.SetSizeSimple({100.5, -3.5});
    EXPECT_THAT(DescribeSaved(Document),
                testing::StartsWith("art_file(art_engine_version=0.0.2 w_val=101 h_val=16)"
                                    "{children{art_stencil_shape("));
}

TEST(art_file, TheCanvasKeepsItsOpacity) {
    const auto Document =
        LoadDocument(DocumentXML(ObjectXML({20, 20, 50, 40}, StencilXML() + FillXML("ff0000ff"))));
    Document->SetOpacity(0.25);
    const std::string Bytes = SaveDocument(*Document);
    EXPECT_THAT(DescribeSaved(*Document),
                testing::StartsWith("art_file(art_engine_version=0.0.2 opacity=0.25 "));
    const auto Reloaded = LoadDocument(Bytes);
    EXPECT_EQ(Reloaded->GetOpacity(), 0.25);
    EXPECT_TRUE(PicturesMatch(Render(*Document), Render(*Reloaded)));
    // An opacity of 0.25 times 255 is 63.75, which is cut to 63. The picture holds premultiplied
    // pixels, so the expected colour is multiplied by its alpha before comparing, and red comes to
    // 63 as well.
    EXPECT_PIXEL(Render(*Reloaded), 30, 30, PremultiplyColor(agg::rgba8(255, 0, 0, 63)));
}

TEST(art_file, ACanvasCroppedToItsOutlineKeepsWholePixels) {
    const auto Document = LoadDocument(
        DocumentXML(StencilXML() + ObjectXML({20, 20, 50, 40}, StencilXML() + FillXML("ff0000ff"))));
    const auto Outline = Document->GetChild(1);
    ASSERT_TRUE(Outline->IsStencilObject());
    // The location is the centre, so the outline spans 16.87 to 83.53 across and -9.5 to 90.9
    // down. Rounding these edges gives 17 to 84 and -10 to 91, hence 67 by 101. Rounding the
    // height 100.4 by itself would give 100 and miss a row.
    Outline->SetSizeSimple({200 / 3.0, 100.4});
    Outline->SetLocationSimple({50.2, 40.7});
    Document->FitToContent();
    EXPECT_EQ(Document->GetBoundsInParent(), rectanglef(17, -10, 67, 101));
    // What the canvas holds stays where it was.
    const auto Object = Document->GetChild(2);
    // Fitting moves the canvas within its parent, so the object's place inside the canvas alone
    // would not tell whether it stayed put. The bounds therefore pass through both transforms, the
    // object's first.
    EXPECT_EQ(Object->GetBoundsTransformed(Object->GetObjectToParentTransform() *
                                           Document->GetObjectToParentTransform()),
              rectanglef(20, 20, 50, 40));
}

TEST(art_file, WhatIsSavedOrCopiedDrawsAndSavesTheSame) {
    const std::string Inner = ObjectXML({5, 5, 40, 20}, StencilXML("<art_ellipse/>") + FillXML("2154a480"));
    // The nested object is turned and translucent, and the unknown later_kind tag must come
    // through both the reload and the copy.
    const auto Document = LoadDocument(
        DocumentXML(ObjectXML({20, 20, 50, 40},
                              StencilXML("<art_rectangle rounded='(8,5)'/>") + FillXML("f4842aff") + Inner,
                              "angle='0.4' opacity='0.7'") +
                    "<later_kind x='1'/>"));
    const std::string Bytes = SaveDocument(*Document);
    for (const auto& Twin : {LoadDocument(Bytes), MakeOwned<art_file>(*Document)}) {
        EXPECT_EQ(SaveDocument(*Twin), Bytes);
        EXPECT_TRUE(PicturesMatch(Render(*Document), Render(*Twin)));
    }
}

TEST(art_file, EveryByteOfAColorSurvivesLoadingAndSaving) {
    std::vector<std::string> Colors;
    std::string Fills;
    for (int Byte = 0; Byte < 256; ++Byte) {
        char Color[9];
        // One byte runs through red and alpha together, so 1 gives 01008001. Were colours kept
        // premultiplied, blue 80 at alpha 01 would shrink to 0 and could not be recovered. The
        // buffer holds eight digits and the closing zero.
        std::snprintf(Color, sizeof Color, "%02x0080%02x", Byte, Byte);
        Colors.push_back(Color);
        Fills += FillXML(Colors.back());
    }
    const std::string Bytes = SaveDocument(*LoadDocument(DocumentXML(ObjectXML({}, Fills, "name='it'"))));
    const auto Reloaded = LoadDocument(Bytes);
    const auto Object = Reloaded->FindChildByName("it");
    // The object holds nothing but the fills, in the order they were added, so the child index
    // equals the byte.
    for (int Byte = 0; Byte < 256; ++Byte)
        EXPECT_EQ(ColorToString(Object->GetChild(Byte)->GetColor()), Colors[Byte].c_str());
    EXPECT_EQ(SaveDocument(*Reloaded), Bytes);
}

TEST(art_file, TheExamplesOpenDrawAndSaveTheSame) {
    for (const char* Name : {"greeting-card", "express-template", "animation"}) {
        SCOPED_TRACE(Name);
        const auto Example = LoadDocument(
            std::string(ReadWholeFile(tqv_string(ZUVO_EXAMPLES_FOLDER "/") + Name + ".zuvo").View()));
        const auto Picture = Render(*Example);
        const auto Pixels = Picture->GetPixels();
        EXPECT_EQ(Picture->GetSize(), point2d(320, 240));
        // A picture in a single colour counts 0 here, so an example that loads but draws nothing
        // fails.
        EXPECT_GT(std::ranges::count_if(Pixels, [&](agg::rgba8 Pixel) { return !(Pixel == Pixels[0]); }),
                  Picture->GetPixelDataSize() / 2);
        EXPECT_TRUE(PicturesMatch(Render(*LoadDocument(SaveDocument(*Example))), Picture));

        // Only the template leaves anything to the user of Express mode: a picture and a text.
        std::vector<lock_mode> Locks;
        // Goes through the canvas's direct children in order, so the expected locks must be listed
        // in that order, and a lock deeper in the tree would not be seen.
        for (const art_object& Child : Example->GetChildrenIterator())
            if (Child.LockMode != lock_mode::No)
                Locks.push_back(Child.LockMode);
        const std::vector<lock_mode> Expected = std::string(Name) == "express-template"
                                                    ? std::vector{lock_mode::DropIn, lock_mode::Text}
                                                    : std::vector<lock_mode>{};
        EXPECT_EQ(Locks, Expected);
    }
}

/// Where each object of the tree lies, and how large it is, in tree order.
void DescribeGeometry(const art_object& Object, std::vector<std::string>& Lines) {
    const point2df Location = Object.GetLocation();
    const point2df Size = Object.GetSize();
    // std::to_string writes six decimals, so smaller differences in position or size go unnoticed.
    // Depth is not written, only the sequence of objects.
    Lines.push_back(std::string(Object.GetTypeName().View()) + " " + std::to_string(Location.X) + "," +
                    std::to_string(Location.Y) + " " + std::to_string(Size.X) + "x" + std::to_string(Size.Y));
    for (const art_object& Child : Object.GetChildrenIterator())
        DescribeGeometry(Child, Lines);
}

TEST(art_file, TopObjectsLaidOutAsTheyAreBuiltEndAsIfLaidOutWithTheRest) {
    // Every kind of pin at the top, groups that fit their content, a text with an inline object, effects.
    const std::string Inner = ObjectXML({5, 5, 20, 10}, StencilXML("<art_ellipse/>") + FillXML("2154a480"));
    const std::string Text = "<art_text x_val='50' y_val='30' w_val='90' h_val='40'><p align='center'>"
                             "<text t='Zuvo fonts' font_size='14' bold='1'/></p><p><text t='within'/></p>"
                             "<children>" +
                             Inner + "</children></art_text>";
    std::string Objects = Text;
    for (int Mode = 0; Mode <= 7; ++Mode) {
        // The two axes run in opposite directions, so each mode from 0 to 7 occurs once across and
        // once down: 2 across goes with 5 down.
        const std::string Pins =
            "x_layout_mode='" + std::to_string(Mode) + "' y_layout_mode='" + std::to_string(7 - Mode) + "'";
        Objects += ObjectXML({0.25, 0.5, 40, 0.3}, StencilXML() + FillXML("f4842aff") + Inner, Pins);
        Objects += "<pego " + Pins + " x_val='0.2' y_val='12' w_val='3' h_val='0.4'><children>" +
                   ObjectXML({2, 3, 30, 20}, StencilXML("<art_ellipse/>") + FillXML("80ff00ff") + Inner) +
                   "<art_shadow/></children></pego>";
    }
    std::vector<std::string> Documents = {DocumentXML(Objects, {300, 200})};
    for (const char* Name : {"greeting-card", "express-template", "animation"})
        Documents.emplace_back(ReadWholeFile(tqv_string(ZUVO_EXAMPLES_FOLDER "/") + Name + ".zuvo").View());

    for (const std::string& Document : Documents) {
        const auto File = zqp_file::LoadZQPData(tqv_string(Document));
        const auto Tag = File->GetRootTag()->GetTag("art_file");
        const auto AsBuilt = art_file::CreateFromTag(Tag);
        // Built this way, the top objects wait for the layout, so UpdateLayout must follow before
        // anything is compared. CreateFromTag gets no such call here. Both documents come from the
        // same parsed tag, so differences can only come from the building.
        const auto WithTheRest = MakeOwned<art_file>(Tag, child_layout::WithTheRest);
        WithTheRest->UpdateLayout();

        std::vector<std::string> Expected, Actual;
        // Geometry is read before either document is saved or drawn, so it shows what building and
        // layout left behind.
        DescribeGeometry(*WithTheRest, Expected);
        DescribeGeometry(*AsBuilt, Actual);
        EXPECT_EQ(Actual, Expected);
        EXPECT_EQ(SaveDocument(*AsBuilt), SaveDocument(*WithTheRest));
        EXPECT_TRUE(PicturesMatch(Render(*WithTheRest), Render(*AsBuilt)));
    }
}

TEST(art_file, OnlyALaterMajorVersionIsRefused) {
    const auto Load = [](const std::string& Version) {
        return LoadDocument("<art_file art_engine_version='" + Version + "'/>");
    };
    // A document without a version counts as 0.0.0. A later last number passes the check, a later
    // middle number fails it but still loads, and a later first number stops the loading itself,
    // also when it stands alone as in 2.
    EXPECT_EQ(LoadDocument("<art_file/>")->GetFormatVersion(), "0.0.0");
    EXPECT_TRUE(Load("0.0.9")->IsCompatibleVersion(true));
    EXPECT_FALSE(Load("0.1.0")->IsCompatibleVersion(true));
    EXPECT_ERROR(Load("1.0.0"), "Incompatible file version (1.0.0)");
    EXPECT_ERROR(Load("2"), "Incompatible file version (2)");
}

TEST(art_file, ACanvasStopsFollowingItsParentWhateverItsLayoutWas) {
    for (const char* Mode : {"1", "4", "6", "7"}) {
        art_object Viewer({}, {200, 200});
        const auto Document =
            Viewer.AddChild(LoadDocument(std::string("<art_file w_val='30' x_layout_mode='") + Mode + "'/>"));
        // The size is taken after the canvas joins its parent, so what must hold is that the
        // parent's growth from 200 to 300 changes nothing.
        const point2df Size = Document->GetSize();
        Viewer.SetSizeSimple({300, 300});
        Viewer.UpdateLayouts();
        EXPECT_EQ(Document->GetSize(), Size) << Mode;
    }
}

TEST(art_file, ObjectsFindTheirDocumentAndItsClock) {
    test_screen Screen;
    Screen.Root.CurrentTime = 3;
    const auto Document = Screen.Root.EmplaceChild<art_file>(point2df(20, 20));
    const auto Object = Document->EmplaceChild<art_object>()->EmplaceChild<art_object>();
    EXPECT_EQ(art_file::FindArtFile(Object), Document);
    EXPECT_FALSE(art_file::FindArtFile(&Screen.Root).IsSet());
    EXPECT_EQ(Object->GetCurrentTime(), 3);
    // Until a document gets a time of its own, its objects read the screen's. Zero counts as a
    // time that was set, not as none.
    Document->CurrentTime = 0;
    EXPECT_EQ(Object->GetCurrentTime(), 0);
}

// The canvas saves none of these, so a document that holds them must not look otherwise before it is saved.
TEST(art_file, TheCanvasIsNeverTurnedStackedOrLocked) {
    // As a pego, lock_mode 2 would also switch DropInEnabled on; on the canvas neither takes hold.
    // The solid fill names no colour and so is white, and the red object covers columns 0 to 19,
    // which places the two pixels tested below.
    const auto Document = LoadDocument("<art_file w_val='60' h_val='40' angle='0.5' stack_mode='stencil' "
                                       "lock_mode='2'><children><art_solid_fill/>" +
                                       ObjectXML({0, 0, 20, 40}, StencilXML() + FillXML("ff0000ff")) +
                                       "</children></art_file>");
    EXPECT_EQ(Document->GetAngle(), 0);
    EXPECT_EQ(Document->GetStackMode(), stack_mode::Normal);
    EXPECT_EQ(Document->LockMode, lock_mode::No);
    EXPECT_FALSE(Document->DropInEnabled);
    const auto Picture = Render(*Document);
    EXPECT_PIXEL(Picture, 5, 35, pixel::Red);
    EXPECT_PIXEL(Picture, 55, 5, pixel::White);
    EXPECT_TRUE(PicturesMatch(Picture, Render(*LoadDocument(SaveDocument(*Document)))));
}

} // namespace
