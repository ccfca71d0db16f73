#pragma once

#include "art_engine/object/art_autolayout.h"
#include "art_engine/object/art_draw_parameters.h"
#include "art_engine/object/art_object_children.h"
#include "art_engine/object/object_modes.h"
#include "art_engine/raster/filled_outline.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_string.h"

#include <agg_color_rgba.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <cstdint>
#include <optional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

class art_bitmap_manager;
class art_color_fill;
class art_key_event;
class art_outline;
class art_shape;
class art_text_object;
class art_top_object;

/// The node of every composition and of every control.
///
/// An object's own space runs from (0, 0) to its size. It is placed in its parent by shifting its handle to
/// the origin, scaling, rotating, and moving to its location. It draws nothing itself: its outline comes from
/// stencil children, its colours from effect children, and its own content (DrawContent) from the child that
/// GetOrAddDrawParentsCustomFill adds. GUI thread only.
class art_object : public base_object {
    // What every walk over the tree reads of each object (layout, update, invalidation, drawing, deletion)
    // comes first, in the object's first line of the cache: a walk over a large document then waits for
    // memory once an object, not once a field.
    reference_pointer<art_object> Parent;
    ownership_pointer<art_autolayout> AutoLayout;
    ownership_pointer<art_object_children> Children;
    stack_mode StackMode = stack_mode::Normal;
    bool Visible = true;
    bool MarkedForDeletion = false;

protected:
    bool LayoutIsCurrent = false;

private:
    std::int64_t ChangeCount = MakeChangeCount();

public:
    /// 50 by 50 units, centred on (0, 0).
    art_object();
    explicit art_object(const tqv_string& Name);
    art_object(point2df Location, point2df Size);
    /// An empty Shape gives no outline.
    art_object(point2df Location, point2df Size, ownership_pointer<art_shape> Shape);
    explicit art_object(const reference_pointer<zqp_tag>& Tag,
                        child_layout ChildLayout = child_layout::WithTheRest);
    /// A visible copy of the whole subtree, without a parent.
    art_object(const art_object& Source);
    /// While one lasts, copies are versions of what they copy, as a document's history keeps them: a copy
    /// whose whole subtree draws as its source's has the source's change count, and a cache may show it with
    /// what it kept for the source. Other copies count as changed.
    class version_copies {
    public:
        version_copies();
        ~version_copies();
        version_copies(const version_copies&) = delete;
        version_copies& operator=(const version_copies&) = delete;
    };
    art_object& operator=(const art_object&) = delete;
    ~art_object() override;

    virtual ownership_pointer<art_object> Clone() const;

    // ---- Names and kinds ----

    tqv_string GetName() const override { return Name; }
    virtual void SetName(const tqv_string& NewName) { Name = NewName; }
    /// The name of the object's tag.
    virtual tqv_string GetTypeName() const { return "pego"; }
    /// What the user sees the object called, and the family that it belongs to.
    virtual tqv_string GetDisplayName() const { return "Object"; }
    virtual tqv_string GetCategoryName() const { return {}; }

    virtual bool CanHaveChildren() const { return true; }
    /// A layer is hit only where one of its children is.
    virtual bool IsLayer() const { return false; }
    /// Without bounds of its own an object has those of its children.
    virtual bool HasOwnBounds() const { return true; }
    /// A layer object covers its parent, as every effect does.
    virtual bool IsLayerObject() const { return false; }
    virtual bool IsFillEffect() const { return false; }
    virtual bool IsFilterEffect() const { return false; }
    virtual bool IsDrawParentsCustomFill() const { return false; }
    virtual bool IsTextObject() const { return false; }
    /// Paragraph text places its normal and post children itself, inside its lines.
    virtual bool IsParagraphText() const { return false; }
    bool IsInParagraphText() const;
    virtual bool HasText() const { return false; }
    virtual bool HasColor() const { return false; }
    virtual bool HasOpacity() const { return true; }
    virtual bool IsOpaque() const { return false; }
    virtual bool ShapeIsSelectable() const { return true; }

