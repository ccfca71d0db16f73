/*
 * Plays the user in front of a window by turning calls for mouse and keyboard into the desktop
 * layer's input notifications. Key strings are split at "+" and looked up by name, then by typed
 * character. MoveMouse stores the pointer's position, which buttons, wheel and drops then use.
 * Windows made here share one window class, whose procedure finds the object through Owners and
 * passes the message to its handler.
 */
#include "win32/headless/headless_window.h"

#include <algorithm>
#include <stdexcept>
#include <windows.h>

namespace win32 {
namespace {

constexpr char ClassName[] = "headless_window";

// The transparent comparison lets ParseKey search with a string_view without building a string.
// The plain modifier names stand for the left-hand keys.
std::map<std::string, int, std::less<>> MakeKeyNames() {
    std::map<std::string, int, std::less<>> Names{{"Ctrl", VK_LCONTROL},
                                                  {"Shift", VK_LSHIFT},
                                                  {"Alt", VK_LMENU},
                                                  {"Enter", VK_RETURN},
                                                  {"Escape", VK_ESCAPE},
                                                  {"Space", VK_SPACE},
                                                  {"Tab", VK_TAB},
                                                  {"Backspace", VK_BACK},
                                                  {"Delete", VK_DELETE},
                                                  {"Insert", VK_INSERT},
                                                  {"Home", VK_HOME},
                                                  {"End", VK_END},
                                                  {"PageUp", VK_PRIOR},
                                                  {"PageDown", VK_NEXT},
                                                  {"Left", VK_LEFT},
                                                  {"Right", VK_RIGHT},
                                                  {"Up", VK_UP},
                                                  {"Down", VK_DOWN},
                                                  {"CapsLock", VK_CAPITAL},
                                                  {"NumLock", VK_NUMLOCK},
                                                  {"ScrollLock", VK_SCROLL},
                                                  {"NumPlus", VK_ADD},
                                                  {"NumMinus", VK_SUBTRACT},
                                                  {"NumTimes", VK_MULTIPLY},
                                                  {"NumDivide", VK_DIVIDE},
                                                  {"NumPoint", VK_DECIMAL}};
    // The key 11 places after VK_F1 gets the name "F12".
    for (int Key = VK_F1; Key <= VK_F24; ++Key)
        Names['F' + std::to_string(Key - VK_F1 + 1)] = Key;
    for (int Key = VK_NUMPAD0; Key <= VK_NUMPAD9; ++Key)
        Names["Num" + std::to_string(Key - VK_NUMPAD0)] = Key;
    return Names;
}

int ParseKey(std::string_view Name) {
    static const auto Names = MakeKeyNames();
    if (const auto Named = Names.find(Name); Named != Names.end())
        return Named->second;
    if (const auto Key = Name.size() == 1 ? FindTypingKey(Name[0]) : std::nullopt)
        return Key->VirtualKey;
    throw std::invalid_argument("No key is named " + std::string(Name));
}

std::vector<int> ParseKeys(std::string_view Names) {
    std::vector<int> Keys;
    while (!Names.empty()) {
        // The search skips the first character, so that a plus sign can itself be a key: "Ctrl++"
        // gives "Ctrl" and then "+". Type needs this to enter a plus sign with Shift.
        const std::size_t Length = std::min(Names.find('+', 1), Names.size());
        Keys.push_back(ParseKey(Names.substr(0, Length)));
        // The last name has no "+" after it, so the step is cut to what is left.
        Names.remove_prefix(std::min(Length + 1, Names.size()));
    }
    return Keys;
}

/// The windows made here. Their user data stays free for the code under test.
std::map<HWND, headless_window*> Owners;

} // namespace

headless_window::headless_window(headless_desktop& Desktop, int Width, int Height)
    : Desktop(Desktop), OwnsWindow(true) {
    WNDCLASSA Class{};
    // Windows sends double-click messages only to classes with this style.
    Class.style = CS_DBLCLKS;
    Class.lpfnWndProc = Procedure;
    Class.lpszClassName = ClassName;
    RegisterClassA(&Class);
    Window = CreateWindowExA(0, ClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, Width, Height, nullptr,
                             nullptr, nullptr, nullptr);
    // Messages sent while the window is being created find no entry yet and get the default
    // handling.
    Owners[Window] = this;
    SetActive(true);
}

// The window is not entered in Owners, so it keeps its own procedure and a handler set on this
// object is never called. OwnsWindow stays false, which makes the destructor leave the window
// alone.
headless_window::headless_window(headless_desktop& Desktop, HWND Existing)
    : Desktop(Desktop), Window(Existing) {
    SetActive(true);
}

headless_window::~headless_window() {
    if (!OwnsWindow)
        return;
    // The entry goes first, so that messages sent during destruction get the default handling and
    // do not reach the handler of an object that is going away.
    Owners.erase(Window);
    DestroyWindow(Window);
}

LRESULT headless_window::Procedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam) {
    const auto Owner = Owners.find(Window);
    if (Owner == Owners.end() || !Owner->second->Handler)
        return DefWindowProcA(Window, Message, wParam, lParam);
    return Owner->second->Handler(Window, Message, wParam, lParam);
}

