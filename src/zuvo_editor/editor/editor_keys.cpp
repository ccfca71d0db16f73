/*
 * Turns typed keys into editor commands. HandleKeyEvent filters the event, clears hints and
 * pending clicks, and passes the key to HandleTypedKey, which offers it to one group of shortcuts
 * after another until one reports it as handled. Clipboard keys come first, then text keys if a
 * text is selected, then file, view and object keys, and last the mode keys. The same letter can
 * therefore mean different things depending on the selection, the modifiers and the edit mode.
 */
#include "art_engine/object/art_events.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_editor/widgets/art_tool_tip.h"
#include "zuvo_lib/clock.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

/// More steps than any stack has objects.
constexpr int AllTheWay = 100000000;

bool HasNoModifier(key_code Code) {
    return !Code.HasShift() && !Code.HasControl() && !Code.HasAlt();
}

bool HasOnlyControl(key_code Code) {
    return Code.HasControl() && !Code.HasShift() && !Code.HasAlt();
}

/// How much one key press does.
struct key_steps {
    /// In pixels, or in grid steps while snapping.
    double Move;
    // Multiplied into the zoom to go in; its reciprocal goes out, so a minus press undoes a plus
    // press with the same modifiers.
    double ZoomFactor;
    // HandleObjectKey converts this to radians: 15 degrees become about 0.26.
    double Degrees;
};

key_steps GetSteps(key_code Code) {
    constexpr key_steps Coarse = {10, 2, 15};
    constexpr key_steps Usual = {1, 1.1, 1};
    constexpr key_steps Fine = {0.1, 1.01, 0.1};
    // Shift is tested first, so Shift with Control gives the coarse step.
    return Code.HasShift() ? Coarse : Code.HasControl() ? Fine : Usual;
}

} // namespace

reference_pointer<art_object> zuvo_editor::HandleKeyEvent(const reference_pointer<art_key_event>& Event) {
    if (IsTransferRunning() || !Event->IsTypingEvent())
        return {};
    const key_code Code = Event->GetTypedKey();
    // A modifier pressed on its own stops here, before it could hide tool tips or cancel a pending
    // click.
    if (Code.GetKey() >= key::Shift && Code.GetKey() <= key::RightAlt)
        return {};

    for (const auto Group : {tool_tip_group::Hover, tool_tip_group::Notice})
        art_tool_tip::HideActiveToolTip(GAL, Group);
    Snap.ZoomMarkerShown = Snap.SnapGuidesShown = false;
    Gesture.ClickPending = Gesture.ClickCycleArmed = false;
    if (EditMode == edit_mode::Text)
        GAL->SetCursor(cursor_kind::Hidden);
    // Returning the editor marks the event as handled; null leaves it unhandled.
    return HandleTypedKey(Code) ? this : nullptr;
}

/// The order matters: a selected text takes Control with A, I, L and N from the file commands.
bool zuvo_editor::HandleTypedKey(key_code Code) {
    const int Character = Code.ToCharacter();
    const bool EditsText = EditMode == edit_mode::Text;
    // Space is left unhandled unless a text is being edited, where it is typed like other
    // characters.
    if (!EditsText && Character == key::Space)
        return false;
    // While a text is being edited these two keys must reach HandleTextEditingKey, or they would
    // delete the whole object instead of a character.
    if (HasNoModifier(Code) && !EditsText && (Character == key::Backspace || Character == key::Delete)) {
        DeleteSelection();
        return true;
    }
    if (HasNoModifier(Code) && Character == key::Escape) {
        SelectParent();
        return true;
    }
    if (Code.HasControl() && HandleClipboardShortcut(Code))
        return true;

    if (GetSelectedTextObject().IsSet()) {
        // A text that is merely selected gets a fresh edit state first, the same one that Control
        // with A sets, so a format shortcut does not act on an old character range.
        if (!EditsText)
            ResetTextEditState();
        if ((HasOnlyControl(Code) && HandleTextShortcut(Code)) || (EditsText && HandleTextEditingKey(Code)))
            return true;
    }
    if ((HasOnlyControl(Code) && HandleFileShortcut(Code)) || HandleViewKey(Code) || HandleObjectKey(Code))
        return true;
    // HandleModeKey reports no result, so these keys count as unhandled even when they did
    // something.
    HandleModeKey(Code);
    return false;
}

