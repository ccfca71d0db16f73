// Writes the binary form "TQVXML" version 1, which zqp_readonly.h describes.

#include "tqv_basics/debug.h"
#include "zqp/zqp_asi.h"
#include "zqp/zqp_file.h"

#include <string>

namespace {

constexpr std::string_view Header("TQVXML\x01\x00", 8);

} // namespace

tqv_string zqp_file::GetTQVXMLv1String() const {
    TQV_CHECK(TagNames.IsSet());
    tqv_string Data(Header);
    Data += TagNames->GetTQVXMLv1String();
    Data += AttributeNames->GetTQVXMLv1String();
    Data += AttributeValues->GetTQVXMLv1String();

    Root->ComputeTQVXMLv1Lengths();
    std::string Tree(Root->GetTQVXMLv1StringLength(), '\0');
    Root->WriteTQVXMLv1(Tree.data());
    Data.Append(Tree);
    return Data;
}

void zqp_tag::ComputeTQVXMLv1Lengths() {
    AttributesLength = 0;
    for (const zqp_attribute& Attribute : Attributes)
        AttributesLength += GetASILength(Attribute.NameNumber) + GetASILength(Attribute.ValueNumber);

    TagSize = GetASILength(NameNumber) + GetASILength(AttributesLength) + AttributesLength;
    for (const auto& Tag : Tags) {
        Tag->ComputeTQVXMLv1Lengths();
        TagSize += Tag->GetTQVXMLv1StringLength();
    }
}

int zqp_tag::GetTQVXMLv1StringLength() const {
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
    TQV_CHECK_AS(Written == GetTQVXMLv1StringLength(), "TagSize==GetTQVXMLv1StringLength()");
    return Written;
}
