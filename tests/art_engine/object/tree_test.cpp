/*
 * Checks a tree of art objects by building small trees in code or from XML, acting on them and
 * comparing child names, counters or saved text. Much of it concerns the update pass, which
 * removes children marked for deletion, lets a child's work change the tree under way, and passes
 * over parts that have no work until something changes there. The helper types feed those tests:
 * one runs a given function as its update, others count how often they are updated. The remaining
 * tests cover list edits, cloning, searches, clipping, animation times and the debug log.
 */
#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_unknown_object.h"
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/object/art_draw_parents_custom_fill.h"
#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"
#include "support/art/documents.h"
#include "support/base/temporary_folder.h"
#include "zuvo_lib/files.h"

#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/// An object with a child for every letter, named by it.
ownership_pointer<art_object> MakeFamily(std::string_view Letters) {
    auto Parent = MakeOwned<art_object>();
    for (const char Letter : Letters)
        Parent->EmplaceChild<art_object>(tqv_string(Letter, 1));
    return Parent;
}

// Joins the names in list order, so a one-letter name per child shows the order as a short string.
// Unnamed children such as fills add nothing to it, so tests that care about those count children
// instead. It also checks on the way that every child points back to this parent.
std::string ChildNames(const art_object& Parent) {
    std::string Names;
    for (const art_object& Child : Parent.GetChildrenIterator()) {
        EXPECT_EQ(Child.GetParent(), &Parent);
        Names += Child.GetName().View();
    }
    return Names;
}

// Runs a given function as its whole update. It doesn't call art_object::Update, so children of an
// updater would not be updated.
struct updater : art_object {
    explicit updater(std::function<void()> Work) : Work(std::move(Work)) {}
    // Calls a copy of the function, because the work may delete this very object and with it the
    // Work member. Without the copy, the function would lose its captures while still running.
    void Update() override { std::function<void()>{Work}(); }

    std::function<void()> Work;
};

// A list's front is its end: moving A to the front of ABC gives BCA.
TEST(tree, ChildrenAreMovedReplacedAndRemoved) {
    const auto Parent = MakeFamily("ABC");
    const auto Child = [&](const char* Name) { return Parent->FindChildByName(Name); };
    Parent->MoveChildToFront(Child("A"));
    EXPECT_EQ(ChildNames(*Parent), "BCA");
    // Positions out of range are clamped, so INT_MIN puts C first and gives CBA. The result tells
    // whether anything moved: A is already last, so INT_MAX leaves it there and returns false, as
    // does an object that is no child of this parent.
    EXPECT_TRUE(Parent->MoveChild(Child("C"), INT_MIN));
    EXPECT_FALSE(Parent->MoveChild(Child("A"), INT_MAX));
    EXPECT_FALSE(Parent->MoveChild(Parent, 1));
    EXPECT_EQ(ChildNames(*Parent), "CBA");

    // Both calls hand the object taken out back to the caller. CBA becomes CXA and returns B; then
    // C is removed, has no parent any more, and leaves XA.
    EXPECT_EQ(Parent->ReplaceChild(1, MakeOwned<art_object>("X"))->GetName(), "B");
    EXPECT_FALSE(Parent->RemoveChild(Child("C"))->GetParent().IsSet());
    EXPECT_EQ(ChildNames(*Parent), "XA");

    // Unlike MoveChild, removing an object that isn't a child is an error, and so is giving a
    // child to a colour fill.
    EXPECT_ERROR(Parent->RemoveChild(Parent), "IsInArray");
    EXPECT_ERROR(Parent->AddColorFill({1, 0, 0, 1})->EmplaceChild<art_object>(), "CanHaveChildren()");
}

TEST(tree, SortingGroupsStencilsNormalAndPostChildren) {
    const auto Parent = LoadObject("<pego><children><pego name='p' stack_mode='post'/><pego name='A'/>"
                                   "<pego name='s' stack_mode='stencil'/><pego name='B'/>"
                                   "<pego name='m' stack_mode='-stencil'/></children></pego>");
    // The sort keeps the order within a group: from p A s B m, both kinds of stencil come first as
    // s m, then the normal A B, then the post child p.
    Parent->GetChildren()->SortByStackMode();
    EXPECT_EQ(ChildNames(*Parent), "smABp");
}

