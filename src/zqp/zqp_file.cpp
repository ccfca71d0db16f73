/*
 * Builds a document that is empty or comes from binary data or XML text, and decides where its
 * tags live. LoadZQPFile reads the bytes, LoadZQPData picks a reader by how they begin, and either
 * reader ends in a zqp_file that owns three dictionaries and a tree whose tags refer to them by
 * number. The members are initialised in the order of their declaration, so the dictionaries and
 * the arena exist before the root tag needs them.
 */
#include "zqp/zqp_file.h"

#include "tqv_basics/debug.h"
#include "zqp/zqp_readonly.h"
#include "zqp/zqp_xml_parser.h"
#include "zuvo_lib/document_limits.h"
#include "zuvo_lib/file_streams.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/paths.h"

void CheckTagDepth(int Depth) {
    if (Depth > MaxTagDepth)
        throw tqv_error("Tags are nested more than " + tqv_string(MaxTagDepth) + " deep.");
}

zqp_file::zqp_file(zqp_tag_memory NewTags)
    : TagNames(MakeOwned<zqp_dictionary>()), AttributeNames(MakeOwned<zqp_dictionary>()),
      AttributeValues(MakeOwned<zqp_dictionary>()), NewTags(NewTags), Root(NewTag("RootTag")) {}

// The dictionaries move over whole, so the numbers in the tag bytes keep their meaning and need no
// lookup. Source lives until the constructor is done, as the views of its root tag require.
zqp_file::zqp_file(ownership_pointer<zqp_readonly_file> Source)
    : TagNames(Source->TakeTagNames()), AttributeNames(Source->TakeAttributeNames()),
      AttributeValues(Source->TakeAttributeValues()), NewTags(zqp_tag_memory::Heap),
      Root(zqp_tag::MakeInArena(TagArena, Source->GetRootTag(), this)) {}

ownership_pointer<zqp_file> zqp_file::LoadZQPData(const tqv_string& Data, bool Lenient) {
    // Cut-off data goes the binary way too, where the constructor of zqp_readonly_file refuses it.
    if (IsBinaryZQPData(Data) || IsCutOffBinaryData(Data))
        return MakeOwned<zqp_file>(MakeOwned<zqp_readonly_file>(Data));
    return ParseXMLText(Data, Lenient);
}

ownership_pointer<zqp_file> zqp_file::LoadZQPFile(const tqv_string& Path, bool Lenient) {
    // No save writes more, and a larger file would take its size in memory before it was refused.
    if (GetSizeOnDisk(Path) > LargestDocumentFile)
        throw input_error("The file '" + SplitPath(Path).FileName + "' is too large to be a Zuvo.");
    const auto Stream = CreateReadFileStream();
    Stream->OpenFile(Path);
    return LoadZQPData(Stream->ReadString(-1), Lenient);
}

ownership_pointer<zqp_tag> zqp_file::NewTag(zqp_text Name) {
    if (NewTags == zqp_tag_memory::Document)
        return NewReaderTag(Name);
    return MakeOwned<zqp_tag>(Name, this);
}

ownership_pointer<zqp_tag> zqp_file::NewReaderTag(zqp_text Name) {
    return zqp_tag::MakeInArena(TagArena, Name, this);
}
