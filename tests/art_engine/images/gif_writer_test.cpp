/*
 * Checks the palettes that reduce a picture to 256 colours, then the GIF files written with them.
 * Palette searches are compared with plain searches over all entries. Written files are read back
 * by a separate decoder and compared pixel by pixel with their source, so that a mistake shared by
 * writer and reader cannot hide. For animations, a palette is made first, frames are added in
 * order of time, and the file appears when the writer is closed or destroyed.
 */
#include "art_engine/images/gif_writer.h"

#include "art_engine/images/art_color_palette.h"
#include "art_engine/images/image_codecs.h"
#include "support/base/temporary_folder.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "tqv_basics/tqv_hash_map.h"
#include "zuvo_lib/files.h"

namespace {

ownership_pointer<art_bitmap> MakeSquareOnWhite(agg::rgba8 Color, double Left = 10) {
    auto Picture = MakeOwned<art_bitmap>(50, 40, pixel::White);
    Picture->FillRectangle({Left, 10, 20, 20}, Color);
    return Picture;
}

ownership_pointer<art_bitmap> ThroughGif(const reference_pointer<art_bitmap>& Picture) {
    return std::move(DecodeElsewhere(SaveImageToGifString(Picture)).at(0));
}

TEST(art_color_palette, FindsANearestEntryButNeverTheTransparentOne) {
    const auto Palette = GenerateOptimalColorPalette(MakeNoise(64, 64, 1, true));
    ASSERT_EQ(Palette->Colors.GetNumberOfElements(), 256);
    // Entry 0 is kept for transparency. It holds black like any ordinary entry might, so a search
    // that included it would turn dark pixels transparent.
    EXPECT_EQ(Palette->Colors[0], color_rgb8());

    const auto Probes = MakeNoise(100, 100, 2);
    for (const agg::rgba8 Probe : Probes->GetPixels()) {
        const auto Distance = [&](color_rgb8 Entry) {
            return ColorDistanceSquared({Probe.r, Probe.g, Probe.b}, Entry);
        };
        const int Index = Palette->GetNearestColorIndex(Probe.r, Probe.g, Probe.b);
        ASSERT_GE(Index, 1);
        // Distances are compared and not indices, since two entries can be equally near;
        // subspan(1) leaves out the transparent entry.
        ASSERT_EQ(Distance(Palette->Colors[Index]),
                  Distance(std::ranges::min(std::span(Palette->Colors).subspan(1), {}, Distance)));
    }
}

TEST(art_color_palette, AnswersAsThePlainSearchDoesEvenBetweenEquallyNearEntries) {
    // A palette of a picture, one whose entries lie on a coarse grid, so that many colours have several
    // equally near ones, and small ones of random entries.
    const auto Grid = MakeOwned<art_color_palette>();
    // The transparent entry comes first, as in a generated palette. With the 7 * 6 * 6 = 252 grid
    // colours the palette has 253 entries.
    Grid->Colors.Add({});
    for (int R = 0; R < 7; ++R)
        for (int G = 0; G < 6; ++G)
            for (int B = 0; B < 6; ++B)
                Grid->Colors.Add({std::uint8_t(R * 40), std::uint8_t(G * 50), std::uint8_t(B * 50)});
    Grid->SortColors();
    const auto Photo = GenerateOptimalColorPalette(MakeNoise(64, 64, 1, true));
    // Randoms owns the small palettes while Palettes only points to them, so it has to live as
    // long as the loop below.
    std::vector<ownership_pointer<art_color_palette>> Randoms;
    std::vector<art_color_palette*> Palettes = {Photo.Access(), Grid.Access()};
    // Each count includes the transparent entry: 2 leaves a single colour to choose from.
    for (const int Count : {2, 3, 40}) {
        Palettes.push_back(Randoms.emplace_back(MakeOwned<art_color_palette>()).Access());
        Palettes.back()->Colors.Add({});
        const auto Noise = MakeNoise(Count - 1, 1, Count, true);
        for (const agg::rgba8 Pixel : Noise->GetPixels())
            Palettes.back()->Colors.Add({Pixel.r, Pixel.g, Pixel.b});
        Palettes.back()->SortColors();
    }
    for (art_color_palette* Palette : Palettes)
        for (int R = 0; R < 256; R += 3)
            for (int G = 0; G < 256; G += 5)
                for (int B = 0; B < 256; B += 3) {
                    const color_rgb8 Color{std::uint8_t(R), std::uint8_t(G), std::uint8_t(B)};
                    // Here the index itself must agree, so ties have to be settled as the plain
                    // search settles them. The probe (60, 25, 75), for one, lies midway between
                    // two grid values in every channel.
                    ASSERT_EQ(Palette->GetNearestColorIndex(Color), Palette->SearchAllEntries(Color))
                        << Palette->Colors.GetNumberOfElements() << ": " << R << " " << G << " " << B;
                }
}

TEST(art_color_palette, IsAlwaysComplete) {
    // Each picture is one pixel high, so the width bounds its number of colours. The widths
    // include an empty picture and both sides of 255, the most that fit beside the transparent
    // entry.
    for (const int Width : {0, 1, 2, 100, 254, 255, 256, 257, 300, 511})
        EXPECT_EQ(GenerateOptimalColorPalette(MakeNoise(Width, 1))->Colors.GetNumberOfElements(), 256)
            << Width;
}

TEST(art_color_palette, ColorsKeyAMapByTheirThreeBytesAsOneNumber) {
    // The hash is R * 65536 + G * 256 + B, so {1, 2, 3} gives 65536 + 512 + 3 = 66051.
    const std::pair<color_rgb8, std::uint32_t> Hashes[] = {
        {{0, 0, 0}, 0}, {{0, 0, 7}, 7}, {{0, 1, 0}, 256}, {{1, 2, 3}, 66051}, {{255, 255, 255}, 16777215}};
    tqv_hash_map<color_rgb8, int, color_rgb8> Counts;
    for (const auto& [Color, Hash] : Hashes) {
        EXPECT_EQ(color_rgb8::GetHashValue(Color), Hash);
        Counts.Add(Color, static_cast<int>(Hash % 100));
    }
    for (const auto& [Color, Hash] : Hashes) {
        EXPECT_EQ(Counts.GetHashValue(Color), static_cast<int>(Hash % Counts.GetReservedDataSize()));
        ASSERT_NE(Counts.Find(Color), nullptr);
        EXPECT_EQ(*Counts.Find(Color), static_cast<int>(Hash % 100));
    }
    EXPECT_FALSE(Counts.KeyExists({1, 2, 4}));
}

TEST(gif_writer, KeepsFewColorsExactlyAndBlackBlack) {
    // One green pixel among 90,000 must still get its own palette entry. The noise below has 15 *
    // 17 = 255 pixels, so at most the 255 colours that fit.
    const auto Speck = MakeOwned<art_bitmap>(300, 300, pixel::Black);
    Speck->GetRow(7)[7] = pixel::Green;
    for (const auto& Picture :
         {MakeSquareOnWhite(pixel::Black), MakeOwned<art_bitmap>(9, 9, pixel::Black),
          MakeOwned<art_bitmap>(1, 1, pixel::Blue), MakeNoise(15, 17, 1, true), MakeOwned<art_bitmap>(Speck)})
        EXPECT_EQ(MaxDifference(*ThroughGif(Picture), *Picture), 0) << Picture->GetSize().X;
    EXPECT_EQ(ThroughGif(MakeOwned<art_bitmap>(4, 4))->GetPixel(1, 1), pixel::Black);
}

TEST(gif_writer, DithersAPhotographToItsColorsOnAverage) {
    const auto Photo = LoadImageFromMemory(MakeImageFile("rose: -resize 600%", "png"));
    const auto Decoded = ThroughGif(Photo);
    KeepPicture("gif_photograph", Decoded);
    // Blurring both pictures alike, after the conversion, averages the dither pattern away, so
    // that only a lasting shift of colour counts as an error.
    Photo->Blur(6);
    Decoded->Blur(6);
    double Error = 0;
    for (int Index = 0; Index < Photo->GetPixelDataSize(); ++Index)
        Error += MaxDifference(Decoded->GetPixels()[Index], Photo->GetPixels()[Index]);
    EXPECT_LT(Error / Photo->GetPixelDataSize(), 2.0);
}

TEST(ani_gif_writer, WritesFramesWithTheirDelaysAndOnlyTheirChanges) {
    const temporary_folder Folder;
    // The second frame moves the square and the third repeats the second, which covers a frame in
    // which nothing changes.
    const ownership_pointer<art_bitmap> Frames[] = {MakeSquareOnWhite(pixel::Black),
                                                    MakeSquareOnWhite(pixel::Black, 25),
                                                    MakeSquareOnWhite(pixel::Black, 25)};
    const auto Palette = GenerateOptimalColorPalette(Frames[0]);
    {
        ani_gif_writer Writer(Folder / "a.gif");
        Writer.AddFrame(Frames[0], 0.5, Palette, {});
        Writer.AddFrame(Frames[1], 0.734, Palette, Frames[0]);
        // Times are when a frame ends, counted from the start, so 0.1 after 0.734 would give a
        // negative delay. Neither this rejected call nor the next may disturb the frames and
        // delays that follow.
        EXPECT_ERROR(Writer.AddFrame(Frames[2], 0.1, Palette, Frames[1]), "CentiFrameDelay>=0");
        EXPECT_ERROR(Writer.AddFrame(Frames[2], 1, Palette, MakeNoise(50, 39)), "PreviousFrame");
        Writer.AddFrame(Frames[2], 2, Palette, Frames[1]);
        // Nothing is on disk yet; the end of this block destroys the writer, and that writes the
        // file.
        EXPECT_THAT(Folder.List(), testing::IsEmpty());
    }

    const tqv_string Bytes = ReadWholeFile(Folder / "a.gif");
    // The delays are 50, 73 - 50 = 23 and 200 - 73 = 127 hundredths, which add up to the 2 seconds
    // given. The second frame has black, white and transparent, and the unchanged third has
    // transparent alone.
    EXPECT_EQ(IdentifyImage(Bytes, "%T %k, "), "50 2, 23 3, 127 1, ");
    // The length of 15 is given because the text ends in zero bytes, at which a plain literal
    // would be cut short.
    EXPECT_THAT(Bytes.View(), testing::HasSubstr(std::string("NETSCAPE2.0\3\1\0\0", 15)))
        << "It repeats for ever.";
    const auto Decoded = DecodeElsewhere(Bytes);
    for (int Index = 0; Index < 3; ++Index)
        EXPECT_EQ(MaxDifference(*Decoded.at(Index), *Frames[Index]), 0) << Index;
}

TEST(ani_gif_writer, ReportsAFileThatCannotBeWritten) {
    const temporary_folder Folder;
    const auto Frame = MakeSquareOnWhite(pixel::Red);
    const auto Palette = GenerateOptimalColorPalette(Frame);
    ani_gif_writer Writer(Folder / "missing/a.gif");
    Writer.AddFrame(Frame, 1, Palette, {});
    // The folder "missing" does not exist, yet AddFrame succeeds and only Close reports it. A
    // second Close does nothing, while adding a frame after closing is an error.
    EXPECT_ERROR(Writer.Close(), "a.gif");
    Writer.Close();
    EXPECT_ERROR(Writer.AddFrame(Frame, 2, Palette, {}), "VFIMultiBitmap");
    EXPECT_THAT(Folder.List(), testing::IsEmpty());
}

} // namespace
