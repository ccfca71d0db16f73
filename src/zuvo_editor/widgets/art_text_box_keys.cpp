/*
 * Turns key events into edits of the text box. An event that is not typing commits an edited text,
 * Control alone leads to the clipboard, and other keys type, delete or move the caret. Typing,
 * pasting, cutting and deleting meet in ReplaceSelection, which sets the Edited flag that a later
 * loss of the focus goes by.
 */
#include "zuvo_editor/widgets/art_text_box.h"

#include "art_engine/object/art_events.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_lib/clipboard.h"
#include "zuvo_lib/clock.h"
#include "zuvo_lib/key_code.h"

reference_pointer<art_object> art_text_box::HandleKeyEvent(const reference_pointer<art_key_event>& Event) {
    if (!Event->IsTypingEvent()) {
        Invalidate();
        // What is shown may be rounded or abridged, so a text that nobody edited must not be written back.
        if (std::exchange(Edited, false))
            OnEnter();
        return {};
    }
    const key_code Code = Event->GetTypedKey();
    const bool IsShortcut = Code.HasControl() && !Code.HasShift() && !Code.HasAlt();
    const bool Taken = IsShortcut ? HandleClipboardKey(Code.ToCharacter()) : HandleEditingKey(Code);
    return Taken ? this : nullptr;
}

bool art_text_box::HandleClipboardKey(int Character) {
    if (Character == 'v') {
        // The clipboard is read before ReplaceSelection starts, so a failure leaves the text and
        // the selection as they were.
        try {
            ReplaceSelection(CopyTextFromClipboard());
        } catch (const clipboard_owner_silent& Error) {
            if (const auto Top = GetTopObject(); Top.IsSet())
                ShowAlert(Top, Error.GetMessage());
        }
        return true;
    }
    if (Character != 'c' && Character != 'x')
        return false;
    CopyTextToClipboard(TextObject->GetTextRange(CaretIndex, AnchorIndex));
    if (Character == 'x')
        ReplaceSelection({});
    return true;
}

bool art_text_box::HandleEditingKey(key_code Code) {
    const int Character = Code.ToCharacter();
    if (!Code.HasControl() && !Code.HasAlt() && Character >= ' ' && Character <= '~') {
        ReplaceSelection(tqv_string(char(Character), 1));
        return true;
    }
    switch (Character) {
    case key::Backspace: DeleteTowards(-1); return true;
    case key::Delete: DeleteTowards(1); return true;
    case key::Left: MoveCaret(CaretIndex - 1, Code.HasShift()); return true;
    case key::Right: MoveCaret(CaretIndex + 1, Code.HasShift()); return true;
    case key::Home: MoveCaret(GetCaretLineRange().Start, Code.HasShift()); return true;
    case key::End: MoveCaret(GetCaretLineRange().End, Code.HasShift()); return true;
    case key::Enter:
        // Cleared first, since OnEnter may hand the focus away, and losing it must not commit the
        // same text again.
        Edited = false;
        OnEnter();
        return false;
    case key::Escape:
        Edited = false;
        OnEscape();
        return false;
    default: return false;
    }
}

/// From the first to the last place of the caret on its line.
index_range art_text_box::GetCaretLineRange() const {
    LayOutText();
    index_range Range = TextObject->GetLineForCharacter(CaretIndex).GetTextRange();
    // The line's range ends one place behind the last caret place: 0 to 6 becomes 0 to 5.
    --Range.End;
    return Range;
}

void art_text_box::ReplaceSelection(const tqv_string& Text) {
    // With the caret at 5 and the anchor at 2, Start is 2, an index that the deletion leaves
    // valid.
    const int Start = MinVal(CaretIndex, AnchorIndex);
    // Replacing nothing by nothing is no edit.
    Edited |= CaretIndex != AnchorIndex || !Text.IsEmpty();
    TextObject->DeleteText(CaretIndex, AnchorIndex);
    PlaceCaret(Start + TextObject->InsertText(Start, Text));
}

// Without a selection, selects one character in that direction first. At the ends of the text the
// clamp leaves the selection empty, so Backspace at 0 changes nothing.
void art_text_box::DeleteTowards(int Direction) {
    if (AnchorIndex == CaretIndex)
        AnchorIndex = Clamp(CaretIndex + Direction, 0, TextObject->GetTextLength());
    ReplaceSelection({});
}

void art_text_box::MoveCaret(int Target, bool ExtendSelection) {
    // Set even when the caret cannot move, so that its blinking starts afresh.
    CaretTime = GetTimeInSeconds();
    Target = Clamp(Target, 0, TextObject->GetTextLength());
    if (Target != CaretIndex)
        Select(ExtendSelection ? AnchorIndex : Target, Target);
}
