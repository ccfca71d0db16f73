/*
 * Pins down how the array, its iterators and the hash map behave, including growth, the text of
 * failed checks and the order of a walk. The array cases either change five letters through After
 * and compare what is left, or watch reserved size, element values and the lifetime of owned
 * objects. The map cases compare a walk with a fixed order, and a long run of changes with a
 * std::map that goes through the same steps.
 */
#include "support/base/errors.h"
#include "tqv_basics/array.h"
#include "tqv_basics/tqv_hash_map.h"

#include <map>
#include <random>

namespace {

/// What the letters a to e read after the change.
std::string After(const std::function<void(array<char>&)>& Change) {
    array<char> Letters = {'a', 'b', 'c', 'd', 'e'};
    Change(Letters);
    return {Letters.begin(), Letters.end()};
}

TEST(array, Reorders) {
    // The arguments are target, source and amount: the element at 3 goes to 0. In the next line
    // "ab" ends up at index 3, counted after the two have been taken out.
    EXPECT_EQ(After([](auto& A) { A.Move(0, 3, 1); }), "dabce");
    EXPECT_EQ(After([](auto& A) { A.Move(3, 0, 2); }), "cdeab");
    EXPECT_EQ(After([](auto& A) { A.Rotate(1, 3, -1); }), "acdbe");
    // A negative count takes the elements before the index: 4 and -3 cover "bcd", which turns
    // right into "dbc". A count past the end, as in the next line, stops at the last element.
    EXPECT_EQ(After([](auto& A) { A.Rotate(4, -3, 1); }), "adbce");
    EXPECT_EQ(After([](auto& A) { A.Rotate(3, INT_MAX, 1); }), "abced");
    EXPECT_EQ(After([](auto& A) { A.Insert(1, A.Pop()); }), "aebcd");
    EXPECT_EQ(After([](auto& A) { A.RemoveIf([](char C) { return C % 2 == 0; }); }), "ace");
    // Even character codes sort first, and letters that compare equal keep their order: b and d,
    // then a, c and e.
    EXPECT_EQ(After([](auto& A) { A.Sort([](char X, char Y) { return X % 2 - Y % 2; }); }), "bdace");
    // The inserted value is an element of the same array, so it must survive the shift that makes
    // room for it.
    EXPECT_EQ(After([](auto& A) { A.Insert(0, A[0]), A.RemoveAdjacentDuplicates(); }), "abcde");
}

TEST(array, RefusesWhatWouldLeaveTheBlock) {
    array<int> Numbers = {1, 2, 3};
    EXPECT_ERROR(Numbers[-1], "IsInArrayAssert(Index)");
    EXPECT_ERROR(Numbers.Peek(-4), "array with 3 elements (space reserved=3)");
    // Index 3 would append to the three elements; 4 is the first index refused.
    EXPECT_ERROR(Numbers.Insert(4, 0), "IsInArray(Index) || Index==NumberOfElements");
    EXPECT_ERROR(Numbers.Move(0, INT_MAX, 2), "FromIndex+Amount<=NumberOfElements");
    EXPECT_ERROR(Numbers.SetNumberOfElements(-1), "Count>=0");
}

TEST(array, GrowsByAQuarterWithZeroedElements) {
    array<int> Numbers(12);
    Numbers.SetNumberOfElements(12, 7);
    // The thirteenth element exceeds the reserve of 12, which grows by 12 / 4 to 15. All 13
    // elements read 0, so the 7 above is no fill value.
    Numbers.AddEmpty();
    EXPECT_EQ(Numbers.GetReservedSize(), 15);
    EXPECT_EQ(std::count(Numbers.begin(), Numbers.end(), 0), 13);
}

/// A colour as the rasteriser has them: its default constructor sets nothing.
struct grey {
    std::uint32_t Level;
    static grey no_color() { return {0}; }
    bool operator==(const grey&) const = default;
};

TEST(array, KeepsPicturesOfEverySizeClearedAndWhole) {
    // At four bytes an element these are blocks of 4 bytes, 4 MiB and 12 MiB plus 68 bytes.
    for (const int Count : {1, 1 << 20, (3 << 20) + 17}) {
        array<grey> Picture;
        Picture.SetNumberOfElements(Count);
        EXPECT_EQ(std::count(Picture.begin(), Picture.end(), grey{0}), Count);
        for (int I = 0; I < Count; ++I)
            Picture[I].Level = static_cast<std::uint32_t>(I);
        // A larger reserve may move the block, and the cut to half must leave the front as it was.
        // For a Count of 1 the half is 0, and the loop compares nothing.
        Picture.SetReservedSize(2 * Count);
        Picture.SetNumberOfElements(Count / 2);
        bool Whole = true;
        for (int I = 0; I < Count / 2; ++I)
            Whole &= Picture[I].Level == static_cast<std::uint32_t>(I);
        EXPECT_TRUE(Whole) << Count;

        array<grey> Unset;
        Unset.SetNumberOfUnsetElements(Count);
        std::fill(Unset.begin(), Unset.end(), grey{9});
        EXPECT_EQ(Unset.Peek().Level, 9u);
    }
}

TEST(array, DeletesTheObjectsThatItDrops) {
    array<ownership_pointer<base_object>> Owners;
    std::vector<reference_pointer<base_object>> References;
    for (int I = 0; I < 4; ++I)
        References.emplace_back(Owners[Owners.Add(MakeOwned<base_object>())]);
    // Removing object 0 shifts the others down, and the cut to two elements then drops object 3,
    // so 1 and 2 survive.
    Owners.Remove(0);
    Owners.SetNumberOfElements(2);
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(References[I].IsSet(), I == 1 || I == 2);
}

TEST(array_iterator, RemovesWhileWalkingAndOutlastsTheArray) {
    // The forward walk removes the neighbours a and b, which fails if a removal makes Next skip an
    // element. The backward walk then removes e and d and stops at c.
    EXPECT_EQ(After([](auto& A) {
                  for (auto I = A.GetIterator(); I.NotDone(); I.Next())
                      if (I.Access() < 'c')
                          I.RemoveCurrent();
                  reverse_array_iterator<char> I = A.GetIterator();
                  for (I.Reset(); I.Access() > 'c';)
                      I.RemoveAndNext();
              }),
              "c");

    // The temporary array dies at the end of this statement, while the iterator lives on.
    auto Orphan = array<int>{1}.GetIterator();
    EXPECT_TRUE(Orphan.IsDone());
    EXPECT_ERROR(Orphan.Access(), "IsSet()");
}

TEST(tqv_hash_map, WalksInTheOrderThatSavedGeometryDependsOn) {
    tqv_int_hash_map<int> Map;
    for (int Key = 0; Key <= 5; ++Key)
        Map.Add(Key, 1);
    std::vector<int> Keys;
    for (const auto& Entry : Map)
        Keys.push_back(Entry.Key);
    EXPECT_EQ(Map.GetReservedDataSize(), 11);
    // The walk follows neither the order of adding nor that of the keys, so a change to the
    // hashing or to the growth of the table shows here.
    EXPECT_THAT(Keys, testing::ElementsAre(3, 4, 2, 5, 0, 1));
    EXPECT_EQ(tqv_string::GetHashValue("foobar"), 0x31f0b262U);
}

TEST(tqv_hash_map, AgreesWithAnOrderedMapUnderChurn) {
    tqv_string_hash_map<int> Map;
    std::map<int, int> Model;
    // The standard fixes the sequence of this generator, so the seed gives the same run
    // everywhere. Each step toggles one of 300 keys, about 67 times per key.
    std::mt19937 Random(1);
    for (int Step = 0; Step < 20000; ++Step) {
        const int Key = static_cast<int>(Random() % 300);
        ASSERT_EQ(Map.KeyExists(tqv_string(Key)), Model.contains(Key));
        if (Model.contains(Key))
            ASSERT_EQ(Map.Remove(tqv_string(Key)), Model.extract(Key).mapped());
        else
            Map[tqv_string(Key)] = Model[Key] = Step;
    }
    // Erasing answers 1 only for a key still in the model, so an entry met twice or never added
    // fails.
    for (auto I = Map.GetIterator(); I.NotDone(); I.RemoveAndNext())
        EXPECT_EQ(Model.erase(I.GetKey().ToInt()), 1U);
    EXPECT_TRUE(Model.empty() && Map.IsEmpty());
}

TEST(tqv_hash_map, HoldsAKeyTwiceAndSurvivesChangesBehindAnIterator) {
    tqv_string_hash_map<tqv_string> Map;
    Map["key"] = "key";
    // Add does not replace the entry, which is why two removals succeed below. Its arguments come
    // from the map itself and must stay readable while it adds.
    Map.Add(Map["key"], Map["key"]);
    auto Iterator = Map.GetIterator();
    EXPECT_EQ(Map.Remove("key"), "key");
    EXPECT_EQ(Map.Remove("key"), "key");
    EXPECT_ERROR(Map.Remove("key"), "HashValue>=0 && HashValue<ReservedDataSize");
    EXPECT_ERROR(Iterator.Access(), "NotDone()");
}

} // namespace