TEST(tree, UpdateDeletesWhatIsMarkedEvenMeanwhile) {
    const auto Parent = MakeFamily("ABC");
    Parent->GetChild(1)->MarkForDeletion();
    // Becomes child 3, behind A, B and C. When it runs, B is already marked but still holds its
    // place, so index 3 is the updater itself. It thus marks a sibling whose turn is over and its
    // own object, and adds D to the list being walked. One update must take out A, B and the
    // updater, and keep C and D.
    Parent->EmplaceChild<updater>([&] {
        Parent->GetChild(0)->MarkForDeletion();
        Parent->GetChild(3)->MarkForDeletion();
        Parent->EmplaceChild<art_object>("D");
    });
    Parent->Update();
    EXPECT_EQ(ChildNames(*Parent), "CD");

    Parent->MarkAllChildrenForDeletion();
    Parent->Update();
    // Once the last child is gone, the list itself is dropped, so GetChildren is unset and not
    // merely empty.
    EXPECT_FALSE(Parent->GetChildren().IsSet());
}

TEST(tree, UpdatePassesOverWhatHasNoWorkOnlyUntilSomethingChangesThere) {
    art_object Root;
    const auto Deep = Root.EmplaceChild<art_object>()->EmplaceChild<art_object>();
    const auto Fill = Deep->AddColorFill({1, 0, 0, 1});
    const auto Worker = Root.EmplaceChild<art_object>();
    // These updates find no work anywhere, which lets both branches come to rest before work is
    // added to them.
    Root.Update();
    Root.Update();

    int Work = 0;
    // The first run adds an updater below Deep, in a branch that comes before Worker and has had
    // its turn in this frame. The count therefore goes 1 in the first frame, 11 and 12 in the
    // second, 22 and 23 in the third. A branch still passed over would leave it at 3.
    Worker->EmplaceChild<updater>([&] {
        if (++Work == 1)
            Deep->EmplaceChild<updater>([&] { Work += 10; });
    });
    for (int Tick = 0; Tick < 3; ++Tick)
        Root.Update();
    EXPECT_EQ(Work, 23);

    // Child 1 is the updater, behind the fill at 0. Its removal leaves the fill, and taking that
    // out by hand leaves nothing, after which the list is gone by the end of the next update.
    Deep->GetChild(1)->MarkForDeletion();
    Root.Update();
    EXPECT_EQ(Deep->GetNumberOfChildren(), 1);
    Deep->RemoveChild(Fill);
    Root.Update();
    EXPECT_FALSE(Deep->GetChildren().IsSet());
}

/// An object that counts its updates, and says it has work of its own only once it is told.
struct waking : art_object {
    void Update() override {
        ++Updates;
        // Passes the update on to the base class, which an updater doesn't do.
        art_object::Update();
    }
    bool HasTickWork() const override { return Busy; }
    void StartWork() {
        Busy = true;
        // Has to follow a change of what HasTickWork answers, since a resting part isn't looked at
        // again by itself. Busy is set first, so that whoever asks now gets the new answer.
        TickWorkChanged();
    }

    bool Busy = false;
    int Updates = 0;
};

