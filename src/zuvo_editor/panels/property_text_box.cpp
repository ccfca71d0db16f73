#include "zuvo_editor/panels/property_text_box.h"

property_text_box::property_text_box(const reference_pointer<zuvo_editor>& Editor, point2df Size,
                                     double ButtonWidth)
    : art_text_box_pick_list({}, Size, ButtonWidth), ZuvoEditor(Editor) {
    SetObject(Editor);
}

void property_text_box::Update() {
    art_text_box_pick_list::Update();
    if (!ShowsCurrentValue())
        OnValueChanged();
}

void property_text_box::OnEnter() {
    // The box shows the value again once it has handed the keys back, which ends its editing as Escape
    // does; a text that left the value as it was stays until then.
    Commit(GetText());
    art_text_box_pick_list::OnEnter();
}

void property_text_box::OnEscape() {
    ShowValue();
    art_text_box_pick_list::OnEscape();
}

void number_text_box::AddPresets(int First, int Last, int Step, const char* Unit) {
    for (int Number = First; Number <= Last; Number += Step)
        Presets.Add(tqv_string(Number) + Unit);
}

void number_text_box::ShowValue() {
    ShownValue = Property.Get();
    SetText(Format(ShownValue));
}

void choice_text_box::ShowValue() {
    ShownName = tqv_string(GetChoiceName());
    SetText(ShownName);
}
