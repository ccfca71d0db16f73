#include "zuvo_lib/clipboard.h"

#include "tqv_basics/debug.h"
#include "zuvo_lib/system_errors.h"
#include "zuvo_win32_sal/clipboard/windows_dib.h"

#include <cstring>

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

} // namespace

bool IsTextInClipboard() {
    return IsClipboardFormatAvailable(CF_TEXT);
}

bool IsBitmapInClipboard() {
    return IsClipboardFormatAvailable(CF_BITMAP);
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
    ownership_pointer<bitmap_interface> Bitmap = CopyPackedBitmap(CF_DIBV5, windows_dib::header_kind::V5);
    if (!Bitmap.IsSet())
        Bitmap = CopyPackedBitmap(CF_DIB, windows_dib::header_kind::Info);
    return Bitmap.IsSet() ? std::move(Bitmap) : CopyBitmapByHandle();
}
