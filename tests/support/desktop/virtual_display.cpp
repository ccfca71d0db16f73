#include "support/desktop/virtual_display.h"

#include "art_engine/images/image_codecs.h"
#include "support/base/waiting.h"
#include "zuvo_lib/files.h"

#include <filesystem>
#include <iostream>

namespace {

void Await(const std::string& What, const std::function<bool()>& Condition) {
    if (!WaitUntil(Condition))
        throw std::runtime_error("Waited in vain for " + What);
}

void Xdotool(std::vector<std::string> Words) {
    Words.insert(Words.begin(), "xdotool");
    child_process Tool(Words);
    if (Tool.Wait() != 0)
        throw std::runtime_error("xdotool " + Words[1] + " failed: " + Tool.GetErrors());
}

} // namespace

virtual_display::virtual_display(window_manager Manager)
    : Server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}) {
    Await("the X server", [&] { return Server.GetOutput().ends_with('\n'); });
    setenv("DISPLAY", (":" + std::to_string(std::stoi(Server.GetOutput()))).c_str(), 1);
    UseFreshHome();
    if (Manager == window_manager::Openbox) {
        const tqv_string Sign = Home / "window manager runs";
        Clients.emplace_front(
            std::vector<std::string>{"openbox", "--startup", ("touch '" + Sign + "'").GetCString()});
        Await("the window manager", [&] { return FileExists(Sign); });
    }
}

virtual_display::~virtual_display() {
    unsetenv("LSAN_OPTIONS");
    unsetenv("DISPLAY");
}

void virtual_display::UseFreshHome() const {
    for (const char* Name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        setenv(Name, Home.GetPath().GetCString(), 1);
    // Nothing may reach the session of the person who runs the tests.
    unsetenv("WAYLAND_DISPLAY");
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("LC_ALL", "C.UTF-8", 1);

    // GTK's dialogs never free their font configuration, and the worker threads of GLib and GIO that the
    // file dialogs start still hold memory when the page host ends; a sanitized page host would report both.
    // Those threads' stacks end in the library, so only the library can name them. The C library keeps the
    // folders of a LOCPATH, which a test of another locale sets, in a list that it never frees.
    WriteWholeFile(Home / "known-leaks",
                   "leak:libfontconfig\nleak:libgio-2.0\nleak:libglib-2.0\nleak:__argz_add_sep\n");
    setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + Home / "known-leaks").GetCString(), 1);

    WriteWholeFile(Home / "browsed", "");
    WriteWholeFile(Home / "browser", "echo \"$1\" >> \"$HOME/browsed\"\n");
    std::filesystem::create_directory((Home / "applications").GetCString());
    WriteWholeFile(Home / "applications/browser.desktop",
                   "[Desktop Entry]\nType=Application\nName=Browser\nExec=sh " + Home / "browser" + " %u\n");
    WriteWholeFile(Home / "mimeapps.list", "[Default Applications]\nx-scheme-handler/http=browser.desktop\n"
                                           "x-scheme-handler/https=browser.desktop\n");
}

std::vector<std::string> virtual_display::ZuvoCommand(std::vector<std::string> Arguments) {
    Arguments.insert(Arguments.begin(), ZUVO_BUILD_FOLDER "/bin/zuvo");
    return Arguments;
}

std::string virtual_display::FindWindow(const std::string& Title) const {
    const std::string Found = RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^" + Title + "$"});
    return Found.substr(0, Found.find('\n'));
}

std::string virtual_display::WaitForWindow(const std::string& Title) const {
    std::string Window;
    Await("the window " + Title, [&] { return !(Window = FindWindow(Title)).empty(); });
    Xdotool({"windowfocus", "--sync", Window});
    return Window;
}

void virtual_display::Resize(const std::string& Window, point2d Size) const {
    Xdotool({"windowsize", Window, std::to_string(Size.X), std::to_string(Size.Y)});
}

ownership_pointer<art_bitmap> virtual_display::TakeScreenshot(const std::string& Window) const {
    return LoadImageFromMemory(tqv_string(RunProgram({"import", "-silent", "-window", Window, "png24:-"})));
}

void virtual_display::MoveMouse(const std::string& Window, point2d Position) const {
    Xdotool({"mousemove", "--window", Window, "--", std::to_string(Position.X), std::to_string(Position.Y)});
}

void virtual_display::PressButton(int Button) const {
    Xdotool({"mousedown", std::to_string(Button)});
}

void virtual_display::ReleaseButton(int Button) const {
    Xdotool({"mouseup", std::to_string(Button)});
}

void virtual_display::Click(int Button, int Times) const {
    Xdotool({"click", "--delay", "10", "--repeat", std::to_string(Times), std::to_string(Button)});
}

void virtual_display::Press(const std::string& Keys) const {
    Xdotool({"key", Keys});
}

bool virtual_display::PressUntilGone(const std::string& Keys, const std::string& Title) const {
    // Long enough for a dialog that took the keys to close on a busy machine, short enough to try again.
    constexpr auto Patience = std::chrono::seconds(5);
    constexpr int MostTries = 6;
    for (int Try = 0; Try < MostTries && HasWindow(Title); ++Try) {
        Press(Keys);
        if (WaitUntil([&] { return !HasWindow(Title); }, Patience))
            return true;
    }
    return !HasWindow(Title);
}

int virtual_display::CloseWithKeys(child_process& Program) const {
    // Long enough for a busy machine to end a program that was asked to close, short enough to try again.
    constexpr auto Patience = std::chrono::seconds(10);
    constexpr int MostTries = 3;
    for (int Try = 0; Try < MostTries; ++Try) {
        Press("alt+F4");
        if (Program.EndsWithin(Patience))
            break;
        std::cerr << "The window did not close after Alt+F4; pressing it again.\n";
    }
    return Program.Wait();
}

void virtual_display::KeyDown(const std::string& Keys) const {
    Xdotool({"keydown", Keys});
}

void virtual_display::KeyUp(const std::string& Keys) const {
    Xdotool({"keyup", Keys});
}

void virtual_display::Type(const std::string& Text) const {
    Xdotool({"type", "--", Text});
}

void virtual_display::SetClipboard(const std::string& Type, const tqv_string& Bytes) {
    const tqv_string File = Home / "clipboard" + static_cast<int>(Clients.size());
    WriteWholeFile(File, Bytes);
    Clients.emplace_front(std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard", "-t", Type,
                                                   File.GetCString()});
    Await("the clipboard", [&] {
        return RunProgram({"xclip", "-o", "-selection", "clipboard", "-t", Type}) == Bytes.View();
    });
}

std::string virtual_display::GetClipboardText() const {
    return RunProgram({"xclip", "-o", "-selection", "clipboard"});
}

std::string virtual_display::GetBrowsedAddresses() const {
    return ReadWholeFile(Home / "browsed").GetCString();
}
