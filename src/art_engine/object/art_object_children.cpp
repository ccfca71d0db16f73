#include "art_engine/object/art_object_children.h"

#include "art_engine/object/art_object.h"
#include "art_engine/object/art_object_children_passes.h"
#include "art_engine/object/object_loading.h"
#include "zqp/zqp_file.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace children_passes;

namespace {

bool IsModifier(const art_object& Child) {
    return Child.GetStackMode() != stack_mode::Normal || Child.IsLayerObject();
}

} // namespace

art_object_children::art_object_children(const reference_pointer<art_object>& Owner) : Owner(Owner) {}

art_object_children::~art_object_children() {
    // The children's destructors may still look at this list; they find it empty, not half destroyed.
    auto Doomed = std::exchange(Children, {});
    Modifiers.Clear();
    // In the order in which they were made, which is the order of their memory after a load: the array
    // alone would delete them from the last, against the grain of the cache.
    for (auto& Child : Doomed)
        Child.Set(nullptr);
}

int art_object_children::GetChildIndex(const art_object* Child) const {
    for (int Index = 0; Index < GetNumberOfChildren(); ++Index)
        if (Children[Index].Access() == Child)
            return Index;
    return -1;
}

const array<art_object*>& art_object_children::GetModifiers() const {
    if (!ModifiersAreCurrent) {
        Modifiers.Clear();
        for (const auto& Child : Children)
            if (IsModifier(*Child))
                Modifiers.Add(Child.Access());
        ModifiersAreCurrent = true;
    }
    return Modifiers;
}

reference_pointer<art_object> art_object_children::AddChild(ownership_pointer<art_object> Child) {
    const reference_pointer<art_object> Added = Child;
    if (IsModifier(*Added))
        Modifiers.Add(Added.Access());
    Children.Add(std::move(Child));
    Rearranged();
    MayHoldMarked = MayHoldMarked || Added->GetMarkedForDeletion();
    Added->SetParent(Owner);
    Owner->WakeUpdates();
    return Added;
}

ownership_pointer<art_object> art_object_children::ReplaceChild(int Index,
                                                                ownership_pointer<art_object> NewChild) {
    art_object& Added = *NewChild;
    auto Old = std::exchange(Children[Index], std::move(NewChild));
    ModifiersAreCurrent = false;
    Rearranged();
    MayHoldMarked = MayHoldMarked || Added.GetMarkedForDeletion();
    ForgetPointerOver(Old.Access());
    Added.SetParent(Owner);
    Owner->WakeUpdates();
    return Old;
}

ownership_pointer<art_object> art_object_children::RemoveChild(const reference_pointer<art_object>& Child) {
    TQV_CHECK(Child.IsSet());
    Owner->InvalidateChildArea(Child);
    auto Removed = Children.Remove(GetChildIndex(Child.Access()));
    ModifiersAreCurrent = false;
    Rearranged();
    ForgetPointerOver(Removed.Access());
    Removed->SetParent({});
    // The owner frees an emptied list at its next Update.
    Owner->WakeUpdates();
    return Removed;
}

void art_object_children::CopyChildrenFrom(const art_object_children& Source) {
    for (const auto& Child : Source.Children) {
        auto Copy = Child->Clone();
        const std::int64_t Count = Copy->ChangeCount;
        const auto Added = AddChild(std::move(Copy));
        // Joining a parent counts as a change, but a copy that drew as its source does so under the copy of
        // that one's parent too.
        if (Count == Child->ChangeCount)
            Added->ChangeCount = Count;
    }
}

bool art_object_children::MoveChild(const reference_pointer<art_object>& Child, int Steps) {
    const int From = GetChildIndex(Child.Access());
    if (From < 0)
        return false;
    const int To = From + std::clamp(Steps, -From, GetNumberOfChildren() - 1 - From);
    Children.Move(To, From);
    ModifiersAreCurrent = false;
    Rearranged();
    return To != From;
}

void art_object_children::SortByStackMode() {
    std::ranges::stable_sort(Children, {}, [](const auto& Child) { return GetDrawingPass(*Child); });
    ModifiersAreCurrent = false;
    Rearranged();
}

