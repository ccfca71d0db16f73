#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "support/desktop/child_process.h"

#include <list>

/// An X server of 1280 by 1024 pixels and a fresh home folder, for the programs that this process starts
/// while the object exists. Delete those programs first. A failure throws std::runtime_error.
class virtual_display {
public:
    enum class window_manager { None, Openbox };

    explicit virtual_display(window_manager Manager = window_manager::Openbox);
    ~virtual_display();

    /// The command that starts the page host.
    static std::vector<std::string> ZuvoCommand(std::vector<std::string> Arguments);

    // Windows, by the whole of their title.

    /// Waits until the window shows, gives it the keyboard, and answers its id.
    std::string WaitForWindow(const std::string& Title) const;
    bool HasWindow(const std::string& Title) const { return !FindWindow(Title).empty(); }
    void Resize(const std::string& Window, point2d Size) const;
    ownership_pointer<art_bitmap> TakeScreenshot(const std::string& Window = "root") const;

    // The user. Keys have the names that xdotool knows, such as "ctrl+z" or "Return". Buttons count from 1:
    // left, middle, right, wheel up, wheel down.

    /// The position counts from the window's corner, and may lie outside it.
    void MoveMouse(const std::string& Window, point2d Position) const;
    void PressButton(int Button = 1) const;
    void ReleaseButton(int Button = 1) const;
    void Click(int Button = 1, int Times = 1) const;
    void Press(const std::string& Keys) const;
    /// Presses the keys until the window has gone, and answers whether it has. A dialog's completion of a
    /// file name may take a Return that follows the typing closely; the dialog then stays open for the next.
    [[nodiscard]] bool PressUntilGone(const std::string& Keys, const std::string& Title) const;
    /// Closes the program's window as a user does, with Alt+F4, and answers the program's exit code once it
    /// has ended. A window manager that is busy, as just after it has resized a window, now and then lets the
    /// keys through to the window instead of closing it; the program then has them as keys, and the user
    /// presses them again. A program that was asked to close and stays is still waited for in vain.
    int CloseWithKeys(child_process& Program) const;
    void KeyDown(const std::string& Keys) const;
    void KeyUp(const std::string& Keys) const;
    void Type(const std::string& Text) const;

    // The other programs

    /// Another program takes the clipboard and offers the bytes as "UTF8_STRING", "image/png" or the like.
    void SetClipboard(const std::string& Type, const tqv_string& Bytes);
    /// The program that took the clipboard last stops answering, or answers again.
    void FreezeClipboardOwner(bool Frozen) { Clients.front().Freeze(Frozen); }
    std::string GetClipboardText() const;
    /// The addresses that the default browser was started with, a line each.
    std::string GetBrowsedAddresses() const;

private:
    void UseFreshHome() const;
    std::string FindWindow(const std::string& Title) const;

    temporary_folder Home;
    child_process Server;
    /// The newest comes first, so that each ends before what it relies on.
    std::list<child_process> Clients;
};
