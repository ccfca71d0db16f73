/*
 * Keeps a run as an array of elements, each either text or one inline object, plus an optional
 * format for each type. Additions go through AppendElement or its shortcut in AppendText, which
 * keep StartIndex, TextLength and the merging of neighbouring text in step. Inserting, splitting
 * and mapping can upset these, so they finish with CompactCharacters, which feeds the elements
 * through AppendElement again. Lookups by index rest on FindCharactersIndex, whose binary search
 * needs correct start indexes. Formats are stored apart from the characters, so a change to one
 * side leaves the other alone.
 */
#include "art_engine/text/dht_formatted_text.h"

#include "art_engine/fonts/art_font.h"
#include "art_engine/object/art_object.h"
#include "art_engine/object/art_object_children.h"
#include "zqp/zqp_file.h"

dht_formatted_text::dht_formatted_text(const tqv_string& Text) {
    AppendText(Text);
}

dht_formatted_text::dht_formatted_text(const tqv_string& Text, const dht_properties& Properties)
    : dht_formatted_text(Text) {
    // A flag that is false gets no format, so it comes out false only over properties where it is
    // false already, as after SetToDefaults.
    for (const auto Type : {dht_format_type::Bold, dht_format_type::Italic, dht_format_type::Underline})
        if (Properties.GetBoolean(Type))
            SetFormat(MakeOwned<dht_boolean_format>(Type));
    SetFormat(MakeOwned<dht_format_color>(Properties.Color));
    SetFormat(MakeOwned<dht_format_font>(Properties.Font));
    SetFormat(MakeOwned<dht_format_font_size>(Properties.FontSize));
}

dht_formatted_text::dht_formatted_text(const reference_pointer<art_object>& Object) {
    AppendInlineObject(Object);
}

dht_formatted_text::dht_formatted_text(const dht_formatted_text& Other) : base_object(Other) {
    // Formats are cloned because each run owns its own. RelStartIndex is not copied and starts at
    // 0.
    CopyFormatsFrom(Other);
    // Appending one by one drops elements whose object has gone and renumbers the rest.
    for (const dht_characters& Element : Other.Characters)
        AppendElement(Element);
}

dht_formatted_text::dht_formatted_text(const reference_pointer<zqp_tag>& Tag,
                                       const reference_pointer<art_object_children>& Children) {
    const reference_pointer<zqp_file> File = Tag->GetZQPFile();
    // Characters are appended as their attributes come, so the order of the attributes is the
    // order of the text. Other names go to MakeFormatFromAttribute and are passed over when it
    // gives nothing.
    for (const zqp_attribute& Attribute : Tag->GetAttributes()) {
        const tqv_string Name = Attribute.GetName(File);
        const tqv_string Value = Attribute.GetValue(File);
        if (Name == dht_characters::TextAttribute)
            AppendText(Value);
        else if (Name == dht_characters::InlineObjectAttribute)
            AppendInlineObject(&Children->GetChild(Value.ToInt()));
        else if (auto Format = MakeFormatFromAttribute(Name, Value); Format.IsSet())
            SetFormat(std::move(Format));
    }
}

ownership_pointer<zqp_tag> dht_formatted_text::MakeTag(const reference_pointer<zqp_file>& File) const {
    auto Tag = File->NewTag("text");
    for (const auto& Format : Formats)
        if (Format.IsSet())
            Format->SaveToTag(Tag);
    for (const dht_characters& Element : Characters)
        Element.SaveToTag(Tag);
    return Tag;
}

tqv_string dht_formatted_text::GetDebugString() const {
    return "RelStartIndex=" + tqv_string(RelStartIndex) + " Text='" + GetText();
}

// Formats

ownership_pointer<dht_format>& dht_formatted_text::FormatOf(dht_format_type Type) {
    // AllTextProps equals the number of slots, 6, so it fails this check: it has no slot.
    TQV_CHECK_AS(static_cast<std::size_t>(Type) < std::size(Formats), "false");
    return Formats[static_cast<int>(Type)];
}

void dht_formatted_text::SetFormat(ownership_pointer<dht_format> Format) {
    // The slot follows from the format's own type, so Format must not be empty.
    const dht_format_type Type = Format->GetType();
    FormatOf(Type) = std::move(Format);
}

void dht_formatted_text::RemoveFormat(dht_format_type Type) {
    // This walks the slots instead of calling FormatOf, which refuses AllTextProps.
    for (auto& Format : Formats)
        if (Format.IsSet() && (Type == dht_format_type::AllTextProps || Type == Format->GetType()))
            Format = {};
}

void dht_formatted_text::CopyFormatsFrom(const dht_formatted_text& Other) {
    for (const auto& Format : Other.Formats)
        if (Format.IsSet())
            SetFormat(Format->Clone());
}

void dht_formatted_text::PruneFormats(const dht_properties& Base) {
    for (auto& Format : Formats)
        if (Format.IsSet() && !Format->DiffersFrom(Base))
            Format = {};
}

// A property whose type has no format keeps the value it came with, so the caller must fill in a
// base first.
void dht_formatted_text::ApplyFormats(dht_properties& Properties) const {
    for (const auto& Format : Formats)
        if (Format.IsSet())
            Format->ApplyTo(Properties);
}

