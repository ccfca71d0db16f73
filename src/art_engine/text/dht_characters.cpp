/*
 * Edits, splits and saves one element of a run, which holds either text or an inline object. Text
 * edits require an element without an object, and saving writes the object's child index or the
 * text.
 */
#include "art_engine/text/dht_characters.h"

#include "art_engine/object/art_object.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

dht_characters::dht_characters(const reference_pointer<art_object>& Object) : InlineDHO(Object) {
    if (Object.IsSet())
        Object->SetHandle({0.5, 0.5});
}

void dht_characters::AppendText(const tqv_string& More) {
    TQV_CHECK(CanContainText());
    Text += More;
}

void dht_characters::InsertText(int Offset, const tqv_string& More) {
    TQV_CHECK(CanContainText());
    // GetAfterIndex(Offset - 1) begins at Offset: "abcd" at 2 splits into "ab" and "cd".
    Text = (Text.Left(Offset) + More + Text.GetAfterIndex(Offset - 1)).RemoveCarriageReturns();
}

dht_characters dht_characters::SplitAt(int Offset) {
    TQV_CHECK(GetTextLength()>1);
    // The tail must be taken before Text is shortened.
    dht_characters Tail(Text.GetAfterIndex(Offset - 1));
    Text = Text.Left(Offset);
    return Tail;
}

void dht_characters::SaveToTag(const reference_pointer<zqp_tag>& Tag) const {
    // An object that was swapped out of the child list has no index, and the document must still load.
    const int ChildIndex = InlineDHO.IsSet() ? InlineDHO->GetParent()->GetChildIndex(InlineDHO) : -1;
    if (ChildIndex >= 0)
        Tag->AddAttribute(InlineObjectAttribute, IntToString(ChildIndex));
    if (!Text.IsEmpty())
        Tag->AddAttribute(TextAttribute, Text);
}
