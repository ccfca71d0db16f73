/*
 * Maps each text_mode to one row of a table that holds its setting, icon and tool tip, and lets
 * the type of the setting choose the code to run. IsChecked and Click visit the variant in that
 * row, and overload resolution picks the matching Holds or Apply. Holds only reads the editor and
 * Apply only calls its commands, so the buttons keep no state of their own beyond their mode.
 */
#include "zuvo_editor/panels/art_set_text_mode_button.h"

#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/widgets/art_tool_tip.h"

#include <variant>

namespace {

// What a button stands for; each kind of setting has a Holds and an Apply.

struct no_formats {};

// Compares all the properties with the defaults, so a single differing one, such as a size, is
// enough to uncheck the Normal button.
bool Holds(no_formats, const zuvo_editor& Editor) {
    dht_properties Defaults;
    zuvo_editor::GetDefaultTextProperties(Defaults);
    return Editor.GetTextProperties()->IsSame(Defaults);
}

bool Holds(dht_format_type Style, const zuvo_editor& Editor) {
    return Editor.GetTextProperties()->GetBoolean(Style);
}

// Paragraphs can differ in alignment, so the one at the end of the selection decides for the whole
// button. Without a selected text object no alignment holds.
bool Holds(text_alignment Alignment, const zuvo_editor& Editor) {
    const auto Text = Editor.GetSelectedTextObject();
    return Text.IsSet() && Text->GetParagraphAt(Editor.Caret.TextSelectionEnd)->Alignment == Alignment;
}

bool Holds(vertical_alignment Alignment, const zuvo_editor& Editor) {
    const auto Text = Editor.GetSelectedTextObject();
    return Text.IsSet() && Text->GetVerticalAlignment() == Alignment;
}

void Apply(no_formats, zuvo_editor& Editor) {
    Editor.RemoveAllTextFormats();
}

// A style is toggled, while the alignments below are set, so clicking a checked alignment only
// asks for the same one again.
void Apply(dht_format_type Style, zuvo_editor& Editor) {
    Editor.ToggleTextFormat(Style);
}

void Apply(text_alignment Alignment, zuvo_editor& Editor) {
    Editor.SetTextAlignment(Alignment);
}

void Apply(vertical_alignment Alignment, zuvo_editor& Editor) {
    Editor.SetTextVerticalAlignment(Alignment);
}

// The type of Setting does the dispatching: a new kind of setting needs its own type in the
// variant, with a Holds and an Apply, or the visits won't compile.
struct mode_description {
    std::variant<no_formats, dht_format_type, text_alignment, vertical_alignment> Setting;
    const char* IconName;
    const char* Prefix;
    const char* Title;
    // The rows for vertical alignment leave out these last two members and get the defaults.
    const char* Body = "";
    const char* Shortcut = nullptr;
};

/// In the order of text_mode.
constexpr mode_description Modes[] = {
    {no_formats(), "NormalTextIcon", "Reset Text Formatting to ", "Normal", "", "Control-N"},
    {dht_format_type::Bold, "BoldTextIcon", "", "Bold", "", "Control-B"},
    {dht_format_type::Italic, "ItalicTextIcon", "", "Italic", "", "Control-I"},
    {text_alignment::Left, "AlignLeftIcon", "", "Left", " Justify Paragraph", "Control-L"},
    {text_alignment::Center, "AlignCenterIcon", "", "Center", " Justify Paragraph", "Control-E"},
    {text_alignment::Right, "AlignRightIcon", "", "Right", " Justify Paragraph", "Control-R"},
    {vertical_alignment::Top, "AlignTopIcon", "Align Text Vertically to ", "Top"},
    {vertical_alignment::Center, "AlignVCenterIcon", "Align Text Vertically to ", "Center"},
    {vertical_alignment::Bottom, "AlignBottomIcon", "Align Text Vertically to ", "Bottom"},
};

// The enum's value is the index. Middle is 7, for example, and Modes[7] holds
// vertical_alignment::Center, while Center is 4 and holds the horizontal one.
const mode_description& Describe(text_mode Mode) {
    return Modes[static_cast<int>(Mode)];
}

} // namespace

art_set_text_mode_button::art_set_text_mode_button(const reference_pointer<zuvo_editor>& Editor,
                                                   text_mode Mode)
    : animated_icon_button2({}, IconButtonSize, Editor), TextMode(Mode) {
    InstallIcon(Editor->GetIcon(Describe(Mode).IconName, true));
}

bool art_set_text_mode_button::IsChecked() const {
    // The lambda is instantiated for every type in the variant, and each instance calls the Holds
    // for that type.
    return std::visit([this](auto Setting) { return Holds(Setting, *ZuvoEditor); },
                      Describe(TextMode).Setting);
}

void art_set_text_mode_button::Click() {
    std::visit([this](auto Setting) { Apply(Setting, *ZuvoEditor); }, Describe(TextMode).Setting);
}

void art_set_text_mode_button::UpdateToolTip() {
    const mode_description& Tip = Describe(TextMode);
    // The null default has to be tested, because the rows without a shortcut should add nothing to
    // the tip.
    const tqv_string Shortcut = Tip.Shortcut ? AddShortcutToToolTip(Tip.Shortcut) : tqv_string();
    ShowPanelToolTip(*this, Tip.Prefix, Tip.Title, tqv_string(Tip.Body) + Shortcut);
}
