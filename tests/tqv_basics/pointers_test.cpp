/*
 * Tests owning and referring pointers together: once an owner has deleted its object, the
 * references to it must read as unset, even if a new object takes its address. Most cases use
 * node, whose Next forms chains and whose OnDestroy lets a case look at the pointers while the
 * object dies. The last case makes checks fail on purpose and compares the text of the errors,
 * which are numbered in the order they occur.
 */
#include "support/base/errors.h"
#include "tqv_basics/pointers.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct node : base_object {
    ownership_pointer<node> Next;
    std::function<void()> OnDestroy;

    ~node() override {
        // Calling an empty std::function throws, which inside a destructor would end the program.
        if (OnDestroy)
            OnDestroy();
    }
};

// Copies are plain bytes, so no code runs when a reference is copied or dropped, and the object
// cannot keep a list of its references.
static_assert(std::is_trivially_copyable_v<reference_pointer<node>>);
// A copy would give one object two owners, each of which deletes it.
static_assert(!std::is_copy_constructible_v<ownership_pointer<node>>);

TEST(reference_pointer, DoesNotMistakeANewObjectAtTheSameAddress) {
    std::optional<node> Place(std::in_place);
    const reference_pointer<node> Old = &*Place;
    // This destroys the first node and builds the second in the same storage. The addresses are
    // equal, so a comparison by address alone would take Old for New.
    Place.emplace();
    const reference_pointer<node> New = &*Place;

    EXPECT_FALSE(Old.IsSet());
    EXPECT_TRUE(New.IsSet());
    EXPECT_FALSE(Old == New);
    EXPECT_FALSE(Old == &*Place);
    EXPECT_ERROR(Old->GetName(), "Attempted to follow NULL reference pointer.");
}

TEST(reference_pointer, FollowsItsObjectThroughCopyingAndAssignment) {
    base_object Original;
    const reference_pointer<base_object> Reference = &Original;
    {
        // Assignment must leave each object its own identity. Copy dies at the closing brace, so
        // if Original had taken over Copy's identity, Reference could lose its object there.
        const base_object Copy = Original;
        Original = Copy;
        EXPECT_NE(GetObjectID(&Copy), GetObjectID(&Original));
    }
    EXPECT_TRUE(Reference.IsSet());
}

// Identities are made when first referred to and reused once their objects are gone; thousands of them, given
// back out of order and taken again across new blocks, must still tell each reference the truth.
TEST(reference_pointer, StaysTrueWhileIdentitiesAreReusedByTheThousand) {
    constexpr int Count = 5000;
    std::vector<ownership_pointer<node>> Nodes;
    std::vector<reference_pointer<node>> References;
    for (int Index = 0; Index < Count; ++Index) {
        Nodes.push_back(MakeOwned<node>());
        // Every third node goes without a reference, so nodes with and without an identity are
        // mixed when the even ones are deleted.
        if (Index % 3 != 0)
            References.push_back(Nodes.back());
    }
    for (std::size_t Index = 0; Index < Nodes.size(); Index += 2)
        Nodes[Index] = nullptr;
    std::vector<reference_pointer<node>> Later;
    // 10000 new nodes follow 2500 deleted ones, so the identities given back cannot be enough and
    // new ones must be made as well.
    for (int Index = 0; Index < 2 * Count; ++Index) {
        Nodes.push_back(MakeOwned<node>());
        Later.push_back(Nodes.back());
    }

    std::vector<int> IDs;
    for (const auto& Node : Nodes)
        if (Node.IsSet())
            IDs.push_back(GetObjectID(Node.Access()));
    std::ranges::sort(IDs);
    EXPECT_EQ(std::ranges::adjacent_find(IDs), IDs.end());
    // The references kept are those of every index not divisible by 3, and the odd ones still live.
    int Set = 0;
    for (const auto& Reference : References)
        Set += Reference.IsSet();
    // Of the 2500 odd indices 833 are multiples of 3, which leaves 1667, or 5000 / 3 + 1.
    EXPECT_EQ(Set, Count / 3 + 1);
    for (const auto& Reference : Later)
        EXPECT_TRUE(Reference.IsSet());
    Nodes.clear();
    for (const auto& Reference : Later)
        EXPECT_FALSE(Reference.IsSet());
}

TEST(ownership_pointer, ADyingObjectFindsItsOwnerEmptyAndItsReferencesSet) {
    auto Owner = MakeOwned<node>();
    const reference_pointer<node> Reference = Owner;
    // The handler runs in node's destructor, before that of base_object. By then the owner must be
    // empty already, while references still reach the object.
    Owner->OnDestroy = [&] {
        EXPECT_FALSE(Owner.IsSet());
        EXPECT_TRUE(Reference.IsSet());
    };
    // Setting the pointer to the object it already owns must not delete that object.
    Owner.Set(Owner.Access());
    EXPECT_TRUE(Reference.IsSet());

    Owner = nullptr;
    EXPECT_FALSE(Reference.IsSet());
    EXPECT_ERROR(Owner->GetName(), "Attempted to follow NULL ownership pointer.");
}

TEST(ownership_pointer, StepsAlongAChain) {
    auto Head = MakeOwned<node>();
    Head->Next = MakeOwned<node>();
    const reference_pointer<node> Second = Head->Next;
    // The source lies inside the node that this assignment deletes, so the second node has to be
    // taken out of it before the first one goes.
    Head = std::move(Head->Next);
    EXPECT_TRUE(Second.IsSet() && Second == Head);
}

TEST(pointers, CheckedCastsRefuseAnotherClass) {
    auto Plain = MakeOwned<base_object>();
    const reference_pointer<base_object> Reference = Plain;
    EXPECT_FALSE(DynamicCast<node>(Plain).IsSet());
    EXPECT_ERROR(CheckedCast<node>(Reference), "this->IsSet()==BO.IsSet()");
    // The failed cast has taken the object over and deletes it. Reference is therefore unset in
    // the next line, and casting an unset pointer is no error, unlike the same cast two lines
    // above.
    EXPECT_ERROR(CheckedCast<node>(std::move(Plain)), "BO.IsSet() == (O!=NULL)");
    EXPECT_FALSE(CheckedCast<node>(Reference).IsSet());
    EXPECT_TRUE(CheckedCast<node>(ownership_pointer<base_object>(MakeOwned<node>())).IsSet());
}

TEST(checks, ReportExpressionPlaceObjectAndComment) {
    // Matchers rather than regular expressions, which GoogleTest knows only in a simple form on Windows.
    using testing::AllOf;
    using testing::EndsWith;
    using testing::HasSubstr;
    using testing::StartsWith;
    const int Radix = 1;
    const base_object Object;
    // The message quotes the condition as it is spelled here, so spaces around the > would change
    // the expected text.
    EXPECT_THAT(ErrorOf([&] { TQV_CHECK(Radix>1); }),
                AllOf(StartsWith("1 ASSERTION FAILED(NULL): 'Radix>1' is false\n File: '"),
                      HasSubstr("tests/tqv_basics/pointers_test.cpp'\n Line: ")));
    EXPECT_THAT(ErrorOf([&] { TQV_CHECK_COMMENT(Radix>1, "Why.", &Object); }),
                AllOf(StartsWith("2 ASSERTION FAILED(Name='name not set' Type=base_object Addr="),
                      HasSubstr(" ID="), EndsWith("\n Comment: Why.")));
    EXPECT_THAT(ErrorOf([&] { Object.Duplicate(); }),
                AllOf(StartsWith("3 ASSERTION FAILED"), HasSubstr("Name='name not set' DebugInfo= (Type=")));
}

} // namespace
