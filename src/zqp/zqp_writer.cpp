// Writes the binary form "TQVXML" version 1, which zqp_readonly.h describes.

#include "tqv_basics/debug.h"
#include "zqp/zqp_asi.h"
#include "zqp/zqp_file.h"
#include "zuvo_lib/document_limits.h"

#include <algorithm>
#include <memory>

namespace {

// The length is given because the last byte is zero, where a plain C string would end.
constexpr std::string_view Header("TQVXML\x01\x00", 8);

} // namespace

// The whole document is written into one block of its exact size.
tqv_string zqp_file::GetTQVXMLv1String() const {
    TQV_CHECK(TagNames.IsSet());
    // Added up in 64 bits, so that the sum cannot overflow before CheckLength sees it.
    const std::int64_t DictionariesLength = std::int64_t{TagNames->GetTQVXMLv1BlockLength()} +
                                            AttributeNames->GetTQVXMLv1BlockLength() +
                                            AttributeValues->GetTQVXMLv1BlockLength();
    // Must come before anything asks the root for its size, and the tree must not change from here
    // until it is written.
    Root->ComputeTQVXMLv1Lengths(1);
    // As each dictionary, so that a download takes whatever a save has written.
    TQV_CHECK_AS(Root->TagSize < DocumentSizeLimit, "TagSize<10*1024*1024",
                 "The document is too large: its objects must stay below 10 MiB.");
    const int Length = tqv_string::CheckLength(std::int64_t{Header.size()} + DictionariesLength +
                                               Root->GetTQVXMLv1StringLength());

    // One byte more than Length, for the closing zero.
    std::unique_ptr<char[]> Block(new char[Length + 1]);
    char* Position = std::copy(Header.begin(), Header.end(), Block.get());
    // The order has to be that in which zqp_readonly_file reads the dictionaries. These calls move
    // Position on themselves, while the tag's version answers the number of bytes instead.
    TagNames->WriteTQVXMLv1(Position);
    AttributeNames->WriteTQVXMLv1(Position);
    AttributeValues->WriteTQVXMLv1(Position);
    Position += Root->WriteTQVXMLv1(Position);
    TQV_CHECK(Position==Block.get()+Length);
    *Position = '\0';
    tqv_string Data;
    Data.TakeBuffer(Block.release(), Length);
    return Data;
}

void zqp_tag::ComputeTQVXMLv1Lengths(int Depth) {
    // The readers count as this does, and would refuse what was written.
    if (Depth > MaxTagDepth)
        throw tqv_error("Its objects lie inside one another more deeply than a Zuvo can be opened with. Move "
                        "some of them out of the objects that hold them, then save again.");
    // Starts afresh, since a document may be written more than once.
    AttributesLength = 0;
    for (const zqp_attribute& Attribute : Attributes)
        AttributesLength += GetASILength(Attribute.NameNumber) + GetASILength(Attribute.ValueNumber);

    // TagSize counts what follows the size field. With numbers that take one byte each, name 3 and
    // the attribute 1, 2 give 1 + 1 + 2 = 4. Children are computed before they are added, because
    // their full lengths are part of the parent's.
    TagSize = GetASILength(NameNumber) + GetASILength(AttributesLength) + AttributesLength;
    for (const auto& Tag : Tags) {
        Tag->ComputeTQVXMLv1Lengths(Depth + 1);
        TagSize += Tag->GetTQVXMLv1StringLength();
    }
}

int zqp_tag::GetTQVXMLv1StringLength() const {
    // The size field comes on top: a TagSize of 4 makes 5 bytes in all.
    return GetASILength(TagSize) + TagSize;
}

int zqp_tag::WriteTQVXMLv1(char* Destination) const {
    char* Position = Destination;
    WriteASI(Position, TagSize);
    WriteASI(Position, NameNumber);
    WriteASI(Position, AttributesLength);
    for (const zqp_attribute& Attribute : Attributes) {
        WriteASI(Position, Attribute.NameNumber);
        WriteASI(Position, Attribute.ValueNumber);
    }
    for (const auto& Tag : Tags)
        Position += Tag->WriteTQVXMLv1(Position);

    const int Written = static_cast<int>(Position - Destination);
    // Fails when the tag or its children changed after their lengths were computed.
    TQV_CHECK_AS(Written == GetTQVXMLv1StringLength(), "TagSize==GetTQVXMLv1StringLength()");
    return Written;
}
