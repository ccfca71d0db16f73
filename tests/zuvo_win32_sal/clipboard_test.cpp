/*
 * Puts text and pictures on the clipboard of a headless desktop and reads them back through the
 * library. Pictures are built byte by byte as a Windows bitmap header followed by colour masks or
 * a palette and the pixel rows, so that each layout and each kind of damage can be made on
 * purpose. Three outcomes are kept apart: an unset result for content that is absent or damaged,
 * an exception of its own for pictures that are too large, and an error when the clipboard cannot
 * be opened.
 */
#include "zuvo_lib/clipboard.h"

#include "support/platform/screens.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "win32/headless/headless_desktop.h"

#include <windows.h>

using namespace std::string_literals;
using win32::clipboard_format;

namespace {

// The image size is left at 0, which is allowed for uncompressed pictures. A positive height means
// that the bottom row comes first, a negative one the top row.
BITMAPINFOHEADER MakeHeader(LONG Width, LONG Height, WORD Depth, DWORD Colors = 0,
                            DWORD Compression = BI_RGB) {
    return {sizeof(BITMAPINFOHEADER), Width, Height, 1, Depth, Compression, 0, 0, 0, Colors, 0};
}

// Joins the header's raw bytes to what follows it. `Rest` must be built with its length, as by the
// `s` suffix, or it would end at its first zero byte.
std::string Pack(const BITMAPINFOHEADER& Header, const std::string& Rest) {
    return std::string(reinterpret_cast<const char*>(&Header), sizeof Header) + Rest;
}

class clipboard_test : public testing::Test {
protected:
    win32::headless_desktop Desktop;
};

} // namespace

TEST_F(clipboard_test, TextReplacesAPictureAndComesBack) {
    Desktop.SetClipboardPicture({1, 1, {0}});
    EXPECT_TRUE(IsBitmapInClipboard());
    EXPECT_FALSE(IsTextInClipboard());
    // A clipboard without text gives an empty string, not an error.
    EXPECT_EQ(CopyTextFromClipboard(), "");

    CopyTextToClipboard("caf\xE9");
    EXPECT_EQ(Desktop.ClipboardText(), "caf\xE9");
    EXPECT_EQ(CopyTextFromClipboard(), "caf\xE9");
    EXPECT_FALSE(IsBitmapInClipboard());
    EXPECT_FALSE(CopyBitmapFromClipboard().IsSet());
}

TEST_F(clipboard_test, TextNeedNotBeTerminated) {
    // The reader must go by the size of the data, since there may be no zero byte to stop at.
    for (const char* Text : {"abc", ""}) {
        Desktop.SetClipboardBytes(clipboard_format::Text, Text);
        EXPECT_EQ(CopyTextFromClipboard(), Text);
    }
}

TEST_F(clipboard_test, AHeldClipboardFailsReadersButNotWriters) {
    Desktop.SetClipboardText("theirs");
    Desktop.HoldClipboard(true);
    // A writer that cannot open the clipboard gives up silently and the old text stays; a reader
    // reports the failure.
    CopyTextToClipboard("ours");
    EXPECT_EQ(Desktop.ClipboardText(), "theirs");
    EXPECT_ERROR(CopyTextFromClipboard(), "Couldn't open clipboard.");
    Desktop.SetClipboardPicture({1, 1, {0}});
    EXPECT_ERROR(CopyBitmapFromClipboard(), "Couldn't open clipboard.");
}

TEST_F(clipboard_test, PicturesOfEveryLayoutArriveOpaqueAndUpright) {
    // Pixels are stored as blue, green, red and a fourth byte, here 0, which must not make the
    // picture transparent. In the 24-bit case the same fourth byte is the padding that fills a row
    // to four bytes.
    const std::string Red = "\0\0\xFF\0"s, Blue = "\xFF\0\0\0"s;
    BITMAPINFOHEADER V5 = MakeHeader(1, 2, 32);
    V5.biSize = sizeof(BITMAPV5HEADER);
    // Zeroes for the fields that the longer header has beyond the 40 bytes of the basic one.
    const std::string V5Fields(sizeof(BITMAPV5HEADER) - sizeof V5, '\0');
    // Three little-endian masks: 0xF800 for red, 0x07E0 for green and 0x001F for blue.
    const std::string Masks565 = "\0\xF8\0\0\xE0\x07\0\0\x1F\0\0\0"s;
    // Every entry is the same picture, red above blue, so bottom-up forms store blue first. In the
    // palette case 0x10 holds index 1, blue, in its upper half for the bottom row, and the top row
    // is index 0, red. The 32-bit picture with a colour table needs none, but its four bytes must
    // be skipped to reach the pixels.
    const std::tuple<const char*, clipboard_format, std::string> Cases[] = {
        {"32 bits", clipboard_format::Picture, Pack(MakeHeader(1, 2, 32), Blue + Red)},
        {"padded 24 bits", clipboard_format::Picture, Pack(MakeHeader(1, 2, 24), Blue + Red)},
        {"version 5", clipboard_format::PictureV5, Pack(V5, V5Fields + Blue + Red)},
        {"an unused colour table", clipboard_format::Picture,
         Pack(MakeHeader(1, 2, 32, 1), "...." + Blue + Red)},
        {"top-down", clipboard_format::Picture, Pack(MakeHeader(1, -2, 32), Red + Blue)},
        {"a palette", clipboard_format::Picture,
         Pack(MakeHeader(1, 2, 4, 2), Red + Blue + "\x10\0\0\0\0\0\0\0"s)},
        {"masks", clipboard_format::Picture,
         Pack(MakeHeader(1, 2, 16, 0, BI_BITFIELDS), Masks565 + "\x1F\0\0\0\0\xF8\0\0"s)},
    };
    for (const auto& [Name, Format, Bytes] : Cases) {
        Desktop.SetClipboardBytes(Format, Bytes);
        const auto Picture = CopyBitmapFromClipboard();
        ASSERT_TRUE(Picture.IsSet()) << Name;
        EXPECT_EQ(MaxDifference(art_bitmap(Picture), *ToBitmap({1, 2, {0xFF0000, 0x0000FF}})), 0) << Name;
    }
}

