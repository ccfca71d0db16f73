#pragma once

#include "tqv_basics/default_value.h"
#include "tqv_basics/hash.h"
#include "tqv_basics/numbers.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_hash_map_iterator.h"

#include <vector>

template <class K, class V>
struct tqv_hash_map_entry {
    bool IsSet = false;
    /// The next entry of the chain, or -1. It survives a removal, so that the entries behind stay reachable.
    int Next = -1;
    /// H's hash of the key, kept so that growing the table and walking a chain need not read the key.
    std::uint32_t Hash = 0;
    K Key = DefaultValue<K>();
    V Value = DefaultValue<V>();
};

/// A hash map whose collisions are chained inside one table. Add does not look for the key, so a key may hold
/// several values. Indexes of entries and references to values last until the next addition.
///
/// Walks go in table order, and some edits save different geometry in another order: the hash (H's static
/// GetHashValue), the growth and the probing are part of the behaviour.
template <class K, class V, class H>
class tqv_hash_map : public base_object {
public:
    using entry = tqv_hash_map_entry<K, V>;

    tqv_hash_map() = default;
    explicit tqv_hash_map(int InitialSize) : InitialReservedSize(MaxVal(InitialSize, 1)) {}
    tqv_hash_map(const tqv_hash_map&) = default;
    tqv_hash_map& operator=(const tqv_hash_map&) = default;
    tqv_hash_map(tqv_hash_map&& Other) noexcept { *this = std::move(Other); }
    tqv_hash_map& operator=(tqv_hash_map&& Other) noexcept {
        InitialReservedSize = Other.InitialReservedSize;
        NumberOfElements = std::exchange(Other.NumberOfElements, 0);
        MaxChainLength = std::exchange(Other.MaxChainLength, 0);
        Map = std::exchange(Other.Map, {});
        return *this;
    }
    ~tqv_hash_map() override { Clear(); }

    int GetNumberOfElements() const { return NumberOfElements; }
    bool IsEmpty() const { return NumberOfElements == 0; }
    int GetReservedDataSize() const { return static_cast<int>(Map.size()); }
    /// The longest walk of any addition since the table was built.
    int GetMaxChainLength() const { return MaxChainLength; }

    // Finding

    /// The slot at which the key's chain begins.
    int GetHashValue(const K& Key) const {
        TQV_CHECK_AS(!Map.empty(), "ReservedDataSize>0");
        return static_cast<int>(static_cast<std::uint32_t>(H::GetHashValue(Key)) % GetReservedDataSize());
    }
    /// The first entry of the key, or -1.
    int FindIndex(const K& Key) const {
        if (IsEmpty())
            return -1;
        return FindIndexLike(H::GetHashValue(Key), [&Key](const K& Stored) { return Stored == Key; });
    }
    /// FindIndex without a key at hand, as for the bytes of a text: Hash is the one that H gives the key,
    /// and Matches says whether a stored key is that key.
    template <class M>
    int FindIndexLike(std::uint32_t Hash, M Matches) const {
        if (IsEmpty())
            return -1;
        int Index = static_cast<int>(Hash % GetReservedDataSize());
        while (Index >= 0 && !(Map[Index].IsSet && Map[Index].Hash == Hash && Matches(Map[Index].Key)))
            Index = Map[Index].Next;
        return Index;
    }
    bool KeyExists(const K& Key) const { return FindIndex(Key) >= 0; }
    /// The key's first value, or null.
    const V* Find(const K& Key) const {
        const int Index = FindIndex(Key);
        return Index < 0 ? nullptr : &Map[Index].Value;
    }
    V* Find(const K& Key) { return const_cast<V*>(std::as_const(*this).Find(Key)); }
    /// Find, through FindIndexLike.
    template <class M>
    const V* FindLike(std::uint32_t Hash, M Matches) const {
        const int Index = FindIndexLike(Hash, Matches);
        return Index < 0 ? nullptr : &Map[Index].Value;
    }
    /// The key's first value; a missing key is added with a default value.
    V& operator[](K Key) {
        int Index = FindIndex(Key);
        if (Index < 0)
            Index = Add(std::move(Key), DefaultValue<V>());
        return Map[Index].Value;
    }

    // Walking; a range-for gives entries, with their Key and Value.