    // ---- The tree ----

    reference_pointer<art_object> GetParent() const { return Parent; }
    /// Empty in a tree that hangs from no screen root.
    virtual reference_pointer<art_top_object> GetTopObject();
    /// Called once the object has got a new parent.
    virtual void ParentChanged() {}

    /// The children from the bottom up, for range-for.
    art_children_iterator GetChildrenIterator() const { return art_children_iterator(Children); }
    /// Empty while the object has no child list.
    reference_pointer<art_object_children> GetChildren() const { return Children; }
    int GetNumberOfChildren() const { return Children.IsSet() ? Children->GetNumberOfChildren() : 0; }
    reference_pointer<art_object> GetChild(int Index) const { return &Children->GetChild(Index); }
    /// -1 for an object that is not a child.
    int GetChildIndex(const reference_pointer<art_object>& Child) const;

    /// The first child of that class, or empty.
    template <class T>
    reference_pointer<T> FindChildOfType() const {
        for (art_object& Child : GetChildrenIterator())
            if (auto* Found = dynamic_cast<T*>(&Child))
                return Found;
        return {};
    }
    /// Ignores case. A child wins over every grandchild.
    reference_pointer<art_object> FindChildByName(const tqv_string& ChildName, bool Recursive = false) const;
    /// The topmost visible child at a point of this object's space, below Below when that is set.
    reference_pointer<art_object> FindChildAt(point2df Point, const reference_pointer<art_object>& Below = {},
                                              double Margin = 0) const;

    /// Puts the child on top of the others.
    reference_pointer<art_object> AddChild(ownership_pointer<art_object> Child);
    template <class T>
    reference_pointer<T> AddChild(ownership_pointer<T> Child) {
        const reference_pointer<T> Added = Child;
        AddChild(ownership_pointer<art_object>(std::move(Child)));
        return Added;
    }
    /// Constructs a child and puts it on top of the others.
    template <class T, class... arguments>
    reference_pointer<T> EmplaceChild(arguments&&... Arguments) {
        return AddChild(MakeOwned<T>(std::forward<arguments>(Arguments)...));
    }
    /// Answers the child that was there; its parent link is left as it is.
    ownership_pointer<art_object> ReplaceChild(int Index, ownership_pointer<art_object> NewChild);
    virtual ownership_pointer<art_object> RemoveChild(const reference_pointer<art_object>& Child);
    /// Moves the child towards the top (positive) or the bottom, as far as it can go; false when it stayed.
    bool MoveChild(const reference_pointer<art_object>& Child, int Steps);
    void MoveChildToFront(const reference_pointer<art_object>& Child);

    /// Hides the object now and has its parent's next Update delete it. Safe from the object's own handlers.
    void MarkForDeletion();
    bool GetMarkedForDeletion() const { return MarkedForDeletion; }
    void MarkAllChildrenForDeletion();
    /// Marks every descendant, effects and stencils apart, that cannot be seen within Area. Transform leads
    /// from this object's space to Area's. Answers whether it marked any.
    bool MarkObjectsOutsideArea(const rectanglef& Area, const agg::trans_affine& Transform = {});
    void DeleteAllChildren();
    /// Frees a child list that has become empty.
    void ReleaseEmptyChildren();

    /// The work of one frame: updates the children and deletes those that are marked.
    virtual void Update();
    /// Whether Update does more than the children's work. A class that overrides Update answers true, as
    /// every class but a plain object does unless it says otherwise; a subtree without such work is passed
    /// over while nothing in it changes. A class whose answer depends on its state calls TickWorkChanged
    /// whenever the answer may turn true.
    virtual bool HasTickWork() const;
    /// HasTickWork of a class Quiet that has no per-frame work of its own: only an object of exactly that
    /// class is quiet, since a class derived from it may override Update.
    template <class Quiet>
    bool HasTickWorkBeyond() const {
        return typeid(*this) != typeid(Quiet);
    }
    /// Neither this object nor anything below it has work for the next Update.
    bool IsQuietForUpdate() const;
    /// Places [first, end) in the child list, in order and apart, of children that have work in general but
    /// none in the frame at hand, as the object knows better than they; the list's Update passes over them.
    /// Asked at the start of that walk, of a crowded list only, and believed only while no child joins,
    /// leaves or moves.
    virtual std::vector<std::pair<int, int>> GetRestingChildren() const { return {}; }

