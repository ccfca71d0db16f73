/*
 * Edits a text held as a list of paragraphs, where callers address characters by one index running
 * through the whole text. Each edit finds the paragraphs concerned, turns the index into a
 * paragraph's own by subtracting its start index, and lets the paragraph do the work. Start
 * indexes and TextLength are stored, so they are stale from the moment a paragraph changes until
 * CountCharacters runs. Edits therefore end in TextChanged, or in FormatChanged, which can settle
 * for a repaint.
 */
#include "art_engine/text/art_text_object.h"

void art_text_object::TextChanged() {
    // An object may have joined the characters.
    TickWorkChanged();
    CountCharacters();
    InvalidateLayout();
    Invalidate();
}

// Between two paragraphs one index is set aside for the break, and the last paragraph has none.
// "ab" and "c" start at 0 and 3, and TextLength is 4. With no paragraphs TextLength would keep its
// old value.
void art_text_object::CountCharacters() {
    int NextStart = 0;
    for (const auto& Paragraph : Paragraphs) {
        Paragraph->SetStartIndex(NextStart);
        TextLength = NextStart + Paragraph->GetTextLength();
        NextStart = TextLength + 1;
    }
}

// Characters

void art_text_object::ClearText() {
    Paragraphs.Clear();
    // One empty paragraph must remain, since SetText and SetFormattedText look up the paragraph at
    // index 0 right afterwards.
    Paragraphs.Add(MakeOwned<art_paragraph>());
    TextChanged();
}

void art_text_object::SetText(const tqv_string& Text) {
    ClearText();
    InsertText(0, Text);
}

void art_text_object::SetFormattedText(ownership_pointer<art_paragraph> Paragraph) {
    ClearText();
    InsertFormattedText(0, std::move(Paragraph));
}

int art_text_object::InsertText(int Index, const tqv_string& Text) {
    const tqv_string Inserted = Text.RemoveCarriageReturns();
    const auto Target = GetParagraphAt(Index);
    Target->InsertText(Index - Target->GetStartIndex(), Inserted);
    TextChanged();
    // The length counts what went in without carriage returns, so "a\r\nb" gives 3 and a caller
    // can advance its index by the result.
    return Inserted.GetLength();
}

void art_text_object::InsertFormattedText(int Index, ownership_pointer<art_paragraph> Paragraph) {
    const auto Target = GetParagraphAt(Index);
    Target->InsertParagraph(Index - Target->GetStartIndex(), std::move(Paragraph));
    TextChanged();
}

void art_text_object::AppendText(const tqv_string& Text) {
    InsertText(TextLength, Text);
}

void art_text_object::AppendFormattedText(ownership_pointer<art_paragraph> Paragraph) {
    InsertFormattedText(TextLength, std::move(Paragraph));
}

// With "ab", "cd" and "ef" starting at 0, 3 and 6, deleting 1 to 7 leaves "a" in the first and "f"
// in the last. These join to "af", and "cd" is dropped whole.
void art_text_object::DeleteText(int Start, int End) {
    const index_range Range(Clamp(Start, 0, TextLength), Clamp(End, 0, TextLength));
    const int FirstIndex = GetParagraphIndexAt(Range.Start);
    const int LastIndex = GetParagraphIndexAt(Range.End, FirstIndex);

    art_paragraph& First = *Paragraphs[FirstIndex];
    First.DeleteRange({Range.Start - First.GetStartIndex(), Range.End - First.GetStartIndex()});
    if (LastIndex > FirstIndex) {
        ownership_pointer<art_paragraph> Last = std::move(Paragraphs[LastIndex]);
        // Last still has its start index from before the deletion, which is what Range.End refers
        // to. Recounting earlier would break this subtraction.
        Last->DeleteRange({0, Range.End - Last->GetStartIndex()});
        First.AppendParagraph(std::move(Last));

        // Closes the gap by moving the later paragraphs down to just after First, then cuts off
        // the emptied slots at the end.
        const auto NewEnd = std::move(Paragraphs.begin() + LastIndex + 1, Paragraphs.end(),
                                      Paragraphs.begin() + FirstIndex + 1);
        Paragraphs.SetNumberOfElements(static_cast<int>(NewEnd - Paragraphs.begin()));
    }
    TextChanged();
}

