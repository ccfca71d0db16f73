/*
 * Loads, draws, copies and saves stored pictures and compares the results with exact bytes, pixels
 * and sizes. Most saving tests go through Save, which marks one area as used and reads back the
 * stored bytes, so the choice between imported file, JPEG and PNG shows in its result. The tests
 * of the manager instead work through ids: read from tags, handed out on adding, and written back
 * for images in use.
 */
#include "art_engine/images/art_bitmap_manager.h"

#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "support/zqp/tag_text.h"

namespace {

ownership_pointer<art_bitmap_manager> LoadStore(const tqv_string& Images) {
    const auto File = zqp_file::LoadZQPData("<bitmaps>" + Images + "</bitmaps>");
    return MakeOwned<art_bitmap_manager>(File->GetRootTag()->GetFirstTag());
}

ownership_pointer<art_managed_bitmap> MakePasted(int Width, int Height, agg::rgba8 Color = pixel::Red) {
    return MakeOwned<art_managed_bitmap>(MakeOwned<art_bitmap>(Width, Height, Color));
}

/// The bytes that a save stores for the image when Area of it is shown, the whole being NeededSize large.
tqv_string Save(art_managed_bitmap& Image, const rectanglef& Area, point2df NeededSize) {
    zqp_file File;
    // Must come first: one image is saved several times in a test, and usage left from an earlier
    // call would widen the area that this one stores.
    Image.ResetUsage(false);
    Image.NeededSize = NeededSize;
    Image.AddUsedArea(Area);
    return Image.SaveToTag(&File)->GetAttribute("pixel_data");
}

TEST(art_bitmap_manager, KeepsTheIdsItReadsAndContinuesAboveThem) {
    const auto Store =
        LoadStore(R"(<bitmap bitmap_id="7" pixel_data="a"/><bitmap bitmap_id="3" pixel_data="b"/>)");
    EXPECT_EQ(Store->GetManagedBitmap(3)->GetOriginalFileBytes(), "b");
    EXPECT_FALSE(Store->GetManagedBitmap(4).IsSet());
    // The next id is one above the highest read, 7 + 1 = 8; the gap at 4 is not filled.
    EXPECT_EQ(Store->AddManagedBitmap(MakePasted(1, 1))->ID, 8);
    EXPECT_ERROR(LoadStore(R"(<bitmap pixel_data="a"/>)"), "ID>=0");
    EXPECT_ERROR(LoadStore(R"(<bitmap bitmap_id="1"/>)"), "OriginalFileBytes.GetLength()>0");
}

TEST(art_bitmap_manager, SavesOnlyTheUsedImagesInTheOrderOfTheirIds) {
    art_bitmap_manager Store;
    zqp_file File;
    for (int Count = 0; Count < 13; ++Count)
        Store.AddManagedBitmap(MakePasted(2, 2));
    Store.ResetUsage();
    EXPECT_FALSE(Store.SaveToTag(&File).IsSet());

    // Marked out of order on purpose. The ids must be sorted as numbers, since sorting them as
    // text would put 12 before 3.
    for (const int ID : {7, 12, 3})
        Store.GetManagedBitmap(ID)->AddUsedArea({0, 0, 2, 2});
    const auto Saved = Store.SaveToTag(&File);
    tqv_string IDs;
    for (const auto& Image : Saved->GetTags())
        IDs += Image->GetAttribute("bitmap_id") + " ";
    EXPECT_EQ(IDs, "3 7 12 ");
}

TEST(art_managed_bitmap, DrawsFromTheLevelThatSuitsTheScale) {
    // Level is the first one at most twice as large as the picture drawn. For 20 pixels the
    // halvings of 400 are 200, 100, 50 and 25; 50 is still more than 40, so level 4 is used.
    // Levels are made on demand, hence Level + 1 of them exist afterwards.
    for (const auto& [Side, Level] : {std::pair{300, 0}, {200, 0}, {100, 1}, {20, 4}}) {
        const auto Image = MakePasted(400, 400);
        art_bitmap Target(Side, Side);
        Image->Draw(&Target, agg::trans_affine_scaling(0.5), point2df(Side, Side) * 2, 0);
        EXPECT_EQ(Image->GetFrame(0)->GetNumberOfMadeLevels(), Level + 1) << Side;
        EXPECT_EQ(MaxDifference(Target, art_bitmap(Side, Side, pixel::Red)), 0);
    }

    // Halving a height of 10 reaches nothing after 5, 2 and 1, although the width of 1000 would
    // allow more levels. The blue strip covers a tenth of the row, so about 26 of 255 turn from
    // red to blue.
    art_bitmap Target(5, 1);
    MakePasted(1000, 10)->Draw(&Target, {}, {5, 1}, 0);
    MakePasted(1000, 10, pixel::Blue)->Draw(&Target, {}, {5, 0.1}, 0);
    EXPECT_THAT(Target.GetPixel(2, 0), IsNearPixel({229, 0, 26})) << "A level without pixels is never drawn.";
}

TEST(art_managed_bitmap, ACopySharesPixelsAndBytes) {
    art_managed_bitmap Image("a.png", MakeImageFile("rose:", "png"));
    const auto Pixels = Image.GetFullSizeBitmap();
    art_managed_bitmap Copy(&Image);
    EXPECT_EQ(Copy.GetFullSizeBitmap(), Pixels);
    // Compares addresses, not contents: an equal but separate string would fail.
    EXPECT_EQ(&Copy.GetOriginalFileBytes(), &Image.GetOriginalFileBytes());
}

TEST(art_managed_bitmap, StepsThroughEveryFrameOfEveryPass) {
    art_managed_bitmap Image("", MakeImageFile("-size 2x2 -delay 10 xc:red xc:lime xc:blue", "gif"));
    EXPECT_EQ(Image.GetBitmap(-1, 0)->GetPixel(0, 0), pixel::Blue);
    // Three frames of 0.1 seconds make a pass of 0.3, and times before zero wrap into it: -0.05
    // falls at 0.25, in frame 2.
    EXPECT_EQ(Image.GetFrameIndex(-0.05), 2);
    double Time = 0;
    // Each result is fed back in. A change time rounded to just below its boundary would be
    // returned again and stop the sequence, so many passes are walked.
    for (int Step = 1; Step <= 1000; ++Step) {
        Time = Image.GetNextChangeTime(Time);
        ASSERT_NEAR(Time, Step * 0.1, 1e-9);
        ASSERT_EQ(Image.GetFrameIndex(Time), Step % 3);
    }
}

TEST(art_managed_bitmap, SavesTheImportedFileOnlyWhenItIsSmallAndShownInFull) {
    const tqv_string Small = MakeImageFile("rose: -resize 200x100! -quality 30", "jpg");
    art_managed_bitmap Image("", Small);
    EXPECT_EQ(Save(Image, {0, 0, 200, 100}, {200, 100}), Small);
    // The stored picture has twice the needed size, 50x25 giving 100x50, as long as the original
    // has that many pixels.
    EXPECT_EQ(IdentifyImage(Save(Image, {0, 0, 200, 100}, {50, 25}), "%wx%h"), "100x50");
    // Two pixels more on every side, where the picture has them, for the drawing's filter.
    EXPECT_EQ(IdentifyImage(Save(Image, {10.4, 0, 20.2, 5}, {200, 100}), "%wx%h"), "25x7");
    // Left is 10.4 - 2 = 8.4, rounded down to 8; right is 30.6 + 2 = 32.6, rounded up to 33, so
    // the width is 25. The top stays at 0, and the bottom is 5 + 2 = 7.
    EXPECT_EQ(Image.UsedArea, rectanglef(8, 0, 25, 7));
    // An area wholly outside the picture still stores one pixel, never an empty image.
    EXPECT_EQ(IdentifyImage(Save(Image, {900, 0, 5, 5}, {200, 100}), "%wx%h"), "1x1");

    art_managed_bitmap Bulky("", MakeImageFile("rose: -resize 200x100!", "bmp3"));
    EXPECT_EQ(IdentifyImage(Save(Bulky, {0, 0, 200, 100}, {200, 100}), "%m %wx%h"), "JPEG 200x100");

    const tqv_string Animation = MakeImageFile("-size 64x64 xc:red xc:blue", "gif");
    art_managed_bitmap Animated("", Animation);
    // An animation is kept byte for byte even when a small part of it is shown at a reduced size.
    EXPECT_EQ(Save(Animated, {0, 0, 5, 5}, {8, 8}), Animation);
}

TEST(art_managed_bitmap, OneTranslucentPixelKeepsAPictureLossless) {
    auto Noise = MakeNoise(100, 100, 1, true);
    // Alpha 254 is the smallest step from opaque, and JPEG cannot hold alpha. Set before the move
    // below, which gives the bitmap away.
    Noise->GetRow(0)[0] = agg::rgba8(0, 0, 0, 254);
    art_managed_bitmap Image(std::move(Noise));
    EXPECT_EQ(IdentifyImage(Save(Image, {0, 0, 100, 100}, {100, 100}), "%m"), "PNG");
}

} // namespace
