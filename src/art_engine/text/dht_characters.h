#pragma once

#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_string.h"

class art_object;
class zqp_tag;

/// The character code of an inline object; text has the codes 0 to 255.
inline constexpr int InlineObjectCode = -1;

/// One element of a run: a piece of text, or an object that sits in the text as one character. The object
/// is a child of the text object; when it is deleted, the element becomes empty text.
class dht_characters {
public:
    static constexpr const char* TextAttribute = "t";
    static constexpr const char* InlineObjectAttribute = "inline_pego";

    dht_characters() = default;
    /// Drops carriage returns.
    explicit dht_characters(const tqv_string& Text) : Text(Text.RemoveCarriageReturns()) {}
    /// Moves the object's handle to its centre, by which the layout places it.
    explicit dht_characters(const reference_pointer<art_object>& Object);

    bool CanContainText() const { return !InlineDHO.IsSet(); }
    int GetTextLength() const { return CanContainText() ? Text.GetLength() : 1; }
    /// An inline object reads as "?".
    tqv_string GetText() const { return CanContainText() ? Text : "?"; }
    /// The bytes of a text element.
    std::string_view GetTextView() const { return Text.View(); }
    int GetCharacter(int Offset) const {
        return CanContainText() ? static_cast<unsigned char>(Text[Offset]) : InlineObjectCode;
    }
    const reference_pointer<art_object>& GetInlineObject() const { return InlineDHO; }
    /// The index of the first character within the run.
    int GetStartIndex() const { return StartIndex; }

    /// Keeps carriage returns.
    void AppendText(const tqv_string& More);
    /// Drops carriage returns.
    void InsertText(int Offset, const tqv_string& More);
    /// Keeps the characters before Offset and answers the others.
    dht_characters SplitAt(int Offset);

    /// Appends the element's attribute to the tag of its run.
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) const;

private:
    friend class dht_formatted_text;

    tqv_string Text;
    reference_pointer<art_object> InlineDHO;
    int StartIndex = 0;
};
