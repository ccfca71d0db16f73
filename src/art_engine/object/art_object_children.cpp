#include "art_engine/object/art_object_children.h"

#include "art_engine/object/art_object.h"
#include "art_engine/object/object_loading.h"
#include "zqp/zqp_file.h"

#include <algorithm>
#include <utility>

namespace {

bool IsModifier(const art_object& Child) {
    return Child.GetStackMode() != stack_mode::Normal || Child.IsLayerObject();
}

enum class drawing_pass { Stencil, Normal, Post };

drawing_pass GetDrawingPass(const art_object& Child) {
    if (Child.IsStencilObject())
        return drawing_pass::Stencil;
    return Child.GetStackMode() == stack_mode::Post ? drawing_pass::Post : drawing_pass::Normal;
}

void DrawPass(art_object_children* List, drawing_pass Pass, const art_draw_parameters& Parameters,
              const art_object* End = nullptr) {
    for (art_object& Child : art_children_iterator(List)) {
        if (&Child == End)
            break;
        if (GetDrawingPass(Child) == Pass && Child.IsVisible())
            Child.Draw(Parameters);
    }
}

} // namespace

art_object_children::art_object_children(const reference_pointer<art_object>& Owner) : Owner(Owner) {}

art_object_children::~art_object_children() {
    // The children's destructors may still look at this list; they find it empty, not half destroyed.
    const auto Doomed = std::exchange(Children, {});
    Modifiers.Clear();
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
    Added->SetParent(Owner);
    Owner->WakeUpdates();
    return Added;
}

ownership_pointer<art_object> art_object_children::ReplaceChild(int Index,
                                                                ownership_pointer<art_object> NewChild) {
    art_object& Added = *NewChild;
    auto Old = std::exchange(Children[Index], std::move(NewChild));
    ModifiersAreCurrent = false;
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
    ForgetPointerOver(Removed.Access());
    Removed->SetParent({});
    // The owner frees an emptied list at its next Update.
    Owner->WakeUpdates();
    return Removed;
}

void art_object_children::CopyChildrenFrom(const art_object_children& Source) {
    for (const auto& Child : Source.Children)
        AddChild(Child->Clone());
}

bool art_object_children::MoveChild(const reference_pointer<art_object>& Child, int Steps) {
    const int From = GetChildIndex(Child.Access());
    if (From < 0)
        return false;
    const int To = From + std::clamp(Steps, -From, GetNumberOfChildren() - 1 - From);
    Children.Move(To, From);
    ModifiersAreCurrent = false;
    return To != From;
}

void art_object_children::SortByStackMode() {
    std::ranges::stable_sort(Children, {}, [](const auto& Child) { return GetDrawingPass(*Child); });
    ModifiersAreCurrent = false;
}

void art_object_children::Update() {
    const reference_pointer<art_object_children> Self = this;
    // Whatever the children's work changes below wakes the list again.
    ChildrenAreQuiet = true;
    bool Quiet = true;
    for (art_object& Child : art_children_iterator(Self)) {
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
    if (std::ranges::any_of(Children, [](const auto& Child) { return Child->GetMarkedForDeletion(); })) {
        DeleteMarkedChildren();
        Quiet = false;
    }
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

    // The marked ones die with this array, once the list is whole again.
    auto Former = std::exchange(Children, {});
    for (auto& Child : Former)
        if (!Child->MarkedForDeletion)
            Children.Add(std::move(Child));
    ModifiersAreCurrent = false;
}

void art_object_children::DrawStencilChildren(const art_draw_parameters& Parameters) {
    DrawPass(this, drawing_pass::Stencil, Parameters);
}

void art_object_children::DrawNormalChildren(const art_draw_parameters& Parameters) {
    DrawPass(this, drawing_pass::Normal, Parameters);
}

void art_object_children::DrawPostChildren(const art_draw_parameters& Parameters, const art_object* End) {
    DrawPass(this, drawing_pass::Post, Parameters, End);
}

ownership_pointer<zqp_tag> art_object_children::MakeTag(const reference_pointer<zqp_file>& File) {
    auto Tag = File->NewTag(GetTagName());
    for (const auto& Child : Children)
        Tag->AddTag(Child->MakeTag(File));
    return Tag;
}

void art_object_children::LoadFromTag(const reference_pointer<zqp_tag>& Tag) {
    for (const auto& ChildTag : Tag->GetTags())
        AddChild(CheckedCast<art_object>(CreateArtObjectFromTag(ChildTag)));
}
