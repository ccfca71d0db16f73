#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

/// A top-level window of the test's own class. Its messages go to the handler, or to the default procedure
/// while there is none.
class test_window {
public:
    using handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    test_window(int Width, int Height);
    test_window(const test_window&) = delete;
    ~test_window();

    HWND Handle() const { return Window; }
    void SetHandler(handler NewHandler) { Handler = std::move(NewHandler); }

    /// Paints what is invalid at once, as the system would when it gets round to it.
    void Update() const;
    /// What the window shows, read back from its device context: 0xRRGGBB, top row first.
    std::vector<std::uint32_t> ReadPixels() const;
    /// One pixel of ReadPixels.
    std::uint32_t PixelAt(int X, int Y) const;

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);

    HWND Window = nullptr;
    handler Handler;
};

/// Handles the messages that wait for this thread, and returns when there are no more.
void HandleWaitingMessages();
/// Waits for this thread's messages and handles them until Done answers true, or until Limit messages have
/// been handled. Answers whether Done came true.
bool HandleMessagesUntil(const std::function<bool()>& Done, int Limit = 10000);

/// The folder of the running program, with a closing backslash.
std::string GetProgramFolder();