// Runs each change on a fresh tree with one branch that works throughout and one that rests. The
// work has to start in the very next frame and go on at the same rate.
TEST(tree, WorkThatArisesWhereTheTreeRestsIsDoneInTheNextFrame) {
    int Work = 0;
    const auto Worker = [&] { return MakeOwned<updater>([&] { ++Work; }); };
    using change = std::function<void(art_object & Resting, waking & Sleeper, art_object & Away)>;
    // What each change adds to the work of a frame: the worker that starts away does its work throughout.
    const std::tuple<const char*, change, int> Changes[] = {
        {"added", [&](art_object& Resting, waking&, art_object&) { Resting.AddChild(Worker()); }, 2},
        {"put in a resting child's place",
         [&](art_object& Resting, waking&, art_object&) { Resting.ReplaceChild(0, Worker()); }, 2},
        {"moved in from a part that has work",
         [&](art_object& Resting, waking&, art_object& Away) {
             // RemoveChild gives up ownership and AddChild takes it, so the same worker goes on in
             // a new place. That leaves one worker in the tree, hence 1 per frame and not 2.
             Resting.AddChild(Away.RemoveChild(Away.GetChild(0)));
         },
         1},
        {"added with work below it",
         [&](art_object& Resting, waking&, art_object&) {
             Resting.EmplaceChild<art_object>()->EmplaceChild<art_object>()->AddChild(Worker());
         },
         2},
        {"a resting object that gains work",
         [&](art_object&, waking& Sleeper, art_object&) { Sleeper.StartWork(); }, 2},
    };
    for (const auto& [Name, Change, WorkPerFrame] : Changes) {
        SCOPED_TRACE(Name);
        art_object Root;
        const auto Away = Root.EmplaceChild<art_object>();
        Away->AddChild(Worker());
        // Lies two levels below the root, so a change here has to be noticed through a parent that
        // is at rest as well.
        const auto Resting = Root.EmplaceChild<art_object>()->EmplaceChild<art_object>();
        Resting->AddColorFill({1, 0, 0, 1});
        Resting->EmplaceChild<art_object>()->AddOutline(1, {0, 0, 0, 1});
        // Its update count would grow if the resting part were still walked, even though nothing
        // there adds to Work.
        const auto Sleeper = Resting->EmplaceChild<waking>();
        Root.Update();
        // The part without work is passed over, while the rest of the tree is updated.
        const auto Done = [&] { return Work + Sleeper->Updates; };
        // Work runs on from one case to the next, so frames are measured by difference. Two frames
        // give 2, both from the worker in Away, which shows that Sleeper wasn't updated.
        int Before = Done();
        Root.Update();
        Root.Update();
        EXPECT_EQ(Done() - Before, 2);

        Change(*Resting, *Sleeper, *Away);
        // Checks frame by frame, as a total over three frames could hide work that starts late and
        // is then done twice.
        for (int Tick = 0; Tick < 3; ++Tick) {
            Before = Done();
            Root.Update();
            EXPECT_EQ(Done() - Before, WorkPerFrame);
        }
    }
}

/// A class derived from Base with per-frame work of its own, which counts its updates.
template <class Base>
struct counting_updates final : Base {
    template <class... Arguments>
    explicit counting_updates(int& Updates, Arguments&&... Given)
        : Base(std::forward<Arguments>(Given)...), Updates(Updates) {}
    // Counts first, then does what Base does, so the class under test behaves as usual.
    // HasTickWork is left alone on purpose: the tests ask whether overriding Update is enough to
    // be updated.
    void Update() override {
        ++Updates;
        Base::Update();
    }

    // Belongs to the caller and must live for as long as the object is updated.
    int& Updates;
};

// Gives a function that makes a plain Base when passed null, and otherwise a counting class
// derived from it that writes to the given counter. The arguments are held by value and used again
// for each object, so they must be copyable.
template <class Base, class... Arguments>
std::function<ownership_pointer<art_object>(int*)> Maker(Arguments... Given) {
    return [=](int* Updates) -> ownership_pointer<art_object> {
        if (Updates)
            return MakeOwned<counting_updates<Base>>(*Updates, Given...);
        return MakeOwned<Base>(Given...);
    };
}

