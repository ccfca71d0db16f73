#pragma once

#include "art_engine/object/art_draw_parameters.h"
#include "art_engine/object/object_modes.h"
#include "art_engine/raster/filled_outline.h"
#include "tqv_basics/array.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"

#include <agg_color_rgba.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

class art_object;
class art_pointer_event;
class zqp_file;
class zqp_tag;

/// The children of one object in drawing order, the last on top. The list owns them and routes the pointer to
/// them. Edit it through its owner, which also invalidates the picture and the layout.
class art_object_children : public base_object {
public:
    explicit art_object_children(const reference_pointer<art_object>& Owner);
    ~art_object_children() override;

    // The list

    int GetNumberOfChildren() const { return Children.GetNumberOfElements(); }
    art_object& GetChild(int Index) const { return *Children[Index]; }
    /// -1 for an object that is not in the list.
    int GetChildIndex(const art_object* Child) const;
    /// The children that shape or decorate the owner rather than stand in it: effects, stencils and post
    /// children, in order. Valid until the list changes. Most questions about an object concern only these
    /// few, however many other children it has.
    const array<art_object*>& GetModifiers() const;
    void ChildStackModeChanged() {
        ModifiersAreCurrent = false;
        DropDrawingIndex();
    }
    /// Tells the drawing index that where the child lies, or whether it draws, may have changed.
    void NoteChildChanged(const art_object* Child);
    /// Rises whenever a child joins, leaves, moves, is marked or reports a change. What is planned for a
    /// drawing holds only while it stays the same, for a child's drawing may change its siblings.
    std::uint64_t GetChanges() const { return Changes; }
    /// Has the drawing index built anew at the next drawing.
    void DropDrawingIndex() { IndexIsKept = false; }
    /// Changes whenever a child joins, leaves or moves, to a value that no list has had before.
    std::uint64_t GetArrangement() const { return Arrangement; }
    /// Whether some child, or something below one, may change other objects as it draws.
    bool MayChangeTreeAsDrawn() const;
    /// A child has been marked for deletion, for the next Update to find.
    void NoteChildMarked() {
        MayHoldMarked = true;
        ++Changes;
    }

    reference_pointer<art_object> AddChild(ownership_pointer<art_object> Child);
    ownership_pointer<art_object> ReplaceChild(int Index, ownership_pointer<art_object> NewChild);
    ownership_pointer<art_object> RemoveChild(const reference_pointer<art_object>& Child);
    void CopyChildrenFrom(const art_object_children& Source);
    bool MoveChild(const reference_pointer<art_object>& Child, int Steps);
    /// Puts the stencils first and the post children last; each group keeps its order.
    void SortByStackMode();
    /// Updates every child, then deletes those that are marked for deletion.
    virtual void Update();

    // The pointer

    /// The topmost visible child that is hit at a point of the owner's space, below Below when that is set.
    reference_pointer<art_object> FindChildAt(point2df Point, const reference_pointer<art_object>& Below,
                                              double Margin) const;
    /// Hands an event in the owner's space to the child that holds the pointer or else lies under it, and
    /// tells the children when the pointer passes from one to another.
    virtual reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event);

    // Drawing: each lets the visible children of one group draw themselves.

    void DrawStencilChildren(const art_draw_parameters& Parameters);
    void DrawNormalChildren(const art_draw_parameters& Parameters);
    /// Stops short of the child End, if one is given.
    void DrawPostChildren(const art_draw_parameters& Parameters, const art_object* End = nullptr);
    /// The colour that the first child of the normal pass gives every pixel of its target, when it does so:
    /// nothing of what the target held before shows. With Alone, only when the pass draws no other child.
    std::optional<agg::rgba8> GetNormalPassPaint(bool Alone) const;
    bool HasPostChildrenToDraw() const;
    /// The outline of the one stencil child that the stencil pass draws, when filling it is all that child
    /// does to a new mask, and no child of the normal pass may read the mask.
    std::optional<filled_outline> GetMaskOutline(const agg::trans_affine& Transform) const;
    /// When the topmost normal child that draws into Window is composed and paints all of it opaque at full
    /// cover, draws that child within Window, and nothing else. False when there is no such child; nothing is
    /// drawn then, though that child may have been rendered.
    bool DrawOnlyCover(const art_draw_parameters& Parameters, const rectangle& Window);
    /// Whether DrawOnlyCover would draw, from a kept rendering as it stands.
    bool IsCoveredAsKept(const art_draw_parameters& Parameters, const rectangle& Window) const;
    /// What the first child that the normal pass draws surely paints over first (art_object::GetFirstCover).
    rectangle GetFirstCover(const art_draw_parameters& Parameters) const;

    // Documents

    static tqv_string GetTagName() { return "children"; }
    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File);
    void LoadFromTag(const reference_pointer<zqp_tag>& Tag,
                     child_layout ChildLayout = child_layout::WithTheRest);

    /// No child waits for layout.
    bool ChildrenLayoutIsCurrent = true;
    /// The last Update found no work below, and nothing has been added, removed or marked since.
    bool ChildrenAreQuiet = false;

