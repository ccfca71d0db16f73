/*
 * Hosts a plug-in in a top-level window. The constructor makes the frame, records the engine's
 * folder, embeds the plug-in and then ties the window to the object. From there the window
 * procedure passes size, focus and closing on, and a key filter offers the plug-in the keys meant
 * for its window. The destructor unties both before the members go.
 */
#include "page_host/page.h"

#include "win32/core/text.h"
#include "win32/desktop.h"

#include <algorithm>

namespace page_host {
namespace {

bool IsWebAddress(const std::string& Address) {
    // Taking an unsigned char lets UTF-8 bytes, 0x80 and above, pass; as negative chars they would
    // compare below the blank.
    const auto IsControl = [](unsigned char Character) { return Character < ' ' || Character == 0x7F; };
    return (win32::StartsWithIgnoringCase(Address, "http://") ||
            win32::StartsWithIgnoringCase(Address, "https://")) &&
           std::ranges::none_of(Address, IsControl);
}

} // namespace

void InstallEngine(const std::filesystem::path& Folder) {
    // The length of a REG_SZ value includes its terminating null.
    RegSetKeyValueA(HKEY_LOCAL_MACHINE, R"(Software\quorvel)", "zuvo_app_path", REG_SZ, Folder.c_str(),
                    Folder.native().size() + 1);
}

page::page(const options& Options, navigator Navigate, std::function<void()> Close)
    : Close(std::move(Close)),
      Frame(MakeWindow("Zuvo", Procedure, nullptr, {0, 0, Options.Width, Options.Height})) {
    InstallEngine(Options.EngineFolder.empty() ? Options.LibraryFolder : Options.EngineFolder);
    const embedding_request Request{
        Window(),
        {0, 0, Options.Width, Options.Height},
        Options.LibraryFolder,
        Options.Attributes,
        [Navigate = std::move(Navigate)](const std::string& Address, const std::string& Target) {
            // A refused address returns false without Navigate being asked.
            return IsWebAddress(Address) && Navigate(Address, Target);
        }};
    Plugin = Options.Host == host_kind::NPAPI ? EmbedNetscapePlugin(Request) : EmbedActiveXControl(Request);

    // Procedure uses Plugin as soon as it finds the page here, so this waits until Plugin is set;
    // earlier messages go to DefWindowProcA.
    SetWindowLongPtrA(Window(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    win32::SetKeyFilter(
        [this](MSG& Message) { return Message.hwnd == PluginWindow() && Plugin->TranslateKey(Message); });
    win32::FilesDropped(Window(), 0, 0, Options.Files);
}

page::~page() {
    win32::SetKeyFilter(nullptr);
    // Plugin is destroyed before Frame, being declared after it. Messages sent while the window
    // goes must not reach the page any more.
    SetWindowLongPtrA(Window(), GWLP_USERDATA, 0);
}

LRESULT page::Procedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam) {
    auto* Page = reinterpret_cast<page*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
    // A message handled here returns 0 and skips the default, which for WM_CLOSE would destroy the
    // window that Frame owns.
    if (Page && Message == WM_SIZE)
        Page->Plugin->MoveTo({0, 0, LOWORD(lParam), HIWORD(lParam)});
    else if (Page && Message == WM_SETFOCUS)
        SetFocus(Page->PluginWindow());
    else if (Page && Message == WM_CLOSE)
        Page->Close();
    else
        return DefWindowProcA(Window, Message, wParam, lParam);
    return 0;
}

} // namespace page_host
