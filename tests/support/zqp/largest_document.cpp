#include "support/zqp/largest_document.h"

#include "zqp/zqp_asi.h"
#include "zuvo_lib/document_limits.h"

namespace {

constexpr int LargestPart = DocumentSizeLimit - 1;

/// Adds a name that brings the dictionary's block to the largest that a save writes.
void Fill(zqp_dictionary& Dictionary) {
    constexpr int LengthOfItsLength = 4;
    const auto Room = LargestPart - Dictionary.GetTQVXMLv1StringLength() - LengthOfItsLength;
    Dictionary.GetNameNumber(tqv_string('n', static_cast<int>(Room)));
}

} // namespace

ownership_pointer<zqp_file> MakeLargestDocument() {
    auto File = MakeOwned<zqp_file>();
    const auto Root = File->GetRootTag();
    const int Name = File->GetAttributeNameNumber("a");
    File->GetAttributeValueNumber("v");
    Fill(*File->TagNames);
    Fill(*File->AttributeNames);
    Fill(*File->AttributeValues);

    // The root's name and the length of its attributes take 1 and 4 bytes; each attribute takes 2.
    const int Attributes = (LargestPart - 1 - 4) / 2;
    for (int Count = 0; Count < Attributes; ++Count)
        Root->AddAttribute(Name, "v");
    return File;
}
