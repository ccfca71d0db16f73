/*
 * Adds a row, in advanced mode only, that sets what customizers may do with the selected object: a
 * pick list for its lock mode and a toggle for drop-in. Both controls keep the object that was
 * selected when they were made, and both write its LockMode and DropInEnabled. Together they keep
 * one rule: choosing the drop-in mode enables drop-in, and disabling drop-in gives up that mode.
 */
#include "tqv_basics/ascii.h"
#include "zuvo_editor/editor/animated_icon_button.h"
#include "zuvo_editor/editor/editor_button_action.h"
#include "zuvo_editor/panels/customizing_rows.h"
#include "zuvo_editor/panels/property_text_box.h"

namespace {

struct named_lock_mode {
    lock_mode Mode;
    const char* Name;
};

// Each name must start with a capital of its own, since Commit compares just that letter with the
// typed one.
constexpr named_lock_mode LockModes[] = {
    {lock_mode::No, "No"},
    {lock_mode::Text, "Text"},
    {lock_mode::DropIn, "Drop-In"},
    {lock_mode::Unlocked, "Unlocked"},
};

class art_lock_mode_pick_list final : public choice_text_box {
public:
    explicit art_lock_mode_pick_list(const reference_pointer<zuvo_editor>& Editor)
        : choice_text_box(Editor, {150, 20}, DefaultButtonWidth), Object(Editor->GetSelectedArtObject()),
          IsForText(Object->IsTextObject()) {
        Presets = {"No", "Unlocked", "Drop-In"};
        // Committed by its T like any other entry, after which the box shows the table's name,
        // "Text".
        if (IsForText)
            Presets.Add("Text Edit");
    }

    void UpdateToolTip() override {
        const tqv_string TextMode = IsForText ? "\n\nText: Customizers can edit the object's text" : "";
        ShowPanelToolTip(*this, {}, "Object Lock Mode",
                         TextMode + "\n\nDrop-In: Customizers can drop objects into this object"
                                    "\n\nUnlocked: Customizers can edit move, size and rotate this object"
                                    "\n\nNo: Customizers cannot alter this object in any way");
    }

private:
    std::string_view GetChoiceName() const override {
        for (const auto& [Mode, ModeName] : LockModes)
            if (Object.IsSet() && Object->LockMode == Mode)
                return ModeName;
        return {};
    }

    /// The first letter decides.
    void Commit(const tqv_string& Text) override {
        // An empty text has no first letter to compare.
        if (Text.IsEmpty() || !Object.IsSet())
            return;
        for (const auto& [Mode, ModeName] : LockModes)
            if (ToAsciiUpper(Text[0]) == ModeName[0])
                SetLockMode(Mode);
    }

    void SetLockMode(lock_mode Mode) {
        // Leaving the drop-in mode keeps drop-in enabled: going from DropIn to Text changes only
        // LockMode. Drop-in is switched off by the button alone in this row.
        const bool DropInEnabledAfter = Object->DropInEnabled || Mode == lock_mode::DropIn;
        if (Object->LockMode == Mode && Object->DropInEnabled == DropInEnabledAfter)
            return;
        Object->LockMode = Mode;
        Object->DropInEnabled = DropInEnabledAfter;
        ZuvoEditor->MarkDocumentChanged();
    }

    // Must stay declared before IsForText, whose initializer reads it.
    reference_pointer<art_object> Object;
    bool IsForText;
};

class art_allow_dropin_action final : public editor_button_action {
public:
    explicit art_allow_dropin_action(const reference_pointer<zuvo_editor>& Editor)
        : editor_button_action(Editor), Object(Editor->GetSelectedArtObject()) {}

    void Execute() override {
        Object->DropInEnabled = !Object->DropInEnabled;
        // The drop-in mode cannot stand without drop-in, so it falls back to No; the other modes
        // stay as they are. Enabling drop-in does not touch the mode.
        if (!Object->DropInEnabled && Object->LockMode == lock_mode::DropIn)
            Object->LockMode = lock_mode::No;
        ZuvoEditor->MarkDocumentChanged();
    }

    bool IsEnabled() const override { return Object.IsSet(); }
    bool IsChecked() const override { return Object.IsSet() && Object->DropInEnabled; }

    void SetToolTip(const reference_pointer<art_button>& ForButton) override {
        ShowPanelToolTip(
            *ForButton, {}, "Enable Drop-In",
            "\n\nWhen an object is enabled for Drop-In, you\ncan drag and Drop other objects into it."
            "\n\nTip: Hold Space-Bar while moving objects\n   to temporarily block drop-in");
    }

private:
    reference_pointer<art_object> Object;
};

} // namespace

void AddLockModeRow(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor) {
    if (!Editor->AdvancedMode)
        return;
    StartSharedRow(Rows, "Customizable:");
    AppendControl<art_lock_mode_pick_list>(Rows, Editor);
    Rows.AppendText(" ");
    AppendControl<animated_icon_button>(Rows, point2df(), tqv_string("EnableDropIn"), Editor,
                                        MakeOwned<art_allow_dropin_action>(Editor));
}