    // ---- Standard children; each is defined beside the class that it creates ----

    /// Replaces all stencil children by one that carries the shape, or by none.
    virtual void SetShape(ownership_pointer<art_shape> Shape);
    /// The shape of the last stencil child.
    virtual reference_pointer<art_shape> GetShape() const;
    reference_pointer<art_color_fill> AddColorFill(const agg::rgba& Color);
    reference_pointer<art_outline> AddOutline(double Width, const agg::rgba& Color);
    /// The one child that draws this object's DrawContent, at its own place among the children.
    reference_pointer<art_object> GetOrAddDrawParentsCustomFill();
    reference_pointer<art_text_object> GetTextChild() const;
    /// A new text child is paragraph text at (0, 0), of this object's size.
    reference_pointer<art_text_object> GetOrCreateTextChild();

    // ---- Geometry ----

    /// Where the handle lies in the parent.
    virtual point2df GetLocation() const { return Location; }
    virtual point2df GetSize() const { return Size; }
    /// The pivot, in fractions of the size.
    virtual point2df GetHandle() const { return Handle; }
    /// The pivot in the object's space.
    virtual point2df GetHandleOffset() const { return Handle * GetSize(); }
    /// Radians, clockwise on the screen.
    double GetAngle() const { return Angle; }
    double GetTotalAngle() const;
    point2df GetScale() const { return Scale; }
    virtual point2df GetMinimumSize() const { return {}; }
    virtual double GetNaturalAspectRatio() const { return 1; }

    virtual void SetLocation(point2df NewLocation, geometry_source Source);
    virtual void SetSize(point2df NewSize, geometry_source Source);
    virtual void SetLocationSimple(point2df NewLocation) {
        SetLocation(NewLocation, geometry_source::Direct);
    }
    virtual void SetSizeSimple(point2df NewSize) { SetSize(NewSize, geometry_source::Direct); }
    /// Neither invalidates nor tells the layout.
    void SetLocationDirect(point2df NewLocation) { Location = NewLocation; }
    /// The location stays, so the object moves.
    virtual void SetHandle(point2df NewHandle);
    virtual void SetAngle(double NewAngle);
    void SetScale(point2df NewScale);

    /// Makes a rectangle of the object's space its box, while the children stay where they are seen.
    virtual void SetFrameKeepingContent(const rectanglef& Frame);
    /// Reframes the object around its additive stencils, or else around its normal children.
    virtual void FitToContent();
    /// Makes a rectangle of the object's space its box; the children go with it.
    void ResizeKeepingHandle(const rectanglef& Frame);
    /// Moves the top left corner to a point of the object's present space.
    void MoveOriginTo(point2df Origin, geometry_source Source);
    /// Each moves the handle, to a point of the parent's space or of its own, and leaves the object in place
    /// at any size; along an axis of no size the handle stays on the object.
    void MoveHandleTo(point2df ParentPoint);
    void SetHandleAtObjectPoint(point2df ObjectPoint);
    /// The same for a handle given in fractions of the size, which holds whatever the size is.
    void MoveHandleToFraction(point2df NewHandle);
    void KeepInsideParent();

    // ---- Transforms, bounds and hit tests ----

    /// Each makes Transform itself followed by the object's transform.
    virtual void ApplyObjectToParentTransform(agg::trans_affine& Transform) const;
    virtual void ApplyParentToObjectTransform(agg::trans_affine& Transform) const;
    /// Makes Transform the object-to-parent transform followed by itself.
    virtual void MultiplyObjectToParent(agg::trans_affine& Transform) const;
    agg::trans_affine GetObjectToParentTransform() const;
    agg::trans_affine GetParentToObjectTransform() const;
    agg::trans_affine GetObjectToTopTransform() const;
    agg::trans_affine GetTopToObjectTransform() const;
    virtual point2df ParentToObjectPoint(point2df Point) const;
    point2df ObjectToParentPoint(point2df Point) const;

