/*
 * Edits paragraphs by splitting, moving and joining runs. A change to a range cuts the paragraph
 * into the part before it, the range and the rest, works on the range as a paragraph of its own,
 * and appends the pieces again. NormalizeRuns then restores the run starts and the length, on
 * which the next look-up by index depends.
 */
#include "art_engine/text/art_paragraph.h"

// Compacts the array in place: Kept is where the next surviving run goes and never passes the run
// being read. Bold "ab", an empty run and bold "c" become one run "abc" with Kept 1 and TextLength
// 3.
void art_paragraph::NormalizeRuns() {
    TQV_CHECK(FormattedTexts.GetNumberOfElements()>=1);
    ++ChangeCount;
    TextLength = 0;

    const dht_properties Defaults;
    dht_properties Previous;
    int Kept = 0;
    for (auto& Run : FormattedTexts) {
        // Compacting comes before the length test, so that a run whose only object was deleted
        // counts as empty.
        if (Run->HasDeletedInlineObject())
            Run->CompactCharacters();
        if (Run->GetTextLength() == 0)
            continue;

        Run->PruneFormats(Defaults);
        dht_properties Properties = Defaults;
        Run->ApplyFormats(Properties);
        Run->SetRelStartIndex(TextLength);
        TextLength += Run->GetTextLength();
        // Runs are compared by the look their formats produce, not by the formats themselves. A
        // merged run keeps the start index of the first.
        if (Kept > 0 && Properties.IsSame(Previous))
            FormattedTexts[Kept - 1]->Append(std::move(Run));
        else
            std::swap(FormattedTexts[Kept++], Run);
        Previous = Properties;
    }

    // Without any characters the last run survives, so its formats are the ones that typed text
    // takes.
    if (Kept == 0) {
        std::swap(FormattedTexts[Kept++], FormattedTexts.Peek());
        FormattedTexts[0]->SetRelStartIndex(0);
    }
    FormattedTexts.SetNumberOfElements(Kept);
}

// Adding

void art_paragraph::AddFormattedText(ownership_pointer<dht_formatted_text> Run) {
    if (!Run.IsSet())
        return;
    FormattedTexts.Add(std::move(Run));
    NormalizeRuns();
}

void art_paragraph::AddText(const tqv_string& Text) {
    AddFormattedText(MakeOwned<dht_formatted_text>(Text));
}

void art_paragraph::AddInlineObject(const reference_pointer<art_object>& Object) {
    AddFormattedText(MakeOwned<dht_formatted_text>(Object));
}

// Other is left with emptied pointers, and the length and run starts here are stale until
// NormalizeRuns.
void art_paragraph::Append(ownership_pointer<art_paragraph> Other) {
    for (auto& Run : Other->FormattedTexts)
        FormattedTexts.Add(std::move(Run));
}

void art_paragraph::AppendParagraph(ownership_pointer<art_paragraph> Other) {
    if (!Other.IsSet())
        return;
    Append(std::move(Other));
    NormalizeRuns();
}

void art_paragraph::InsertText(int Index, const tqv_string& Text) {
    // At index 0 the look-up of -1 finds the first run, so text typed at the start, or into an
    // empty paragraph, takes that run's formats. In a text of 5 characters, index 6 finds no run
    // and the text gets a new one at the end.
    const auto Run = GetFormattedTextAt(Index - 1);
    if (!Run.IsSet())
        return AddText(Text);
    Run->InsertText(Index - Run->GetRelStartIndex(), Text);
    NormalizeRuns();
}

void art_paragraph::InsertParagraph(int Index, ownership_pointer<art_paragraph> Other) {
    TQV_CHECK_AS(Other.IsSet(), "Pointer!=NULL");
    Rejoin({std::move(Other), SplitAt(Index)});
}

// Cutting

