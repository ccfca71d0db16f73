/*
 * Connects a zoom slider, a zoom text box and a timeline slider to the editor's state. The sliders
 * hold no value of their own here: they read and write the editor's zoom or playback time
 * directly. The text box remembers the zoom it last showed, and refreshes its text when the
 * viewer's zoom differs.
 */
#include "zuvo_editor/editor/bar_controls.h"

#include <cmath>

#include "tqv_basics/number_text.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

namespace {

constexpr double LogarithmOfSixteen = 2.772589;
constexpr double TimelineThumbThickness = 0.65;

} // namespace

// The slider's value is the natural logarithm of the zoom, so equal distances multiply the zoom by
// equal factors: the middle, 0, is 100%, and 0.693 is about 200%.
art_set_zoom::art_set_zoom(const reference_pointer<zuvo_editor>& Editor, point2df SliderSize)
    : zuvo_editor_slider(Editor, -LogarithmOfSixteen, LogarithmOfSixteen, {}, SliderSize) {}

void art_set_zoom::SetValue(double Value) {
    ZuvoEditor->SetZoom(std::exp(Value));
}

double art_set_zoom::GetValue() const {
    return std::log(ZuvoEditor->GetViewer()->GetZoom());
}

zoom_text_box::zoom_text_box(const reference_pointer<zuvo_editor>& Editor, point2df BoxSize)
    : art_text_box_pick_list({}, BoxSize, BoxSize.Y), ZuvoEditor(Editor) {
    RefreshText();
    SetObject(Editor);
    Presets = {"10%", "25%", "50%", "100%", "125%", "150%", "200%", "300%", "400%", "500%", "750%", "1000%"};
}

void zoom_text_box::RefreshText() {
    ShownZoom = ZuvoEditor->GetViewer()->GetZoom();
    const double Percent = 100 * ShownZoom;
    // 29 % is held as 28.999999999999996.
    constexpr double Noise = 1e-9;
    // A fraction below a tenth is dropped: 33.05 shows as "33%", 33.3 as "33.3%". Without the
    // noise term, 29 % would count as a fraction and show as "29.0%".
    const bool IsNearlyWhole = Percent + Noise - RoundTowardZeroToStep(Percent + Noise, 1) < 0.1;
    SetText(IsNearlyWhole ? tqv_string::Format("%d%%", RoundToInt(Percent))
                          : tqv_string::Format("%.1f%%", Percent));
}

void zoom_text_box::Update() {
    art_text_box_pick_list::Update();
    // Comparing with the zoom shown, not with the text, leaves half-typed input alone while the
    // zoom stays the same.
    if (ZuvoEditor->GetViewer()->GetZoom() != ShownZoom)
        RefreshText();
}

void zoom_text_box::OnEnter() {
    // Text that gives no positive number leaves the zoom as it was, and the refresh below puts the
    // current percentage back.
    if (const double Percent = StringToDouble(GetText()); Percent > 0)
        ZuvoEditor->SetZoom(Clamp(Percent / 100, zuvo_viewer::MinZoom, zuvo_viewer::MaxZoom));
    RefreshText();
    art_text_box_pick_list::OnEnter();
}

void zoom_text_box::OnEscape() {
    RefreshText();
    art_text_box_pick_list::OnEscape();
}

void zoom_text_box::UpdateToolTip() {
    MakeEditorToolTip(this, "", "Zoom",
                      "\n\nSet the zoom %\n\nCurrent: " + tqv_string::Format("%.3f%%", 100 * ShownZoom),
                      {.UseParent = true});
}

ze_timeline::ze_timeline(const reference_pointer<zuvo_editor>& Editor, point2df SliderSize)
    : zuvo_editor_slider(Editor, 0, 1, {}, SliderSize, TimelineThumbThickness) {}

void ze_timeline::SetValue(double Value) {
    // A page past either end goes round the animation, as playback does; no time lies before its start.
    playback& Playback = ZuvoEditor->Playback;
    const double Length = Playback.AnimationLength;
    double Time = Value * Length;
    // With a length of 10, a value of 1.25 gives 12.5 and wraps to 2.5; -0.25 gives -2.5, whose
    // sign fmod keeps, so adding the length makes 7.5. Exactly 1 stays at the end. A length of 0
    // gives time 0 and never reaches fmod.
    if (Time > Length || Time < 0) {
        Time = std::fmod(Time, Length);
        if (Time < 0)
            Time += Length;
    }
    Playback.AnimationTime = Time;
}

double ze_timeline::GetValue() const {
    const playback& Playback = ZuvoEditor->Playback;
    return Playback.AnimationLength > 0 ? Playback.AnimationTime / Playback.AnimationLength : 0;
}