    /// From (0, 0) to the size.
    rectanglef GetBox() const { return {{}, GetSize()}; }
    /// The box, or the union of the children's bounds for an object without bounds of its own.
    rectanglef GetBounds() const;
    rectanglef GetBoundsTransformed(const agg::trans_affine& Transform) const;
    rectanglef GetBoundsInParent() const;
    virtual bool HasFiniteBounds() const;

    /// The whole pixels that the object and its effects may draw on: in its own space, in the space that
    /// Transform leads to, and in the root's.
    rectangle GetPixelDrawArea() const;
    rectangle GetPixelAreaUnder(const agg::trans_affine& Transform) const;
    rectangle GetPixelAreaOnTop() const;

    /// The point is in the parent's space. The right and the bottom edge lie outside.
    virtual bool HitTest(point2df Point) const;
    virtual bool HitTestWithMargin(point2df Point, double Margin) const;

    // ---- Layout ----

    reference_pointer<art_autolayout> GetAutoLayout() const { return AutoLayout; }
    reference_pointer<art_floating_autolayout> GetFloatingAutoLayout() const;
    void SetAutoLayout(ownership_pointer<art_autolayout> L);
    /// Pins the object so that it covers its parent, with the handle at the top left.
    void SetFillParentLayout();
    /// Recomputes the aspect ratio and writes the present geometry into the layout record.
    void SyncLayoutFromGeometry(geometry_part Part = geometry_part::Both);

    /// Has the next layout pass lay the object out again.
    virtual void InvalidateLayout();
    virtual void ChildLayoutChanged(const reference_pointer<art_object>& Child);
    /// Some descendant waits for layout.
    virtual void ChildNeedsLayout();
    bool GetLayoutIsCurrent() const { return LayoutIsCurrent; }
    /// Neither the object nor a descendant waits for layout.
    bool IsTreeLayoutCurrent() const;

    /// The layout pass: visits only the branches that wait.
    void UpdateLayouts();
    /// Lays out the object and its waiting children now; true when its location or size changed.
    virtual bool UpdateLayout();
    /// Lays out the object's own content, within its present width or without a limit.
    virtual void LayoutContent(bool /*UseCurrentWidth*/) {}

    virtual bool LayoutDependsOnChildren() const;
    virtual bool LayoutDependsOnParent() const;
    virtual bool HLayoutDependsOnChildren() const { return AutoLayout->HDependsOnChildren(); }
    virtual bool VLayoutDependsOnChildren() const { return AutoLayout->VDependsOnChildren(); }
    virtual bool HLayoutDependsOnParent() const { return AutoLayout->HDependsOnParent(); }
    virtual bool VLayoutDependsOnParent() const { return AutoLayout->VDependsOnParent(); }

    /// How far right and down the normal children reach, effects apart. Width and height leave out the
    /// children that themselves follow this object on that axis.
    virtual point2df GetChildrenExtent() const;
    virtual double GetChildrenWidth() const;
    virtual double GetChildrenHeight() const;

    /// The room kept around the object where it is stacked or set in a text.
    virtual double GetMargin() const { return 0; }
    point2df GetTopLeftMargin() const { return {GetMargin(), GetMargin()}; }
    point2df GetBottomRightMargin() const { return {GetMargin(), GetMargin()}; }

    // ---- Appearance ----

    virtual bool IsVisible() const { return Visible && !MarkedForDeletion; }
    virtual void SetVisible(bool NewVisible);
    /// Applies only to objects that have a mask.
    double GetOpacity() const { return Opacity; }
    /// Limits the value to 0..1.
    void SetOpacity(double NewOpacity);

