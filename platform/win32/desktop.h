#pragma once

// What lies between the Windows calls and the desktop that carries them out. Only back ends, the page host
// and tests include this header.

#include "big_pages.h"
#include "win32/descriptor_wait.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using HWND = struct HWND__*; // NOLINT(bugprone-reserved-identifier)
struct MSG;

#pragma GCC visibility push(default)

namespace win32 {

enum class pointer_shape {
    Hidden,
    Arrow,
    TextBeam,
    Wait,
    SizeNWSE,
    SizeNESW,
    SizeNS,
    SizeWE,
    SizeAll,
    NotAllowed,
    Hand,
    Help,
    AppStarting
};

enum class button { Left, Right, Middle };
enum class button_change { Down, Up, DoubleClick };

/// Text is 8-bit and ends with a NUL; pictures are packed device-independent bitmaps, or the bytes of a PNG
/// file, as the program that holds the clipboard keeps them.
enum class clipboard_format { Text, Picture, PictureV5, Png };

/// The program that holds the clipboard did not hand its content over in time.
struct clipboard_timeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct file_filter {
    std::string Description;
    std::vector<std::string> Patterns;

    bool operator==(const file_filter&) const = default;
};

struct file_request {
    /// A top-level window, or null.
    HWND Owner = nullptr;
    bool Save = false;
    std::string Title;
    std::string Folder;
    std::string Name;
    std::string DefaultExtension;
    std::vector<file_filter> Filters;
};

struct file_choice {
    std::string Path;
    std::size_t FilterIndex = 0;
};

/// What a top-level window shows, as 0xRRGGBB values, top row first. A window's pixels lie on big pages where
/// the system has them, as every paint touches a row of them for each row that it changes.
using screen_pixels = std::vector<std::uint32_t, big_page_allocator<std::uint32_t>>;
struct screen {
    int Width = 0;
    int Height = 0;
    screen_pixels Pixels;

    std::uint32_t At(int X, int Y) const { return Pixels.at(static_cast<std::size_t>(Y) * Width + X); }
    bool operator==(const screen&) const = default;
};

/// A back end. It knows only top-level windows, and serves the Windows calls for as long as it exists. Fonts,
/// threads, libraries, the registry and the clock also work without one.
class desktop {
public:
    desktop();
    desktop(const desktop&) = delete;
    desktop& operator=(const desktop&) = delete;
    virtual ~desktop();

    /// The machine's clock, unless the back end keeps its own. Any thread may ask.
    virtual std::uint32_t Milliseconds() const;

    virtual void OpenWindow(HWND Window, const std::string& Title, int Width, int Height) = 0;
    virtual void CloseWindow(HWND Window) = 0;
    virtual void RaiseWindow(HWND Window) = 0;
    /// This part of the window is out of date: call PaintWindow soon, and show the result.
    virtual void RequestPaint(HWND Window, int X, int Y, int Width, int Height) = 0;
    virtual void ShowPointer(pointer_shape Shape) = 0;

    virtual bool IsClipboardFree() const { return true; }
    /// Asked on every frame, so it must be quick.
    virtual bool ClipboardOffers(clipboard_format Format) const = 0;
    /// Nothing when the clipboard holds nothing of that format. Throws clipboard_timeout when its owner does
    /// not answer within a few seconds.
    virtual std::optional<std::string> ReadClipboard(clipboard_format Format) = 0;
    virtual void ClearClipboard() = 0;
    virtual void WriteClipboardText(const std::string& Text) = 0;

    /// Runs a modal file dialog; nothing when the user cancels it.
    virtual std::optional<file_choice> AskForFile(const file_request& Request) = 0;

    /// Waits until the descriptor can be read or the time has passed, as WaitToReadDescriptor describes.
    /// Without windows to keep alive, it only waits.
    virtual descriptor_wait WaitToRead(int Descriptor, int Milliseconds);
};

// What a back end reports. Each call sends its messages before it returns. `Window` is a top-level window,
// and positions count from its top left corner.

void WindowResized(HWND Window, int Width, int Height);
void WindowActivated(HWND Window, bool Active);
void CloseRequested(HWND Window);
void PointerMoved(HWND Window, int X, int Y);
void PointerLeft();
void ButtonChanged(HWND Window, int X, int Y, button Button, button_change Change);
/// Positive notches turn the wheel away from the user.
void WheelTurned(HWND Window, int X, int Y, int Notches);
/// Shift, Control and Alt are reported by the virtual key of their left or right key.
void KeyChanged(HWND Window, int VirtualKey, bool Down);
/// Returns whether a window at that position took the files.
bool FilesDropped(HWND Window, int X, int Y, std::vector<std::string> Paths);

struct modifier_state {
    bool Shift, Control, Alt, CapsLock, NumLock, ScrollLock;
};

/// Takes over, without a message, what happened to these keys while another window had the keyboard.
void CorrectModifiers(const modifier_state& State);

/// The virtual key that types `Character` on a US keyboard, and whether it needs Shift.
struct typing_key {
    int VirtualKey;
    bool Shift;
};
std::optional<typing_key> FindTypingKey(char Character);

/// Nothing while no timer runs.
std::optional<int> MillisecondsToNextTimer();
void RunDueTimers();

/// Sends WM_PAINT for whatever is out of date in the window, and returns the number of those pixels.
std::int64_t PaintWindow(HWND Window);
const screen& ScreenOf(HWND Window);

/// A picture as the clipboard offers it.
std::string PackBitmap(const screen& Picture);

/// `Filter` sees each key message before its window does, as a message loop would, and keeps it by answering
/// true.
void SetKeyFilter(std::function<bool(MSG&)> Filter);

} // namespace win32

#pragma GCC visibility pop
