#pragma once

#include "support/editor/editor_test.h"
#include "zuvo_editor/canvas_tools/art_resize_handle.h"
#include "zuvo_editor/canvas_tools/object_buttons.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/object_tree.h"

#include <gmock/gmock.h>

MATCHER_P2(IsAt, X, Y, "") {
    *result_listener << "which is (" << arg.X << ", " << arg.Y << ")";
    return (arg - point2df(X, Y)).GetLength() < 1e-6;
}

/// The editor, with the means to find its canvas tools.
class canvas_test : public editor_test {
protected:
    ze_1st_class_tools& Tools() const { return *Editor().GetCanvasTools(); }

    template <class T>
    int Count() const {
        return static_cast<int>(FindAll<T>().size());
    }

    /// Where a tool of that class stands in the window.
    template <class T>
    point2df PlaceOf(int Index = 0) const {
        return CentreOf(FindAll<T>().at(Index));
    }

    /// The anchor is in fractions of the selection's size.
    point2df ResizeHandleAt(point2df Anchor) const {
        for (const auto& Handle : FindAll<art_resize_handle>())
            if (Handle->GetRelativeAnchor() == Anchor)
                return CentreOf(Handle);
        throw std::runtime_error("No such resize handle shows.");
    }

    void ChooseMode(edit_mode Mode) {
        for (const auto& Button : FindAll<edit_mode_button>())
            if (Button->Mode == Mode)
                return Click(CentreOf(Button));
        FAIL() << "No button offers the mode.";
    }

    void Select(const reference_pointer<art_object>& Object) {
        Editor().SelectArtObject(Object);
        Tick();
    }

    bool HasLine(const tqv_string& Name) const { return Tools().GetHudLines().KeyExists(Name); }

    bool Shows(const std::string& Text) const {
        return std::ranges::any_of(Texts(),
                                   [&](const std::string& Shown) { return Shown.find(Text) != Shown.npos; });
    }

    /// The gesture must change the document in exactly one undo step, and leave no trails.
    void ExpectOneStep(const std::function<void()>& Gesture) {
        const int Steps = Editor().GetUndoCount();
        const std::string Before = DocumentBytes();
        Gesture();
        EXPECT_TRUE(WindowIsUpToDate());
        EXPECT_EQ(Editor().GetUndoCount(), Steps + 1);
        EXPECT_TRUE(DocumentBytes() != Before);
    }
};
