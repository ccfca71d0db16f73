#pragma once

#include "art_engine/object/art_top_object.h"
#include "support/art/pictures.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

#include <vector>

/// A window layer that only keeps what is presented to it.
class test_window : public graphical_system_abstraction_layer {
public:
    explicit test_window(point2d Size) : Frame(Size) {}

    std::intptr_t ProcessGUIMessage(gui_message*) override { return 0; }
    point2d GetWindowSize() const override { return Frame.GetSize(); }
    point2d GetFrameBufferSize() const override { return Frame.GetSize(); }
    int GetBitsPerPixel() const override { return Frame.GetBitsPerPixel(); }
    void PresentBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) override;
    void SetWindowTitle(const tqv_string&) override {}
    void SetCursor(cursor_kind Kind) override { Cursor = Kind; }
    tqv_string ShowFileDialog(const file_dialog_request&) override { return {}; }

    art_bitmap Frame;
    std::vector<rectangle> Presented;
    cursor_kind Cursor = {};
};

/// The whole tree of Root drawn from scratch, without the cache, moved by Offset pixels.
ownership_pointer<art_bitmap> DrawAfresh(art_top_object& Root, point2df Offset = {});
/// For EXPECT_TRUE: whether the window shows what a full redraw of Root does. Each pixel may differ by the
/// tolerance, and by as much more as it changes when the tree is drawn as far off as the cache may place a
/// rendering that it reuses.
testing::AssertionResult ShowsFullRedraw(art_top_object& Root, const reference_pointer<art_bitmap>& Shown,
                                         const reference_pointer<art_bitmap>& FullRedraw, int Tolerance);

/// A screen root on such a window, for tests of objects that need ticks, redraws or input but no editor.
class test_screen {
public:
    explicit test_screen(point2d Size = {200, 200}) : Window(Size), Root(Size, &Window) {}

    /// Runs one frame, and answers the areas that it presented.
    std::vector<rectangle> Tick();
    /// What the window shows.
    reference_pointer<art_bitmap> GetPicture() { return &Window.Frame; }
    /// For EXPECT_TRUE: ticks, then compares the window with a drawing of the whole tree from scratch.
    testing::AssertionResult TickMatchesFullRedraw(int Tolerance = 2);
    /// The same as far as ShowsFullRedraw tells.
    testing::AssertionResult TickMatchesFullRedrawAllowingReuse(int Tolerance);

    // Each delivers its event at once and answers the object that took it.
    reference_pointer<art_object>
    MovePointer(point2df To, pointer_event_type Type = pointer_event_type::PointerMovedWithin);
    reference_pointer<art_object> Press(mouse_button Button = mouse_button::Left);
    reference_pointer<art_object> Release(mouse_button Button = mouse_button::Left);
    reference_pointer<art_object> TypeKey(int KeyCode);

    test_window Window;
    art_gal_top_object Root;

private:
    reference_pointer<art_object> SendButton(pointer_event_type Type, mouse_button Button);

    point2df Pointer;
};
