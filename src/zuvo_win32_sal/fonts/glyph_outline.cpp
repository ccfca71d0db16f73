#include "zuvo_win32_sal/fonts/glyph_outline.h"

#include "tqv_basics/array.h"

#include <cstring>

namespace {

/// A point in 16.16 fixed-point numbers.
using raw_point = tqv_point2d<std::int64_t>;

/// Takes a record off the front of Bytes.
template <class T>
T Take(std::span<const BYTE>& Bytes) {
    TQV_CHECK(Bytes.size()>=sizeof(T));
    T Record;
    std::memcpy(&Record, Bytes.data(), sizeof Record);
    Bytes = Bytes.subspan(sizeof Record);
    return Record;
}

raw_point ToRawPoint(const POINTFX& Point) {
    return {Point.x.value * 65536 + Point.x.fract, Point.y.value * 65536 + Point.y.fract};
}

point2df ToPathPoint(raw_point Point) {
    return point2df(Point.X, -Point.Y) / 65536 * GlyphScale;
}

void AddCurveRecord(std::span<const BYTE>& Bytes, agg::path_storage& Path) {
    const auto Type = Take<WORD>(Bytes);
    const int Count = Take<WORD>(Bytes);
    raw_point Previous;
    for (int I = 0; I < Count; ++I) {
        const raw_point Point = ToRawPoint(Take<POINTFX>(Bytes));
        if (Type == TT_PRIM_LINE) {
            const point2df End = ToPathPoint(Point);
            Path.line_to(End.X, End.Y);
        } else if (Type == TT_PRIM_QSPLINE && I > 0) {
            // All points but the last are control points, and the curve passes midway between two of those.
            const point2df Control = ToPathPoint(Previous);
            const point2df End = ToPathPoint(I == Count - 1 ? Point : (Previous + Point) / 2);
            Path.curve3(Control.X, Control.Y, End.X, End.Y);
        }
        Previous = Point;
    }
}

} // namespace

void AddOutlineToPath(std::span<const BYTE> Outline, agg::path_storage& Path) {
    while (!Outline.empty()) {
        const auto Header = Take<TTPOLYGONHEADER>(Outline);
        TQV_CHECK(Header.cb>=sizeof Header && Header.cb-sizeof Header<=Outline.size());
        std::span<const BYTE> Curves = Outline.first(Header.cb - sizeof Header);
        Outline = Outline.subspan(Curves.size());

        const point2df Start = ToPathPoint(ToRawPoint(Header.pfxStart));
        Path.move_to(Start.X, Start.Y);
        while (!Curves.empty())
            AddCurveRecord(Curves, Path);
        Path.close_polygon();
    }
}

ownership_pointer<art_glyph> MakeGlyphFromOutline(int Character, HDC Context) {
    constexpr UINT Format = GGO_NATIVE | GGO_UNHINTED;
    constexpr MAT2 Identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS Metrics = {};
    const DWORD Size = GetGlyphOutlineW(Context, Character, Format, &Metrics, 0, nullptr, &Identity);
    if (Size == GDI_ERROR)
        return nullptr;
    array<BYTE> Outline;
    Outline.SetNumberOfElements(SaturateToInt(Size));
    if (GetGlyphOutlineW(Context, Character, Format, &Metrics, Size, Outline.begin(), &Identity) == GDI_ERROR)
        return nullptr;

    auto Glyph = MakeOwned<art_glyph>();
    Glyph->Char = Character;
    Glyph->XStep = Metrics.gmCellIncX * GlyphScale;
    Glyph->Size = point2df(Metrics.gmBlackBoxX, Metrics.gmBlackBoxY) * GlyphScale;
    Glyph->Origin = point2df(Metrics.gmptGlyphOrigin.x, Metrics.gmptGlyphOrigin.y) * GlyphScale;
    AddOutlineToPath(Outline, Glyph->Path);
    return Glyph;
}
