/*
 * Starts the editing of the selected text object, types and deletes in it and moves its caret.
 * Caret gives the place or range to change, TextProperties the look of what is typed next, and
 * UpdateCurrentTextProperties refills that look from the text when the caret moves. Typed
 * characters pass from TypeText, which records the undo state, to InsertTypedText, which deletes
 * the selection, tests the font and inserts. Each step relies on the caret that the one before has
 * left.
 */
#include "art_engine/document/art_file.h"
#include "art_engine/fonts/art_font_face.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/editor_button_action.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_lib/clock.h"

namespace {

class remove_incomplete_fonts_action final : public editor_button_action {
public:
    remove_incomplete_fonts_action(const reference_pointer<zuvo_editor>& Editor,
                                   const reference_pointer<art_text_object>& Text)
        : editor_button_action(Editor), TextObject(Text) {}

    void Execute() override {
        // The question may wait while the document changes, so a text that has left it meanwhile
        // is passed over.
        if (!ZuvoEditor->IsInDocument(TextObject))
            return;
        ZuvoEditor->PushUndoState();
        TextObject->RemoveIncompleteFonts();
        ZuvoEditor->StartTextEditing();
    }

private:
    reference_pointer<art_text_object> TextObject;
};

/// The look of the character before Index, within the paragraph that holds the caret.
void ReadPropertiesBefore(const art_text_object& Text, int Index, int CaretIndex,
                          dht_properties& Properties) {
    const auto Paragraph = Text.GetParagraphAt(CaretIndex);
    Properties.SetToDefaults();
    // The offset counts from the paragraph's start and never falls below 0: in a paragraph that
    // starts at 10, Index 12 reads offset 1, while Index 10, or one in an earlier paragraph, reads
    // offset 0.
    Paragraph->GetPropertiesAt(MaxVal(Index - 1 - Paragraph->GetStartIndex(), 0), Properties);
}

} // namespace

void zuvo_editor::BeginTextEntry() {
    Caret.TextCaretTime = GetTimeInSeconds();
    if (const auto Selected = GetSelectedArtObject(); Selected.IsSet() && !Selected->CanHaveChildren())
        SelectArtObject(GetParentInDocument(Selected));

    const auto Text = GetSelectedTextObject();
    if (Text.IsSet() && IsEditable(Text))
        StartTextEditing();
    else
        CreateTextObject(true);
}

void zuvo_editor::StartTextEditing() {
    if (!GetSelectedTextObject().IsSet())
        return SetMode(edit_mode::Normal);
    SetMode(edit_mode::Text);
    ResetTextEditState();
    // ResetTextEditState must come first, since the look is read at the selection that it sets.
    UpdateCurrentTextProperties();
    Gesture.ClickPending = Gesture.ClickCycleArmed = false;
    ToolsNeedRebuild = true;
}

reference_pointer<art_text_object> zuvo_editor::CreateTextObject(bool ArtisticText) {
    auto Text = MakeOwned<art_text_object>(ArtisticText);
    for (const auto Type : {dht_format_type::Bold, dht_format_type::Italic, dht_format_type::Underline})
        if (TextProperties->GetBoolean(Type))
            Text->ApplyFormatToAll(MakeOwned<dht_boolean_format>(Type));
    Text->ApplyFormatToAll(MakeOwned<dht_format_font>(TextProperties->Font));
    Text->ApplyFormatToAll(MakeOwned<dht_format_font_size>(TextProperties->FontSize));
    if (ArtisticText)
        Text->SetColor(TextProperties->Color);
    else
        Text->ApplyFormatToAll(MakeOwned<dht_format_color>(TextProperties->Color));
    // StartTextEditing selects the whole text, so the first characters typed after it replace this
    // placeholder.
    Text->AppendText("(enter text)");

    Caret.TextCaretTime = GetTimeInSeconds();
    return DynamicCast<art_text_object>(InsertObject(std::move(Text)));
}

void zuvo_editor::ResetTextEditState() {
    const auto Text = GetSelectedTextObject();
    Caret.Select(0, Text.IsSet() ? Text->GetTextLength() : 0);
    CurrentOpenArtFile->MergeArmed = false;
}

void zuvo_editor::TypeText(const tqv_string& Text) {
    const auto Target = GetSelectedTextObject();
    const tqv_string Typed = Text.RemoveCarriageReturns();
    if (Typed.IsEmpty() || !Target.IsSet())
        return;

    // A lone character, counted after the carriage returns are gone, goes in under
    // edit_id::TypeText; longer input, such as a paste, is an edit of its own.
    PushUndoState(Typed.GetLength() == 1 ? edit_id::TypeText : edit_id::Separate);
    InsertTypedText(Typed);
}