// A class may say that it has no work, but that answer must not speak for a class derived from it.
// Each class is tried both ways: by itself it must let the tree rest, while the counting class on
// top of it must be updated in each frame.
TEST(tree, EveryClassWithoutWorkOfItsOwnLeavesItToTheClassesDerivedFromIt) {
    zqp_file UnknownTags;
    const auto UnknownTag = UnknownTags.GetRootTag();
    art_managed_bitmap Still(MakeOwned<art_bitmap>(2, 2));
    const std::pair<const char*, std::function<ownership_pointer<art_object>(int*)>> Classes[] = {
        {"object", Maker<art_object>()},
        {"layer object", Maker<art_layer_object>()},
        {"solid fill", Maker<art_color_fill>(agg::rgba(1, 0, 0, 1))},
        {"gradient", Maker<art_color_fade>()},
        {"blur", Maker<art_color_blur>(2.0)},
        {"shadow", Maker<art_shadow>(2.0, point2df(1, 1), 1.0, agg::rgba(0, 0, 0, 1))},
        {"colour filter", Maker<art_hsbc_filter>(0.1, 0.0, 0.0, 0.0, false, false, tqv_string())},
        {"outline", Maker<art_outline>(1.0, agg::rgba(0, 0, 0, 1), line_cap::Square)},
        {"parent's fill", Maker<art_draw_parents_custom_fill>()},
        {"unknown object", Maker<art_unknown_object>(UnknownTag)},
        {"document", Maker<art_file>(point2df(100, 100))},
        {"text", Maker<art_text_object>(false)},
        {"picture", Maker<art_bitmap_object>(point2df(), reference_pointer<art_managed_bitmap>(&Still))},
    };
    for (const auto& [Name, Make] : Classes) {
        SCOPED_TRACE(Name);
        art_object Root;
        const auto Group = Root.EmplaceChild<art_object>();
        // A class of its own is passed over, so that a document full of effects idles cheaply.
        Group->AddChild(Make(nullptr));
        Root.Update();
        EXPECT_TRUE(Root.IsQuietForUpdate());

        int Updates = 0;
        // Joins a group that is already at rest, so the new child has to wake it too.
        Group->AddChild(Make(&Updates));
        constexpr int Ticks = 3;
        for (int Tick = 0; Tick < Ticks; ++Tick)
            Root.Update();
        EXPECT_EQ(Updates, Ticks);
    }

    // The stencil that carries a shape takes the shape, which no maker can copy.
    art_object Root;
    int Updates = 0;
    Root.AddChild(MakeOwned<counting_updates<art_stencil_shape>>(Updates, MakeOwned<art_rectangle_shape>()));
    Root.Update();
    Root.Update();
    EXPECT_EQ(Updates, 2);
}

// A parent may name ranges of children to pass over. They are positions in the list, so they stop
// being valid as soon as the list changes during the pass.
TEST(tree, UpdatePassesOverRestingChildrenOnlyWhileTheListStaysAsItWas) {
    struct resting_parent : art_object {
        std::vector<std::pair<int, int>> GetRestingChildren() const override { return Resting; }
        std::vector<std::pair<int, int>> Resting;
    };
    // Only a crowded list asks for them.
    constexpr int Children = 40;
    resting_parent Parent;
    std::vector<int> Updated;
    bool AddsChild = false;
    for (int Index = 0; Index < Children; ++Index)
        Parent.EmplaceChild<updater>([&, Index] {
            Updated.push_back(Index);
            if (std::exchange(AddsChild, false))
                Parent.EmplaceChild<updater>([&] { Updated.push_back(Children); });
        });
    // The ranges include their start but not their end: {1, 3} passes over 1 and 2, and {4, 40}
    // passes over 4 to 39. That leaves 0 and 3.
    Parent.Resting = {{1, 3}, {4, Children}};
    Parent.Update();
    EXPECT_THAT(Updated, testing::ElementsAre(0, 3));

    Updated.clear();
    // Child 0 now adds a child during its own update, and std::exchange clears the flag so that
    // this happens once. The ranges then no longer count: all 40 children are updated and so is
    // the new one in the same pass, 41 in all.
    AddsChild = true;
    Parent.Update();
    EXPECT_EQ(Updated.size(), Children + 1);
}

TEST(tree, OnlyTheLastLiveDrawParentsFillIsKept) {
    const auto Parent = MakeFamily("A");
    const auto Earlier = Parent->EmplaceChild<art_draw_parents_custom_fill>();
    const auto Later = Parent->EmplaceChild<art_draw_parents_custom_fill>();
    const auto Dying = Parent->EmplaceChild<art_draw_parents_custom_fill>();
    Dying->MarkForDeletion();
    // Dying comes last but is marked, so Later is the one to keep. Earlier is deleted at once,
    // without waiting for an update, and the pointer to it becomes unset. A, Later and Dying
    // remain.
    EXPECT_EQ(Parent->GetOrAddDrawParentsCustomFill(), Later);
    EXPECT_FALSE(Earlier.IsSet());
    EXPECT_EQ(Parent->GetNumberOfChildren(), 3);

    Parent->Update();
    EXPECT_EQ(Parent->GetNumberOfChildren(), 2);
    // With the last fill marked there is none left to return, so a new one is added. The marked
    // one stays in the list until the next update, which makes 3 again.
    Later->MarkForDeletion();
    EXPECT_NE(Parent->GetOrAddDrawParentsCustomFill(), Later);
    EXPECT_EQ(Parent->GetNumberOfChildren(), 3);
}