    stack_mode GetStackMode() const { return StackMode; }
    /// Asks for a mode; each class takes only those that suit it.
    virtual void ChangeStackMode(stack_mode Mode);
    virtual void SetStackMode(stack_mode Mode);
    bool IsStencilObject() const { return IsStencilStackMode(StackMode); }
    /// Whether some child, hidden or not, gives the object a mask.
    bool HasAdditiveStencil() const;

    /// The colour is that of the first descendant that has one; red when none has.
    virtual agg::rgba GetColor() const;
    virtual void SetColor(const agg::rgba& Color);
    virtual reference_pointer<art_object> FindColorObject() const;

    /// Appends the outline, in the object's space, flattened for the given enlargement.
    virtual void BuildPath(agg::path_storage& Path, double ApproximationScale);
    virtual bool HasSharpCorners() const;
    /// Whether the parent's outline takes in this object's, visible or not.
    bool GivesParentItsOutline() const;

    // ---- Drawing ----

    /// With a mask the children are composed apart and blended in with the opacity; without one the normal
    /// children draw straight into the target.
    virtual void Draw(const art_draw_parameters& Parameters);
    /// False for a class whose Draw does more than art_object's, or other than it: such an object is drawn
    /// whenever it is due, even where what is drawn above hides it.
    virtual bool DrawsOnlyItsChildren() const { return true; }
    /// Whether Draw may change other objects than this one and what it holds as it draws: add, remove, move
    /// or restyle them, this one's siblings among them. A class whose Draw is art_object's does not; any
    /// other may, until it says otherwise.
    virtual bool MayChangeOthersAsItDraws() const { return !DrawsOnlyItsChildren(); }
    /// Whether some descendant may change other objects as it draws. Kept from one drawing to the next, and
    /// looked at anew only above where children have joined or left since.
    bool MayChangeTreeBelow() const;
    /// The colour that Draw gives every pixel of its target, whatever the pixel held before, when it does so;
    /// it is opaque, and so premultiplied as it stands.
    virtual std::optional<agg::rgba8> GetPaintOverColor() const { return {}; }
    /// Whether Draw may read the mask that a composed parent hands a normal child. Only a class whose Draw
    /// is art_object's is known not to.
    virtual bool MayReadParentMask() const { return !DrawsOnlyItsChildren(); }
    /// For a stencil child whose drawing into a new mask only fills an outline in opaque white: that outline,
    /// with Transform leading from the parent's space to the mask.
    virtual std::optional<filled_outline> GetMaskOutline(const agg::trans_affine& /*Transform*/) {
        return {};
    }
    /// The pixels of a target that Draw surely paints over at full coverage with an opaque colour, under a
    /// transform from the parent's space to the target; empty when that is not known.
    virtual rectangle GetSurelyOpaquePixels(const agg::trans_affine& /*ParentTransform*/) const { return {}; }
    /// What a composed object is about to draw into a target: where its blend may reach and, when it reuses
    /// its kept rendering at full cover, the part of the target that it paints over wholly.
    /// A pixel area worked out under a transform that differs from the one at hand by Lag in its translation
    /// only.
    struct pixel_area_guess {
        /// A move by whole pixels moves the area with it, give or take a rounding, which this margin takes
        /// in.
        static constexpr int Margin = 2;

        rectangle Area;
        point2df Lag;

