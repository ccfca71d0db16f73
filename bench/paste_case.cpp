#include "bench.h"

#include "support/editor/editor_driver.h"

#include <string>

// paste: a text pasted from another program into a new text object, until the window shows it, against the
// same with a text of two thousand characters. Twenty megabytes are more than a document holds, and are
// refused at once; two are laid out, which takes time that grows with the text, but drawn no slower.

namespace {

constexpr int ShortPaste = 2'000;

/// Pastes into a new text object, has the window drawn, and takes the text away again.
void PasteAndDraw(editor_driver& Editor, const std::string& Text) {
    Editor.Desktop.SetClipboardText(Text);
    Editor.Press("Ctrl+V");
    Editor.Tick(2);
    Editor.Press("Escape");
    Editor.Press("Ctrl+Z");
}

timed_work Paste(int Characters) {
    return [Characters](benchmark::State& State) {
        const std::string Text = Prose(Characters);
        editor_driver& Editor = RestartBenchEditor();
        for (auto _ : State)
            PasteAndDraw(Editor, Text);
    };
}

} // namespace

void AddPasteCase() {
    AddCase("paste", 15.0);
    AddTimedPair("paste", "20 MB", Paste(20'000'000), Paste(ShortPaste));
    AddTimedPair("paste", "2 MB", Paste(2'000'000), Paste(ShortPaste));
}
