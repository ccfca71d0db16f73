/*
 * Checks what a document stores of its images and that they draw the same after saving and
 * loading. The fixture keeps one document: Import puts a file's bytes into its store and an object
 * on its canvas, CropTo cuts that object, and Reload sends the document through its saved form.
 * Most tests then compare the rendering or the stored bytes of both. The tests without the fixture
 * start from hand-written documents whose pictures are damaged, absent or named by unknown
 * objects.
 */
#include "art_engine/document/art_bitmap_object.h"

#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "support/art/documents.h"
#include "support/art/test_screen.h"
#include "support/base/temporary_folder.h"
#include "support/raster/image_magick.h"
#include "zqp/zqp_file.h"
#include "zuvo_lib/files.h"

namespace {

class art_bitmap_object_test : public testing::Test {
protected:
    /// Imports a file and shows it in the middle of the document.
    reference_pointer<art_bitmap_object> Import(const tqv_string& Bytes, art_object* Parent = nullptr) {
        // The counter gives each import a file of its own, even for the same bytes, so that
        // sharing in the store cannot come from the file name.
        const tqv_string FileName = Folder / tqv_string(++FileCount);
        WriteWholeFile(FileName, Bytes);
        if (!Parent)
            Parent = &Document;
        // The store is that of the file that holds Parent, so an image can also go inside another
        // image or into a reloaded document.
        const auto Shown = art_file::FindArtFile(Parent);
        const auto Stored = Shown->GetBitmapManager()->AddImageFile(FileName);
        const auto Image = Parent->EmplaceChild<art_bitmap_object>(point2df(320, 240), Stored);
        Shown->UpdateLayouts();
        return Image;
    }

    /// As the editor crops: the shape is changed, and the box follows it.
    void CropTo(const reference_pointer<art_bitmap_object>& Image, const rectanglef& Area) {
        // The shape must change first, since the box is then fitted to it.
        Image->FindChildOfType<art_stencil_shape>()->ResizeKeepingHandle(Area);
        Image->FitToContent();
        Document.UpdateLayouts();
    }

    ownership_pointer<art_file> Reload() { return LoadDocument(SaveDocument(Document)); }

    // The picture must exist, as its pointer is followed unchecked; a test that expects none asks
    // the manager itself.
    static tqv_string GetStoredImage(const art_file& Saved, int ID = 0) {
        return Saved.GetBitmapManager()->GetManagedBitmap(ID)->GetOriginalFileBytes();
    }