        /// Whether the area, moved by Shift more, misses Bounds for certain.
        bool SurelyMisses(point2df Shift, const rectangle& Bounds) const;
    };
    /// The last pixel area that was worked out for drawing, when it can tell where the area lies now.
    std::optional<pixel_area_guess> GuessPixelArea(const agg::trans_affine& Transform) const;
    struct composed_draw {
        /// Worked out anew, or guessed when the guess is enough to tell that the object misses the target.
        pixel_area_guess PixelArea;
        agg::trans_affine Transform;
        /// Empty when the object draws nothing into this target.
        rectangle ClippingWindow;
        int Cover = 0;
        rectangle Reach;
        /// It reuses its kept rendering at full cover, and so hides what its opaque part covers.
        bool MayHide = false;
    };
    /// Empty when Draw would draw nothing. Parameters come as Draw receives them; the object must be
    /// composed.
    std::optional<composed_draw> PlanComposedDraw(const art_draw_parameters& Parameters) const;
    /// The part of the target that the planned drawing paints over wholly; it takes a look at the rendering.
    rectangle FindOpaquePart(const art_draw_parameters& Parameters, const composed_draw& Plan) const;
    /// Draws as planned, blending only what lies within Visible.
    void DrawComposedPart(const art_draw_parameters& Parameters, const composed_draw& Plan,
                          const rectangle& Visible);
    /// Renders as planned what lies within Window and, when that paints all of Window opaque at full cover,
    /// blends it there; false otherwise, with nothing drawn. The rendering is kept either way.
    bool DrawIfCovering(const art_draw_parameters& Parameters, const composed_draw& Plan,
                        const rectangle& Window);
    /// The pixels that the first drawing into the target under this object surely paints over, whatever lay
    /// there: a kept opaque rendering blended in place of a composition. Parameters come as Draw receives
    /// them.
    rectangle GetFirstCover(const art_draw_parameters& Parameters) const {
        return DrawsOnlyItsChildren() ? GetFirstCoverOfChildren(Parameters) : rectangle();
    }
    /// Draws without a cache; Transform leads from the parent's space to the bitmap.
    void DrawInto(const reference_pointer<art_bitmap>& Bitmap, const agg::trans_affine& Transform = {});
    /// The object's own content; Transform leads from the object's space to the bitmap.
    virtual void DrawContent(const reference_pointer<art_bitmap>& /*Bitmap*/,
                             const agg::trans_affine& /*Transform*/) {}
    /// Composes the children for exactly the pixels of Area in the space that Transform leads to from the
    /// object's own.
    ownership_pointer<art_bitmap> RenderLocalBitmap(const agg::trans_affine& Transform, const rectangle& Area,
                                                    const reference_pointer<art_cache>& Cache);

    /// What composing Area reads: Area grown by what the effects read around what they draw.
    rectangle GetReadArea(const agg::trans_affine& Transform, const rectangle& Area) const;

    /// The same for what a child finds when its turn comes: the mask for a normal child, and for a post child
    /// the drawing so far.
    ownership_pointer<art_bitmap> RenderBackdrop(const art_object& Reader, const agg::trans_affine& Transform,
                                                 const rectangle& Area);

    /// Grows an area of the parent by how far this object draws beyond it, one unit being DrawScale long.
    /// Asked of effects, stencils and post children only, as is ExpandReadArea.
    virtual void ExpandDrawRect(double DrawScale, rectanglef& Area) const;
    void ExpandDrawRectByChildren(double DrawScale, rectanglef& Area) const;
    /// Grows a changed area of the parent by how far the change may alter what this object draws. That is as
    /// far as it draws beyond the area, unless it spreads what it reads more than once.
    virtual void ExpandChangedArea(double DrawScale, rectanglef& Area) const {
        ExpandDrawRect(DrawScale, Area);
    }
    void ExpandChangedAreaByChildren(double DrawScale, rectanglef& Area) const;
    /// Grows the pixel area that the parent composes by what this object reads around it.
    virtual void ExpandReadArea(const agg::trans_affine& /*Transform*/, rectangle& /*Area*/) const {}

    /// Has the whole object redrawn.
    virtual void Invalidate();
    /// Has an area of the object's space redrawn.
    virtual void InvalidateRect(const rectanglef& Area);
    /// Has the area of a child redrawn, and leaves the child's cached rendering valid.
    void InvalidateChildArea(const reference_pointer<art_object>& Child);
    /// For a change of the effects among the children.
    void InvalidateParentsWidenedByEffects();
    /// Rises whenever the object or something below it is invalidated, to a number that no object has had:
    /// two objects share one only while one is an unchanged copy of the other as it was then.
    virtual std::int64_t GetChangeCount() const { return ChangeCount; }
    /// The object that this one is a copy of, while it may still draw as that one did: it has that one's
    /// change count for as long as neither has changed since. 0 for none.
    int GetCopiedFromID() const { return CopiedFromID; }

