#include "bench.h"

#include "art_engine/text/art_text_object.h"
#include "support/editor/editor_driver.h"
#include "zuvo_editor/canvas_tools/art_resize_handle.h"
#include "zuvo_editor/canvas_tools/rotation_handles.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/art_object_props_tool.h"
#include "zuvo_editor/widgets/art_text_box.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

// big text: a document of 9 MiB of words in one artistic text in a short box, as a template may bring, and
// each thing a user does with it, timed in seconds from the input until the window has painted. The figure is
// the slowest action's time; each action's goes to the details.

namespace {

constexpr int BigTextBytes = 9 * 1024 * 1024;

/// The document: an artistic text as the editor makes one, holding the words, in a box far too short for
/// them.
std::string BigTextDocument(editor_driver& Editor, int TextBytes) {
    const auto Text = Editor.Editor().CreateTextObject(true);
    std::string Words = Prose(TextBytes);
    std::replace(Words.begin(), Words.end(), '\n', ' ');
    Text->SetText(tqv_string(Words));
    Text->UpdateLayout();
    Text->SetSizeSimple({400, 120});
    Text->UpdateLayout();
    Editor.Tick();
    return Editor.DocumentBytes();
}

point2df ResizeHandleAt(const editor_driver& Editor, point2df Anchor) {
    for (const auto& Handle : Editor.FindAll<art_resize_handle>())
        if (Handle->GetRelativeAnchor() == Anchor)
            return editor_driver::CentreOf(Handle);
    throw std::runtime_error("No such resize handle shows.");
}

point2df RotateHandle(const editor_driver& Editor) {
    return editor_driver::CentreOf(Editor.FindAll<art_rotate_handle>().at(0));
}

/// The box of the properties panel in which the font size is typed.
point2df FontSizeBox(const editor_driver& Editor) {
    const auto Panel = Editor.FindAll<art_object_props_tool>().at(0);
    return editor_driver::CentreOf(Editor.FindAll<art_text_box>(&*Panel).at(0));
}

/// Each action's time, in the order taken.
std::map<std::string, double> TimeActions(int TextBytes) {
    std::map<std::string, double> Seconds;
    auto& Editor = RestartBenchEditor();
    const std::string Bytes = BigTextDocument(Editor, TextBytes);
    RestartBenchEditor();

    const auto Time = [&](const std::string& Name, const std::function<void()>& Action) {
        const auto Start = std::chrono::steady_clock::now();
        Action();
        Editor.Tick();
        Seconds[Name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        std::fprintf(stderr, "big text: %s %.3f s\n", Name.c_str(), Seconds[Name]);
    };

    Time("open", [&] { Editor.Open(Bytes, "big.zuvo"); });
    const auto Text = Editor.Document().GetChild(0);
    const point2df Centre = editor_driver::CentreOf(Text);
    Time("click", [&] { Editor.Click(Centre); });
    Time("nudge", [&] { Editor.Press("Right"); });
    Time("drag", [&] { Editor.Drag(Centre, {30, 20}); });
    Time("resize", [&] { Editor.Drag(ResizeHandleAt(Editor, {1, 1}), {40, 30}); });
    Time("rotate", [&] { Editor.Drag(RotateHandle(Editor), {80, 40}); });
    Time("undo", [&] { Editor.Press("Ctrl+Z"); });
    Time("redo", [&] { Editor.Press("Ctrl+Y"); });
    Time("zoom in", [&] { Editor.Press("NumPlus"); });
    Time("zoom out", [&] { Editor.Press("NumMinus"); });
    // As far in as the zoom goes, about the middle of the text, turned, as when typed into the zoom box.
    for (const int Percent : {200, 400, 600, 800, 1200, 2000, 5000, 20000, 100000})
        Time("zoom to " + std::to_string(Percent) + " %",
             [&] { Editor.Editor().ZoomAbout(Percent / 100.0, editor_driver::CentreOf(Text), true); });
    Time("zoom back", [&] { Editor.Editor().ZoomAbout(1, editor_driver::CentreOf(Text), true); });
    Time("scroll", [&] { Editor.Drag(Centre + point2df(0, 200), {60, 40}, editor_driver::button::Right); });
    const point2df Now = editor_driver::CentreOf(Text);
    Time("double click", [&] { Editor.DoubleClick(Now); });
    Time("caret move", [&] { Editor.Press("Right"); });
    Time("type", [&] { Editor.Type("x"); });
    Time("backspace", [&] { Editor.Press("Backspace"); });
    Time("select all", [&] { Editor.Press("Ctrl+A"); });
    Time("font size", [&] {
        Editor.Click(FontSizeBox(Editor));
        Editor.Press("Home");
        Editor.Press("Shift+End");
        Editor.Type("14\n");
    });
    Time("delete", [&] {
        Editor.Click(Now);
        Editor.Press("Ctrl+A");
        Editor.Press("Delete");
    });
    Time("undo delete", [&] { Editor.Press("Ctrl+Z"); });
    Time("save", [&] {
        Editor.Editor().SaveToDisk("saved", false);
        Editor.Tick();
        // A file of that name from an earlier run is replaced.
        if (Editor.Boxes() == std::vector<std::string>{"Zuvo Already Exists"})
            Editor.Press("Enter");
    });
    // The save says where it saved; any other box is a fault.
    if (Editor.Boxes() == std::vector<std::string>{"Zuvo Saved"})
        Editor.Press("Enter");
    if (!Editor.Boxes().empty())
        throw std::runtime_error("A box opened: " + Editor.BoxText());

    // Far in, with the text selected again, the actions that draw the canvas more than once.
    const auto Again = Editor.FindAll<art_text_object>(&Editor.Document()).at(0);
    Editor.Press("Escape");
    Editor.Click(editor_driver::CentreOf(Again));
    Time("far in: zoom to 2000 %",
         [&] { Editor.Editor().ZoomAbout(20, editor_driver::CentreOf(Again), true); });
    const point2df There = editor_driver::CentreOf(Again);
    Time("far in: nudge", [&] { Editor.Press("Right"); });
    Time("far in: drag", [&] { Editor.Drag(There, {30, 20}); });
    Time("far in: undo", [&] { Editor.Press("Ctrl+Z"); });
    Time("far in: scroll", [&] {
        Editor.Drag(There + point2df(0, 100), {60, 40}, editor_driver::button::Right);
    });
    if (!Editor.Boxes().empty())
        throw std::runtime_error("A box opened: " + Editor.BoxText());
    RestartBenchEditor();
    return Seconds;
}

} // namespace

void AddBigTextCase(bool Once) {
    AddCase("big text", 1);
    AddFigure("big text", "slowest action s", [Once] {
        double Slowest = 0;
        for (const auto& [Name, Seconds] : TimeActions(Once ? BigTextBytes / 100 : BigTextBytes))
            if (Name != "open")
                Slowest = std::max(Slowest, Seconds);
        return Slowest;
    });
}
