#include "zqp/zqp_dictionary.h"

#include "tqv_basics/debug.h"
#include "tqv_basics/hash.h"
#include "zqp/zqp_asi.h"
#include "zuvo_lib/document_limits.h"

#include <algorithm>
#include <memory>

zqp_dictionary::zqp_dictionary(std::string_view Block) {
    const std::uint32_t NumNames = ReadASI(Block);
    // Each length takes a byte at least, so a damaged count cannot make us reserve more than the data's size.
    TQV_CHECK(NumNames<=Block.size());

    array<std::uint32_t> Lengths(static_cast<int>(NumNames));
    for (std::uint32_t I = 0; I < NumNames; ++I)
        Lengths.Add(ReadASI(Block));

    Names.SetReservedSize(static_cast<int>(NumNames));
    for (const std::uint32_t Length : Lengths) {
        TQV_CHECK_AS(Length <= Block.size(), "(D-Data)+Lengths[I]<=BinaryDictionary.GetLength()");
        tqv_string Name(TakeBytes(Block, Length));
        NamesLength += Name.GetLength();
        Names.Add(std::move(Name));
    }
    TQV_CHECK_AS(Block.empty(), "(D-Data)==BinaryDictionary.GetLength()");
}

int zqp_dictionary::GetNameNumber(std::string_view Name) {
    const int Number = FindNameNumber(Name);
    return Number != UnknownName ? Number : AddName(tqv_string(Name));
}

int zqp_dictionary::FindNameNumber(std::string_view Name) const {
    IndexNames();
    // The bytes are hashed as the key that holds them would be, so no key need be made to look them up.
    const int* Number = NameNumbers.FindLike(view_hash::GetHashValue(Name),
                                             [Name](std::string_view Key) { return Key == Name; });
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

int zqp_dictionary::GetTQVXMLv1BlockLength() const {
    const std::int64_t TotalSize = GetTQVXMLv1StringLength();
    TQV_CHECK_AS(TotalSize < DocumentSizeLimit, "TotalSize<10*1024*1024",
                 "The document is too large: its pictures and texts must stay below 10 MiB.");
    return GetASILength(static_cast<std::uint32_t>(TotalSize)) + static_cast<int>(TotalSize);
}

void zqp_dictionary::WriteTQVXMLv1(char*& Position) const {
    WriteASI(Position, static_cast<std::uint32_t>(GetTQVXMLv1StringLength()));
    WriteASI(Position, Names.GetNumberOfElements());
    for (const tqv_string& Name : Names)
        WriteASI(Position, Name.GetLength());
    for (const tqv_string& Name : Names)
        Position = std::copy(Name.begin(), Name.end(), Position);
}

tqv_string zqp_dictionary::GetTQVXMLv1String() const {
    const int Length = GetTQVXMLv1BlockLength();
    std::unique_ptr<char[]> Block(new char[Length + 1]);
    char* Position = Block.get();
    WriteTQVXMLv1(Position);
    *Position = '\0';
    tqv_string Text;
    Text.TakeBuffer(Block.release(), Length);
    return Text;
}

void zqp_dictionary::IndexNames() const {
    const int Count = Names.GetNumberOfElements();
    if (IndexedNames == Count)
        return;
    // Room for every name at once: each growth of the map would read every key again, and the keys of a
    // large document lie far apart in memory.
    const int Needed = Count + Count / 3 + 2;
    if (NameNumbers.GetReservedDataSize() < Needed) {
        if (NameNumbers.GetReservedDataSize() == 0)
            NameNumbers.SetReservedSize(1);
        NameNumbers.SetReservedSize(Needed);
    }
    // A name held twice answers its last number, as when the names arrive one by one.
    for (; IndexedNames < Count; ++IndexedNames)
        NameNumbers[Names[IndexedNames].View()] = IndexedNames;
}

int zqp_dictionary::AddName(tqv_string Name) {
    IndexNames();
    const int Number = Names.GetNumberOfElements();
    NamesLength += Name.GetLength();
    Names.Add(std::move(Name));
    NameNumbers[Names[Number].View()] = Number;
    ++IndexedNames;
    return Number;
}
