/*
 * Moves drawing between windows, device contexts and the pixels that a top-level window shares
 * with its children. InvalidateRect collects damage in a window's Update region and asks the
 * desktop for a paint; PaintWindow then sends WM_PAINT down the tree, and BeginPaint turns the
 * region into the clip of a context. Regions and clips are in top-level coordinates, while drawing
 * calls use the window's own.
 */
#include "win32/core/current_desktop.h"
#include "win32/core/gdi.h"
#include "win32/core/window.h"

#include <utility>

using namespace win32;

namespace {

void RequestPaint(window& Window, const RECT& Area) {
    if (!IsEmpty(Area) && CurrentDesktop())
        CurrentDesktop()->RequestPaint(Window.TopLevel().Handle, Area.left, Area.top, Area.right - Area.left,
                                       Area.bottom - Area.top);
}

region WithoutChildren(const window& Window, region Area) {
    // Children share the parent's pixels, so the parent must not draw over them.
    for (HWND Child : Window.Children)
        Area.Subtract(LookUpWindow(Child)->VisibleArea());
    return Area;
}

} // namespace

void HDC__::ForEachRun(const RECT& Area,
                       const std::function<void(std::span<std::uint32_t>, int, int)>& Draw) const {
    window* Target = LookUpWindow(Window);
    if (!Target)
        return;
    screen& Screen = Target->TopLevel().Screen;
    const RECT Kept = {0, 0, Screen.Width, Screen.Height};
    // The clip may be older than the window's present size, so it is limited again, and to the
    // pixels that exist.
    const RECT Visible = Intersection(Intersection(Moved(Area, Origin), Target->VisibleArea()), Kept);
    for (const RECT& Piece : Clip) {
        const RECT Part = Intersection(Piece, Visible);
        if (IsEmpty(Part))
            continue;
        for (int Y = Part.top; Y < Part.bottom; ++Y) {
            // Rows lie one after another: with a width of 800, row 2 from column 10 starts at
            // 1610.
            const std::size_t Start = static_cast<std::size_t>(Y) * Screen.Width + Part.left;
            Draw(std::span(Screen.Pixels).subspan(Start, Part.right - Part.left), Part.left - Origin.x,
                 Y - Origin.y);
        }
    }
}

std::int64_t win32::PaintWindow(HWND Handle) {
    window* Window = LookUpWindow(Handle);
    if (!Window)
        return 0;
    // Copied, as the WM_PAINT handler may create or destroy children. One that is gone adds 0.
    const std::vector<HWND> Children = Window->Children;
    Window->Update = WithoutChildren(*Window, std::move(Window->Update));
    // Counted before the message, because BeginPaint empties the region.
    std::int64_t Painted = Window->Update.NumberOfPixels();
    if (Painted > 0)
        SendMessageA(Handle, WM_PAINT, 0, 0);
    for (HWND Child : Children)
        Painted += PaintWindow(Child);
    return Painted;
}

const screen& win32::ScreenOf(HWND Handle) {
    static const screen Nothing;
    window* Window = LookUpWindow(Handle);
    return Window ? Window->TopLevel().Screen : Nothing;
}

BOOL InvalidateRect(HWND Handle, const RECT* Area, BOOL) {
    window* Window = LookUpWindow(Handle);
    if (!Window)
        return FALSE;
    const RECT Visible = Window->VisibleArea();
    const RECT Invalid = Area ? Intersection(Moved(*Area, Window->Origin()), Visible) : Visible;
    Window->Update.Add(Invalid);
    RequestPaint(*Window, Invalid);
    return TRUE;
}

HDC BeginPaint(HWND Handle, PAINTSTRUCT* Paint) {
    *Paint = {};
    window* Window = LookUpWindow(Handle);
    if (!Window)
        return nullptr;
    const POINT Origin = Window->Origin();
    // Taking the region out of the window marks it as painted, so damage reported during the
    // painting is kept for the next round.
    Paint->hdc = new HDC__{Handle, WithoutChildren(*Window, std::exchange(Window->Update, {})), Origin};
    Paint->rcPaint = Moved(Paint->hdc->Clip.Bounds(), {-Origin.x, -Origin.y});
    return Paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* Paint) {
    delete Paint->hdc;
    return TRUE;
}

HDC GetDC(HWND Handle) {
    const window* Window = LookUpWindow(Handle);
    if (!Window)
        return Handle ? nullptr : new HDC__;
    region Whole;
    Whole.Add(Window->VisibleArea());
    return new HDC__{Handle, WithoutChildren(*Window, Whole), Window->Origin()};
}

int ReleaseDC(HWND Handle, HDC Context) {
    // What was drawn is not recorded, so the whole visible area is sent to the desktop. Update
    // stays untouched.
    if (window* Window = LookUpWindow(Handle))
        RequestPaint(*Window, Window->VisibleArea());
    delete Context;
    return TRUE;
}
