/*
 * Gives widget tests a simulated desktop and screen whose time passes only when a test ticks. The
 * input helpers move the pointer, press, release or type and then tick, so that the widgets have
 * handled the input when a test looks at them. IsSettled compares the window with a full redraw
 * and then demands an idle tick.
 */
#pragma once

#include "art_engine/text/art_text_object.h"
#include "support/art/test_screen.h"
#include "win32/headless/headless_desktop.h"
#include "zuvo_editor/widgets/art_button_action.h"
#include "zuvo_lib/installed_fonts.h"

/// A bare screen root with the installed fonts, a clipboard and a clock that the test advances.
struct widget_test : testing::Test {
    static constexpr int TickMilliseconds = 20;

    widget_test() {
        EnumerateInstalledFonts();
        // Makes a frame as long as the step of the desktop clock, so both advance at one pace.
        Screen.Window.FrameTime = TickMilliseconds / 1000.0;
        Home->TakeKeyboardFocus();
    }

    void Tick() {
        // The clock moves first, so that the screen's tick already sees the new time.
        Desktop.SkipTime(TickMilliseconds);
        Screen.Tick();
    }
    void Wait(double Seconds) {
        // Waits whole ticks, rounded to the nearest: 0.7 seconds are 35.
        for (int Count = RoundToInt(Seconds * 1000 / TickMilliseconds); Count > 0; --Count)
            Tick();
    }

    void MoveTo(point2df Point) {
        Screen.MovePointer(Point);
        Tick();
    }
    void PressAt(point2df Point) {
        // Hovers the point for a tick before pressing. A press thus takes two ticks, and a whole
        // click four, or 80 milliseconds.
        MoveTo(Point);
        Screen.Press();
        Tick();
    }
    void ReleaseAt(point2df Point) {
        MoveTo(Point);
        Screen.Release();
        Tick();
    }
    void Click(point2df Point) {
        PressAt(Point);
        ReleaseAt(Point);
    }
    void Keys(std::initializer_list<int> Codes) {
        for (const int Code : Codes)
            Screen.TypeKey(Code);
        Tick();
    }

    // The bounds in the coordinates of the topmost object, however deeply the object is nested.
    static rectanglef AreaOf(const reference_pointer<art_object>& Object) {
        return Object->GetBoundsTransformed(Object->GetObjectToTopTransform());
    }
    reference_pointer<art_object> Focus() const { return Root.GetHumanInputSet()->GetKeyboardFocus(); }
    agg::rgba8 PixelAt(int X, int Y) { return Screen.GetPicture()->GetPixel(X, Y); }
    /// For EXPECT_TRUE: the window shows the present state, and the widgets have stopped redrawing.
    testing::AssertionResult IsSettled() {
        if (const auto Match = Screen.TickMatchesFullRedraw(); !Match)
            return Match;
        // Ticks the screen without moving the desktop clock.
        return Screen.Tick().empty() ? testing::AssertionSuccess()
                                     : testing::AssertionFailure() << "An idle tick redraws.";
    }

    win32::headless_desktop Desktop;
    // Root refers into Screen and Home is created in Root, so these members must keep their order.
    test_screen Screen{{400, 300}};
    art_top_object& Root = Screen.Root;
    /// Holds the keyboard focus at first, as the editor does.
    const reference_pointer<art_object> Home = Root.EmplaceChild<art_layer>("home", point2df());
};

struct scripted_action : art_button_action {
    explicit scripted_action(std::function<void()> Command) : Command(std::move(Command)) {}

    void Execute() override { Command(); }
    bool IsChecked() const override { return Checked; }
    bool IsEnabled() const override { return Enabled; }

    std::function<void()> Command;
    bool Checked = false;
    bool Enabled = true;
};

// The rows run from "Row 0" to "Row Count-1"; a count of 0 gives an empty array.
inline array<tqv_string> NumberedRows(int Count) {
    array<tqv_string> Rows;
    for (int Index = 0; Index < Count; ++Index)
        Rows.Add(tqv_string("Row ") + Index);
    return Rows;
}
