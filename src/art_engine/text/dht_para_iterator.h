#pragma once

#include "art_engine/text/art_paragraph.h"
#include "tqv_basics/tqv_iterator.h"

#include <string_view>

/// Walks the character codes of a paragraph, which must not change meanwhile. A step takes constant time;
/// properties and face are resolved once for each run.
class dht_para_iterator final : public tqv_iterator<int> {
public:
    /// Without a paragraph the walk is done at once.
    explicit dht_para_iterator(const reference_pointer<art_paragraph>& Paragraph = {});

    void Reset() override;
    void Next() override;
    bool NotDone() const override { return Element != nullptr; }
    /// 0 to 255, or InlineObjectCode.
    int& Access() override;
    /// Not supported.
    void RemoveAndNext() override;
    int GetNumberOfElements() const override;

    const reference_pointer<art_paragraph>& GetParagraph() const { return Paragraph; }
    /// The index within the paragraph; its length when the walk is done.
    int GetIndex() const { return Index; }
    /// Those of the current character, or of the last run when the walk is done.
    const dht_properties& GetCurrentProperties() const { return CurrentProperties; }
    const reference_pointer<art_font_face>& GetCurrentFace() const { return CurrentFace; }
    /// Empty unless the current character is an inline object.
    reference_pointer<art_object> GetInlineObject() const;
    /// The codes from the current character to the end of its element, which are bytes of one run; empty
    /// for an inline object and when the walk is done.
    std::string_view GetElementText() const;
    /// Moves on by Count characters, 1 for an inline object, no further than the end of the element.
    void Skip(int Count);

private:
    void EnterRun(int NewRunIndex);
    /// Goes to the first element from there on that holds a character.
    void EnterElement(int NewElementIndex);

    reference_pointer<art_paragraph> Paragraph;
    int RunIndex = 0;
    int ElementIndex = 0;
    const dht_characters* Element = nullptr;
    int IndexInElement = 0;
    int Index = 0;
    int CurrentCharacter = 0;
    dht_properties CurrentProperties;
    reference_pointer<art_font_face> CurrentFace;
};
