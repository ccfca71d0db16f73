/*
 * Adds a row of three buttons to a property panel, with which a selected stencil object switches
 * between the stencil modes. A constant table supplies the mode, the caption and the tool tip of
 * each button. The buttons keep no checked state of their own: it is read from the selected
 * object, and a click goes through the editor, so the row follows a mode that was changed
 * elsewhere.
 */
#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/customizing_rows.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/panels/property_buttons.h"

namespace {

struct stencil_choice {
    stack_mode StackMode;
    const char* Caption;
    const char* Title;
    const char* Body;
};

constexpr stencil_choice StencilChoices[] = {
    {stack_mode::PlusStencil, "+STENCIL", "Add Stencil",
     "\n\nThe shape of the object is\nadded to the stencil."},
    {stack_mode::MinusStencil, "-STENCIL", "Subtraction Stencil",
     "\n\nThe shape of the object is\nsubtracted from the stencil."},
    {stack_mode::Stencil, "A-STENCIL", "Advanced Stencil Mode",
     "\n\nThe color of every part (and sub-part)\nof an advanced stencil object effects the\n"
     "stencil. Lighter colors are more opaque."},
};

class art_set_stack_mode final : public property_button {
public:
    art_set_stack_mode(const reference_pointer<zuvo_editor>& Editor, const stencil_choice& Choice)
        : property_button(Editor, {50, 15}), Choice(Choice) {
        constexpr double CaptionSize = 8;
        const auto Caption = GetOrCreateTextChild();
        Caption->SetMargins({}, {});
        Caption->SetFormattedText(
            ApplyFontToParagraph(GetFontManager()->GetArial(),
                                 MakeParagraphBold(MakeFontSizedParagraph(Choice.Caption, CaptionSize))));
        Caption->SetAlignment(0, 0, text_alignment::Center);
        Caption->SetVerticalAlignment(vertical_alignment::Center);
    }

    bool IsChecked() const override {
        const auto Selected = ZuvoEditor->GetSelectedArtObject();
        // With nothing selected the button reads as unchecked.
        return Selected.IsSet() && Selected->GetStackMode() == Choice.StackMode;
    }
    void Click() override { ZuvoEditor->SetSelectedStackMode(Choice.StackMode); }
    void UpdateToolTip() override { ShowPanelToolTip(*this, {}, Choice.Title, Choice.Body); }

private:
    // Refers to an entry of StencilChoices, which has static storage and so outlives the buttons.
    const stencil_choice& Choice;
};

} // namespace

void AddStackModeRow(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor) {
    // When AdvancedMode is on, an object must be selected, since it is dereferenced here; when it
    // is off, the function returns before the selection is touched.
    if (!Editor->AdvancedMode || !Editor->GetSelectedArtObject()->IsStencilObject())
        return;
    StartSharedRow(Rows, "Stencil Mode:");
    // Taken by reference because the button keeps the address of its entry; a copy would be gone
    // after its turn of the loop.
    for (const stencil_choice& Choice : StencilChoices)
        AppendControl<art_set_stack_mode>(Rows, Editor, Choice);
}
