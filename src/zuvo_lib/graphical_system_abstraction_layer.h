#pragma once

#include "tqv_basics/geometry.h"
#include "zuvo_lib/cursor_kind.h"
#include "zuvo_lib/keyboard.h"
#include "zuvo_lib/mouse_interface.h"
#include "zuvo_lib/system_abstraction_layer.h"
#include "zuvo_lib/url_target.h"
#include "zuvo_lib/zuvo_app_interface.h"

class bitmap_interface;
struct gui_message;

struct file_dialog_request {
    /// An open dialog; otherwise a save dialog.
    bool Open = true;
    tqv_string Title = {};
    tqv_string DefaultPath = {};
    tqv_string DefaultExtension = {};
    /// Descriptions and their patterns in turn, each followed by '|', and one more '|' at the end.
    tqv_string Filter = {};
    bool PathMustExist = false;
    bool AllowMultiSelect = false;
    bool FileMustExist = false;
};

/// The engine's window: its pixels, its input, its frame clock and the dialogs and pages that it can open.
/// Code calls it the GAL. GUI thread only.
class graphical_system_abstraction_layer : public system_abstraction_layer {
public:
    /// Handles a message of the host's window and answers the window procedure's result.
    virtual std::intptr_t ProcessGUIMessage(gui_message* Message) = 0;

    virtual point2d GetWindowSize() const = 0;
    virtual point2d GetFrameBufferSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    /// Copies the bitmap into the frame buffer, its top left corner at (X, Y), and has that area repainted.
    virtual void PresentBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) = 0;
    virtual void SetWindowTitle(const tqv_string& Title) = 0;
    virtual void SetCursor(cursor_kind) {}

    /// The chosen path; empty when the user cancels.
    virtual tqv_string ShowFileDialog(const file_dialog_request& Request) = 0;
    /// Asks the browser to show a page, and answers whether it took the request.
    virtual bool OpenURL(const tqv_string& /*URL*/, url_target) { return false; }

    void SetZuvoApp(const reference_pointer<zuvo_app_interface>& App) { ZuvoApp = App; }
    reference_pointer<keyboard_interface> GetKeyboard() const { return Keyboard; }

    /// Reads the clock for a new tick.
    void UpdateTime();

    reference_pointer<zuvo_app_interface> ZuvoApp;

    // The clock at the tick before this one and at this one, and the seconds between them.
    double PreviousTime = -0.001;
    double CurrentTime = 0;
    double FrameTime = 0.001;

    /// Whether the window has the keyboard focus.
    bool HasFocus = true;

    ownership_pointer<keyboard_interface> Keyboard = MakeOwned<keyboard_interface>();
    ownership_pointer<mouse_interface> Mouse = MakeOwned<mouse_interface>();
};