    // ---- Input ----

    /// The event's locations are in the parent's space. Answers the object that took the event; this default
    /// routes it to the children.
    virtual reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event);
    virtual reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event);
    /// Answers the previous holder. The object must hang from a screen root.
    reference_pointer<art_object> TakeKeyboardFocus();
    /// False as long as the window itself has no focus.
    bool HasKeyboardFocus();

    // ---- Special handles: points of the object's space that a class lets the user drag ----

    virtual int GetNumSpecialHandles() const { return 0; }
    virtual point2df GetSpecialHandleLocation(int Index) const;
    virtual void SetSpecialHandleLocation(int Index, point2df Point, bool Constrain);
    virtual void SelectSpecialHandle(int /*Index*/) {}
    virtual agg::rgba GetSpecialHandleColor(int Index) const;
    virtual void GetSpecialHandleToolTip(int Index, tqv_string& Title, tqv_string& Text) const;

    // ---- Time, in seconds ----

    static constexpr double NeverChanges = -1;

    /// The clock of the nearest ancestor that keeps one.
    virtual double GetCurrentTime() const;
    virtual bool IsAnimated() const;
    virtual double GetAnimationLength() const;
    /// The earliest time after Time at which the drawing changes, or NeverChanges.
    virtual double GetNextChangeTime(double Time) const;

    // ---- Documents ----

    /// A tag of File that is named by GetTypeName and filled by SaveToTag.
    virtual ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File);
    virtual void SaveToTag(const reference_pointer<zqp_tag>& Tag);
    /// Lets every object of the tree record what the document must store for it.
    virtual void PrepareForSave();
    /// Hand the document's image store down the tree, and take it away.
    virtual void AttachBitmapManager(const reference_pointer<art_bitmap_manager>& Manager);
    virtual void DetachBitmapManager();
    /// Describes the subtree in the debug log.
    virtual void LogDebugInfo() const;

    // ---- Plain properties ----

    lock_mode LockMode = lock_mode::No;
    /// Other objects may be dropped into this one.
    bool DropInEnabled = false;
    /// An image that lay in a drop-in area when its document was loaded.
    bool UnlockedAtLoad = false;
    /// Width by height as of the last direct change.
    double AspectRatio = 1;
    /// The aspect ratio is saved.
    bool AspectRatioSet = false;

protected:
    /// For a copy whose constructor counted a change in making it the same as Source again: it draws as
    /// Source does, when everything that art_object's constructor copied did.
    void KeepChangeCountOf(const art_object& Source);
    /// GetFirstCover for what art_object's Draw draws, whatever the class draws besides.
    rectangle GetFirstCoverOfChildren(const art_draw_parameters& Parameters) const;
    void LoadStackMode(const reference_pointer<zqp_tag>& Tag);
    void SaveStackMode(const reference_pointer<zqp_tag>& Tag) const;
    /// Gives the angle, the stack mode, the lock mode and the drop-in flag their first values again, without
    /// the invalidation and layout changes of their setters: for a class that reads its tag through
    /// art_object's constructor but never saves these keys.
    void ResetAngleStackAndLocks();
    /// Adds the tag of the children, when there are any, and the layout's attributes.
    void SaveChildrenAndLayout(const reference_pointer<zqp_tag>& Tag);
    /// Adds a detail to the object's description in the debug log.
    static void LogIndented(const tqv_string& Text);
    /// What HasTickWork answers may have changed: an object that has gained work is updated from the next
    /// frame on, even in a part of the tree that rested.
    void TickWorkChanged();

    point2df Location;
    point2df Size = {50.0, 50.0};
    point2df Handle = DefaultHandle;
    double Angle = 0;
    point2df Scale = {1.0, 1.0};
    double Opacity = 1;

