#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/tqv_hash_map.h"
#include "tqv_basics/tqv_string.h"

#include <cstdint>
#include <string_view>

/// Numbers distinct texts from 0 in the order of their arrival. A dictionary only grows.
class zqp_dictionary : public base_object {
public:
    static constexpr int UnknownName = -1;

    zqp_dictionary() = default;
    /// Reads a binary block whose leading size was taken off. Throws unless the names fill it exactly.
    explicit zqp_dictionary(std::string_view Block);

    /// The number of Name, which is added when it is new.
    int GetNameNumber(std::string_view Name);
    int GetNameNumber(const tqv_string& Name) { return GetNameNumber(Name.View()); }
    int GetNameNumber(const char* Name) { return GetNameNumber(std::string_view(Name)); }
    /// The number of Name, or UnknownName.
    int FindNameNumber(std::string_view Name) const;
    int FindNameNumber(const tqv_string& Name) const { return FindNameNumber(Name.View()); }
    int FindNameNumber(const char* Name) const { return FindNameNumber(std::string_view(Name)); }
    using base_object::GetName;
    const tqv_string& GetName(int NameNum) const;
    int GetNumberOfNames() const { return Names.GetNumberOfElements(); }

    /// The size of the binary block without its leading size.
    std::int64_t GetTQVXMLv1StringLength() const;
    /// The binary block: its size, the number of names, their lengths, their bytes. Throws from 10 MiB on.
    tqv_string GetTQVXMLv1String() const;
    /// The number of bytes of the whole block; throws from 10 MiB on, as GetTQVXMLv1String does.
    int GetTQVXMLv1BlockLength() const;
    /// Writes the whole block at Position, which must have room for it, and moves Position past it.
    void WriteTQVXMLv1(char*& Position) const;

private:
    int AddName(tqv_string Name);
    /// Brings the index up to every name. A document that is read is mostly only read, and the index of its
    /// values would be made for nothing, so the names are indexed only once something is looked up.
    void IndexNames() const;

    /// Hashes a view as the text of the same bytes is hashed.
    struct view_hash {
        static std::uint32_t GetHashValue(std::string_view Text) {
            return GetDataHashValue(Text.data(), static_cast<int>(Text.size()));
        }
    };

    array<tqv_string> Names;
    /// The keys show the bytes of Names, which stay where they are when the array grows: a copy of each name
    /// would double the blocks of a large document's values, each made, filled and freed on its own.
    mutable tqv_hash_map<std::string_view, int, view_hash> NameNumbers;
    /// The names before this one are in NameNumbers.
    mutable int IndexedNames = 0;
    std::int64_t NamesLength = 0;
};