TEST_F(clipboard_test, DamagedPicturesAreRefusedAndLeaveTheClipboardClosed) {
    // Sixteen bytes are too few for the 2 by 3 picture, which needs 24. The huge colour count and
    // header size would wrap around in 32-bit arithmetic and could then seem to fit.
    const std::string Pixels(16, '\0');
    BITMAPINFOHEADER Oversized = MakeHeader(1, 1, 32);
    Oversized.biSize = 0xFFFFFFF0;
    for (const std::string& Bytes :
         {"short"s, Pack(MakeHeader(2, 3, 32), Pixels), Pack(MakeHeader(-1, 1, 24), Pixels),
          Pack(MakeHeader(1, 1, 32, 0xFFFFFFFF), Pixels), Pack(Oversized, Pixels)}) {
        Desktop.SetClipboardBytes(clipboard_format::Picture, Bytes);
        EXPECT_FALSE(CopyBitmapFromClipboard().IsSet());
    }
    // Larger than an imported picture may be, which is said before any memory is taken for it.
    for (const auto& [Width, Height] : {std::pair(0x7FFFFFFF, 0x7FFFFFFF), {16000, 16000}, {1 << 21, 1}}) {
        Desktop.SetClipboardBytes(clipboard_format::Picture, Pack(MakeHeader(Width, Height, 32), Pixels));
        EXPECT_THROW(CopyBitmapFromClipboard(), clipboard_picture_too_large);
    }
    // Reading again after the exceptions shows that they did not leave the clipboard open.
    Desktop.SetClipboardBytes(clipboard_format::Picture, "short"s);
    EXPECT_FALSE(CopyBitmapFromClipboard().IsSet());
}

TEST_F(clipboard_test, APngFileIsDecodedAsOtherProgramsShowItAndRefusedByItsHeader) {
    // The owner's own packed form would be read too, and must not be.
    Desktop.SetClipboardPicture({1, 1, {0x00FF00}});
    Desktop.SetClipboardBytes(clipboard_format::Png,
                              std::string(MakeImageFile("-size 2x1 xc:'rgba(255,0,0,0.5)'", "png").View()));
    ASSERT_TRUE(IsBitmapInClipboard());
    const auto Picture = CopyBitmapFromClipboard();
    ASSERT_TRUE(Picture.IsSet());
    // Laid on white, as the packed forms arrive opaque.
    EXPECT_THAT(art_bitmap(Picture).GetPixel(1, 0), IsNearPixel(agg::rgba8(255, 128, 128, 255), 1));

    // A header that claims 12000 x 12000 pixels, checksum and all, and one pixel.
    std::string Vast(MakeImageFile("-size 1x1 xc:white", "png").View());
    // The eight bytes of signature, four of length and four of chunk name put width and height at
    // byte 16. 0x2EE0 is 12000.
    Vast.replace(16, 8, "\0\0\x2E\xE0\0\0\x2E\xE0"s);
    // The checksum of the header chunk must match the new size, or the file would be refused as
    // damaged and not as too large.
    Vast.replace(29, 4, "\x79\x3E\xB1\x5C"s);
    Desktop.SetClipboardBytes(clipboard_format::Png, Vast);
    EXPECT_THROW(CopyBitmapFromClipboard(), clipboard_picture_too_large);
    Desktop.SetClipboardBytes(clipboard_format::Png, "damaged");
    EXPECT_FALSE(CopyBitmapFromClipboard().IsSet());
}
