/*
 * Takes binary documents apart without building tags. The zqp_readonly_file constructor checks the
 * header, reads the three dictionaries in their fixed order and keeps the bytes of the root tag.
 * From there zqp_readonly_tag opens one tag at a time: it splits its region into attributes,
 * children and following siblings, and GetFirstChild and GetNextSibling open the next view on one
 * of those parts. Reading a number or a run of bytes also takes it off the front of the view, so
 * the order of the reads is the file format.
 */
#include "zqp/zqp_readonly.h"

#include "tqv_basics/debug.h"
#include "zqp/zqp_asi.h"
#include "zqp/zqp_file.h"

#include <algorithm>

namespace {

constexpr std::string_view TQVXMLMagic = "TQVXML";
constexpr std::string_view ZQPMagic = "ZQP";
constexpr std::size_t SmallestTQVXMLSize = 19;
constexpr std::size_t SmallestZQPSize = 20;

int ReadNumber(std::string_view& Bytes) {
    return static_cast<int>(ReadASI(Bytes));
}

void ReadTQVXMLHeader(std::string_view& Bytes) {
    TakeBytes(Bytes, TQVXMLMagic.size());
    // The two version bytes are taken together, but just the first, the major version, is looked
    // at.
    const int MajorVersion = static_cast<signed char>(TakeBytes(Bytes, 2).front());
    if (MajorVersion > 1)
        throw tqv_error("TQVXML file MajorVersion=" + tqv_string(MajorVersion) + " is not supported.");
}

void ReadZQPHeader(std::string_view& Bytes) {
    constexpr int UnusedNumbers = 4;
    TakeBytes(Bytes, ZQPMagic.size());
    const int MaxASISize = ReadNumber(Bytes);
    const int MajorVersion = ReadNumber(Bytes);
    // These numbers must still be read, since the first dictionary begins right after them.
    for (int I = 0; I < UnusedNumbers; ++I)
        ReadASI(Bytes);

    if (MaxASISize > 31)
        throw tqv_error("ZQP ASIs > 31bits (MaxASISize=" + tqv_string(MaxASISize) +
                        ") not supported is not supported.");
    if (MajorVersion != 2)
        throw tqv_error("ZQP file MajorVersion=" + tqv_string(MajorVersion) + " is not supported.");
}

ownership_pointer<zqp_dictionary> ReadDictionary(std::string_view& Bytes) {
    const std::uint32_t DictionarySize = ReadASI(Bytes);
    // Strictly less, because at least one byte has to follow every dictionary: the next dictionary
    // or the root tag. The root tag itself may reach exactly to the end.
    TQV_CHECK_AS(DictionarySize < Bytes.size(), "(D-Data)+DictionarySize<Init_FileData.GetLength()");
    return MakeOwned<zqp_dictionary>(TakeBytes(Bytes, DictionarySize));
}

} // namespace

bool IsBinaryZQPData(const tqv_string& Data) {
    const std::string_view Bytes = Data.View();
    return (Bytes.starts_with(TQVXMLMagic) && Bytes.size() >= SmallestTQVXMLSize) ||
           (Bytes.starts_with(ZQPMagic) && Bytes.size() >= SmallestZQPSize);
}

bool IsCutOffBinaryData(const tqv_string& Data) {
    // For "TQV" the start is those three bytes, which begin the longer magic, so the data counts
    // as cut off. Empty data does not, and goes on to the XML parser.
    const auto BeginsLike = [&Data](std::string_view Magic) {
        const std::string_view Start = Data.View().substr(0, Magic.size());
        return !Start.empty() && Magic.starts_with(Start);
    };
    return (BeginsLike(TQVXMLMagic) || BeginsLike(ZQPMagic)) && !IsBinaryZQPData(Data);
}

zqp_readonly_tag::zqp_readonly_tag(std::string_view Region, int Depth)
    : Valid(!Region.empty()), Depth(Depth) {
    // This comes before the depth check: asking a leaf at the deepest level for its first child
    // gives an empty region one level too deep, and that must not throw.
    if (!Valid)
        return;
    CheckTagDepth(Depth);
    // The bytes 4 3 2 1 2 are a tag of size 4 with name 3 and 2 bytes of attributes, which pair
    // name 1 with value 2. No child bytes remain in Body, and whatever follows the five bytes in
    // Region belongs to the siblings.
    const std::uint32_t TagSize = ReadASI(Region);
    std::string_view Body = TakeBytes(Region, TagSize);
    NameNumber = ReadNumber(Body);
    const std::uint32_t AttributesLength = ReadASI(Body);
    AttributeBytes = TakeBytes(Body, AttributesLength);
    ChildBytes = Body;
    SiblingBytes = Region;
}

array<zqp_attribute> zqp_readonly_tag::ReadAttributes() const {
    // Every ASI ends in a byte without its top bit, and an attribute is two of them.
    const auto Ends = std::ranges::count_if(AttributeBytes, [](char Byte) { return (Byte & 0x80) == 0; });
    // Four such end bytes make two attributes.
    array<zqp_attribute> Attributes(static_cast<int>((Ends + 1) / 2));
    for (std::string_view Bytes = AttributeBytes; !Bytes.empty();) {
        const int Name = ReadNumber(Bytes);
        const int Value = ReadNumber(Bytes);
        Attributes.Add(zqp_attribute{Name, Value});
    }
    return Attributes;
}

int zqp_readonly_tag::CountChildren() const {
    int Count = 0;
    for (std::string_view Bytes = ChildBytes; !Bytes.empty(); ++Count) {
        const std::uint32_t TagSize = ReadASI(Bytes);
        TakeBytes(Bytes, TagSize);
    }
    return Count;
}

zqp_readonly_tag zqp_readonly_tag::GetFirstChild() const {
    return {ChildBytes, Depth + 1};
}

zqp_readonly_tag zqp_readonly_tag::GetNextSibling() const {
    TQV_CHECK(IsValidTag());
    return {SiblingBytes, Depth};
}

zqp_readonly_file::zqp_readonly_file(const tqv_string& Data) {
    if (!IsBinaryZQPData(Data))
        throw tqv_error("Data is not valid ZQP.");

    std::string_view Bytes = Data.View();
    if (Bytes.starts_with(TQVXMLMagic))
        ReadTQVXMLHeader(Bytes);
    else
        ReadZQPHeader(Bytes);
    TagNames = ReadDictionary(Bytes);
    AttributeNames = ReadDictionary(Bytes);
    AttributeValues = ReadDictionary(Bytes);

    // Remembered before the size is read, because RootBytes has to include that size:
    // zqp_readonly_tag reads it again when it opens the root.
    const char* const RootStart = Bytes.data();
    const std::uint32_t RootTagSize = ReadASI(Bytes);
    TQV_CHECK_AS(RootTagSize <= Bytes.size(), "(D-Data)+RootTagSize<=Init_FileData.GetLength()");
    RootBytes = tqv_string(std::string_view(RootStart, Bytes.data() + RootTagSize));
}
