/*
 * Copies tiny bitmaps into frame buffers held in plain byte vectors and compares every byte,
 * including those that the copy must leave alone. The sources implement the bitmap interface over
 * their own pixels, with red in the first byte, and the buffer description supplies depth, stride
 * and channel masks. Between them the tests cover the conversion to each depth, the placing and
 * bounds checks, and the swap of red and blue along a longer row.
 */
#include "zuvo_lib/zuvo_sal_std_gfx.h"

#include "support/base/errors.h"
#include "zuvo_lib/bitmap_interface.h"

namespace {

using bytes = std::vector<std::uint8_t>;

/// One column of two pixels.
class two_pixels : public bitmap_interface {
public:
    point2d GetSize() const override { return {1, 2}; }
    std::uint8_t* GetPixelData() override { return Pixels.data(); }
    int GetByteStride() const override { return 4; }
    int GetBitsPerPixel() const override { return 32; }
    int GetBytesPerPixel() const override { return 4; }

private:
    // The low values 8, 4 and 24 show how many bits each format keeps, and the fourth bytes 7 and
    // 9 show whether they are copied.
    bytes Pixels = {8, 4, 24, 7, 255, 0, 255, 9};
};

// On a little-endian machine these masks put the bytes in memory as blue, green, red and a fourth.
constexpr channel_masks BlueLowest = {0xFF0000, 0xFF00, 0xFF};

} // namespace

TEST(CopyBitmapToFrameBuffer, ConvertsToEveryFormat) {
    // In the 16-bit case 8, 4, 24 become 1, 1, 3, packed as 0x0823 and stored low byte first. With
    // 15 bits green has only five bits, so its 4 is lost and the result is 0x0403. The expected
    // byte order for 24 bits is the reverse of what the same masks give for 32 bits.
    const struct {
        int Depth;
        channel_masks Masks;
        bytes Expected;
    } Cases[] = {
        {32, {0xFF, 0xFF00, 0xFF0000}, {8, 4, 24, 7, 255, 0, 255, 9}},
        {32, BlueLowest, {24, 4, 8, 1, 255, 0, 255, 1}},
        {32, {0xFF000000, 0xFF0000, 0xFF00}, {0, 24, 4, 8, 0, 255, 0, 255}},
        {24, BlueLowest, {8, 4, 24, 255, 0, 255}},
        {24, {0xFF, 0xFF00, 0xFF0000}, {24, 4, 8, 255, 0, 255}},
        {16, {0xF800, 0x07E0, 0x001F}, {0x23, 0x08, 0x1F, 0xF8}},
        {15, {0x7C00, 0x03E0, 0x001F}, {0x03, 0x04, 0x1F, 0x7C}},
        {8, BlueLowest, {1, 1}},
    };
    two_pixels Source;
    for (const auto& [Depth, Masks, Expected] : Cases) {
        // Filling with 1 tells bytes left alone from bytes set to zero: the fourth byte under
        // `BlueLowest` stays 1, and at 8 bits nothing is written.
        bytes Target(Expected.size(), 1);
        // With one pixel in a row the stride is the pixel size, rounded up to whole bytes: 15 bits
        // give 22 / 8 = 2.
        CopyBitmapToFrameBuffer(&Source, {Target.data(), (Depth + 7) / 8, Depth, {1, 2}, Masks}, {0, 0});
        EXPECT_EQ(Target, Expected) << Depth << " bits, red mask " << Masks.Red;
    }
}

TEST(CopyBitmapToFrameBuffer, WritesOnlyItsPlaceInABottomUpBuffer) {
    two_pixels Source;
    bytes Target(16);
    // The pointer is to the top row and the stride is negative, so row 0 is bytes 8 to 15 and row
    // 1 is bytes 0 to 7.
    const frame_buffer_description Buffer = {&Target[8], -8, 32, {2, 2}, BlueLowest};
    EXPECT_ERROR(CopyBitmapToFrameBuffer(&Source, Buffer, {-1, 0}),
                 "TargetLocation.X>=0 && TargetLocation.Y>=0");
    // The source is 1 by 2 and the target 2 by 2, so the first two places overrun by one. The last
    // would overflow an `int` if the width were simply added to it.
    for (const point2d Outside : {point2d(0, 1), point2d(2, 0), point2d(std::numeric_limits<int>::max(), 0)})
        EXPECT_ERROR(CopyBitmapToFrameBuffer(&Source, Buffer, Outside),
                     "TargetLocation+SourceBitmapSize<=TargetSize");

    CopyBitmapToFrameBuffer(&Source, Buffer, {1, 0});
    // The pixels land in the right column, at bytes 12 and 4, and the left column stays zero.
    EXPECT_EQ(Target, (bytes{0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 24, 4, 8, 0}));
}

TEST(CopyBitmapToFrameBuffer, SwapsRedAndBlueAlongAWholeRowAndKeepsOrZeroesTheFourthByte) {
    // Long enough for the pixels that are done eight and four at a time, and for some left over.
    constexpr int Width = 23;
    class one_row : public bitmap_interface {
    public:
        point2d GetSize() const override { return {Width, 1}; }
        std::uint8_t* GetPixelData() override { return Pixels.data(); }
        int GetByteStride() const override { return Width * 4; }
        int GetBitsPerPixel() const override { return 32; }
        int GetBytesPerPixel() const override { return 4; }

        // Parentheses make 92 zero bytes; braces would make a single byte of value 92.
        bytes Pixels = bytes(Width * 4);
    } Source;
    for (const fourth_byte FourthByte : {fourth_byte::Kept, fourth_byte::Zero}) {
        bytes Target(Width * 4);
        for (std::size_t Index = 0; Index < Target.size(); ++Index) {
            // An odd factor makes all 92 values differ, so a byte taken from the wrong place
            // cannot match by chance. The target gets another pattern, which shows whether its
            // fourth bytes were kept.
            Source.Pixels[Index] = static_cast<std::uint8_t>(Index * 37 + 11);
            Target[Index] = static_cast<std::uint8_t>(Index * 53 + 5);
        }
        // Starting from the target's old content makes the fourth bytes right for the kept case;
        // the loop then overwrites the three colours.
        bytes Expected = Target;
        for (std::size_t Pixel = 0; Pixel < Width * 4; Pixel += 4) {
            for (std::size_t Channel = 0; Channel < 3; ++Channel)
                Expected[Pixel + Channel] = Source.Pixels[Pixel + 2 - Channel];
            if (FourthByte == fourth_byte::Zero)
                Expected[Pixel + 3] = 0;
        }
        CopyBitmapToFrameBuffer(&Source, {Target.data(), Width * 4, 32, {Width, 1}, BlueLowest, FourthByte},
                                {0, 0});
        EXPECT_EQ(Target, Expected) << (FourthByte == fourth_byte::Zero ? "zeroed" : "kept");
    }
}