ownership_pointer<art_paragraph> art_paragraph::SplitAt(int Index) {
    auto Tail = MakeOwned<art_paragraph>();
    Tail->CopyParagraphSettings(*this);

    const int Cut = GetRunIndexAt(Index);
    // A cut at or past the end moves nothing. The tail only takes the last formats, so that text
    // typed there continues in the same look.
    if (!FormattedTexts.IsInArray(Cut)) {
        Tail->FormattedTexts[0]->CopyFormatsFrom(*FormattedTexts.Peek());
        return Tail;
    }

    // A cut at the start of a run leaves an empty run here, which NormalizeRuns drops if others
    // remain.
    Tail->FormattedTexts[0] = FormattedTexts[Cut]->SplitAt(Index - FormattedTexts[Cut]->GetRelStartIndex());
    for (int Moved = Cut + 1; Moved < FormattedTexts.GetNumberOfElements(); ++Moved)
        Tail->FormattedTexts.Add(std::move(FormattedTexts[Moved]));
    // The runs moved to the tail left empty pointers behind, which must go before NormalizeRuns
    // visits the array.
    FormattedTexts.SetNumberOfElements(Cut + 1);
    NormalizeRuns();
    Tail->NormalizeRuns();
    return Tail;
}

art_paragraph::range_and_rest art_paragraph::SplitAtRange(int Start, int End) {
    auto Range = SplitAt(Start);
    // Indexes in Range count from the first cut, so 2 and 5 split it at 3. A negative Start cuts
    // at 0 and must not lengthen the range: -1 and 3 also split it at 3.
    auto Rest = Range->SplitAt(End - MaxVal(Start, 0));
    return {std::move(Range), std::move(Rest)};
}

void art_paragraph::Rejoin(range_and_rest Pieces) {
    // Append leaves the runs unnormalized, because AppendParagraph does that once for both pieces.
    Append(std::move(Pieces.Range));
    AppendParagraph(std::move(Pieces.Rest));
}

ownership_pointer<art_paragraph> art_paragraph::CutRange(int Start, int End) {
    range_and_rest Pieces = SplitAtRange(Start, End);
    AppendParagraph(std::move(Pieces.Rest));
    // The move is explicit because a member of a local variable is not moved by a plain return.
    return std::move(Pieces.Range);
}

void art_paragraph::DeleteRange(const index_range& Range) {
    CutRange(Range.Start, Range.End);
}

// Formats

void art_paragraph::ApplyFormat(ownership_pointer<dht_format> Format) {
    // Each run gets a clone of its own, and runs that now look alike are merged afterwards.
    for (const auto& Run : FormattedTexts)
        Run->SetFormat(Format->Clone());
    NormalizeRuns();
}

void art_paragraph::ApplyFormatToRange(int Start, int End, ownership_pointer<dht_format> Format) {
    TQV_CHECK_AS(Format.IsSet(), "Pointer!=NULL");
    range_and_rest Pieces = SplitAtRange(Start, End);
    Pieces.Range->ApplyFormat(std::move(Format));
    Rejoin(std::move(Pieces));
}

void art_paragraph::RemoveFormat(dht_format_type Type) {
    for (const auto& Run : FormattedTexts)
        Run->RemoveFormat(Type);
    NormalizeRuns();
}

void art_paragraph::RemoveFormatFromRange(int Start, int End, dht_format_type Type) {
    range_and_rest Pieces = SplitAtRange(Start, End);
    Pieces.Range->RemoveFormat(Type);
    Rejoin(std::move(Pieces));
}

void art_paragraph::RemoveIncompleteFonts() {
    for (const auto& Run : FormattedTexts)
        Run->RemoveIncompleteFont();
    NormalizeRuns();
}

// Inline objects

void art_paragraph::RemoveInlineObject(const reference_pointer<art_object>& Object) {
    // An object mapped to null loses its character; the others map to themselves.
    MapInlineObjects([&](const auto& Inline) { return Inline == Object ? nullptr : Inline; });
}

void art_paragraph::MapInlineObjects(const inline_object_mapping& Mapping) {
    for (const auto& Run : FormattedTexts)
        Run->MapInlineObjects(Mapping);
    NormalizeRuns();
}
