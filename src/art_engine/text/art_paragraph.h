#pragma once

#include "art_engine/text/dht_formatted_text.h"
#include "art_engine/text/text_alignment.h"

/// A sequence of runs with an alignment; also the parcel in which formatted text travels. Indexes are local
/// to the paragraph, and an inline object counts as one character.
///
/// Every operation but Append leaves the runs in normal form: there is at least one; none is empty, except
/// the only run of an empty paragraph, whose formats typed text will take; neighbours look different; and
/// no run with characters carries a format that merely repeats a default.
class art_paragraph : public base_object {
public:
    art_paragraph();
    art_paragraph(const tqv_string& Text, ownership_pointer<dht_format> Format);
    explicit art_paragraph(ownership_pointer<dht_formatted_text> Run);
    explicit art_paragraph(const reference_pointer<art_object>& Object);
    /// The copy refers to the same inline objects.
    art_paragraph(const art_paragraph& Source);
    /// Reads a "p" tag, whose inline objects are indexes into Children.
    art_paragraph(const reference_pointer<zqp_tag>& Tag,
                  const reference_pointer<art_object_children>& Children);

    ownership_pointer<art_paragraph> Clone() const;
    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File) const;

    // Reading

    int GetTextLength() const { return TextLength; }
    tqv_string GetText() const;
    /// The characters from From up to To; both are clamped to the text.
    tqv_string GetTextRange(int From, int To) const;
    const array<ownership_pointer<dht_formatted_text>>& GetFormattedTexts() const { return FormattedTexts; }
    /// The run that holds the character: the first before the start, the number of runs past the end.
    int GetRunIndexAt(int Index) const;
    /// The same run; empty past the end.
    reference_pointer<dht_formatted_text> GetFormattedTextAt(int Index) const;
    /// Applies the formats of the character, or past the end those of the last run, to Properties.
    void GetPropertiesAt(int Index, dht_properties& Properties) const;
    void SetDefaultTextProperties(dht_properties& Properties) const { Properties.SetToDefaults(); }
    /// Rises with every change of the runs.
    int GetChangeCount() const { return ChangeCount; }

    /// The index of the first character within the text object, which keeps it up to date.
    int GetStartIndex() const { return StartIndex; }
    void SetStartIndex(int Index) { StartIndex = Index; }

    // Adding; an empty pointer adds nothing.

    void AddFormattedText(ownership_pointer<dht_formatted_text> Run);
    void AddText(const tqv_string& Text);
    void AddInlineObject(const reference_pointer<art_object>& Object);
    void AppendParagraph(ownership_pointer<art_paragraph> Other);
    /// Takes over the runs of Other, which must be set, and leaves NormalizeRuns to the caller.
    void Append(ownership_pointer<art_paragraph> Other);
    /// The text takes the formats of the character before it.
    void InsertText(int Index, const tqv_string& Text);
    /// Other's runs keep their formats.
    void InsertParagraph(int Index, ownership_pointer<art_paragraph> Other);

    // Cutting; ranges are clamped to the text.

    /// Keeps the characters before Index and answers the others. An empty half keeps the formats at the cut.
    ownership_pointer<art_paragraph> SplitAt(int Index);
    ownership_pointer<art_paragraph> CutRange(int Start, int End);
    void DeleteRange(const index_range& Range);

    // Formats

    void ApplyFormat(ownership_pointer<dht_format> Format);
    void ApplyFormatToRange(int Start, int End, ownership_pointer<dht_format> Format);
    void RemoveFormat(dht_format_type Type);
    void RemoveFormatFromRange(int Start, int End, dht_format_type Type);
    void RemoveIncompleteFonts();
    /// Takes Other's alignment and line spacing.
    void CopyParagraphSettings(const art_paragraph& Other);

    // Inline objects; the objects themselves are not touched.

    void RemoveInlineObject(const reference_pointer<art_object>& Object);
    void MapInlineObjects(const inline_object_mapping& Mapping);
    /// Whether an inline object was deleted since the last NormalizeRuns, so that the lengths are out of
    /// date.
    bool HasDeletedInlineObject() const;

    void NormalizeRuns();

    // Whoever changes these in a text object calls its TextChanged.
    text_alignment Alignment = text_alignment::Left;
    /// Not stored in documents.
    double LineSpacing = 1.2;

private:
    struct range_and_rest {
        ownership_pointer<art_paragraph> Range;
        ownership_pointer<art_paragraph> Rest;
    };

    /// Keeps only the characters before Start.
    range_and_rest SplitAtRange(int Start, int End);
    void Rejoin(range_and_rest Pieces);

    array<ownership_pointer<dht_formatted_text>> FormattedTexts;
    int StartIndex = 0;
    int TextLength = 0;
    int ChangeCount = 0;
};
