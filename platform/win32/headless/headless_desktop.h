#pragma once

#include "win32/desktop.h"

#include <atomic>
#include <deque>
#include <map>

namespace win32 {

/// A desktop in memory, for tests: time passes only when they say so, and they play the user and the other
/// programs. Make it before its windows (see headless_window.h) and keep it until they are gone.
class headless_desktop final : public desktop {
public:
    // The clock

    /// Lets time pass. Each timer fires at its moment, and what it invalidates is painted.
    void Advance(int Milliseconds);
    /// Lets time pass until a timer has fired, `Count` times. Does nothing while no timer runs.
    void Tick(int Count = 1);
    /// Moves the clock without firing anything, as when the machine was busy.
    void SkipTime(std::uint32_t Milliseconds) { Clock += Milliseconds; }

    // The clipboard, as another program uses it. Each setter replaces the whole content.

    void SetClipboardText(const std::string& Text);
    void SetClipboardPicture(const screen& Picture);
    /// The bytes are offered as they are, however damaged.
    void SetClipboardBytes(clipboard_format Format, std::string Bytes);
    /// Empty when the clipboard holds no text.
    std::string ClipboardText() const;
    /// While it is held, nobody else can open the clipboard.
    void HoldClipboard(bool Hold) { IsClipboardHeld = Hold; }
    /// While it is silent, the owner announces its content but never hands it over.
    void SilenceClipboardOwner(bool Silent) { IsClipboardOwnerSilent = Silent; }
    void ClearClipboard() override { Clipboard.clear(); }

    // File dialogs

    /// Queues the answer to a coming dialog; an empty path cancels it, as does the lack of an answer.
    /// `Meanwhile` runs while the dialog is open.
    void AnswerFileDialog(std::string Path, std::function<void()> Meanwhile = {});
    /// Every dialog shown so far.
    const std::vector<file_request>& FileDialogs() const { return Requests; }

    // The screen

    pointer_shape Pointer() const { return PointerShape; }
    /// The open top-level windows and their titles.
    const std::map<HWND, std::string>& Windows() const { return Titles; }
    /// Paints whatever is out of date.
    void Paint();
    /// Paints, and returns how many pixels were painted since the last call.
    std::int64_t TakePaintedPixels();

private:
    struct answer {
        std::string Path;
        std::function<void()> Meanwhile;
    };

    std::uint32_t Milliseconds() const override { return Clock; }
    void OpenWindow(HWND Window, const std::string& Title, int, int) override { Titles[Window] = Title; }
    void CloseWindow(HWND Window) override { Titles.erase(Window); }
    void RaiseWindow(HWND Window) override { WindowActivated(Window, true); }
    void RequestPaint(HWND, int, int, int, int) override { NeedsPaint = true; }
    void ShowPointer(pointer_shape Shape) override { PointerShape = Shape; }
    bool IsClipboardFree() const override { return !IsClipboardHeld; }
    bool ClipboardOffers(clipboard_format Format) const override { return Clipboard.contains(Format); }
    std::optional<std::string> ReadClipboard(clipboard_format Format) override {
        if (IsClipboardOwnerSilent)
            throw clipboard_timeout("the clipboard's owner did not answer");
        return Clipboard.at(Format);
    }
    void WriteClipboardText(const std::string& Text) override { SetClipboardText(Text); }
    std::optional<file_choice> AskForFile(const file_request& Request) override;

    /// A machine has always been running for a while.
    std::atomic<std::uint32_t> Clock = 1'000'000;
    std::map<clipboard_format, std::string> Clipboard;
    bool IsClipboardHeld = false;
    bool IsClipboardOwnerSilent = false;
    std::deque<answer> Answers;
    std::vector<file_request> Requests;
    std::map<HWND, std::string> Titles;
    pointer_shape PointerShape = pointer_shape::Arrow;
    bool NeedsPaint = false;
    std::int64_t PaintedPixels = 0;
};

} // namespace win32