    auto begin() { return set_entry_cursor(Map.data(), Map.data() + Map.size()); }
    auto begin() const { return set_entry_cursor(Map.data(), Map.data() + Map.size()); }
    set_entries_end end() const { return {}; }
    tqv_hash_map_iterator<K, V, H> GetIterator() { return tqv_hash_map_iterator<K, V, H>(this); }

    // Changing

    /// Answers the index of the new entry.
    int Add(K Key, V Value) {
        const std::uint32_t Hash = H::GetHashValue(Key);
        return AddHashed(Hash, std::move(Key), std::move(Value));
    }
    /// Removes the first entry of a key that must be there, and hands its value out.
    V Remove(const K& Key) { return RemoveAt(FindIndex(Key)); }
    V RemoveAt(int HashValue) {
        entry& Entry = GetEntry(HashValue);
        Entry.IsSet = false;
        Entry.Key = DefaultValue<K>();
        --NumberOfElements;
        return std::exchange(Entry.Value, DefaultValue<V>());
    }
    /// Frees the table. The values die last, and find the map already empty.
    void Clear() {
        NumberOfElements = MaxChainLength = 0;
        std::vector<entry>().swap(Map);
    }
    /// Rebuilds the table at that size; a first table always has the initial size.
    void SetReservedSize(int NewReservedDataSize) {
        TQV_CHECK(NewReservedDataSize>0);
        TQV_CHECK(NewReservedDataSize>=NumberOfElements);
        std::vector<entry> OldMap(Map.empty() ? InitialReservedSize : NewReservedDataSize);
        OldMap.swap(Map);
        NumberOfElements = MaxChainLength = 0;
        for (entry& Entry : OldMap) {
            if (Entry.IsSet)
                AddHashed(Entry.Hash, std::move(Entry.Key), std::move(Entry.Value));
        }
    }

private:
    friend class tqv_hash_map_iterator<K, V, H>;
    static constexpr double MaxLoad = 0.75;

    entry& GetEntry(int HashValue) {
        const int ReservedDataSize = GetReservedDataSize();
        TQV_CHECK(HashValue>=0 && HashValue<ReservedDataSize);
        TQV_CHECK(Map[HashValue].IsSet);
        return Map[HashValue];
    }

    int AddHashed(std::uint32_t Hash, K Key, V Value) {
        if (Map.empty())
            SetReservedSize(1);
        if (GetReservedDataSize() * MaxLoad <= NumberOfElements + 1)
            SetReservedSize(SaturateToInt(GetReservedDataSize() * 1.5 + 1));

        const int Index = ClaimEntry(Hash);
        if (Index < 0) {
            SetReservedSize(GetReservedDataSize());
            return AddHashed(Hash, std::move(Key), std::move(Value));
        }
        Map[Index].IsSet = true;
        Map[Index].Hash = Hash;
        Map[Index].Key = std::move(Key);
        Map[Index].Value = std::move(Value);
        ++NumberOfElements;
        return Index;
    }

    /// An unset entry on the chain of the key's slot, which is extended when it has none; -1 when every unset
    /// entry of the table still links to another.
    int ClaimEntry(std::uint32_t Hash) {
        int Last = static_cast<int>(Hash % GetReservedDataSize());
        if (!Map[Last].IsSet)
            return Last;

        int Length = 1;
        for (; Map[Last].IsSet && Map[Last].Next >= 0; ++Length)
            Last = Map[Last].Next;
        MaxChainLength = MaxVal(MaxChainLength, Length);
        if (!Map[Last].IsSet)
            return Last;

        const int Size = GetReservedDataSize();
        for (int Probe = (Last + 1) % Size; Probe != Last; Probe = (Probe + 1) % Size) {
            if (!Map[Probe].IsSet && Map[Probe].Next < 0)
                return Map[Last].Next = Probe;
        }
        return -1;
    }

    std::vector<entry> Map;
    int InitialReservedSize = 1;
    int NumberOfElements = 0;
    int MaxChainLength = 0;
};

template <class V>
using tqv_int_hash_map = tqv_hash_map<int, V, tqv_contents_based_hash<int>>;
template <class V>
using tqv_string_hash_map = tqv_hash_map<tqv_string, V, tqv_string>;