private:
    /// A child due in the normal pass as the last drawing found it; a composed one can draw only within Reach
    /// of a target under IndexTransform, until it is noted as changed. A layer follows its parent's changes,
    /// and so is planned anew every time.
    struct indexed_child {
        art_object* Child;
        int Position;
        bool Composed;
        bool AlwaysPlanned;
        rectangle Reach;
    };
    struct due_child;
    class occlusion_grid;

    void DrawNormalChildrenHidingCovered(const art_draw_parameters& Parameters);
    /// Where a composed child paints its target over opaque at full cover, for the children from Reaches up
    /// to Index to hide. Below Reaches lies a child whose own drawing may change the cover before it is
    /// drawn.
    struct later_cover {
        int Index;
        int Reaches;
        rectangle Area;
        agg::trans_affine Transform;
    };
    /// From the top down.
    std::vector<later_cover> FindLaterCovers(const art_draw_parameters& Parameters) const;
    /// Parameters for the child at Index, shown only where no later child covers it.
    static art_draw_parameters GetShownFor(const art_draw_parameters& Parameters, int Index,
                                           const std::vector<later_cover>& Covers);
    void DrawNormalChildrenShown(const art_draw_parameters& Parameters);
    static void NoteCoverDrawn(const art_draw_parameters& Parameters, const art_object& Child, int Index,
                               const std::vector<later_cover>& Covers);
    bool IndexHolds(const art_draw_parameters& Parameters) const;
    /// Due comes from the top down.
    void BuildDrawingIndex(const art_draw_parameters& Parameters, std::vector<due_child>& Due);
    /// Brings the entries of the children noted as changed up to date, and gives their places in the index.
    bool UpdateChangedEntries(const art_draw_parameters& Parameters, point2df Shift, std::vector<int>& Noted);
    bool PlanFromDrawingIndex(const art_draw_parameters& Parameters, std::vector<due_child>& Due);
    /// Works out what of a planned child is in sight, and hides what it paints over.
    static void HideCovered(occlusion_grid& Grid, const art_draw_parameters& Parameters, due_child& Each);
    static void ForgetCoversBelow(occlusion_grid& Grid, const art_object& Child);
    void DeleteMarkedChildren();
    void Rearranged();
    void ForgetPointerOver(const art_object* Child);
    bool SetMouseOver(const reference_pointer<art_object>& NewOver, const art_pointer_event& Event);
    void ForwardMove(const reference_pointer<art_pointer_event>& Event);

    reference_pointer<art_object> Owner;
    array<ownership_pointer<art_object>> Children;
    std::uint64_t Arrangement = 0;
    std::uint64_t Changes = 0;
    /// False while surely no child is marked for deletion.
    bool MayHoldMarked = false;
    /// What MayChangeTreeAsDrawn answered, while the children below have stayed the same. Whenever they
    /// change the lists above forget their answers too, up to the root.
    mutable bool TreeChangersKnown = false;
    mutable bool HoldsTreeChangers = false;
    mutable array<art_object*> Modifiers;
    mutable bool ModifiersAreCurrent = true;
    /// The children due in the normal pass, kept from one drawing to the next while the list stays the same
    /// and the whole picture is not invalidated; the children noted as changed since are looked at anew.
    array<indexed_child> DrawingIndex;
    /// The places in the index of the children that are drawn wherever they lie.
    array<int> DrawnAlways;
    bool IndexIsKept = false;
    const void* IndexCache = nullptr;
    std::uint64_t IndexGeneration = 0;
    agg::trans_affine IndexTransform;
    array<const art_object*> ChangedChildren;
    /// The child that holds the pointer while a button is down.
    reference_pointer<art_object> MouseFocusedDHO;
    reference_pointer<art_object> MouseOverDHO;
};

/// Walks an object's children: `for (art_object& Child : Parent.GetChildrenIterator())`. It goes by position,
/// so it also visits children added on the way, and it ends when the list is deleted under it.
class art_children_iterator {
public:
    using value_type = art_object;
    using difference_type = int;

    art_children_iterator() = default;
    explicit art_children_iterator(const reference_pointer<art_object_children>& List) : List(List) {}

    art_children_iterator begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }

    art_object& operator*() const { return List->GetChild(Index); }
    art_children_iterator& operator++() {
        ++Index;
        return *this;
    }
    void operator++(int) { ++Index; }
    bool operator==(std::default_sentinel_t) const {
        return !List.IsSet() || Index >= List->GetNumberOfChildren();
    }

private:
    reference_pointer<art_object_children> List;
    int Index = 0;
};
