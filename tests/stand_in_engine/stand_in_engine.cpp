// A tiny engine on the real window layer, for the tests of the hosts. It fills its window with one colour and
// writes what happens to it, line by line, into the file that ZUVO_STAND_IN_LOG names.
//
// The parameter "start" makes its creation fail: "error", "unknown", "check" or "null". Its errors reach the
// host, as those of an engine of another build may; with the parameter "guarded" they stay inside, as the
// engine's own do, and go to the debug log, and the host may ask for their message. Its keys:
//   Ctrl+C, Ctrl+V   copy a text; paste a text or a picture
//   F2, F3           show an open or a save dialog for the parameter "path"
//   F4               open the parameter "url" in the target "target"
//   F5, F6           throw a tqv_error; throw something else

#include "tqv_basics/debug.h"
#include "zuvo_lib/bitmap_interface.h"
#include "zuvo_lib/clipboard.h"
#include "zuvo_lib/export_guard.h"
#include "zuvo_lib/window_layer.h"
#include "zuvo_lib/zuvo_app_exports.h"

#include <fstream>
#include <vector>

namespace {

using window_layer = graphical_system_abstraction_layer;

/// One colour all over. The stand-in needs nothing of the engine's drawing.
class solid_bitmap : public bitmap_interface {
public:
    solid_bitmap(point2d Size, std::uint32_t Color)
        : Size(Size), Pixels(Size.X * Size.Y, 0xFF000000 | Color) {}

    point2d GetSize() const override { return Size; }
    std::uint8_t* GetPixelData() override { return reinterpret_cast<std::uint8_t*>(Pixels.data()); }
    int GetByteStride() const override { return Size.X * 4; }
    int GetBitsPerPixel() const override { return 32; }
    int GetBytesPerPixel() const override { return 4; }

private:
    point2d Size;
    /// Red in the lowest byte, as the bytes of a pixel run.
    std::vector<std::uint32_t> Pixels;
};

void Log(const tqv_string& Line) {
    if (const char* Path = std::getenv("ZUVO_STAND_IN_LOG"))
        std::ofstream(Path, std::ios::app) << Line.View() << '\n';
}

tqv_string Describe(key_code Key) {
    return tqv_string(Key.HasControl() ? "Ctrl+" : "") + (Key.HasAlt() ? "Alt+" : "") +
           (Key.HasShift() ? "Shift+" : "") + Key.GetKey();
}

tqv_string Describe(const mouse_action& Action) {
    constexpr const char* Buttons[] = {"left", "right", "centre", "scroll-up", "scroll-down"};
    constexpr const char* Actions[] = {" down ", " up ", " twice "};
    return tqv_string(Buttons[static_cast<int>(Action.Button)]) + Actions[static_cast<int>(Action.Action)] +
           point2d(Action.X, Action.Y).ToString();
}

class stand_in_app : public zuvo_app_interface {
public:
    explicit stand_in_app(window_layer& Layer) : GAL(Layer) {}

    void Process() override {
        if (std::exchange(Size, GAL.GetWindowSize()) != GAL.GetWindowSize()) {
            GAL.PresentBitmap(0, 0, MakeOwned<solid_bitmap>(Size, 0xC08020));
            Log("size " + Size.ToString());
        }
        if (GAL.EnvironmentVarExists(DropFileNamesVar))
            Log("drop " + GAL.GetExistingEnvironmentVar(DropFileNamesVar).Replace(tqv_string('\0', 1), ";"));
        const tqv_string Offer = IsTextInClipboard() ? "text" : IsBitmapInClipboard() ? "picture" : "";
        if (std::exchange(ClipboardOffer, Offer) != Offer)
            Log("clipboard " + Offer);
        while (GAL.Keyboard->AnyKeysInBuffer())
            HandleKey(GAL.Keyboard->GetKey());
        while (!GAL.Mouse->MouseActions.IsEmpty())
            if (const mouse_action Action = GAL.Mouse->GetNextMouseAction();
                Action.Action != mouse_action_type::Move)
                Log(Describe(Action));
    }

private:
    void HandleKey(key_code Key) {
        Log("key " + Describe(Key));
        switch (Key.Value) {
        case 'C' | key_code::ControlBit: return CopyTextToClipboard("d\xE9j\xE0 vu");
        case 'V' | key_code::ControlBit: return Paste();
        case key::F2:
        case key::F3: return AskForFile(Key == key::F2);
        case key::F4: return OpenPage();
        case key::F5: throw tqv_error("The stand-in failed.");
        case key::F6: throw Key;
        }
    }

