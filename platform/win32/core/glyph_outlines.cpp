/*
 * Answers GetGlyphOutlineW with a glyph's measures and its contours in the TrueType polygon format
 * of GDI. The glyph is loaded in font units, and FreeType walks its outline, calling
 * outline_writer for each step. The writer scales the points and collects the bytes, which are
 * then copied to the caller.
 */
#include "win32/core/font.h"

#include <cmath>
#include <cstring>
#include <freetype/ftoutln.h>

using namespace win32;

namespace {

/// Writes contours as polygon headers, each followed by its curve records.
class outline_writer {
public:
    explicit outline_writer(double Scale) : Scale(Scale) {}

    void StartPolygon(const FT_Vector& Start) {
        // Set before the header is appended, because Append writes the size at this position.
        PolygonStart = Bytes.size();
        Append(TTPOLYGONHEADER{0, TT_POLYGON_TYPE, ToPoint(Start)});
    }

    // Writes a record of its own for each curve: type, point count, then the points. A quadratic
    // curve takes 2 + 2 + 2 * 8 = 20 bytes.
    void AddCurve(WORD Type, std::initializer_list<FT_Vector> Points) {
        Append(Type);
        Append(static_cast<WORD>(Points.size()));
        for (const FT_Vector& Point : Points)
            Append(ToPoint(Point));
    }

    std::string Bytes;

private:
    FIXED ToFixed(FT_Pos Units) const {
        // Rounds to 16.16 fixed point and splits the halves. 1.5 becomes 0x18000, so value 1 and
        // fraction 0x8000; -0.5 becomes value -1 and fraction 0x8000.
        const long Raw = std::lround(static_cast<double>(Units) * Scale * 65536);
        return {static_cast<WORD>(Raw), static_cast<SHORT>(Raw >> 16)};
    }

    POINTFX ToPoint(const FT_Vector& Point) const { return {ToFixed(Point.x), ToFixed(Point.y)}; }

    template <typename record>
    void Append(const record& Record) {
        Bytes.append(reinterpret_cast<const char*>(&Record), sizeof Record);
        // The header begins with the size of the whole polygon, so it is brought up to date after
        // each piece: 16 for the header alone, 28 once a line is added.
        const auto PolygonSize = static_cast<DWORD>(Bytes.size() - PolygonStart);
        std::memcpy(&Bytes[PolygonStart], &PolygonSize, sizeof PolygonSize);
    }

    double Scale;
    std::size_t PolygonStart = 0;
};

std::string WriteOutline(FT_Outline& Outline, double Scale) {
    // The points are doubled, so that those which TrueType implies between two control points stay exact.
    constexpr int Doubling = 1;
    static constexpr FT_Outline_Funcs Steps{
        [](const FT_Vector* To, void* Writer) {
            static_cast<outline_writer*>(Writer)->StartPolygon(*To);
            return 0;
        },
        [](const FT_Vector* To, void* Writer) {
            static_cast<outline_writer*>(Writer)->AddCurve(TT_PRIM_LINE, {*To});
            return 0;
        },
        [](const FT_Vector* Control, const FT_Vector* To, void* Writer) {
            static_cast<outline_writer*>(Writer)->AddCurve(TT_PRIM_QSPLINE, {*Control, *To});
            return 0;
        },
        [](const FT_Vector* First, const FT_Vector* Second, const FT_Vector* To, void* Writer) {
            static_cast<outline_writer*>(Writer)->AddCurve(TT_PRIM_CSPLINE, {*First, *Second, *To});
            return 0;
        },
        Doubling,
        0};
    // Half the scale undoes the doubling. Between 3 and 4 the implied point is 3.5, which whole
    // units cannot hold; doubled, it is 7 between 6 and 8.
    outline_writer Writer(Scale / 2);
    FT_Outline_Decompose(&Outline, &Steps, &Writer);
    return std::move(Writer.Bytes);
}

GLYPHMETRICS Measure(const FT_GlyphSlotRec& Glyph, double Scale) {
    const auto Scaled = [&](FT_Pos Units) {
        return static_cast<LONG>(std::lround(static_cast<double>(Units) * Scale));
    };
    const FT_Glyph_Metrics& Box = Glyph.metrics;
    // A blank glyph such as the space still reports a box of one by one.
    return {static_cast<UINT>(std::max(Scaled(Box.width), 1)),
            static_cast<UINT>(std::max(Scaled(Box.height), 1)),
            {Scaled(Box.horiBearingX), Scaled(Box.horiBearingY)},
            static_cast<SHORT>(Scaled(Box.horiAdvance)),
            0};
}

} // namespace

DWORD GetGlyphOutlineW(HDC Context, UINT Character, UINT Format, GLYPHMETRICS* Metrics, DWORD Size,
                       LPVOID Buffer, const MAT2*) {
    font* Font = UsableFont(Context);
    // UsableFont must come first, as GlyphIndex reads the open face. FT_LOAD_NO_SCALE keeps font
    // units, which Scale expects.
    if (!Font || Format != (GGO_NATIVE | GGO_UNHINTED) ||
        FT_Load_Glyph(Font->Face(), Font->GlyphIndex(Character), FT_LOAD_NO_SCALE) != 0)
        return GDI_ERROR;

    FT_GlyphSlotRec& Glyph = *Font->Face()->glyph;
    *Metrics = Measure(Glyph, Font->Scale());
    const std::string Outline = WriteOutline(Glyph.outline, Font->Scale());
    // Without a buffer the call just returns the size needed, so callers can ask first and
    // allocate. A buffer that is too small gets nothing written, though the metrics are already
    // filled in.
    if (Buffer && Size > 0) {
        if (Size < Outline.size())
            return GDI_ERROR;
        Outline.copy(static_cast<char*>(Buffer), Size);
    }
    return Outline.size();
}
