/*
 * Steps through runs, their elements and the characters in these, holding a pointer to the current
 * element; null means that the walk is done. Next and Skip move within an element and leave the
 * crossing of its end to EnterElement, which calls EnterRun when a run has no more. The pointer
 * goes straight into the paragraph's arrays, so a change to the text could leave it dangling.
 */
#include "art_engine/text/dht_para_iterator.h"

#include "art_engine/fonts/art_font_face.h"

dht_para_iterator::dht_para_iterator(const reference_pointer<art_paragraph>& Paragraph)
    : Paragraph(Paragraph) {
    if (Paragraph.IsSet())
        Reset();
}

void dht_para_iterator::Reset() {
    Index = 0;
    // The run comes first, since EnterElement searches from RunIndex on.
    EnterRun(0);
    EnterElement(0);
}

void dht_para_iterator::Next() {
    if (!Element)
        return;
    ++Index;
    if (++IndexInElement >= Element->GetTextLength())
        EnterElement(ElementIndex + 1);
}

int& dht_para_iterator::Access() {
    TQV_CHECK(NotDone());
    // The code is kept in a member so that a reference can be returned; writing to it leaves the
    // paragraph as it is.
    return CurrentCharacter = Element->GetCharacter(IndexInElement);
}

void dht_para_iterator::RemoveAndNext() {
    TQV_CHECK(false);
}

int dht_para_iterator::GetNumberOfElements() const {
    return Paragraph.IsSet() ? Paragraph->GetTextLength() : 0;
}

reference_pointer<art_object> dht_para_iterator::GetInlineObject() const {
    return Element ? Element->GetInlineObject() : reference_pointer<art_object>();
}

std::string_view dht_para_iterator::GetElementText() const {
    if (!Element || !Element->CanContainText())
        return {};
    return Element->GetTextView().substr(IndexInElement);
}

void dht_para_iterator::Skip(int Count) {
    if (!Element)
        return;
    const int Remaining = Element->GetTextLength() - IndexInElement;
    // At index 2 of a five-character element 3 remain: Skip(2) stays in it, Skip(3) enters the
    // next.
    TQV_CHECK(Count>0 && Count<=Remaining);
    Index += Count;
    IndexInElement += Count;
    if (Count == Remaining)
        EnterElement(ElementIndex + 1);
}

void dht_para_iterator::EnterRun(int NewRunIndex) {
    RunIndex = NewRunIndex;
    // Starting from the defaults keeps the previous run's formats, such as bold, from carrying
    // over.
    Paragraph->SetDefaultTextProperties(CurrentProperties);
    Paragraph->GetFormattedTexts()[RunIndex]->ApplyFormats(CurrentProperties);
    CurrentFace = CurrentProperties.GetFontFace();
}

void dht_para_iterator::EnterElement(int NewElementIndex) {
    const auto& Runs = Paragraph->GetFormattedTexts();
    IndexInElement = 0;
    ElementIndex = NewElementIndex;
    while (true) {
        const array<dht_characters>& Elements = Runs[RunIndex]->GetCharacters();
        // An element whose inline object was deleted has no character to stop at.
        while (Elements.IsInArray(ElementIndex) && Elements[ElementIndex].GetTextLength() == 0)
            ++ElementIndex;
        Element = Elements.IsInArray(ElementIndex) ? &Elements[ElementIndex] : nullptr;
        // At the end RunIndex stays on the last run, and so do the properties and the face.
        if (Element || !Runs.IsInArray(RunIndex + 1))
            return;
        EnterRun(RunIndex + 1);
        ElementIndex = 0;
    }
}