void headless_window::MoveMouse(int X, int Y) {
    PointerX = X;
    PointerY = Y;
    PointerMoved(Window, X, Y);
}

void headless_window::PressButton(button Button) {
    // Activation comes before the press, as when a click brings a window to the front.
    SetActive(true);
    ButtonChanged(Window, PointerX, PointerY, Button, button_change::Down);
}

void headless_window::ReleaseButton(button Button) {
    ButtonChanged(Window, PointerX, PointerY, Button, button_change::Up);
}

void headless_window::PressButtonAgain(button Button) {
    // This stands in for the second Down, so a whole double click is PressButton, ReleaseButton,
    // PressButtonAgain, ReleaseButton.
    ButtonChanged(Window, PointerX, PointerY, Button, button_change::DoubleClick);
}

void headless_window::TurnWheel(int Notches) {
    WheelTurned(Window, PointerX, PointerY, Notches);
}

void headless_window::DropFiles(std::vector<std::string> Paths) {
    FilesDropped(Window, PointerX, PointerY, std::move(Paths));
}

void headless_window::KeyDown(std::string_view Keys) {
    // All names are parsed before the first key goes down, so an unknown name throws with nothing
    // pressed.
    for (const int Key : ParseKeys(Keys))
        KeyChanged(Window, Key, true);
}

void headless_window::KeyUp(std::string_view Keys) {
    const std::vector<int> Held = ParseKeys(Keys);
    // "Ctrl+Shift+Z" is released as Z, Shift, Ctrl, so the modifiers are still down when Z goes
    // up.
    std::for_each(Held.rbegin(), Held.rend(), [&](int Key) { KeyChanged(Window, Key, false); });
}

void headless_window::Press(std::string_view Keys) {
    KeyDown(Keys);
    KeyUp(Keys);
}

void headless_window::Type(std::string_view Text) {
    for (const char Character : Text) {
        const std::optional<typing_key> Key = FindTypingKey(Character);
        // A character that needs Shift becomes a chord such as "Shift+A". One without a key is
        // passed on bare and makes ParseKey throw, after the characters before it have been typed.
        Press(std::string(Key && Key->Shift ? "Shift+" : "") + Character);
    }
}

void headless_window::Resize(int Width, int Height) {
    WindowResized(Window, Width, Height);
}

void headless_window::SetActive(bool Active) {
    WindowActivated(Window, Active);
}

void headless_window::LoseFocus() {
    SetFocus(nullptr);
}

const screen& headless_window::Screen() {
    // Painting first brings pending changes into the picture; no time passes and no timer fires.
    Desktop.Paint();
    return ScreenOf(Window);
}

} // namespace win32