    // As large as MakePattern's picture, which therefore covers the whole canvas when it is
    // imported at the middle.
    art_file Document{point2df(640, 480)};

private:
    temporary_folder Folder;
    int FileCount = 0;
};

/// Few enough colours for a lossless re-encoding, and no symmetry.
tqv_string MakePattern() {
    // Stripped of its time stamp, so that every call gives the same bytes.
    return MakeImageFile("rose: +dither -colors 12 -sample 640x480! -strip", "png");
}

TEST_F(art_bitmap_object_test, APhotographIsStoredOnceAndNoLargerThanItNeedsToBe) {
    const tqv_string Photo =
        MakeImageFile("-seed 1 -size 1001x751 xc:gray50 -attenuate 2 +noise Gaussian", "jpg");
    Import(Photo)->SetSizeSimple({300, 225});
    // The same bytes shown smaller: the larger use, 300 by 225, decides the stored size, and no
    // second picture may appear under ID 1.
    Import(Photo)->SetSizeSimple({30, 22});

    const auto Reloaded = Reload();
    EXPECT_FALSE(Reloaded->GetBitmapManager()->GetManagedBitmap(1).IsSet());
    const tqv_string Stored = GetStoredImage(*Reloaded);
    // Half of 1001 by 751, rounded down. Another halving would give 250 by 187, less than the 300
    // by 225 that shows.
    EXPECT_EQ(IdentifyImage(Stored, "%m %wx%h"), "JPEG 500x375");
    // About a third of a byte a pixel and 2049 bytes besides: 61875 + 2049 = 63924.
    EXPECT_LE(Stored.GetLength(), 0.33 * 500 * 375 + 2049);
    const auto Pixels = std::move(DecodeElsewhere(Stored).at(0));
    KeepPicture("saved_photograph", Pixels);
    // The blur averages the noise away, so that what still differs from flat grey would be a fault
    // of the scaling, above all at the edges.
    Pixels->Blur(4);
    EXPECT_LE(MaxDifference(*Pixels, art_bitmap(500, 375, {127, 127, 127})), 45) << "The edges are clean.";
    EXPECT_EQ(Reloaded->FindChildOfType<art_bitmap_object>()->Crop, rectanglef(0, 0, 1, 1));
    // Saving has to be repeatable to the byte.
    EXPECT_EQ(SaveDocument(Document), SaveDocument(Document));
}

TEST_F(art_bitmap_object_test, AnEnlargedImageKeepsTheResolutionAtWhichItShows) {
    const auto Image = Import(MakePattern());
    Image->SetSizeSimple({160, 120});
    // 160 by 120 at a scale of 4 shows 640 by 480, so the size alone, without the scale, would
    // store too little.
    Image->SetScale({4, 4});
    EXPECT_EQ(IdentifyImage(GetStoredImage(*Reload()), "%wx%h"), "640x480");
}

TEST_F(art_bitmap_object_test, ACroppedImageStaysInPlaceAndStoresOnlyWhatShows) {
    const auto Image = Import(MakePattern());
    const auto Whole = Render(Document);
    EXPECT_TRUE(PicturesMatch(DecodeElsewhere(MakePattern()).at(0), Whole));
    CropTo(Image, {320, 0, 320, 480});
    // The expected picture: the left half cut away shows the white canvas, and the right half
    // stays where it was.
    Whole->FillRectangle({0, 0, 320, 480}, pixel::White);
    EXPECT_TRUE(PicturesMatch(Whole, Render(Document)));

    const auto Reloaded = Reload();
    // The 320 columns that show and two more on the left. The other three sides lie on the
    // picture's own edge, where there is nothing more to keep.
    EXPECT_EQ(IdentifyImage(GetStoredImage(*Reloaded), "%wx%h"), "322x480");
    KeepPicture("cropped_image_reloaded", Render(*Reloaded));
    EXPECT_TRUE(PicturesMatch(Whole, Render(*Reloaded)));

    Image->SetFrameKeepingContent({0, 0, 0, 240});
    // Crop is the place and size of the whole picture in units of the frame. Of 640 columns the
    // frame showed the right 320, hence -1 and 2; a height of 240 for 480 rows gives the last 2.
    // The width of 0 cannot be divided by, and the horizontal values stay.
    EXPECT_EQ(Image->Crop, rectanglef(-1, 0, 2, 2));
}

TEST_F(art_bitmap_object_test, TwoCropsOfOneImageShareTheSpanBetweenThem) {
    // Made once, since the file records when it was made.
    const auto Pattern = MakePattern();
    CropTo(Import(Pattern), {100, 40, 100, 200});
    CropTo(Import(Pattern), {300, 80, 100, 200});
    const auto Reloaded = Reload();
    // Together the crops span 100 to 400 across and 40 to 280 down, 300 by 240, with two more
    // pixels on each side.
    EXPECT_EQ(IdentifyImage(GetStoredImage(*Reloaded), "%wx%h"), "304x244");
    EXPECT_TRUE(PicturesMatch(Render(Document), Render(*Reloaded)));
}

// Drawing blends each pixel that shows with its neighbours, so the ones just past a crop must be saved too.
TEST_F(art_bitmap_object_test, ACropOfAnEnlargedOrShrunkImageDrawsTheSamePixelsReopened) {
    struct crop {
        const char* Picture;
        const char* Format;
        double Scale;
        rectanglef Area;
    };
    // Areas count shown pixels from the image's top left. The first picture is 3 by 5 pixels, at a
    // scale of 8 it is 24 by 40, and {8, 0, 8, 40} is its middle column. The others have edges
    // that fall between the picture's pixels.
    const crop Crops[] = {
        {"-size 5x3 gradient:red-blue -rotate 90", "gif", 8, {8, 0, 8, 40}},
        {"rose: -strip", "png", 8, {101, 43, 203, 197}},
        {"rose: -strip", "png", 2.5, {7, 3, 61, 50}},
        {"rose: +dither -colors 12 -sample 641x479! -strip", "png", 0.25, {37, 21, 51, 61}},
        {"-seed 3 -size 37x23 xc: +noise Random -strip", "png", 0.6, {3.5, 2, 11, 9.3}},
    };
    for (const auto& [Picture, Format, Scale, Area] : Crops) {
        SCOPED_TRACE(testing::Message() << Picture << " at " << Scale);
        // The document serves all cases, and an earlier image would otherwise be drawn and saved
        // with the next.
        Document.DeleteAllChildren();
        const auto Image = Import(MakeImageFile(Picture, Format));
        Image->SetSizeSimple(Image->GetSize() * Scale);
        Document.UpdateLayouts();
        CropTo(Image, Area);
        const auto Reloaded = Reload();
        EXPECT_TRUE(PicturesMatch(Render(Document), Render(*Reloaded)));
        // A second round trip must change nothing, or each saving would cut or re-encode the
        // picture further.
        EXPECT_EQ(SaveDocument(*Reloaded), SaveDocument(*LoadDocument(SaveDocument(*Reloaded))));
    }
}

TEST_F(art_bitmap_object_test, ADetachedImageOutlivesItsStoreAndJoinsAnother) {
    Import(MakePattern());
    auto Source = Reload();
    auto Copied = Source->FindChildOfType<art_bitmap_object>()->Clone();
    Copied->DetachBitmapManager();
    // Destroys the document that the copy came from, together with its store.
    Source = {};

    art_file Other(point2df(640, 480));
    // Takes the first ID in the new store, the one that the copied image had in its old store, so
    // the two must not be confused.
    Other.GetBitmapManager()->AddManagedBitmap(MakeOwned<art_managed_bitmap>(MakeNoise(2, 2)));
    Other.AddChild(Copied->Clone());
    Other.AttachBitmapManager(Other.GetBitmapManager());
    const auto Reloaded = LoadDocument(SaveDocument(Other));
    // No object shows the noise picture, so it is not saved.
    EXPECT_FALSE(Reloaded->GetBitmapManager()->GetManagedBitmap(0).IsSet());
    EXPECT_TRUE(PicturesMatch(Render(Document), Render(*Reloaded)));
}

TEST_F(art_bitmap_object_test, ASnapshotSharesTheStoreEvenAfterItWasHandedOver) {
    Import(MakePattern());
    const auto Store = Document.ReleaseBitmapManager();
    art_file Snapshot(Document);
    EXPECT_EQ(Snapshot.GetBitmapManager(), Store);
    EXPECT_EQ(SaveDocument(Snapshot), SaveDocument(Document));
    // The snapshot shares the store without owning it, and so has nothing to hand over.
    EXPECT_ERROR(Snapshot.ReleaseBitmapManager(), "PegBitmapManagerO.IsSet()");
}

TEST_F(art_bitmap_object_test, AnimationsMergeTheirChangesAlsoInsideAStillImage) {
    const auto Still = Import(MakePattern());
    // Placed inside the still image, so the search for changes must look into its children.
    Import(MakeImageFile("-size 4x4 -delay 10 xc:red xc:lime xc:blue", "gif"), Still.Access());
    Import(MakeImageFile("-size 4x4 -delay 50 xc:red xc:lime", "gif"), Still.Access());
    EXPECT_TRUE(Document.IsAnimated());
    // The loops last 3 x 0.1 = 0.3 and 2 x 0.5 = 1.0 seconds; the longer one counts.
    EXPECT_DOUBLE_EQ(Document.GetAnimationLength(), 1.0);
    double Time = 0;
    for (int Step = 1; Step <= 10; ++Step) {
        // The short loop changes at every tenth of a second, the long one at 0.5 and 1.0. Changes
        // that coincide must come up once, so ten steps end at 1.0.
        Time = Document.GetNextChangeTime(Time);
        EXPECT_NEAR(Time, Step * 0.1, 1e-9);
    }
}

TEST_F(art_bitmap_object_test, AnAnimationIsRedrawnExactlyWhenItsFrameChanges) {
    Import(MakeImageFile("-size 8x8 -delay 10 xc:red xc:blue", "gif"))->SetLocationSimple({50, 50});
    test_screen Screen;
    const auto Shown = Screen.Root.AddChild(Reload());
    // The first tick draws everything, so that the next can show whether anything changed.
    Screen.Tick();
    // Just before the first frame's 0.1 seconds are over.
    Shown->CurrentTime = 0.09;
    EXPECT_THAT(Screen.Tick(), testing::IsEmpty());
    Shown->CurrentTime = 0.1;
    Screen.Tick();
    EXPECT_PIXEL(Screen.GetPicture(), 50, 50, pixel::Blue);
}

TEST_F(art_bitmap_object_test, AStillPictureRestsAndAnAnimationMovesFromTheNextFrameOn) {
    Import(MakePattern());
    test_screen Screen;
    const auto Shown = Screen.Root.AddChild(Reload());
    Screen.Tick();
    EXPECT_TRUE(Shown->IsQuietForUpdate());

    // Added to a document that already rests, which has to start moving again.
    Import(MakeImageFile("-size 8x8 -delay 10 xc:red xc:blue", "gif"), Shown.Access())
        ->SetLocationSimple({50, 50});
    Screen.Tick();
    Shown->CurrentTime = 0.1;
    Screen.Tick();
    EXPECT_PIXEL(Screen.GetPicture(), 50, 50, pixel::Blue);
}

// The location is a crop that must survive saving, although the picture's size cannot be known.
const char* const UndecodableDocument =
    "<art_file w_val='100' h_val='100'><children><art_bitmap bitmap_id='2' x_val='50' y_val='50' "
    "w_val='20' h_val='20' location='(0.25,0)'/></children><bitmaps><bitmap bitmap_id='2' "
    "pixel_data='junk'/></bitmaps></art_file>";

TEST(art_bitmap_object, AnUndecodableImageIsReportedOnceAndThenShowsRed) {
    test_screen Screen;
    Screen.Root.AddChild(LoadDocument(UndecodableDocument));
    EXPECT_ERROR(Screen.Tick(), "A picture of this Zuvo is damaged, and shows as a red box.");
    Screen.Tick();
    EXPECT_PIXEL(Screen.GetPicture(), 50, 50, pixel::Red);
    // Once the red box is drawn, nothing is left to redraw or report.
    EXPECT_THAT(Screen.Tick(), testing::IsEmpty());
}

// A picture that this machine cannot decode may be one that another can: saving keeps it as it came.
TEST(art_bitmap_object, AnUndecodableImageIsSavedAsItCame) {
    // Drawing tries to decode the picture, and that failure must not alter what is saved.
    for (const bool Drawn : {false, true}) {
        SCOPED_TRACE(Drawn ? "drawn" : "never drawn");
        test_screen Screen;
        const auto Document = Screen.Root.AddChild(LoadDocument(UndecodableDocument));
        if (Drawn) {
            EXPECT_ERROR(Screen.Tick(), "A picture of this Zuvo is damaged, and shows as a red box.");
        }
        const auto Reloaded = LoadDocument(SaveDocument(*Document));
        EXPECT_EQ(Reloaded->GetBitmapManager()->GetManagedBitmap(2)->GetOriginalFileBytes(), "junk");
        EXPECT_EQ(Reloaded->FindChildOfType<art_bitmap_object>()->Crop.Location, point2df(0.25, 0));
    }
}

TEST(art_bitmap_object, ADocumentWithoutItsImageDoesNotLoad) {
    // Without the attribute no valid ID is set; in the next line the ID is valid, but the store
    // has no such picture.
    EXPECT_ERROR(LoadDocument(DocumentXML("<art_bitmap/>")), "BitmapID>=0");
    EXPECT_ERROR(LoadDocument(DocumentXML("<art_bitmap bitmap_id='0'/>")), "PegBitmapImage.IsSet()");
}

/// A canvas of 60 by 40 with the given objects, whose store holds image 3: a picture of 6 by 4 pixels, blue
/// but for a red top left pixel.
std::string PictureDocument(const std::string& Objects) {
    const auto Picture = MakeOwned<art_bitmap>(6, 4, pixel::Blue);
    // Marks the corner, so that a test can tell whether the whole picture was kept.
    Picture->GetPixels()[0] = pixel::Red;
    return SavedDocumentWithPicture(Objects, Picture, 3);
}

// The factory makes image objects of tags named in any case; they must find their pictures as well.
TEST(art_bitmap_object, ATagNamedInAnyCaseShowsItsPicture) {
    for (const std::string Name : {"art_bitmap", "Art_Bitmap", "ART_BITMAP"}) {
        SCOPED_TRACE(Name);
        const auto Document = LoadDocument(PictureDocument("<" + Name +
                                                           " bitmap_id='3' x_val='30' y_val='20' w_val='24' "
                                                           "h_val='16'/>"));
        EXPECT_PIXEL(Render(*Document), 30, 20, pixel::Blue);
        // The copy must hold on to the picture as well, whatever the case of the tag.
        const auto Copy = MakeOwned<art_file>(*Document);
        const auto Reloaded = LoadDocument(SaveDocument(*Copy));
        EXPECT_TRUE(PicturesMatch(Render(*Document), Render(*Reloaded)));
    }
}

// A later version's object may show a picture in a way that this one cannot know: all of it is kept for it.
TEST(art_bitmap_object, APictureThatAnUnknownKindNamesIsKeptWhole) {
    const std::string Unknown = "<later_kind><part bitmap_id='3'/></later_kind>";
    // At four times the size of its box the picture shows only a quarter of its width and height,
    // which alone would let saving cut the rest away.
    const std::string Corner = "<art_bitmap bitmap_id='3' x_val='30' y_val='20' w_val='24' h_val='16' "
                               "size='(4,4)'/>";
    // Both orders, since the unknown object must protect the picture whether it comes before or
    // after the known one.
    for (const std::string& Objects : {Unknown, Unknown + Corner, Corner + Unknown}) {
        SCOPED_TRACE(Objects);
        const auto Document = LoadDocument(PictureDocument(Objects));
        const std::string Saved = SaveDocument(*Document);
        const auto Reloaded = LoadDocument(Saved);
        const auto Image = Reloaded->GetBitmapManager()->GetManagedBitmap(3);
        ASSERT_TRUE(Image.IsSet());
        EXPECT_EQ(Image->GetSize(), point2d(6, 4));
        EXPECT_EQ(Image->GetFullSizeBitmap()->GetPixel(0, 0), pixel::Red);
        EXPECT_TRUE(PicturesMatch(Render(*Document), Render(*Reloaded)));
        EXPECT_EQ(SaveDocument(*Reloaded), Saved);
    }
}

} // namespace
