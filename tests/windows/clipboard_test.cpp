// Text and pictures through the system's own clipboard.

#include "zuvo_lib/bitmap_interface.h"
#include "zuvo_lib/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <windows.h>

namespace {

/// Puts a packed 24-bit picture on the clipboard, as another program would.
void OfferPicture(LONG Width, LONG Height, const std::string& Rows) {
    const BITMAPINFOHEADER Header = {sizeof Header, Width, Height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE, sizeof Header + Rows.size());
    auto* Bytes = static_cast<char*>(GlobalLock(Block));
    std::memcpy(Bytes, &Header, sizeof Header);
    std::memcpy(Bytes + sizeof Header, Rows.data(), Rows.size());
    GlobalUnlock(Block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_DIB, Block);
    CloseClipboard();
}

} // namespace

TEST(clipboard, TextReplacesAPictureAndComesBack) {
    // Two rows of three pixels, bottom row first, each blue, green, red and padded to twelve bytes.
    OfferPicture(3, 2,
                 std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\0"
                             "\x30\x20\x10\x00\x00\x00\xFF\xFF\xFF\0\0\0",
                             24));
    EXPECT_TRUE(IsBitmapInClipboard());
    EXPECT_FALSE(IsTextInClipboard());
    EXPECT_EQ(CopyTextFromClipboard(), "");
    const auto Picture = CopyBitmapFromClipboard();
    ASSERT_TRUE(Picture.IsSet());
    EXPECT_EQ(Picture->GetSize(), point2d(3, 2));
    const std::uint8_t* TopLeft = Picture->GetPixelData();
    EXPECT_EQ(std::string(TopLeft, TopLeft + 4), std::string("\x10\x20\x30\xFF", 4));

    CopyTextToClipboard("caf\xE9");
    EXPECT_TRUE(IsTextInClipboard());
    EXPECT_EQ(CopyTextFromClipboard(), "caf\xE9");
    EXPECT_FALSE(IsBitmapInClipboard());
    EXPECT_FALSE(CopyBitmapFromClipboard().IsSet());
}
