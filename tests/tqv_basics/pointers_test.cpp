#include "support/base/errors.h"
#include "tqv_basics/pointers.h"

#include <optional>

namespace {

struct node : base_object {
    ownership_pointer<node> Next;
    std::function<void()> OnDestroy;

    ~node() override {
        if (OnDestroy)
            OnDestroy();
    }
};

static_assert(std::is_trivially_copyable_v<reference_pointer<node>>);
static_assert(!std::is_copy_constructible_v<ownership_pointer<node>>);

TEST(reference_pointer, DoesNotMistakeANewObjectAtTheSameAddress) {
    std::optional<node> Place(std::in_place);
    const reference_pointer<node> Old = &*Place;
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
        const base_object Copy = Original;
        Original = Copy;
        EXPECT_NE(GetObjectID(&Copy), GetObjectID(&Original));
    }
    EXPECT_TRUE(Reference.IsSet());
}

TEST(ownership_pointer, ADyingObjectFindsItsOwnerEmptyAndItsReferencesSet) {
    auto Owner = MakeOwned<node>();
    const reference_pointer<node> Reference = Owner;
    Owner->OnDestroy = [&] {
        EXPECT_FALSE(Owner.IsSet());
        EXPECT_TRUE(Reference.IsSet());
    };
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
    Head = std::move(Head->Next);
    EXPECT_TRUE(Second.IsSet() && Second == Head);
}

TEST(pointers, CheckedCastsRefuseAnotherClass) {
    auto Plain = MakeOwned<base_object>();
    const reference_pointer<base_object> Reference = Plain;
    EXPECT_FALSE(DynamicCast<node>(Plain).IsSet());
    EXPECT_ERROR(CheckedCast<node>(Reference), "this->IsSet()==BO.IsSet()");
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