TEST(tree, AChildsUpdateMayDeleteItsAncestors) {
    art_object Root;
    const auto Parent = Root.EmplaceChild<art_object>();
    // Deletes Parent, both updaters and thus the object whose update is running. The loops over
    // the children of Parent and Root must notice this and stop; going on to the second updater
    // fails the test.
    Parent->EmplaceChild<updater>([&] { Root.DeleteAllChildren(); });
    Parent->EmplaceChild<updater>([] { ADD_FAILURE(); });
    Root.Update();
    EXPECT_EQ(Root.GetNumberOfChildren(), 0);
}

TEST(tree, ACloneIsADeepVisibleCopyWithALayoutOfItsOwn) {
    art_object Root;
    const auto Original = Root.AddChild(LoadObject(ObjectXML(
        {1, 2, 30, 40},
        StencilXML("<art_rectangle rounded='(3,4)'/>") + FillXML("12345678") + "<pego name='inner'/>",
        "name='outer' angle='1' opacity='.5' lock_mode='2' aspect_ratio='3' handle='(0,1)' "
        "stack_mode='stencil'")));
    // A clone is visible even if its original is hidden. Visibility isn't part of the saved text,
    // as the equal descriptions below show.
    Original->SetVisible(false);
    const std::string Saved = DescribeSaved(*Original);

    const auto Copy = Original->Clone();
    EXPECT_EQ(DescribeSaved(*Copy), Saved);
    EXPECT_TRUE(Copy->IsVisible());
    EXPECT_FALSE(Copy->GetParent().IsSet());
    EXPECT_EQ(ChildNames(*Copy), "inner");

    // A layout shared between the two would carry this width over to the original. The stencil,
    // child 0, follows the copy to 99 after UpdateLayout, while the saved text of the original
    // must stay as it was.
    Copy->GetFloatingAutoLayout()->SetHLayout(layout_mode::Fixed, 0, 99);
    Copy->SetColor({0, 0, 1, 1});
    Copy->UpdateLayout();
    EXPECT_EQ(Copy->GetChild(0)->GetSize().X, 99);
    EXPECT_EQ(DescribeSaved(*Original), Saved);
}

TEST(tree, SearchesByNameGoLevelFirstAndByColourDepthFirst) {
    const auto Root = LoadObject(
        ObjectXML({}, ObjectXML({}, "<pego name='twin'/><pego name='deep'/>" + FillXML("00ff00ff")) +
                          "<pego name='Twin'/>" + FillXML("0000ffff")));
    // Case doesn't matter, and Twin at the upper level wins over twin, which a depth-first walk
    // would meet first inside child 0. Without the second argument the search stays among the
    // direct children.
    EXPECT_EQ(Root->FindChildByName("TWIN", true), Root->GetChild(1));
    EXPECT_FALSE(Root->FindChildByName("deep").IsSet());
    EXPECT_EQ(Root->FindChildByName("deep", true), Root->GetChild(0)->GetChild(1));

    EXPECT_EQ(Root->FindChildOfType<art_color_fill>(), Root->GetChild(2));
    // The colour comes from the green fill inside child 0, although the root has a blue fill of
    // its own further on. An object with no fill below it reports opaque red.
    EXPECT_EQ(ColorToString(Root->GetColor()), "00ff00ff");
    EXPECT_EQ(ColorToString(Root->GetChild(1)->GetColor()), "ff0000ff");
}

