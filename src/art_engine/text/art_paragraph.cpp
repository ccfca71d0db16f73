/*
 * Builds paragraphs from text, runs, inline objects, tags or other paragraphs, and answers what
 * stands at an index. The look-ups search the ranges of the runs, which NormalizeRuns sets;
 * constructors that bring content therefore end in it, directly or through ApplyFormat or
 * AddFormattedText.
 */
#include "art_engine/text/art_paragraph.h"

#include "zqp/zqp_file.h"

art_paragraph::art_paragraph() {
    FormattedTexts.Add(MakeOwned<dht_formatted_text>());
}

art_paragraph::art_paragraph(const tqv_string& Text, ownership_pointer<dht_format> Format) {
    FormattedTexts.Add(MakeOwned<dht_formatted_text>(Text));
    ApplyFormat(std::move(Format));
}

art_paragraph::art_paragraph(ownership_pointer<dht_formatted_text> Run) : art_paragraph() {
    AddFormattedText(std::move(Run));
}

art_paragraph::art_paragraph(const reference_pointer<art_object>& Object) {
    // No empty run is needed first: the object's own run is added before NormalizeRuns checks that
    // there is one.
    AddInlineObject(Object);
}

art_paragraph::art_paragraph(const art_paragraph& Source) : base_object(Source) {
    for (const auto& Run : Source.FormattedTexts)
        FormattedTexts.Add(MakeOwned<dht_formatted_text>(*Run));
    CopyParagraphSettings(Source);
    // This also counts the copy's length. Its change count starts afresh, and its start index
    // stays 0 until a text object sets it.
    NormalizeRuns();
}

art_paragraph::art_paragraph(const reference_pointer<zqp_tag>& Tag,
                             const reference_pointer<art_object_children>& Children)
    : art_paragraph() {
    const tqv_string Keyword = Tag->GetAttribute("align").ToLower();
    if (Keyword == "center")
        Alignment = text_alignment::Center;
    else if (Keyword == "right")
        Alignment = text_alignment::Right;

    // The empty run from the default constructor comes first. NormalizeRuns drops it when the tag
    // brought characters, and a tag without children still has a run.
    for (const auto& RunTag : Tag->GetTags())
        FormattedTexts.Add(MakeOwned<dht_formatted_text>(RunTag, Children));
    NormalizeRuns();
}

ownership_pointer<art_paragraph> art_paragraph::Clone() const {
    return MakeOwned<art_paragraph>(*this);
}

ownership_pointer<zqp_tag> art_paragraph::MakeTag(const reference_pointer<zqp_file>& File) const {
    auto Tag = File->NewTag("p");
    if (Alignment != text_alignment::Left)
        Tag->SetAttribute("align", Alignment == text_alignment::Center ? "center" : "right");
    for (const auto& Run : FormattedTexts)
        Tag->AddTag(Run->MakeTag(File));
    return Tag;
}

tqv_string art_paragraph::GetText() const {
    tqv_string Text;
    for (const auto& Run : FormattedTexts)
        Text += Run->GetText();
    return Text;
}

tqv_string art_paragraph::GetTextRange(int From, int To) const {
    // To itself is excluded: 2 and 5 give the characters 2, 3 and 4.
    return GetText().Substring(From, To - 1);
}

int art_paragraph::GetRunIndexAt(int Index) const {
    // The binary search relies on ascending ranges whose ends are exclusive. With runs of 3 and 4
    // characters, index 2 finds run 0, index 3 finds run 1, and index 7 gives 2, which is past the
    // last run.
    const auto Found = std::ranges::partition_point(
        FormattedTexts, [Index](const auto& Run) { return Run->GetRange().End <= Index; });
    return static_cast<int>(Found - FormattedTexts.begin());
}

reference_pointer<dht_formatted_text> art_paragraph::GetFormattedTextAt(int Index) const {
    const int RunIndex = GetRunIndexAt(Index);
    if (!FormattedTexts.IsInArray(RunIndex))
        return {};
    return FormattedTexts[RunIndex];
}

void art_paragraph::GetPropertiesAt(int Index, dht_properties& Properties) const {
    // The last run can stand in because normal form keeps at least one, even in an empty
    // paragraph.
    const auto Run = GetFormattedTextAt(Index);
    (Run.IsSet() ? *Run : *FormattedTexts.Peek()).ApplyFormats(Properties);
}

void art_paragraph::CopyParagraphSettings(const art_paragraph& Other) {
    Alignment = Other.Alignment;
    LineSpacing = Other.LineSpacing;
}

bool art_paragraph::HasDeletedInlineObject() const {
    return std::ranges::any_of(FormattedTexts, [](const auto& Run) { return Run->HasDeletedInlineObject(); });
}