bool zuvo_editor::HandleClipboardShortcut(key_code Code) {
    switch (Code.GetKey()) {
    case 'C': CopySelection(); break;
    case 'X': CutSelection(); break;
    case 'V': PasteFromClipboard(); break;
    case 'Z': Undo(); break;
    case 'Y':
    case 'R': Redo(); break;
    default: return false;
    }
    return true;
}

bool zuvo_editor::HandleTextShortcut(key_code Code) {
    switch (Code.GetKey()) {
    case 'A': ResetTextEditState(); break;
    case 'B': ToggleTextFormat(dht_format_type::Bold); break;
    case 'I': ToggleTextFormat(dht_format_type::Italic); break;
    case 'U': ToggleTextFormat(dht_format_type::Underline); break;
    case 'L': SetTextAlignment(text_alignment::Left); break;
    case 'E': SetTextAlignment(text_alignment::Center); break;
    case 'N': RemoveAllTextFormats(); break;
    default: return false;
    }
    return true;
}

bool zuvo_editor::HandleTextEditingKey(key_code Code) {
    Caret.TextCaretTime = GetTimeInSeconds();
    const int Character = Code.ToCharacter();
    // Only printable ASCII is typed here. Control and Alt are excluded so that their combinations
    // stay available as shortcuts.
    if (!Code.HasControl() && !Code.HasAlt() && Character >= ' ' && Character <= '~') {
        TypeText(tqv_string(static_cast<char>(Character), 1));
        return true;
    }

    const auto Text = GetSelectedTextObject();
    // The line lookups below read the layout, so it has to be up to date first.
    Text->EnsureLayout();
    const int Index = Caret.TextSelectionEnd;
    const int Line = Text->GetLineOfCharacter(Index);
    const index_range LineRange = Text->GetLineForCharacter(Index).GetTextRange();
    const bool IsLastLine = Line == Text->GetNumberOfLines() - 1;
    const bool Extend = Code.HasShift();
    switch (Character) {
    case key::Backspace: DeleteCharacters(-1); break;
    case key::Delete: DeleteCharacters(1); break;
    case key::Enter: TypeText("\n"); break;
    case key::Home: MoveCaret(LineRange.Start, Extend); break;
    // Except in the last line, the range takes in the character that ends the line. For a first
    // line "Hello\n" with the range 0 to 6, End goes to 5, as position 6 already belongs to the
    // next line.
    case key::End: MoveCaret(IsLastLine ? LineRange.End : LineRange.End - 1, Extend); break;
    case key::Left: MoveCaret(Index - 1, Extend); break;
    case key::Right: MoveCaret(Index + 1, Extend); break;
    // Up and Down aim at the stored TextCaretX rather than at the caret's current character, which
    // differs from line to line.
    case key::Up: MoveCaret(Text->GetCharacterInLineAtX(Line - 1, Caret.TextCaretX), Extend, true); break;
    case key::Down: MoveCaret(Text->GetCharacterInLineAtX(Line + 1, Caret.TextCaretX), Extend, true); break;
    default: return false;
    }
    return true;
}

bool zuvo_editor::HandleFileShortcut(key_code Code) {
    switch (Code.GetKey()) {
    case 'S': SaveToDisk(GetOpenArtFileName(), false); break;
    case 'A': SaveToDisk({}, true); break;
    case 'N': New(true); break;
    case 'O': OpenFromDisk(); break;
    case 'L': OpenImageFile(); break;
    case 'I': Playback.AnimationLength > 0 ? ExportAnimatedGif("AniGif") : ExportImage("ZuvoImage"); break;
    case 'P': SaveScreenShot(); break;
    default: return false;
    }
    return true;
}

