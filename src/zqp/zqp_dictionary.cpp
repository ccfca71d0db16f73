#include "zqp/zqp_dictionary.h"

#include "tqv_basics/debug.h"
#include "zqp/zqp_asi.h"
#include "zuvo_lib/document_limits.h"

zqp_dictionary::zqp_dictionary(std::string_view Block) {
    const std::uint32_t NumNames = ReadASI(Block);
    // Each length takes a byte at least, so a damaged count cannot make us reserve more than the data's size.
    TQV_CHECK(NumNames<=Block.size());

    array<std::uint32_t> Lengths;
    for (std::uint32_t I = 0; I < NumNames; ++I)
        Lengths.Add(ReadASI(Block));

    for (const std::uint32_t Length : Lengths) {
        TQV_CHECK_AS(Length <= Block.size(), "(D-Data)+Lengths[I]<=BinaryDictionary.GetLength()");
        AddName(tqv_string(TakeBytes(Block, Length)));
    }
    TQV_CHECK_AS(Block.empty(), "(D-Data)==BinaryDictionary.GetLength()");
}

int zqp_dictionary::GetNameNumber(const tqv_string& Name) {
    const int Number = FindNameNumber(Name);
    return Number != UnknownName ? Number : AddName(Name);
}

int zqp_dictionary::FindNameNumber(const tqv_string& Name) const {
    const int* Number = NameNumbers.Find(Name);
    return Number ? *Number : UnknownName;
}

const tqv_string& zqp_dictionary::GetName(int NameNum) const {
    TQV_CHECK(NameNum>=0);
    TQV_CHECK(NameNum<Names.GetNumberOfElements());
    return Names[NameNum];
}

std::int64_t zqp_dictionary::GetTQVXMLv1StringLength() const {
    std::int64_t TotalSize = NamesLength + GetASILength(Names.GetNumberOfElements());
    for (const tqv_string& Name : Names)
        TotalSize += GetASILength(Name.GetLength());
    return TotalSize;
}

tqv_string zqp_dictionary::GetTQVXMLv1String() const {
    const std::int64_t TotalSize = GetTQVXMLv1StringLength();
    TQV_CHECK_AS(TotalSize < DocumentSizeLimit, "TotalSize<10*1024*1024",
                 "The document is too large: its pictures and texts must stay below 10 MiB.");

    tqv_string Block = ASIToString(TotalSize) + ASIToString(Names.GetNumberOfElements());
    for (const tqv_string& Name : Names)
        Block += ASIToString(Name.GetLength());
    for (const tqv_string& Name : Names)
        Block += Name;
    return Block;
}

int zqp_dictionary::AddName(const tqv_string& Name) {
    const int Number = Names.GetNumberOfElements();
    NameNumbers[Name] = Number;
    NamesLength += Name.GetLength();
    Names.Add(Name);
    return Number;
}
