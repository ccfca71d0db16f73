/*
 * Implements the nodes of a document tree. A tag stores its name and attributes as numbers, so
 * operations that take text first ask the dictionaries of its document for the number and then
 * compare integers. Lookups use FindNameNumber and stop early at UnknownName, while the operations
 * that change a tag use the calls that number a new text. Tags own their children, and building,
 * copying and deleting a tree all recurse through them.
 */
#include "zqp/zqp_tag.h"

#include "tqv_basics/debug.h"
#include "zqp/zqp_file.h"
#include "zqp/zqp_readonly.h"
#include "zqp/zqp_tag_arena.h"

tqv_string zqp_attribute::GetName(const reference_pointer<zqp_file>& File) const {
    return File->GetAttributeName(NameNumber);
}

tqv_string zqp_attribute::GetValue(const reference_pointer<zqp_file>& File) const {
    return File->GetAttributeValue(ValueNumber);
}

// Delegates with a placeholder number so that the other constructor checks File before the
// dictionary is reached through it.
zqp_tag::zqp_tag(zqp_text Name, const reference_pointer<zqp_file>& File) : zqp_tag(0, File) {
    NameNumber = ZQPFile->TagNames->GetNameNumber(Name.View());
}

zqp_tag::zqp_tag(int NameNumber, const reference_pointer<zqp_file>& File)
    : ZQPFile(File), NameNumber(NameNumber) {
    TQV_CHECK(ZQPFile.IsSet());
}

// The numbers are taken over unchanged, so File must already hold the dictionaries that Source was
// written with. The recursion is bounded because opening a view checks its depth.
zqp_tag::zqp_tag(const zqp_readonly_tag& Source, const reference_pointer<zqp_file>& File)
    : zqp_tag(Source.GetNameNumber(), File) {
    Attributes = Source.ReadAttributes();
    Tags.SetReservedSize(Source.CountChildren());
    for (zqp_readonly_tag Child = Source.GetFirstChild(); Child.IsValidTag(); Child = Child.GetNextSibling())
        Tags.Add(MakeInArena(File->TagArena, Child, File));
}

zqp_tag::~zqp_tag() {
    // First to last, as the readers made them: the array alone would delete them from the last, against the
    // grain of the cache.
    for (auto& Tag : Tags)
        Tag.Set(nullptr);
}

void* zqp_tag::operator new(std::size_t Bytes, zqp_tag_arena& Arena) {
    return Arena.Allocate(Bytes);
}

void zqp_tag::operator delete(zqp_tag* Tag, std::destroying_delete_t) {
    // Read before the destructor runs, since the member is gone afterwards. A destroying delete
    // has to call the destructor itself.
    const bool InArena = Tag->InArena;
    Tag->~zqp_tag();
    if (!InArena)
        ::operator delete(Tag);
}

tqv_string zqp_tag::GetName() const {
    return ZQPFile->GetTagName(NameNumber);
}

void zqp_tag::AddTag(ownership_pointer<zqp_tag> NewTag) {
    TQV_CHECK(NewTag.IsSet());
    Tags.Add(std::move(NewTag));
}

reference_pointer<zqp_tag> zqp_tag::GetTag(zqp_text Name) const {
    return GetTag(ZQPFile->TagNames->FindNameNumber(Name.View()));
}

reference_pointer<zqp_tag> zqp_tag::GetTag(int TagNameNumber) const {
    if (TagNameNumber == zqp_dictionary::UnknownName)
        return {};
    for (const auto& Tag : Tags)
        if (Tag->NameNumber == TagNameNumber)
            return Tag;
    return {};
}

reference_pointer<zqp_tag> zqp_tag::GetFirstTag() const {
    if (Tags.IsEmpty())
        return {};
    return Tags[0];
}

bool zqp_tag::HasAttribute(zqp_text Name) const {
    return FindAttribute(ZQPFile->AttributeNames->FindNameNumber(Name.View())) >= 0;
}

tqv_string zqp_tag::GetAttribute(zqp_text Name, zqp_text Default) const {
    return GetAttribute(ZQPFile->AttributeNames->FindNameNumber(Name.View()), Default);
}

tqv_string zqp_tag::GetAttribute(int AttributeNameNumber, zqp_text Default) const {
    const int Index = FindAttribute(AttributeNameNumber);
    return Index >= 0 ? Attributes[Index].GetValue(ZQPFile) : tqv_string(Default.View());
}

const tqv_string& zqp_tag::GetAttributeText(zqp_text Name) const {
    static const tqv_string Missing;
    const int Index = FindAttribute(ZQPFile->AttributeNames->FindNameNumber(Name.View()));
    return Index >= 0 ? ZQPFile->AttributeValues->GetName(Attributes[Index].ValueNumber) : Missing;
}

void zqp_tag::SetAttribute(zqp_text Name, zqp_text Value) {
    // A name that is new gets its number here, because the tag will have the attribute in either
    // case.
    SetAttribute(ZQPFile->GetAttributeNameNumber(Name), Value);
}

void zqp_tag::SetAttribute(int AttributeNameNumber, zqp_text Value) {
    const int Index = FindAttribute(AttributeNameNumber);
    // Just the number in this attribute is replaced; other attributes may share the old value, so
    // its dictionary entry is left alone.
    if (Index >= 0)
        Attributes[Index].ValueNumber = ZQPFile->GetAttributeValueNumber(Value);
    else
        AddAttribute(AttributeNameNumber, Value);
}

void zqp_tag::AddAttribute(zqp_text Name, zqp_text Value) {
    AddAttribute(ZQPFile->GetAttributeNameNumber(Name), Value);
}

void zqp_tag::AddAttribute(int AttributeNameNumber, zqp_text Value) {
    Attributes.Add(zqp_attribute{AttributeNameNumber, ZQPFile->GetAttributeValueNumber(Value)});
}

// Names and values travel as text, because a number from one document's dictionaries means nothing
// in another's. Target decides through NewTag whether the copy lives on the heap or in its arena.
ownership_pointer<zqp_tag> zqp_tag::CopyTo(const reference_pointer<zqp_file>& Target) const {
    auto Copy = Target->NewTag(GetName());
    // AddAttribute rather than SetAttribute, which would merge attributes that repeat a name.
    for (const zqp_attribute& Attribute : Attributes)
        Copy->AddAttribute(Attribute.GetName(ZQPFile), Attribute.GetValue(ZQPFile));
    for (const auto& Tag : Tags)
        Copy->AddTag(Tag->CopyTo(Target));
    return Copy;
}

int zqp_tag::FindAttribute(int AttributeNameNumber) const {
    // A text that the dictionary does not know cannot be on a tag, so the scan is spared.
    if (AttributeNameNumber == zqp_dictionary::UnknownName)
        return -1;
    for (int Index = 0; Index < Attributes.GetNumberOfElements(); ++Index)
        if (Attributes[Index].NameNumber == AttributeNameNumber)
            return Index;
    return -1;
}
