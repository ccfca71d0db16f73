#pragma once

#include "zuvo_lib/window_layer.h"

#include "big_pages.h"

#include <vector>

#include <windows.h>

#include <shellapi.h>

/// The engine's side of one plug-in window. It turns the window's messages into queued input, runs the
/// application on every tick of its timer, and paints the window from its frame buffer.
class zuvo_win32_gal : public graphical_system_abstraction_layer {
public:
    zuvo_win32_gal(point2d Size, HWND PluginWindow, zuvo_web_browser_interface* BrowserServices);
    ~zuvo_win32_gal() override;

    std::intptr_t ProcessGUIMessage(gui_message* Message) override;
    point2d GetWindowSize() const override { return GetFrameBufferSize(); }
    point2d GetFrameBufferSize() const override { return WindowSize; }
    int GetBitsPerPixel() const override { return 32; }
    void PresentBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) override;
    /// A plug-in's window has no title.
    void SetWindowTitle(const tqv_string&) override {}
    void SetCursor(cursor_kind Kind) override;
    tqv_string ShowFileDialog(const file_dialog_request& Request) override;
    bool OpenURL(const tqv_string& URL, url_target Target) override;

private:
    // Starting, ticking and painting
    void ReadBrowserParameters();
    void StartTimerAndFocus();
    void StartTimer();
    void StopTimer();
    void Tick();
    /// Keeps the frame buffer that there is when the memory does not suffice for the new one.
    void CreateFrameBuffer(point2d Size);
    void InvalidateAll();
    void Paint(HWND Target);

    // Messages; each Handle function answers whether it took the message.
    LRESULT HandleMessage(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam, bool CallDefault);
    bool HandleWindowMessage(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam);
    bool HandleFocusMessage(HWND Target, UINT Message, WPARAM wParam);
    bool HandleKeyMessage(UINT Message, WPARAM wParam, LPARAM lParam);
    bool HandleMouseMessage(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam);
    bool HandleButtonMessage(HWND Target, UINT Message);
    void ReleaseIdleCapture();
    void QueueMouseAction(mouse_button Button, mouse_action_type Action);
    void NotePointerBeforeKey();
    void QueueWheelNotches(int Notches);
    void PlacePointerOutside();
    void SyncLockKeys();
    void StoreDroppedFiles(HWND Target, HDROP Drop);

    /// Not owned; may be null.
    zuvo_web_browser_interface* Browser;
    HWND Window;
    cursor_kind CursorKind = cursor_kind::Arrow;
    /// The last visible cursor.
    HCURSOR Cursor = nullptr;
    bool MouseCaptured = false;
    bool IsTicking = false;
    /// The size of the frame buffer, and the size that it takes at the start of the next tick.
    point2d WindowSize;
    point2d NextWindowSize;
    /// Blue, green, red, and a byte that the system ignores, per pixel; the bottom row comes first. It lasts
    /// as long as the window's size, and a present touches a row of it for each row that it changes.
    std::vector<RGBQUAD, big_page_allocator<RGBQUAD>> FrameBuffer;
    BITMAPINFO FrameBufferInfo = {};
    /// The window has been given the whole frame buffer to show since it was made, so a present need only
    /// have the window show again the pixels that it changed.
    bool FrameBufferShown = false;
};
