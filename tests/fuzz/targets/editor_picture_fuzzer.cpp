#include "fuzz/entries/damaged_documents.h"
#include "win32/headless/headless_desktop.h"
#include "zuvo_lib/bitmap_interface.h"
#include "zuvo_lib/clipboard.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

// Everything that the editor itself does with the bytes of a picture, where a fault would end the editor: it
// imports a file, whose bytes go to the decoder program, and it pastes what another program put on the
// clipboard, a picture's file or a packed bitmap, which the editor reads itself. The first byte picks the
// way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    using win32::clipboard_format;
    constexpr clipboard_format Offers[] = {clipboard_format::Png, clipboard_format::Picture,
                                           clipboard_format::PictureV5};
    if (Size == 0)
        return 0;
    const std::string_view Bytes(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    const std::size_t Way = Data[0] % (std::size(Offers) + 1);
    if (Way == 0) {
        ImportAsTheEditorDoes(Bytes, "picture");
        return 0;
    }
    static win32::headless_desktop Desktop;
    Desktop.SetClipboardBytes(Offers[Way - 1], std::string(Bytes));
    try {
        static_cast<void>(CopyBitmapFromClipboard());
    } catch (const clipboard_picture_too_large&) {
    } catch (const std::bad_alloc&) {
        // A picture that may be pasted, for which the memory ran short: the editor says so.
    }
    return 0;
}
