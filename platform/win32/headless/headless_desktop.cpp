/*
 * Runs a desktop on a simulated clock that moves from one timer's due moment to the next, firing
 * timers and painting at each stop. The clipboard is a map from format to bytes, and file dialogs
 * take their answers from a queue in the order in which they were added.
 */
#include "win32/headless/headless_desktop.h"

#include <utility>

namespace win32 {

void headless_desktop::Advance(int Milliseconds) {
    // With one timer that repeats every 40 ms, Advance(100) ticks at 40 and 80 and adds the last
    // 20 below.
    for (auto Wait = MillisecondsToNextTimer(); Wait && *Wait <= Milliseconds;
         Wait = MillisecondsToNextTimer()) {
        Milliseconds -= *Wait;
        Tick();
    }
    Clock += Milliseconds;
    Paint();
}

void headless_desktop::Tick(int Count) {
    for (; Count > 0; --Count) {
        Clock += MillisecondsToNextTimer().value_or(0);
        RunDueTimers();
        Paint();
    }
}

void headless_desktop::SetClipboardText(const std::string& Text) {
    SetClipboardBytes(clipboard_format::Text, Text + '\0');
}

void headless_desktop::SetClipboardPicture(const screen& Picture) {
    SetClipboardBytes(clipboard_format::Picture, PackBitmap(Picture));
}

void headless_desktop::SetClipboardBytes(clipboard_format Format, std::string Bytes) {
    Clipboard = {{Format, std::move(Bytes)}};
}

std::string headless_desktop::ClipboardText() const {
    const auto Text = Clipboard.find(clipboard_format::Text);
    return Text == Clipboard.end() ? "" : Text->second.substr(0, Text->second.find('\0'));
}

void headless_desktop::AnswerFileDialog(std::string Path, std::function<void()> Meanwhile) {
    Answers.push_back({std::move(Path), std::move(Meanwhile)});
}

std::optional<file_choice> headless_desktop::AskForFile(const file_request& Request) {
    Requests.push_back(Request);
    if (Answers.empty())
        return {};
    // The answer leaves the queue before Meanwhile runs, so a dialog opened from there takes the
    // next one.
    const answer Answer = std::move(Answers.front());
    Answers.pop_front();
    if (Answer.Meanwhile)
        Answer.Meanwhile();
    if (Answer.Path.empty())
        return {};
    return file_choice{Answer.Path};
}

void headless_desktop::Paint() {
    // Clearing the flag first means that a request made during painting brings another round. The
    // copy of Titles keeps the loop valid when painting opens or closes a window.
    while (std::exchange(NeedsPaint, false))
        for (const auto& [Window, Title] : std::map(Titles))
            PaintedPixels += PaintWindow(Window);
}

std::int64_t headless_desktop::TakePaintedPixels() {
    Paint();
    return std::exchange(PaintedPixels, 0);
}

} // namespace win32
