#include "bench.h"

#include "support/editor/editor_driver.h"

#include <string>

// paste: a text pasted from another program into a new text object, until the window shows it, against the
// same with a text of two thousand characters. Twenty megabytes are more than a document holds, and are
// refused at once; two are laid out, which takes time that grows with the text, but drawn no slower.

namespace {

constexpr int ShortPaste = 2'000;

/// Lines of words, as a text from another program would come.
std::string Prose(int Characters) {
    const std::string Words = "The quick brown fox jumps over the lazy dog, and then rests a while. ";
    std::string Text;
    Text.reserve(Characters + Words.size());
    while (static_cast<int>(Text.size()) < Characters)
        Text += Text.size() % 700 == 0 ? std::string("\n") : Words;
    Text.resize(Characters);
    return Text;
}

class paste_editor : public editor_driver {
public:
    static paste_editor& Get() {
        static paste_editor Editor;
        return Editor;
    }

    /// Pastes into a new text object, has the window drawn, and takes the text away again.
    void PasteAndDraw(const std::string& Text) {
        Desktop.SetClipboardText(Text);
        Press("Ctrl+V");
        Tick(2);
        Press("Escape");
        Press("Ctrl+Z");
    }

private:
    paste_editor() { Start(); }
};

timed_work Paste(int Characters) {
    return [Characters](benchmark::State& State) {
        const std::string Text = Prose(Characters);
        for (auto _ : State)
            paste_editor::Get().PasteAndDraw(Text);
    };
}

} // namespace

void AddPasteCase() {
    AddCase("paste", 15.0);
    AddTimedPair("paste", "20 MB", Paste(20'000'000), Paste(ShortPaste));
    AddTimedPair("paste", "2 MB", Paste(2'000'000), Paste(ShortPaste));
}
