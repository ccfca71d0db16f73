/*
 * Serves the Windows clipboard calls from the current desktop's clipboard. Reading and writing
 * need an OpenClipboard first. What is read becomes a memory block or a bitmap that the shared
 * Clipboard state owns until CloseClipboard, after which the handles are dead. Text that is set
 * goes to the desktop at once.
 */
#include "win32/core/current_desktop.h"
#include "win32/core/gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

using namespace win32;

namespace {

struct {
    bool IsOpen = false;
    // Holds the blocks made for readers and those taken over from SetClipboardData.
    std::vector<HGLOBAL> Blocks;
    // Handles are the addresses of these objects; owning them by pointer keeps the addresses
    // steady while the vector grows.
    std::vector<std::unique_ptr<gdi_object>> Bitmaps;
} Clipboard;

/// The names of the registered formats, each of which has the number of its place here above the first.
std::vector<std::string> RegisteredFormats = {"PNG"};
constexpr UINT FirstRegisteredFormat = 0xC000;
// Relies on "PNG" staying first in RegisteredFormats.
constexpr UINT PngFormat = FirstRegisteredFormat;

/// The desktop's format that serves a Windows format. A bitmap handle is made from either packed form.
std::optional<clipboard_format> FindOffer(UINT Format) {
    constexpr std::pair<UINT, clipboard_format> Sources[] = {
        {CF_TEXT, clipboard_format::Text},      {PngFormat, clipboard_format::Png},
        {CF_DIB, clipboard_format::Picture},    {CF_DIBV5, clipboard_format::PictureV5},
        {CF_BITMAP, clipboard_format::Picture}, {CF_BITMAP, clipboard_format::PictureV5}};
    // The order decides: for CF_BITMAP a plain picture is preferred to a V5 one when both are on
    // offer.
    for (const auto& [Served, Source] : Sources)
        if (Served == Format && CurrentDesktop() && CurrentDesktop()->ClipboardOffers(Source))
            return Source;
    return {};
}

bool RequireOpen() {
    if (!Clipboard.IsOpen)
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return Clipboard.IsOpen;
}

// Null when the bytes are no bitmap that UnpackBitmap can read.
HANDLE KeepAsBitmap(const std::string& Packed) {
    std::optional<screen> Picture = UnpackBitmap(Packed);
    if (!Picture)
        return nullptr;
    auto Bitmap = std::make_unique<bitmap>();
    Bitmap->Picture = std::move(*Picture);
    return Clipboard.Bitmaps.emplace_back(std::move(Bitmap)).get();
}

HANDLE KeepAsBlock(const std::string& Bytes) {
    HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    if (!Block)
        return nullptr;
    Bytes.copy(static_cast<char*>(GlobalLock(Block)), Bytes.size());
    return Clipboard.Blocks.emplace_back(Block);
}

} // namespace

UINT RegisterClipboardFormatA(LPCSTR Name) {
    if (!Name || !*Name)
        return 0;
    // Windows compares the names without regard to case.
    const auto Same = [Name](const std::string& Known) { return strcasecmp(Known.c_str(), Name) == 0; };
    auto Found = std::ranges::find_if(RegisteredFormats, Same);
    // Names are added at the end and not removed, so a number once given stays good. The first new
    // name gets 0xC001, while "png" finds 0xC000. The insertion may move the vector, hence the new
    // iterator.
    if (Found == RegisteredFormats.end())
        Found = RegisteredFormats.insert(Found, Name);
    return FirstRegisteredFormat + static_cast<UINT>(Found - RegisteredFormats.begin());
}

BOOL IsClipboardFormatAvailable(UINT Format) {
    return FindOffer(Format).has_value();
}

BOOL OpenClipboard(HWND) {
    // A second opening fails until the first is closed, whichever window asks.
    if (Clipboard.IsOpen || !CurrentDesktop() || !CurrentDesktop()->IsClipboardFree()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    Clipboard.IsOpen = true;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!RequireOpen())
        return FALSE;
    // The blocks are bare handles and must be freed before the list is dropped; the bitmaps go
    // with their pointers in the reset.
    for (HGLOBAL Block : Clipboard.Blocks)
        GlobalFree(Block);
    Clipboard = {};
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!RequireOpen())
        return FALSE;
    CurrentDesktop()->ClearClipboard();
    return TRUE;
}

HANDLE GetClipboardData(UINT Format) {
    if (!RequireOpen())
        return nullptr;
    const auto Offer = FindOffer(Format);
    std::optional<std::string> Bytes;
    try {
        // With no offer Bytes stays empty and the call ends in ERROR_INVALID_DATA, whereas a
        // timeout keeps an error of its own.
        Bytes = Offer ? CurrentDesktop()->ReadClipboard(*Offer) : std::nullopt;
    } catch (const clipboard_timeout&) {
        SetLastError(ERROR_TIMEOUT);
        return nullptr;
    }
    HANDLE Data = !Bytes ? nullptr : Format == CF_BITMAP ? KeepAsBitmap(*Bytes) : KeepAsBlock(*Bytes);
    if (!Data)
        SetLastError(ERROR_INVALID_DATA);
    return Data;
}

HANDLE SetClipboardData(UINT Format, HANDLE Block) {
    // A null return means that the block was not taken and is still the caller's.
    if (!RequireOpen() || Format != CF_TEXT || GlobalSize(Block) == 0)
        return nullptr;
    const auto* Text = static_cast<const char*>(GlobalLock(Block));
    // The text ends at its first null or at the end of the block, so an unterminated block is not
    // read past its end.
    CurrentDesktop()->WriteClipboardText({Text, strnlen(Text, GlobalSize(Block))});
    // From here the block belongs to the clipboard, and CloseClipboard frees it.
    return Clipboard.Blocks.emplace_back(Block);
}
