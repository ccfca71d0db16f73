#pragma once

#include "art_engine/text/dht_characters.h"
#include "art_engine/text/dht_format.h"
#include "tqv_basics/array.h"
#include "tqv_basics/index_range.h"

#include <functional>

class art_object_children;
class zqp_file;

/// Answers what takes the place of an inline object: itself, another object, or nothing.
using inline_object_mapping =
    std::function<reference_pointer<art_object>(const reference_pointer<art_object>&)>;

/// A run: characters that share their formats, of which there is at most one of each type. Every change
/// leaves its elements compact: none is empty, and no two pieces of text are neighbours.
class dht_formatted_text : public base_object {
public:
    dht_formatted_text() = default;
    explicit dht_formatted_text(const tqv_string& Text);
    /// A run whose formats give exactly these properties.
    dht_formatted_text(const tqv_string& Text, const dht_properties& Properties);
    explicit dht_formatted_text(const reference_pointer<art_object>& Object);
    /// The copy refers to the same inline objects.
    dht_formatted_text(const dht_formatted_text& Other);
    /// Reads a "text" tag, whose inline objects are indexes into Children.
    dht_formatted_text(const reference_pointer<zqp_tag>& Tag,
                       const reference_pointer<art_object_children>& Children);

    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File) const;
    tqv_string GetDebugString() const;

    // Formats

    /// Replaces the format of the same type.
    void SetFormat(ownership_pointer<dht_format> Format);
    void RemoveFormat(dht_format_type Type);
    void CopyFormatsFrom(const dht_formatted_text& Other);
    /// Removes the formats that would not change Base.
    void PruneFormats(const dht_properties& Base);
    void ApplyFormats(dht_properties& Properties) const;
    /// Removes the font format when its family has no complete face.
    void RemoveIncompleteFont();

    // Reading characters; indexes are local to the run.

    int GetTextLength() const { return TextLength; }
    tqv_string GetText() const;
    const array<dht_characters>& GetCharacters() const { return Characters; }
    /// The element that holds the character; the number of elements when Index is past the end.
    int FindCharactersIndex(int Index) const;
    int GetCharacter(int Index) const;
    reference_pointer<art_object> GetInlineObjectAt(int Index) const;
    /// Whether an inline object was deleted since the last compaction, so that the lengths are out of date.
    bool HasDeletedInlineObject() const;

    // The place in the paragraph

    int GetRelStartIndex() const { return RelStartIndex; }
    void SetRelStartIndex(int Index) { RelStartIndex = Index; }
    index_range GetRange() const { return {RelStartIndex, RelStartIndex + TextLength}; }

    // Changing characters

    void AppendText(const tqv_string& Text);
    void AppendInlineObject(const reference_pointer<art_object>& Object);
    void InsertText(int Index, const tqv_string& Text);
    /// Keeps the characters before Index and answers the others, with the same formats.
    ownership_pointer<dht_formatted_text> SplitAt(int Index);
    /// Takes over Other's characters, but not its formats. Costs nothing for those that are here already.
    void Append(ownership_pointer<dht_formatted_text> FT);
    void MapInlineObjects(const inline_object_mapping& Mapping);
    void CompactCharacters();

private:
    /// Adds an element at the end and keeps the run compact.
    void AppendElement(dht_characters Element);
    ownership_pointer<dht_format>& FormatOf(dht_format_type Type);

    /// Indexed by type.
    ownership_pointer<dht_format> Formats[NumberOfFormatTypes];
    array<dht_characters> Characters;
    int RelStartIndex = 0;
    int TextLength = 0;
};
