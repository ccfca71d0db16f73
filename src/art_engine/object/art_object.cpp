/*
 * Builds, copies and destroys tree nodes, and answers questions about time and state by walking
 * the tree. A copy's children are made before its own change count is settled. It takes the
 * source's count only while a version_copies lasts on the same thread and the children match;
 * otherwise it keeps the fresh number from its member initialiser. A derived copy constructor that
 * raises the count can restore it through KeepChangeCountOf.
 */
#include "art_engine/object/art_object.h"

#include "art_engine/object/art_cache.h"

#include "tqv_basics/number_text.h"

#include <algorithm>

namespace {

/// How many version_copies last.
thread_local int VersionCopies = 0;

} // namespace

art_object::version_copies::version_copies() {
    // A count rather than a flag lets these nest: when an inner one ends, 2 falls to 1 and copies
    // are still versions.
    ++VersionCopies;
}

art_object::version_copies::~version_copies() {
    --VersionCopies;
}

art_object::art_object() {
    SetAutoLayout(MakeOwned<art_floating_autolayout>());
    SyncLayoutFromGeometry();
}

art_object::art_object(const tqv_string& Name) : art_object() {
    this->Name = Name;
}

art_object::art_object(point2df Location, point2df Size) : art_object() {
    SetLocation(Location, geometry_source::Layout);
    SetSize(Size, geometry_source::Layout);
    // The delegated constructor recorded the default 50 by 50 geometry, so the layout record is
    // written again.
    SyncLayoutFromGeometry();
}

// Visible, MarkedForDeletion and Parent are left at their defaults.
art_object::art_object(const art_object& Source)
    : base_object(Source), StackMode(Source.StackMode), LockMode(Source.LockMode),
      DropInEnabled(Source.DropInEnabled), UnlockedAtLoad(Source.UnlockedAtLoad),
      AspectRatio(Source.AspectRatio), AspectRatioSet(Source.AspectRatioSet), Location(Source.Location),
      Size(Source.Size), Handle(Source.Handle), Angle(Source.Angle), Scale(Source.Scale),
      Opacity(Source.Opacity), Name(Source.Name) {
    SetAutoLayout(Source.AutoLayout->Clone());
    if (Source.Children.IsSet())
        GetOrCreateChildren().CopyChildrenFrom(*Source.Children);
    if (ChildrenDrawAsIn(Source)) {
        ChangeCount = Source.ChangeCount;
        CopiedFromID = GetObjectID(&Source);
    }
}

bool art_object::ChildrenDrawAsIn(const art_object& Source) const {
    if (VersionCopies == 0)
        return false;
    // Every copy is visible, so a hidden child would show.
    for (int Index = 0; Children.IsSet() && Index < Children->GetNumberOfChildren(); ++Index) {
        const art_object& Copied = Source.Children->GetChild(Index);
        // Comparing one level is enough: a copied child took its source's count only if its own
        // children had matched.
        if (!Copied.IsVisible() || Children->GetChild(Index).ChangeCount != Copied.ChangeCount)
            return false;
    }
    return true;
}

void art_object::KeepChangeCountOf(const art_object& Source) {
    // The ID is set only if the base constructor found a match; the children are compared again
    // because the derived constructor may have changed them since.
    if (CopiedFromID == GetObjectID(&Source) && ChildrenDrawAsIn(Source))
        ChangeCount = Source.ChangeCount;
}

art_object::~art_object() {
    Parent = {};
    Children = {};
    if (KeptInCache)
        art_cache::NoteObjectGone(GetObjectID(this));
}

ownership_pointer<art_object> art_object::Clone() const {
    return MakeOwned<art_object>(*this);
}

bool art_object::IsInParagraphText() const {
    return !IsStencilObject() && Parent.IsSet() && Parent->IsParagraphText();
}

double art_object::GetCurrentTime() const {
    return Parent.IsSet() ? Parent->GetCurrentTime() : 0;
}

bool art_object::IsAnimated() const {
    return std::ranges::any_of(GetChildrenIterator(), &art_object::IsAnimated);
}

double art_object::GetAnimationLength() const {
    double Longest = 0;
    for (const art_object& Child : GetChildrenIterator())
        Longest = std::max(Longest, Child.GetAnimationLength());
    return Longest;
}

double art_object::GetNextChangeTime(double Time) const {
    double Earliest = NeverChanges;
    for (const art_object& Child : GetChildrenIterator()) {
        const double Next = Child.GetNextChangeTime(Time);
        // The negative start value lets the first candidate in. With Time 2 and children answering
        // 5, -1 and 3, Earliest goes from -1 to 5, stays, then becomes 3.
        if (Next > Time && (Next < Earliest || Earliest < 0))
            Earliest = Next;
    }
    return Earliest;
}

void art_object::LogDebugInfo() const {
    WriteDebugLog(tqv_string('\t', GetDebugLogIndent()) + GetTypeName() + " (" + GetDisplayName() +
                  ") Name=\"" + GetName() + "\" Location=" + PointToString(GetLocation()) +
                  " Size=" + PointToString(GetSize()) + " Angle=" + DoubleToString(Angle) +
                  " Opacity=" + DoubleToString(Opacity));
    // Logged before the indent grows, since LogIndented adds one tab itself; layout and children
    // thus line up.
    LogIndented(AutoLayout->GetDebugString());
    IncreaseDebugLogIndent();
    for (const art_object& Child : GetChildrenIterator())
        Child.LogDebugInfo();
    DecreaseDebugLogIndent();
}

void art_object::LogIndented(const tqv_string& Text) {
    const tqv_string Indent('\t', GetDebugLogIndent() + 1);
    WriteDebugLog(Indent + Text.Replace("\n", tqv_string("\n") + Indent));
}
