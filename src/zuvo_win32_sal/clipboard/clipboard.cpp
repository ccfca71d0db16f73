#include "zuvo_lib/clipboard.h"

#include "tqv_basics/debug.h"
#include "zuvo_lib/system_errors.h"
#include "zuvo_win32_sal/clipboard/windows_dib.h"

#ifndef _WIN32
#include "art_engine/images/image_codecs.h"
#endif

#include <cstring>
#include <optional>

namespace {

/// Holds the clipboard open, if it can, for the length of a scope.
class open_clipboard {
public:
    open_clipboard() = default;
    open_clipboard(const open_clipboard&) = delete;
    ~open_clipboard() {
        if (IsOpen)
            CloseClipboard();
    }

    void Require() const {
        if (!IsOpen)
            throw tqv_error("Couldn't open clipboard.");
    }

    const bool IsOpen = OpenClipboard(nullptr);
};

/// The bytes of a memory block for the length of a scope; none when there is no block or it cannot be locked.
class locked_block {
public:
    explicit locked_block(HGLOBAL Memory) : Block(Memory) {
        if (void* Start = Block ? GlobalLock(Block) : nullptr)
            Bytes = {static_cast<BYTE*>(Start), GlobalSize(Block)};
    }
    locked_block(const locked_block&) = delete;
    ~locked_block() {
        if (Bytes.data())
            GlobalUnlock(Block);
    }

    std::span<BYTE> Bytes;

private:
    HGLOBAL Block;
};

/// Asks for the data, and gives up on an owner that did not answer rather than on the format alone.
HANDLE GetClipboardDataOrThrow(UINT Format) {
    HANDLE Data = GetClipboardData(Format);
    if (!Data && GetLastError() == static_cast<DWORD>(ERROR_TIMEOUT))
        throw clipboard_owner_silent();
    return Data;
}

/// Empty when the bitmap cannot be read; one that is too large is refused.
template <class... argument_types>
ownership_pointer<bitmap_interface> TryToReadBitmap(argument_types... Arguments) {
    try {
        return windows_dib(Arguments...).TakeBitmap();
    } catch (const clipboard_picture_too_large&) {
        throw;
    } catch (const std::bad_alloc&) {
        // A sound picture for which memory ran out; another format of it would not fare better.
        throw;
    } catch (...) {
        return nullptr;
    }
}

ownership_pointer<bitmap_interface> CopyPackedBitmap(UINT Format, windows_dib::header_kind Kind) {
    if (!IsClipboardFormatAvailable(Format))
        return nullptr;
    const open_clipboard Clipboard;
    Clipboard.Require();
    const locked_block Data(GetClipboardDataOrThrow(Format));
    return TryToReadBitmap(Data.Bytes, Kind);
}

ownership_pointer<bitmap_interface> CopyBitmapByHandle() {
    if (!IsBitmapInClipboard())
        return nullptr;
    const open_clipboard Clipboard;
    Clipboard.Require();
    const auto Handle = static_cast<HBITMAP>(GetClipboardDataOrThrow(CF_BITMAP));
    if (!Handle)
        WriteDebugLog("Win32CopyBitmapFromClipboard error: " + GetLastErrorText());
    return Handle ? TryToReadBitmap(Handle) : nullptr;
}

/// Programs keep a picture on the clipboard as a PNG file beside the packed forms, which they make of it.
UINT GetPngFormat() {
    static const UINT Format = RegisterClipboardFormatA("PNG");
    return Format;
}

#ifndef _WIN32
/// The picture of the PNG file on the clipboard, which the picture decoder decodes: it refuses one that is
/// too large by its header, before any pixel is decoded. Empty when there is none; a damaged one is empty
/// too, and the packed forms, which its owner made of it, are not tried. Laid on white, as the packed forms
/// arrive opaque.
std::optional<ownership_pointer<bitmap_interface>> CopyPngFile() {
    if (!IsClipboardFormatAvailable(GetPngFormat()))
        return std::nullopt;
    tqv_string Bytes;
    {
        const open_clipboard Clipboard;
        Clipboard.Require();
        const locked_block Data(GetClipboardDataOrThrow(GetPngFormat()));
        Bytes =
            tqv_string(std::string_view(reinterpret_cast<const char*>(Data.Bytes.data()), Data.Bytes.size()));
    }
    try {
        ownership_pointer<art_bitmap> Picture = LoadImageFromMemory(Bytes);
        for (agg::rgba8& Pixel : Picture->GetPixels()) {
            const auto White = static_cast<agg::int8u>(255 - Pixel.a);
            Pixel = agg::rgba8(Pixel.r + White, Pixel.g + White, Pixel.b + White, 255);
        }
        return ownership_pointer<bitmap_interface>(std::move(Picture));
    } catch (const tqv_error& Error) {
        if (Error.GetMessage().View().find(PictureTooLargeText) != std::string_view::npos)
            throw clipboard_picture_too_large(PictureTooLargeText);
        if (Error.GetMessage().View().find(PictureGivenUpText) != std::string_view::npos)
            throw clipboard_picture_given_up("The picture was not pasted, as Escape gave up on it.");
        WriteDebugLog(Error.GetMessage());
        return ownership_pointer<bitmap_interface>();
    }
}
#endif

} // namespace

bool IsTextInClipboard() {
    return IsClipboardFormatAvailable(CF_TEXT);
}

bool IsBitmapInClipboard() {
    return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(GetPngFormat());
}

void CopyTextToClipboard(const tqv_string& Text) {
    const open_clipboard Clipboard;
    if (!Clipboard.IsOpen || !EmptyClipboard())
        return;
    const std::size_t Size = Text.View().size() + 1;
    HGLOBAL ClipboardMemory = GlobalAlloc(GMEM_MOVEABLE, Size);
    TQV_CHECK(ClipboardMemory);
    std::memcpy(locked_block(ClipboardMemory).Bytes.data(), Text.GetCString(), Size);

    HANDLE Res = SetClipboardData(CF_TEXT, ClipboardMemory);
    if (!Res)
        GlobalFree(ClipboardMemory);
    TQV_CHECK(Res);
}

tqv_string CopyTextFromClipboard() {
    if (!IsTextInClipboard())
        return {};
    const open_clipboard Clipboard;
    Clipboard.Require();
    const locked_block Data(GetClipboardDataOrThrow(CF_TEXT));
    const std::string_view Characters(reinterpret_cast<const char*>(Data.Bytes.data()), Data.Bytes.size());
    return tqv_string(Characters.substr(0, Characters.find('\0')));
}

ownership_pointer<bitmap_interface> CopyBitmapFromClipboard() {
#ifndef _WIN32
    if (std::optional<ownership_pointer<bitmap_interface>> File = CopyPngFile())
        return std::move(*File);
#endif
    ownership_pointer<bitmap_interface> Bitmap = CopyPackedBitmap(CF_DIBV5, windows_dib::header_kind::V5);
    if (!Bitmap.IsSet())
        Bitmap = CopyPackedBitmap(CF_DIB, windows_dib::header_kind::Info);
    return Bitmap.IsSet() ? std::move(Bitmap) : CopyBitmapByHandle();
}