bool zuvo_editor::HandleViewKey(key_code Code) {
    const auto ZoomAtPointer = [this](double Factor) {
        ZoomAbout(Factor, Pointer.PointerLocation, false);
        FlashGridPoint(TopToObject(*ZuvoViewer, Pointer.PointerLocation));
    };
    switch (Code.GetKey()) {
    case '-':
    case key::KeypadMinus: ZoomAtPointer(1 / GetSteps(Code).ZoomFactor); break;
    case '=':
    case key::KeypadPlus: ZoomAtPointer(GetSteps(Code).ZoomFactor); break;
    case '0': ZuvoViewer->FitToScreen(); break;
    case '9':
        // At a zoom of 1 a fractional offset would put document pixels between screen pixels, so
        // the offset is rounded after the zoom is set.
        SetZoom(1);
        ZuvoViewer->SetViewOffset(ZuvoViewer->GetViewOffset().Round());
        break;
    default: return false;
    }
    return true;
}

bool zuvo_editor::HandleObjectKey(key_code Code) {
    // While snapping, the step counts grid cells: with a grid size of 8, a plain press moves by 8
    // and one with Shift by 80.
    const double Move = GetSteps(Code).Move * (IsSnapToGridActive() ? GetGridSize() : 1);
    const double Turn = GetSteps(Code).Degrees * Pi / 180;
    switch (Code.GetKey()) {
    // Enter arrives here only when no text is being edited; otherwise HandleTextEditingKey has
    // already turned it into a line break.
    case key::Enter:
    case 'T': BeginTextEntry(); break;
    case '[': RotateSelection(-Turn); break;
    case ']': RotateSelection(Turn); break;
    case key::Home: ChangeDrawOrder(AllTheWay); break;
    case key::End: ChangeDrawOrder(-AllTheWay); break;
    case key::PageUp: ChangeDrawOrder(1); break;
    case key::PageDown: ChangeDrawOrder(-1); break;
    case key::Left: NudgeSelection({-Move, 0}); break;
    case key::Right: NudgeSelection({Move, 0}); break;
    case key::Up: NudgeSelection({0, -Move}); break;
    case key::Down: NudgeSelection({0, Move}); break;
    default: return false;
    }
    return true;
}

void zuvo_editor::HandleModeKey(key_code Code) {
    switch (Code.GetKey()) {
    case key::Tab:
        if (HasNoModifier(Code))
            SetToolColumnHidden(!IsToolColumnHidden());
        break;
    case '/':
    case '\\': SelectNextSibling(); break;
    case 'P': TogglePencilMode(); break;
    case 'J':
        // The key is the same with and without Shift; the character tells them apart, so a capital
        // J does nothing.
        if (Code.ToCharacter() == 'j')
            JoinSelectedEndPoints();
        break;
    case 'S':
        // S stamps only during a drag. The selection is then brought to the front, so that it
        // stays above the stamp just left behind.
        if (Gesture.DraggingSelection) {
            StampSelection();
            ChangeDrawOrder(AllTheWay);
        }
        break;
    case 'D':
        if (const auto Selected = GetSelectedArtObject(); Selected.IsSet()) {
            Selected->LogDebugInfo();
            ShowMessage("Debug Info Logged",
                        "Debug info for the current selected object has been logged to: " +
                            GetDebugLogFileName());
        }
        break;
    case 'U':
        if (Code.HasControl() && Code.HasAlt() && Code.HasShift()) {
            UltraMode = !UltraMode;
            ShowMessage("UltraMode Toggled", tqv_string("UltraMode ") + (UltraMode ? "On" : "Off"));
        }
        break;
    default: break;
    }
}
