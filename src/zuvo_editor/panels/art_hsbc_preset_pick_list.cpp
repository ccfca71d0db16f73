/*
 * Ties a text box to a table of named filter settings. The same table fills the list, finds the
 * name to show and supplies the values to apply, so a new preset needs just a new row. The name
 * isn't stored but worked out from the filter's current settings, so a filter moved away from a
 * preset has no name to show.
 */
#include "zuvo_editor/panels/art_hsbc_preset_pick_list.h"

#include "art_engine/effects/art_hsbc_filter.h"

namespace {

struct filter_preset {
    // Must point to text that outlives the list, since GetChoiceName hands it out as a view.
    const char* Name;
    hsbc_settings Settings;
};

/// Hue, saturation, brightness, contrast, colorize, invert.
constexpr filter_preset FilterPresets[] = {
    {"Normal", {0, 0, 0, 0, false, false}},
    {"Invert", {0, 0, 0, 0, false, true}},
    {"Invert (same colors)", {-1, 0, 0, 0, false, true}},
    {"Black & White", {0, -1, 0, 0, false, false}},
    {"Black & White (film)", {0, -1, -0.03, 0.22, false, false}},
    {"Sepia", {-0.85, -0.58, 0, 0, true, false}},
    {"Sepia (film)", {-0.85, -0.55, -0.03, 0.22, true, false}},
    {"High Contrast", {0, 0, 0, 0.5, false, false}},
    {"Posterize", {0, 0, 0, 0.8, false, false}},
    {"Posterize (strong)", {0, 0, 0, 0.9, false, false}},
    {"Evil Red", {-1, 1, -0.28, 0, true, false}},
    {"White Wash", {0, -1, 0.8, -0.8, false, false}},
    {"Black Shadow", {0, -1, -0.7, -0.7, false, false}},
    {"Insane", {-1, 1, 0, 0.66, false, true}},
};

} // namespace

art_hsbc_preset_pick_list::art_hsbc_preset_pick_list(const reference_pointer<zuvo_editor>& Editor,
                                                     const reference_pointer<art_hsbc_filter>& Filter,
                                                     point2df Size)
    : choice_text_box(Editor, Size, Size.Y), HSBc(Filter) {
    for (const filter_preset& Preset : FilterPresets)
        Presets.Add(Preset.Name);
}

std::string_view art_hsbc_preset_pick_list::GetChoiceName() const {
    // The first matching row wins. Settings of 0, -1, 0, 0 with both flags off give "Black &
    // White"; settings that match no row, or a filter that is gone, give an empty name.
    for (const filter_preset& Preset : FilterPresets)
        if (HSBc.IsSet() && HSBc->HasSameSettings(Preset.Settings))
            return Preset.Name;
    return {};
}

void art_hsbc_preset_pick_list::Commit(const tqv_string& Text) {
    for (const filter_preset& Preset : FilterPresets) {
        // Letter case doesn't matter, so "sepia" picks "Sepia". Text that matches no row changes
        // nothing and leaves the document unmarked.
        if (HSBc.IsSet() && Text.CompareNoCase(Preset.Name) == 0) {
            HSBc->CopySettings(Preset.Settings);
            ZuvoEditor->MarkDocumentChanged();
        }
    }
}

void art_hsbc_preset_pick_list::UpdateToolTip() {
    ShowPanelToolTip(
        *this, {}, "HSBc Presets",
        "\n\nSelect on of several presets for the\n\n the Hue-Saturation-Brightness-Contrast filter");
}
