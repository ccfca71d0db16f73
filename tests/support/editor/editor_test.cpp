/*
 * Compares the window that partial redraws left with a full redraw, and fails a test when an
 * internal error box appears.
 */
#include "support/editor/editor_test.h"

#include "support/art/test_screen.h"

testing::AssertionResult editor_test::WindowIsUpToDate(int Tolerance) {
    // A statement of its own, since arguments are evaluated in no fixed order and FullRedraw must
    // come later.
    const auto Seen = WindowPicture();
    return PicturesMatch(FullRedraw(), Seen, Tolerance);
}

testing::AssertionResult editor_test::WindowIsUpToDateAllowingReuse(int Tolerance) {
    const auto Seen = WindowPicture();
    return ShowsFullRedraw(Root(), Seen, FullRedraw(), Tolerance);
}

void editor_test::AfterTick() {
    for (const std::string& Title : Boxes()) {
        // The exchange sets the flag, so a box that stays open is reported once and not at each
        // tick.
        if (Title.ends_with("Application Error") && !std::exchange(ExpectsErrors, true))
            ADD_FAILURE() << "An internal error was reported:\n" << DebugLog();
    }
}