TEST(tree, FindChildAtGoesDownFromTheTop) {
    const auto Parent = MakeFamily("ABC");
    Parent->GetChild(1)->MarkForDeletion();
    // The last child lies on top, so the search runs backwards through the list and passes over B,
    // which is marked. Given a child as second argument it goes on below that one: after C comes
    // A, and after A nothing.
    const auto Top = Parent->FindChildAt({});
    EXPECT_EQ(Top->GetName(), "C");
    EXPECT_EQ(Parent->FindChildAt({}, Top)->GetName(), "A");
    EXPECT_FALSE(Parent->FindChildAt({}, Parent->GetChild(0)).IsSet());
}

TEST(tree, OnlyObjectsThatCannotBeSeenAreMarkedAsOutside) {
    const std::string Clipped =
        ObjectXML({0, 0, 5, 5}, "", "name='i'") + ObjectXML({-30, 0, 10, 10}, "", "name='o'");
    const auto Root = LoadObject(
        ObjectXML({0, 0, 100, 100}, ObjectXML({100, 0, 20, 20}, "", "name='A'") +
                                        ObjectXML({99, 0, 20, 20}, "", "name='B'") +
                                        ObjectXML({50, 50, 20, 20}, Clipped, "name='C'") +
                                        ObjectXML({500, 0, 9, 9}, "", "name='S' alpha_object=''")));
    // A starts at x = 100, where the area ends, so it is outside, while B at 99 still reaches in
    // by one. The search also enters what it keeps: C stays but loses o. S is far outside, yet
    // stays because it has an alpha_object attribute.
    EXPECT_TRUE(Root->MarkObjectsOutsideArea(Root->GetBox()));
    // Marking takes nothing out by itself; the update does. Asking again afterwards finds nothing
    // to mark and returns false.
    Root->Update();
    EXPECT_EQ(ChildNames(*Root), "BCS");
    EXPECT_EQ(ChildNames(*Root->GetChild(1)), "i");
    EXPECT_FALSE(Root->MarkObjectsOutsideArea(Root->GetBox()));
}

TEST(tree, AnimationQuestionsCombineTheDescendants) {
    struct animation : art_object {
        explicit animation(double Step) : Step(Step) {}
        bool IsAnimated() const override { return true; }
        double GetAnimationLength() const override { return 4 * Step; }
        double GetNextChangeTime(double Time) const override { return Time + Step; }
        double Step;
    };
    const auto Root = MakeFamily("AB");
    EXPECT_FALSE(Root->IsAnimated());
    EXPECT_EQ(Root->GetNextChangeTime(1), art_object::NeverChanges);

    Root->GetChild(0)->EmplaceChild<animation>(0.5);
    Root->EmplaceChild<animation>(0.25);
    EXPECT_TRUE(Root->IsAnimated());
    // The earliest change counts: of 1 + 0.5 from the grandchild and 1 + 0.25 from the child, it
    // is 1.25. For the length the longest counts: of 4 * 0.5 and 4 * 0.25, it is 2.
    EXPECT_EQ(Root->GetNextChangeTime(1), 1.25);
    EXPECT_EQ(Root->GetAnimationLength(), 2);
}

TEST(tree, TheDebugLogDescribesTheSubtree) {
    // Static, because the environment variable goes on naming this folder after the test has
    // ended.
    static const temporary_folder State;
    setenv("XDG_STATE_HOME", State.GetPath().GetCString(), 1);
    // Starts from no log, so that what is read below was written by this one call. The variable
    // has to be set before the file name is asked for.
    std::filesystem::remove(GetDebugLogFileName().View());
    LoadObject(ObjectXML({0, 0, 8, 9}, StencilXML("<art_ellipse/>"), "name='logged'"))->LogDebugInfo();
    const std::string Log(ReadWholeFile(GetDebugLogFileName()).View());
    // The location is the centre of the box: (4,4.5) for a box of 8 by 9 at the origin.
    EXPECT_THAT(Log, testing::HasSubstr("pego (Object) Name=\"logged\" Location=(4,4.5) Size=(8,9)"));
    // The shape is indented by two tabs, one for each level: it lies in the stencil, which lies in
    // the object.
    EXPECT_THAT(Log, testing::EndsWith("\t\tart_ellipse_shape\n"));
}

} // namespace