// Records no undo state, so a caller that needs one pushes it first, as TypeText does.
void zuvo_editor::InsertTypedText(const tqv_string& Text) {
    const auto Target = GetSelectedTextObject();
    const tqv_string Typed = Text.RemoveCarriageReturns();
    if (Typed.IsEmpty() || !Target.IsSet())
        return;
    if (!Caret.GetRange().IsEmpty())
        DeleteTextRange(Caret.TextSelectionStart, Caret.TextSelectionEnd);
    // Tested after the deletion, because DeleteTextRange may change TextProperties, and with it
    // the font in question.
    if (!CanTypeInCurrentFont(Typed))
        return;

    const int Index = Caret.TextSelectionEnd;
    dht_properties AtCaret;
    ReadPropertiesBefore(*Target, Index, Index, AtCaret);
    // A look that differs from the text before the caret, as after switching on bold with nothing
    // selected, needs the characters to bring their own formats.
    if (TextProperties->IsSame(AtCaret))
        Target->InsertText(Index, Typed);
    else
        Target->InsertFormattedText(
            Index, MakeOwned<art_paragraph>(MakeOwned<dht_formatted_text>(Typed, *TextProperties)));
    MoveCaret(Index + Typed.GetLength());
    // MoveCaret clears MergeArmed when the caret moves, so this has to follow it.
    CurrentOpenArtFile->MergeArmed = true;
}

/// A font that came inside the document has only the letters used there; the user is offered a way out.
bool zuvo_editor::CanTypeInCurrentFont(const tqv_string& Text) {
    const auto Face = TextProperties->GetFontFace();
    const auto IsAvailable = [&](unsigned char Character) {
        return Character == '\n' || Face->HasGlyph(Character);
    };
    if (!Face->IsIncomplete() || std::ranges::all_of(Text, IsAvailable))
        return true;
    ShowQuestion("Missing Font(s)",
                 "You don't not have the font '" + Face->GetName() +
                     "' on your system,\nso you can only use the characters that are already in this "
                     "zuvo.\n\nWould you like to replace remove the missing font(s) from this Text?",
                 MakeOwned<remove_incomplete_fonts_action>(this, GetSelectedTextObject()));
    return false;
}

void zuvo_editor::ClampTextSelection() {
    const auto Text = GetSelectedTextObject();
    const int Length = Text.IsSet() ? Text->GetTextLength() : 0;
    Caret.Select(Clamp(Caret.TextSelectionStart, 0, Length), Clamp(Caret.TextSelectionEnd, 0, Length));
}

void zuvo_editor::MoveCaret(int Position, bool ExtendSelection, bool KeepCaretX) {
    const auto Text = GetSelectedTextObject();
    Caret.TextCaretTime = GetTimeInSeconds();
    Text->EnsureLayout();
    Position = Clamp(Position, 0, Text->GetTextLength());
    if (!ExtendSelection)
        Caret.TextSelectionStart = Position;
    // The caret stays put: the blink has restarted and a selection may have collapsed, but a look
    // chosen for the next characters is kept.
    if (Caret.TextSelectionEnd == Position)
        return;

    Caret.TextSelectionEnd = Position;
    if (!KeepCaretX)
        Caret.TextCaretX = Text->GetCaretLocation(Position).X;
    CurrentOpenArtFile->MergeArmed = false;
    UpdateCurrentTextProperties();
}

/// Backspace (-1) and Delete (+1): the selected characters go, or else the one on that side of the caret.
void zuvo_editor::DeleteCharacters(int Direction) {
    if (GetSelectedTextObject()->GetTextLength() == 0)
        return;
    PushUndoState(edit_id::DeleteText);
    // With the caret at 5 and nothing selected, Backspace takes 4 to 5 and Delete 5 to 6; at 0
    // Backspace asks for -1, which DeleteTextRange clamps, leaving an empty range.
    const int OtherEnd =
        Caret.GetRange().IsEmpty() ? Caret.TextSelectionEnd + Direction : Caret.TextSelectionStart;
    DeleteTextRange(OtherEnd, Caret.TextSelectionEnd);
}

void zuvo_editor::DeleteTextRange(int A, int B) {
    const auto Text = GetSelectedTextObject();
    const index_range Range(Clamp(A, 0, Text->GetTextLength()), Clamp(B, 0, Text->GetTextLength()));
    // What is typed next looks like the last character that goes.
    Caret.Select(Range.End, Range.End);
    // Has to run before DeleteText: for a range from 3 to 6 it reads the character at 5, which is
    // gone afterwards.
    UpdateCurrentTextProperties();
    Caret.Select(Range.Start, Range.Start);
    Text->DeleteText(Range.Start, Range.End);
}

void zuvo_editor::UpdateCurrentTextProperties() {
    const auto Text = GetSelectedTextObject();
    if (!Text.IsSet())
        return;
    ReadPropertiesBefore(*Text, Caret.TextSelectionStart, Caret.TextSelectionEnd, *TextProperties);
    // Artistic text keeps one colour for the whole object, so the character formats do not tell
    // it.
    if (Text->IsArtisticText())
        TextProperties->Color = Text->GetColor();
}

void zuvo_editor::GetDefaultTextProperties(dht_properties& Props) {
    Props.SetToDefaults();
}