// Inline objects

void art_text_object::RemoveInlineObject(const reference_pointer<art_object>& Object) {
    for (const auto& Paragraph : Paragraphs)
        Paragraph->RemoveInlineObject(Object);
    TextChanged();
}

void art_text_object::DropDeletedInlineObjects() {
    bool Dropped = false;
    for (const auto& Paragraph : Paragraphs) {
        if (Paragraph->HasDeletedInlineObject()) {
            Paragraph->NormalizeRuns();
            Dropped = true;
        }
    }
    // A call that finds nothing to drop leaves the layout as it is.
    if (Dropped)
        TextChanged();
}

// Formats

/// Hands Change every paragraph that the range touches, with the range in the paragraph's own indexes.
template <class change>
void art_text_object::ChangeParagraphsInRange(int Start, int End, change Change) {
    for (const auto& Paragraph : Paragraphs) {
        const int First = Paragraph->GetStartIndex();
        // Start may equal the paragraph's end, so a range that covers only its break, or an empty
        // paragraph, still counts. The range passed on isn't cut to the paragraph: for "ab" and
        // "c", 2 to 4 arrives as 2 to 4 and then as -1 to 1.
        if (End > First && Start <= First + Paragraph->GetTextLength())
            Change(*Paragraph, index_range(Start - First, End - First));
    }
}

void art_text_object::FormatChanged(dht_format_type Type) {
    // Splitting a run drops the carriage returns that a document may have brought.
    const int OldLength = TextLength;
    CountCharacters();
    const bool KeepsMeasures = Type == dht_format_type::Underline || Type == dht_format_type::FontColor;
    // Underline and colour leave character sizes alone, so a repaint is enough unless the recount
    // shows that characters went away.
    if (KeepsMeasures && TextLength == OldLength)
        Invalidate();
    else
        TextChanged();
}

void art_text_object::ApplyFormatToRange(int Start, int End, ownership_pointer<dht_format> Format) {
    ChangeParagraphsInRange(Start, End, [&](art_paragraph& Paragraph, index_range Range) {
        // Each paragraph gets its own clone, and the original stays here to supply its type
        // afterwards.
        Paragraph.ApplyFormatToRange(Range.Start, Range.End, Format->Clone());
    });
    FormatChanged(Format->GetType());
}

void art_text_object::ApplyFormatToAll(ownership_pointer<dht_format> Format) {
    for (const auto& Paragraph : Paragraphs)
        Paragraph->ApplyFormat(Format->Clone());
    FormatChanged(Format->GetType());
}

void art_text_object::RemoveFormatFromRange(int Start, int End, dht_format_type Type) {
    ChangeParagraphsInRange(Start, End, [Type](art_paragraph& Paragraph, index_range Range) {
        Paragraph.RemoveFormatFromRange(Range.Start, Range.End, Type);
    });
    TextChanged();
}

void art_text_object::RemoveFormatFromAll(dht_format_type Type) {
    for (const auto& Paragraph : Paragraphs)
        Paragraph->RemoveFormat(Type);
    TextChanged();
}

void art_text_object::RemoveIncompleteFonts() {
    for (const auto& Paragraph : Paragraphs)
        Paragraph->RemoveIncompleteFonts();
    TextChanged();
}

void art_text_object::SetAlignment(int Start, int End, text_alignment Alignment) {
    if (Start >= 0 && Start <= TextLength) {
        int Index = GetParagraphIndexAt(Start);
        // The body runs before the test, so the paragraph holding Start is aligned even if End
        // equals Start. With starts 0, 3 and 6, a range of 1 to 6 aligns the first two only.
        do
            Paragraphs[Index++]->Alignment = Alignment;
        while (Paragraphs.IsInArray(Index) && Paragraphs[Index]->GetStartIndex() < End);
    }
    TextChanged();
}
