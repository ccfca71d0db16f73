/*
 * Walks the set entries of a hash map's table in two ways, both stepping over unset slots. The
 * iterator keeps a slot number and a weak reference and asks the map for its table at each step,
 * so it can remove entries on the way. The cursor behind range-for holds bare pointers into the
 * table, which must therefore not be rebuilt or freed during the loop.
 */
#pragma once

#include "tqv_basics/hash.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_iterator.h"

template <class K, class V, class H>
class tqv_hash_map;

/// Walks a map's values in table order, and is done when the map is gone. During a walk the map should change
/// only through RemoveAndNext.
template <class K, class V, class H>
class tqv_hash_map_iterator final : public tqv_iterator<V> {
public:
    tqv_hash_map_iterator() = default;
    explicit tqv_hash_map_iterator(tqv_hash_map<K, V, H>* Walked) { SetMap(Walked); }

    void SetMap(tqv_hash_map<K, V, H>* Walked) {
        Map = Walked;
        Reset();
    }
    void Reset() override {
        CurrentHashValue = 0;
        SkipToValid();
    }
    void Next() override {
        if (NotDone()) {
            ++CurrentHashValue;
            SkipToValid();
        }
    }
    // A map that is gone or has no table yet counts as size 0, so even slot 0 is past the end.
    bool NotDone() const override { return CurrentHashValue < GetReservedDataSize(); }
    V& Access() override { return GetCurrentEntry().Value; }
    const K& GetKey() { return GetCurrentEntry().Key; }
    // Removal unsets the slot without rebuilding the table, so the last skip does the stepping:
    // with slots 1 and 3 of 4 set, removing at 1 moves on to 3.
    void RemoveAndNext() override {
        TQV_CHECK(NotDone());
        SkipToValid();
        if (NotDone())
            Map->RemoveAt(CurrentHashValue);
        SkipToValid();
    }
    int GetNumberOfElements() const override { return Map.IsSet() ? Map->GetNumberOfElements() : 0; }
    bool KeyExists(const K& Key) const { return Map.IsSet() && Map->KeyExists(Key); }
    int GetReservedDataSize() const { return Map.IsSet() ? Map->GetReservedDataSize() : 0; }

private:
    void SkipToValid() {
        while (NotDone() && !Map->Map[CurrentHashValue].IsSet)
            ++CurrentHashValue;
    }
    auto& GetCurrentEntry() {
        SkipToValid();
        TQV_CHECK(NotDone());
        return Map->Map[CurrentHashValue];
    }

    reference_pointer<tqv_hash_map<K, V, H>> Map;
    int CurrentHashValue = 0;
};

template <class V>
using tqv_int_hash_map_iterator = tqv_hash_map_iterator<int, V, tqv_contents_based_hash<int>>;
template <class V>
using tqv_string_hash_map_iterator = tqv_hash_map_iterator<tqv_string, V, tqv_string>;

struct set_entries_end {};

/// Takes a range-for over the set entries of a table.
template <class entry>
class set_entry_cursor {
public:
    set_entry_cursor(entry* First, entry* TableEnd) : Current(First), End(TableEnd) { SkipUnset(); }

    entry& operator*() const { return *Current; }
    bool operator==(set_entries_end) const { return Current == End; }
    void operator++() {
        ++Current;
        SkipUnset();
    }

private:
    void SkipUnset() {
        // End is one past the table, so it must be compared before Current is read.
        while (Current != End && !Current->IsSet)
            ++Current;
    }

    entry* Current;
    entry* End;
};
