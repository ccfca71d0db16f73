#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_string.h"

#include <new>
#include <string_view>

class zqp_file;
class zqp_readonly_tag;
class zqp_tag_arena;

/// A name or a value as the tag operations take it, without a copy: a C string (null counts as empty), a
/// text or some bytes. It must not outlive what it shows.
class zqp_text {
public:
    zqp_text() = default;
    zqp_text(const char* Text) : Bytes(Text ? Text : "") {}
    zqp_text(const tqv_string& Text) : Bytes(Text.View()) {}
    zqp_text(std::string_view Text) : Bytes(Text) {}

    std::string_view View() const { return Bytes; }

private:
    std::string_view Bytes;
};

/// One attribute of a tag, as numbers in the dictionaries of the tag's document.
struct zqp_attribute {
    int NameNumber = 0;
    int ValueNumber = 0;

    tqv_string GetName(const reference_pointer<zqp_file>& File) const;
    tqv_string GetValue(const reference_pointer<zqp_file>& File) const;
};

/// A node of a document: a name, ordered attributes (names may repeat; values hold any bytes) and ordered
/// children. A tag belongs to one document for life and reaches another only through CopyTo. Lookups
/// answer the first match and never add to the dictionaries.
class zqp_tag final : public base_object {
public:
    zqp_tag(zqp_text Name, const reference_pointer<zqp_file>& File);
    zqp_tag(int NameNumber, const reference_pointer<zqp_file>& File);
    /// Builds the whole subtree that Source shows.
    zqp_tag(const zqp_readonly_tag& Source, const reference_pointer<zqp_file>& File);
    ~zqp_tag() override;

    /// The tags that the readers build, and those of a document that is built to be written, live in their
    /// document's arena; deleting one runs its destructor and leaves the memory to the arena, which frees it
    /// with the document.
    static void* operator new(std::size_t Bytes) { return ::operator new(Bytes); }
    static void* operator new(std::size_t Bytes, zqp_tag_arena& Arena);
    static void operator delete(zqp_tag* Tag, std::destroying_delete_t);
    /// For a constructor that throws (a delete expression uses the one above).
    static void operator delete(void* Block) { ::operator delete(Block); }
    static void operator delete(void*, zqp_tag_arena&) {}

    tqv_string GetName() const override;
    /// The number of the name in the document's tag names.
    int GetNameNumber() const { return NameNumber; }
    reference_pointer<zqp_file> GetZQPFile() const { return ZQPFile; }

    // Children

    void AddTag(ownership_pointer<zqp_tag> NewTag);
    /// The first child of that name; empty when there is none.
    reference_pointer<zqp_tag> GetTag(zqp_text Name) const;
    reference_pointer<zqp_tag> GetTag(int TagNameNumber) const;
    /// The first child whatever its name; empty when there is none.
    reference_pointer<zqp_tag> GetFirstTag() const;
    const array<ownership_pointer<zqp_tag>>& GetTags() const { return Tags; }
    array_iterator<ownership_pointer<zqp_tag>> GetTagIterator() { return Tags.GetIterator(); }

    // Attributes

    bool HasAttribute(zqp_text Name) const;
    tqv_string GetAttribute(zqp_text Name, zqp_text Default = {}) const;
    tqv_string GetAttribute(int AttributeNameNumber, zqp_text Default = {}) const;
    /// The value of the first attribute of that name as the document holds it, or an empty text; for reading
    /// it at once, since the document's next new text may move it.
    const tqv_string& GetAttributeText(zqp_text Name) const;
    /// Gives the first attribute of that name the value, or appends one.
    void SetAttribute(zqp_text Name, zqp_text Value);
    void SetAttribute(int AttributeNameNumber, zqp_text Value);
    /// Appends an attribute even when the name is taken.
    void AddAttribute(zqp_text Name, zqp_text Value);
    void AddAttribute(int AttributeNameNumber, zqp_text Value);
    const array<zqp_attribute>& GetAttributes() const { return Attributes; }
    array_iterator<zqp_attribute> GetAttributeIterator() { return Attributes.GetIterator(); }

    /// A deep copy that belongs to Target and is not attached anywhere.
    ownership_pointer<zqp_tag> CopyTo(const reference_pointer<zqp_file>& Target) const;

    // Binary form. The other two operations rely on the lengths that the first one computes.

    /// Depth is the tag's, the root's being 1; throws, as the readers would, when the tree is too deep.
    void ComputeTQVXMLv1Lengths(int Depth);
    /// The number of bytes that WriteTQVXMLv1 writes.
    int GetTQVXMLv1StringLength() const;
    /// Writes the subtree and answers the number of bytes written.
    int WriteTQVXMLv1(char* Destination) const;

private:
    friend class zqp_file;

    /// A tag that lives in its document's arena.
    template <class... argument_types>
    static ownership_pointer<zqp_tag> MakeInArena(zqp_tag_arena& Arena, argument_types&&... Arguments) {
        auto* Tag = new (Arena) zqp_tag(std::forward<argument_types>(Arguments)...);
        Tag->InArena = true;
        return ownership_pointer<zqp_tag>(Tag);
    }

    /// The position of the first attribute of that name, or -1.
    int FindAttribute(int AttributeNameNumber) const;

    reference_pointer<zqp_file> ZQPFile;
    array<ownership_pointer<zqp_tag>> Tags;
    array<zqp_attribute> Attributes;
    int NameNumber = 0;
    int AttributesLength = 0;
    int TagSize = 0;
    bool InArena = false;
};