void dht_formatted_text::RemoveIncompleteFont() {
    auto& Format = FormatOf(dht_format_type::Font);
    if (Format.IsSet() && DynamicCast<dht_format_font>(Format)->GetFont()->IsIncomplete())
        Format = {};
}

// Reading characters

tqv_string dht_formatted_text::GetText() const {
    tqv_string Text;
    for (const dht_characters& Element : Characters)
        Text += Element.GetText();
    return Text;
}

// The ends of the elements never decrease, so a binary search finds the first one that ends after
// Index. With "abc", an object and "de" the ends are 3, 4 and 6: index 3 gives element 1, and
// index 6 gives 3, one past the last.
int dht_formatted_text::FindCharactersIndex(int Index) const {
    const auto Found = std::ranges::partition_point(Characters, [Index](const dht_characters& Element) {
        return Element.StartIndex + Element.GetTextLength() <= Index;
    });
    return static_cast<int>(Found - Characters.begin());
}

// Index must lie within the run, since past the end there is no element to read.
int dht_formatted_text::GetCharacter(int Index) const {
    const dht_characters& Element = Characters[FindCharactersIndex(Index)];
    return Element.GetCharacter(Index - Element.StartIndex);
}

reference_pointer<art_object> dht_formatted_text::GetInlineObjectAt(int Index) const {
    const int Found = FindCharactersIndex(Index);
    return Characters.IsInArray(Found) ? Characters[Found].InlineDHO : nullptr;
}

bool dht_formatted_text::HasDeletedInlineObject() const {
    // AppendElement stores no empty element, so a length of 0 means that an object went away
    // afterwards.
    return std::ranges::any_of(Characters,
                               [](const dht_characters& Element) { return Element.GetTextLength() == 0; });
}

// Changing characters

void dht_formatted_text::AppendElement(dht_characters Element) {
    const int Length = Element.GetTextLength();
    if (Length == 0)
        return;
    if (Element.CanContainText() && !Characters.IsEmpty() && Characters.Peek().CanContainText()) {
        Characters.Peek().AppendText(Element.Text);
    } else {
        // TextLength does not count this element yet, so it is the index where the element starts.
        Element.StartIndex = TextLength;
        Characters.Add(std::move(Element));
    }
    TextLength += Length;
}

void dht_formatted_text::AppendText(const tqv_string& Text) {
    if (Characters.IsEmpty() || !Characters.Peek().CanContainText())
        return AppendElement(dht_characters(Text));
    Characters.Peek().AppendText(Text);
    TextLength += Text.GetLength();
}

void dht_formatted_text::AppendInlineObject(const reference_pointer<art_object>& Object) {
    AppendElement(dht_characters(Object));
}

void dht_formatted_text::InsertText(int Index, const tqv_string& Text) {
    const int Found = FindCharactersIndex(Index);
    // At an object or at the end the text becomes a new element, which CompactCharacters joins to
    // any text beside it. MaxVal matters while a deleted object awaits compaction: if the object
    // between "abc" and "de" is gone, index 3 finds "de", which still starts at 4, and -1 becomes
    // 0.
    if (Characters.IsInArray(Found) && Characters[Found].CanContainText())
        Characters[Found].InsertText(MaxVal(0, Index - Characters[Found].StartIndex), Text);
    else
        Characters.Insert(Found, dht_characters(Text));
    CompactCharacters();
}

ownership_pointer<dht_formatted_text> dht_formatted_text::SplitAt(int Index) {
    // The tail's RelStartIndex stays 0 until the caller sets it.
    auto Tail = MakeOwned<dht_formatted_text>();
    Tail->CopyFormatsFrom(*this);

    int Kept = FindCharactersIndex(Index);
    // Only an index inside an element cuts it: "abcde" at 2 keeps "ab" and hands on "cde". An
    // index at an element's start moves that element whole, and one at the end of the run gives an
    // empty tail.
    if (Characters.IsInArray(Kept) && Index > Characters[Kept].StartIndex) {
        Tail->AppendElement(Characters[Kept].SplitAt(Index - Characters[Kept].StartIndex));
        ++Kept;
    }
    for (int Moved = Kept; Moved < Characters.GetNumberOfElements(); ++Moved)
        Tail->AppendElement(std::move(Characters[Moved]));
    Characters.SetNumberOfElements(Kept);
    // The run is shorter now, so TextLength must be counted again.
    CompactCharacters();
    return Tail;
}

void dht_formatted_text::Append(ownership_pointer<dht_formatted_text> FT) {
    TQV_CHECK(FT.IsSet());
    for (dht_characters& Element : FT->Characters)
        AppendElement(std::move(Element));
}

void dht_formatted_text::MapInlineObjects(const inline_object_mapping& Mapping) {
    for (dht_characters& Element : Characters)
        if (Element.InlineDHO.IsSet())
            Element.InlineDHO = Mapping(Element.InlineDHO);
    // An object mapped to nothing leaves an empty element. Dropping it can bring two texts
    // together: "ab", object, "cd" becomes "abcd" with length 4.
    CompactCharacters();
}

void dht_formatted_text::CompactCharacters() {
    array<dht_characters> Elements = std::move(Characters);
    Characters = array<dht_characters>(Elements.GetNumberOfElements());
    // This must restart along with the array, because AppendElement takes each StartIndex from it.
    TextLength = 0;
    for (dht_characters& Element : Elements)
        AppendElement(std::move(Element));
}
