/*
 * Draws filled and framed shapes, all of which come down to Fill, which colours the runs that the
 * context yields for an area. Right and bottom edges lie outside a shape. The brushes are two
 * static objects handed out as stock handles, and the calls that take a handle check that it is a
 * brush.
 */
#include "win32/core/gdi.h"

#include <algorithm>
#include <cmath>

using namespace win32;

namespace {

struct brush : gdi_object {
    explicit brush(std::uint32_t Color) : Color(Color) {}
    std::uint32_t Color;
};

brush White{0xFFFFFF}, Black{0x000000};

void Fill(HDC Context, const RECT& Area, const brush& Brush) {
    Context->ForEachRun(Area,
                        [&](std::span<std::uint32_t> Run, int, int) { std::ranges::fill(Run, Brush.Color); });
}

void Frame(HDC Context, const RECT& Area, const brush& Brush) {
    // The edges are one pixel thick whatever the size, so an area without width would still be
    // painted without this test.
    if (IsEmpty(Area))
        return;
    Fill(Context, {Area.left, Area.top, Area.right, Area.top + 1}, Brush);
    Fill(Context, {Area.left, Area.bottom - 1, Area.right, Area.bottom}, Brush);
    Fill(Context, {Area.left, Area.top, Area.left + 1, Area.bottom}, Brush);
    Fill(Context, {Area.right - 1, Area.top, Area.right, Area.bottom}, Brush);
}

void FillEllipse(HDC Context, const RECT& Bounds, const brush& Brush) {
    const double RadiusX = (Bounds.right - Bounds.left) / 2.0, RadiusY = (Bounds.bottom - Bounds.top) / 2.0;
    for (LONG Y = Bounds.top; Y < Bounds.bottom; ++Y) {
        // Measures the middle of the row from the centre, as a share of the radius. In a 4 by 4
        // ellipse the top row gives -0.75, and 2 * (1 - 0.66) rounds to a margin of 1, so columns
        // 1 and 2 are filled; the next row gives -0.25 and a margin of 0. Bounds without height
        // never get here, so RadiusY is not zero.
        const double Height = (Y + 0.5 - Bounds.top - RadiusY) / RadiusY;
        const auto Margin = static_cast<LONG>(std::lround(RadiusX * (1 - std::sqrt(1 - Height * Height))));
        Fill(Context, {Bounds.left + Margin, Y, Bounds.right - Margin, Y + 1}, Brush);
    }
}

} // namespace

HGDIOBJ GetStockObject(int Kind) {
    gdi_object* Object = Kind == WHITE_BRUSH ? &White : Kind == BLACK_BRUSH ? &Black : nullptr;
    return Object;
}

BOOL DeleteObject(HGDIOBJ Object) {
    // The brushes are static and must not be deleted; other objects are owned through their
    // handles. A null handle yields FALSE.
    if (!ObjectOf<brush>(Object))
        delete static_cast<gdi_object*>(Object);
    return Object != nullptr;
}

BOOL InflateRect(RECT* Area, int X, int Y) {
    *Area = {Area->left - X, Area->top - Y, Area->right + X, Area->bottom + Y};
    return TRUE;
}

int FillRect(HDC Context, const RECT* Area, HBRUSH Brush) {
    if (!Context || !ObjectOf<brush>(Brush))
        return FALSE;
    Fill(Context, *Area, *ObjectOf<brush>(Brush));
    return TRUE;
}

int FrameRect(HDC Context, const RECT* Area, HBRUSH Brush) {
    if (!Context || !ObjectOf<brush>(Brush))
        return FALSE;
    Frame(Context, *Area, *ObjectOf<brush>(Brush));
    return TRUE;
}

BOOL Rectangle(HDC Context, int Left, int Top, int Right, int Bottom) {
    if (!Context)
        return FALSE;
    Fill(Context, {Left, Top, Right, Bottom}, White);
    // Comes after the filling, which covers the border's pixels too.
    Frame(Context, {Left, Top, Right, Bottom}, Black);
    return TRUE;
}

BOOL Ellipse(HDC Context, int Left, int Top, int Right, int Bottom) {
    if (!Context)
        return FALSE;
    FillEllipse(Context, {Left, Top, Right, Bottom}, Black);
    // The outline is what this smaller ellipse leaves of the black one, so the order matters.
    FillEllipse(Context, {Left + 1, Top + 1, Right - 1, Bottom - 1}, White);
    return TRUE;
}
