#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_string.h"
#include "zqp/zqp_dictionary.h"
#include "zqp/zqp_tag.h"
#include "zqp/zqp_tag_arena.h"

class zqp_readonly_file;

/// The readers refuse deeper nesting (the root counts), because everything that walks a tree recurses.
inline constexpr int MaxTagDepth = 1000;

/// Throws when a tag at Depth lies deeper than MaxTagDepth.
void CheckTagDepth(int Depth);

/// Where a document's NewTag puts its tags.
enum class zqp_tag_memory {
    /// A block of the heap each, given back when the tag goes: for a document that lives on and changes.
    Heap,
    /// The document's arena, given back only with the document: for one that is built, written and dropped,
    /// as a save is. Its tags, and what is dropped of them, must not outlive it.
    Document,
};

/// A document: a tree of tags, and the dictionaries that hold each of its names and values once.
class zqp_file : public base_object {
public:
    /// An empty document whose root is named "RootTag".
    explicit zqp_file(zqp_tag_memory NewTags = zqp_tag_memory::Heap);
    explicit zqp_file(ownership_pointer<zqp_readonly_file> Source);

    /// Reads either binary form, or else XML text; Lenient is that of ParseXMLText. Throws on damaged data.
    static ownership_pointer<zqp_file> LoadZQPData(const tqv_string& Data, bool Lenient = false);
    /// Refuses a file larger than any document can be before it reads it.
    static ownership_pointer<zqp_file> LoadZQPFile(const tqv_string& Path, bool Lenient = false);
    /// The document in the binary form "TQVXML" version 1.
    tqv_string GetTQVXMLv1String() const;

    reference_pointer<zqp_tag> GetRootTag() const { return Root; }
    /// A tag of this document that is not attached anywhere yet, where the document keeps its new tags.
    ownership_pointer<zqp_tag> NewTag(zqp_text Name);
    /// The same, for a reader that attaches the tag in this document at once and never takes it out again:
    /// the tag lives in the document's own memory.
    ownership_pointer<zqp_tag> NewReaderTag(zqp_text Name);
    /// The bytes of the document's own memory that its tags have taken so far.
    std::size_t GetTagArenaBytes() const { return TagArena.GetBytesUsed(); }

    /// The number of the text, which is added when it is new.
    int GetAttributeNameNumber(zqp_text Name) { return AttributeNames->GetNameNumber(Name.View()); }
    int GetAttributeValueNumber(zqp_text Value) { return AttributeValues->GetNameNumber(Value.View()); }

    tqv_string GetTagName(int Number) const { return TagNames->GetName(Number); }
    tqv_string GetAttributeName(int Number) const { return AttributeNames->GetName(Number); }
    tqv_string GetAttributeValue(int Number) const { return AttributeValues->GetName(Number); }

    ownership_pointer<zqp_dictionary> TagNames;
    ownership_pointer<zqp_dictionary> AttributeNames;
    ownership_pointer<zqp_dictionary> AttributeValues;

private:
    friend class zqp_tag;

    zqp_tag_memory NewTags;
    // Before Root, which it outlives.
    zqp_tag_arena TagArena;
    ownership_pointer<zqp_tag> Root;
};
