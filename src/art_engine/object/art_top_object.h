#pragma once

#include "art_engine/object/art_events.h"
#include "art_engine/object/art_layer.h"

class bitmap_interface;
class graphical_system_abstraction_layer;
class system_abstraction_layer;

/// The root of one window's tree. It collects the areas that need redrawing, runs the work of each frame, and
/// passes the window's events into the tree. A system layer has at most one.
class art_top_object : public art_layer {
public:
    art_top_object(int Width, int Height, ownership_pointer<art_human_input_set> InputSet,
                   const reference_pointer<system_abstraction_layer>& SAL);
    ~art_top_object() override;

    /// One frame: Update, the layout pass, and a redraw when something is dirty.
    virtual void Tick();
    /// Draws and displays what is dirty.
    virtual void Redraw();
    /// Shows finished pixels with their top left corner at (X, Y) of the window.
    virtual void DisplayBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) = 0;

    reference_pointer<art_top_object> GetTopObject() override { return this; }
    double GetCurrentTime() const override { return CurrentTime; }
    void SetSizeSimple(point2df NewSize) override;

    /// Redraws the dirty areas; the transform is not used.
    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    void Invalidate() override;
    void InvalidateRect(const rectanglef& Area) override;

    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    /// Hands a typed key to the holder of the keyboard focus.
    reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event) override;
    /// Has the next tick move the pointer on the spot, so that whatever now lies under it learns of it.
    void RequestPointerMove() { PointerMovePending = true; }

    reference_pointer<art_human_input_set> GetHumanInputSet() const { return HumanInputSet; }
    /// Empty unless the window has the keyboard focus and the object holds it.
    reference_pointer<art_human_input_set>
    GetInputSetIfFocused(const reference_pointer<art_object>& Object) const;
    reference_pointer<system_abstraction_layer> GetSALReference() const { return SAL; }
    /// A failed check when the system layer is not a graphical one.
    reference_pointer<graphical_system_abstraction_layer> GetGAL() const;
    /// The window as of the last full redraw; Invalidate and Redraw bring it up to date.
    reference_pointer<art_bitmap> GetBitmap() const;
    reference_pointer<art_cache> GetArtCache() const;

    /// The clock of the whole tree, in seconds. The application sets it.
    double CurrentTime = 0;
    agg::rgba BackgroundColor = {0.75, 0.75, 0.75, 1.0};

private:
    void DrawDirtyAreas(const array<rectangle>& Areas, bool Everything,
                        const art_draw_parameters& Parameters);
    void DrawArea(point2d Origin, const reference_pointer<art_bitmap>& Bitmap,
                  const reference_pointer<art_cache>& DrawCache);
    void DrawWhole(agg::rgba8 Background, const art_draw_parameters& Parameters);

    bool NeedsRedraw = true;
    /// While it is set no rectangles are recorded.
    bool RedrawAll = true;
    array<rectangle> DirtyRectangles;
    point2df PointerLocation;
    bool PointerMovePending = false;
    ownership_pointer<art_bitmap> WindowBitmap;
    ownership_pointer<art_cache> Cache;
    ownership_pointer<art_human_input_set> HumanInputSet;
    reference_pointer<system_abstraction_layer> SAL;
    reference_pointer<graphical_system_abstraction_layer> GAL;
};

/// The root of a window layer: it takes that layer's mouse and displays through it.
class art_gal_top_object : public art_top_object {
public:
    art_gal_top_object(point2df Size, const reference_pointer<graphical_system_abstraction_layer>& GAL);

    void DisplayBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) override;
};