void art_object_children::Update() {
    // Nothing below has work, and nothing has joined, left or been marked since that was found.
    if (ChildrenAreQuiet && !MayHoldMarked)
        return;
    const reference_pointer<art_object_children> Self = this;
    // Whatever the children's work changes below wakes the list again.
    ChildrenAreQuiet = true;
    bool Quiet = true;
    // Only in a crowded list are resting children worth asking for.
    constexpr int MinChildrenToRest = 32;
    const std::vector<std::pair<int, int>> Resting = GetNumberOfChildren() >= MinChildrenToRest
                                                         ? Owner->GetRestingChildren()
                                                         : std::vector<std::pair<int, int>>();
    const std::uint64_t Arranged = Arrangement;
    auto Rest = Resting.begin();
    for (int Index = 0; Index < GetNumberOfChildren(); ++Index) {
        // The places hold only while the list stays as it was.
        if (Arrangement == Arranged) {
            while (Rest != Resting.end() && Rest->second <= Index)
                ++Rest;
            if (Rest != Resting.end() && Rest->first <= Index) {
                Index = Rest->second - 1;
                Quiet = false;
                continue;
            }
        }
        art_object& Child = GetChild(Index);
        if (Child.IsQuietForUpdate())
            continue;
        // The child's work may delete it, and this list with it.
        const reference_pointer<art_object> Updated = &Child;
        if (!Child.GetMarkedForDeletion())
            Child.Update();
        if (!Self.IsSet())
            return;
        Quiet = Quiet && Updated.IsSet() && Updated->IsQuietForUpdate();
    }
    if (!Self.IsSet())
        return;
    // Until the marked ones are gone, later ticks try again.
    if (MayHoldMarked &&
        std::ranges::any_of(Children, [](const auto& Child) { return Child->GetMarkedForDeletion(); })) {
        DeleteMarkedChildren();
        Quiet = false;
    }
    MayHoldMarked = false;
    ChildrenAreQuiet = ChildrenAreQuiet && Quiet;
}

void art_object_children::DeleteMarkedChildren() {
    for (const auto& Child : Children) {
        if (!Child->MarkedForDeletion)
            continue;
        // A marked object counts as hidden, and a hidden one invalidates nothing.
        Child->MarkedForDeletion = false;
        Child->Invalidate();
        Child->MarkedForDeletion = true;
    }

    // The list of those that stay is made whole before any child leaves, so that a failure of memory
    // loses none; the marked ones die with the former list, once the new one is in place.
    const int Staying = static_cast<int>(
        std::ranges::count_if(Children, [](const auto& Child) { return !Child->MarkedForDeletion; }));
    array<ownership_pointer<art_object>> Kept;
    Kept.SetReservedSize(Staying);
    Kept.SetNumberOfElements(Staying);
    int Next = 0;
    for (auto& Child : Children)
        if (!Child->MarkedForDeletion)
            Kept[Next++] = std::move(Child);
    const auto Former = std::exchange(Children, std::move(Kept));
    ModifiersAreCurrent = false;
    Rearranged();
}

void art_object_children::Rearranged() {
    static std::uint64_t LastArrangement = 0;
    Arrangement = ++LastArrangement;
    ++Changes;
    DropDrawingIndex();
    // What this list and those above know of what lies below no longer holds.
    for (const art_object_children* List = this; List;) {
        List->TreeChangersKnown = false;
        const art_object* Parent = List->Owner.IsSet() ? List->Owner->GetParent().Access() : nullptr;
        List = Parent ? Parent->Children.Access() : nullptr;
    }
}

bool art_object_children::MayChangeTreeAsDrawn() const {
    if (!TreeChangersKnown) {
        HoldsTreeChangers = std::ranges::any_of(Children, [](const ownership_pointer<art_object>& Child) {
            return Child->MayChangeOthersAsItDraws() || Child->MayChangeTreeBelow();
        });
        TreeChangersKnown = true;
    }
    return HoldsTreeChangers;
}

bool art_object::MayChangeTreeBelow() const {
    return Children.IsSet() && Children->MayChangeTreeAsDrawn();
}

ownership_pointer<zqp_tag> art_object_children::MakeTag(const reference_pointer<zqp_file>& File) {
    auto Tag = File->NewTag(GetTagName());
    for (const auto& Child : Children)
        Tag->AddTag(Child->MakeTag(File));
    return Tag;
}

void art_object_children::LoadFromTag(const reference_pointer<zqp_tag>& Tag, child_layout ChildLayout) {
    for (const auto& ChildTag : Tag->GetTags()) {
        const auto Child = AddChild(CheckedCast<art_object>(CreateArtObjectFromTag(ChildTag)));
        // A child that needs nothing of its owner is laid out as the owner's own pass would lay it out
        // first, and nothing that is built after it changes that.
        if (ChildLayout == child_layout::AsBuilt && !Child->IsTreeLayoutCurrent() &&
            !Child->HLayoutDependsOnParent() && !Child->VLayoutDependsOnParent())
            Child->UpdateLayout();
    }
}