    void Paste() {
        const auto Picture = CopyBitmapFromClipboard();
        if (!Picture.IsSet())
            return Log("pasted " + CopyTextFromClipboard());
        const std::uint8_t* Corner = Picture->GetPixelData();
        Log("pasted " + Picture->GetSize().ToString() + " " + int{Corner[0]} + " " + int{Corner[1]} + " " +
            int{Corner[2]});
    }

    void AskForFile(bool Open) {
        const tqv_string Path = GAL.ShowFileDialog({Open, "Choose", GAL.GetEnvironmentVar("path"), "zuvo",
                                                    "Zuvos (*.zuvo)|*.zuvo|all files (*.*)|*.*||"});
        Log("chose '" + Path + "'");
    }

    void OpenPage() {
        const auto Target = static_cast<url_target>(GAL.GetEnvironmentVar("target").ToInt());
        Log(GAL.OpenURL(GAL.GetEnvironmentVar("url"), Target) ? "page opened" : "page refused");
    }

    window_layer& GAL;
    point2d Size;
    tqv_string ClipboardOffer;
};

} // namespace

namespace {

void* StartStandIn(ownership_pointer<window_layer> GAL, int Width, const char* CommandLine) {
    const tqv_string Start = GAL->GetEnvironmentVar("start");
    if (Start == "error")
        throw tqv_error("The stand-in does not start.");
    if (Start == "unknown")
        throw Width;
    TQV_CHECK(Start != "check");
    if (Start == "null")
        return nullptr;

    Log("line " + tqv_string(CommandLine));
    for (const char* Name : {"startup_path", "zuvoid", "UltraMode"})
        if (GAL->EnvironmentVarExists(Name))
            Log(tqv_string(Name) + "=" + GAL->GetEnvironmentVar(Name));
    auto App = MakeOwned<stand_in_app>(*GAL);
    App->Process();
    GAL->SetZuvoApp(App);
    GAL->SetGlobalOwner("app", std::move(App));
    return GAL.Release();
}

} // namespace

void* ZuvoAppCreateNewInstance_v2(int Width, int Height, window_handle Window,
                                  zuvo_web_browser_interface* Browser, const char* CommandLine) {
    auto GAL = CreateWin32GAL(Width, Height, Window, Browser);
    GAL->ParseCommandLine(CommandLine);
    if (!GAL->EnvironmentVarExists("guarded"))
        return StartStandIn(std::move(GAL), Width, CommandLine);
    return CallForHost("ZuvoAppCreateNewInstance_v2", static_cast<void*>(nullptr),
                       [&] { return StartStandIn(std::move(GAL), Width, CommandLine); });
}

std::intptr_t ZuvoAppProcessGUIMessage_v2(void* Handle, gui_message* Message) {
    window_layer& GAL = *static_cast<window_layer*>(Handle);
    if (!GAL.EnvironmentVarExists("guarded"))
        return GAL.ProcessGUIMessage(Message);
    return CallForHost("ZuvoAppProcessGUIMessage_v2", std::intptr_t(0),
                       [&] { return GAL.ProcessGUIMessage(Message); });
}

void ZuvoAppReleaseAppInstance_v2(void* Handle) {
    delete static_cast<window_layer*>(Handle);
    Log("released");
}

const char* ZuvoAppGetFailureText() {
    return GetFailureForHost().GetCString();
}