private:
    friend class art_cache;
    friend class art_object_children;

    static constexpr point2df DefaultHandle = {0.5, 0.5};

    void SetParent(const reference_pointer<art_object>& NewParent);
    art_object_children& GetOrCreateChildren();
    std::span<art_object* const> GetModifiers() const;
    void ChildArrived(art_object& Child);
    /// Defined beside the stencil.
    void AddStencilShape(ownership_pointer<art_shape> Shape);
    /// Adds a stencil for the shape that ShapeTag describes; defined beside the stencil.
    void AddStencilShape(const reference_pointer<zqp_tag>& ShapeTag);
    void LoadProperties(const reference_pointer<zqp_tag>& Tag);

    void InvalidateInParent();
    /// Moves the object to NewLocation and invalidates what that changes, when its kept rendering shows it
    /// exactly both where it was and where it goes; answers false, having changed nothing, otherwise.
    bool MoveKeepingRendering(point2df NewLocation);
    /// Has the next Update come down the tree as far as this object's children again.
    void WakeUpdates();
    void InvalidateReachOnTop(const rectanglef& Area);
    /// Tells the parent's list that this child may lie or draw otherwise now.
    void NoteChangeInParent() const;
    rectanglef GetDrawAreaUnder(const rectanglef& Area, const agg::trans_affine& Transform,
                                double DrawScale) const;
    /// The same for a change in the area, which some effects carry farther than they draw.
    rectanglef GetChangedAreaUnder(const rectanglef& Area, const agg::trans_affine& Transform,
                                   double DrawScale) const;
    void DrawComposed(const art_draw_parameters& Parameters);
    /// Whether the composition of Area is opaque throughout, and the mask lets all of it through.
    bool ComposesOpaqueAndUnmasked(const agg::trans_affine& Transform, const rectangle& Area) const;
    bool DrawCoverOnly(const art_draw_parameters& Parameters, const rectangle& Window);
    bool MayDrawCoverOnly(const art_draw_parameters& Parameters, const rectangle& Window) const;
    /// Where the mask that the stencil children make is surely open all the way.
    rectangle GetSurelyOpenMask(const agg::trans_affine& Transform) const;
    rectangle GetPixelAreaForDrawing(const agg::trans_affine& Transform) const;
    /// A composition whose mask is left to the blend that puts it into the target.
    struct unmasked_composition {
        ownership_pointer<art_bitmap> Mask;
        /// Set when the mask would be the coverage of this outline alone; then no mask is made.
        std::optional<filled_outline> Outline;
        /// Set when every pixel has this colour, premultiplied; then no pixels are made.
        std::optional<agg::rgba8> Color;
    };
    /// With a Reader, both stop at its backdrop. Given Unmasked, they may leave the mask to the caller and
    /// hand it over there.
    ownership_pointer<art_bitmap> RenderArea(const agg::trans_affine& Transform, const rectangle& Area,
                                             const reference_pointer<art_cache>& Cache,
                                             const art_object* Reader,
                                             unmasked_composition* Unmasked = nullptr);
    ownership_pointer<art_bitmap> ComposeChildren(const agg::trans_affine& Transform, const rectangle& Area,
                                                  const reference_pointer<art_cache>& Cache,
                                                  const art_object* Reader, unmasked_composition* Unmasked);

    bool UpdateLayoutWidth(point2df& NewLocation, point2df& NewSize);
    bool UpdateLayoutHeight(point2df& NewLocation, point2df& NewSize);

    tqv_string Name;
    /// HasTickWork, asked once.
    mutable std::optional<bool> KnownTickWork;
    /// A cache has kept a rendering of the object, and is to hear of its end.
    bool KeptInCache = false;
    int CopiedFromID = 0;

    /// A change count that no object has had yet.
    static std::int64_t MakeChangeCount();
    /// Whether this copy of Source is made as a version and each of its children draws as Source's does.
    bool ChildrenDrawAsIn(const art_object& Source) const;
    /// The last pixel area worked out for drawing, and what it depends on.
    struct pixel_area_record {
        std::int64_t ChangeCount = -1;
        point2df Size;
        agg::trans_affine Transform;
        rectangle Area;
    };
    mutable pixel_area_record LastPixelArea;
};
