#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

/// Where across an object the first, the middle and the last of three alignments lie.
template <class alignment>
double GetFraction(alignment Alignment) {
    return static_cast<int>(Alignment) / 2.0;
}

} // namespace

/// Answers whether there are characters to format: those selected, or all of a text that is not being edited.
bool zuvo_editor::SelectCharactersToFormat() {
    if (!GetSelectedTextObject().IsSet() || (EditMode == edit_mode::Text && Caret.GetRange().IsEmpty()))
        return false;
    if (Caret.GetRange().IsEmpty())
        ResetTextEditState();
    return true;
}

tqv_string zuvo_editor::GetSelectedText() {
    if (!SelectCharactersToFormat())
        return {};
    return GetSelectedTextObject()->GetTextRange(Caret.GetRange().Start, Caret.GetRange().End);
}

void zuvo_editor::ToggleTextFormat(dht_format_type Type) {
    const bool IsOn = TextProperties->GetBoolean(Type);
    if (!SelectCharactersToFormat())
        TextProperties->SetBoolean(Type, !IsOn);
    else if (IsOn)
        RemoveTextFormat(Type);
    else
        ApplyTextFormat(MakeOwned<dht_boolean_format>(Type));
}

void zuvo_editor::ApplyTextFormat(ownership_pointer<dht_format> Format) {
    if (SelectCharactersToFormat()) {
        PushUndoState();
        GetSelectedTextObject()->ApplyFormatToRange(Caret.GetRange().Start, Caret.GetRange().End,
                                                    std::move(Format));
        UpdateCurrentTextProperties();
    } else if (GetSelectedTextObject().IsSet()) {
        Format->ApplyTo(*TextProperties);
    }
}

void zuvo_editor::RemoveAllTextFormats() {
    if (SelectCharactersToFormat())
        RemoveTextFormat(dht_format_type::AllTextProps);
    else if (GetSelectedTextObject().IsSet())
        TextProperties->SetToDefaults();
}

void zuvo_editor::RemoveTextFormat(dht_format_type Type) {
    PushUndoState();
    GetSelectedTextObject()->RemoveFormatFromRange(Caret.GetRange().Start, Caret.GetRange().End, Type);
    UpdateCurrentTextProperties();
}

void zuvo_editor::SetTextAlignment(text_alignment Align) {
    const auto Text = GetSelectedTextObject();
    if (!Text.IsSet())
        return;
    PushUndoState();
    MoveTextHandle(*Text, {GetFraction(Align), Text->GetHandle().Y});
    Text->SetAlignment(Caret.GetRange().Start, Caret.GetRange().End, Align);
}

void zuvo_editor::SetTextVerticalAlignment(vertical_alignment VAlign) {
    const auto Text = GetSelectedTextObject();
    if (!Text.IsSet())
        return;
    PushUndoState();
    MoveTextHandle(*Text, {Text->GetHandle().X, GetFraction(VAlign)});
    Text->SetVerticalAlignment(VAlign);
}

/// Artistic text has no box to be aligned in. It grows away from its handle, so that is what moves.
void zuvo_editor::MoveTextHandle(art_text_object& Text, point2df NewHandle) {
    if (!Text.IsArtisticText())
        return;
    // An empty text has no width to take the fraction of, and what is typed next must grow from it.
    Text.MoveHandleToFraction(NewHandle);
    SetAxisHandlesShown(true);
    // A button of the panel aligns at the button event that would hide the pivot again.
    ButtonEventSeen = false;
}
