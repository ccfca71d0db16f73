#include "art_engine/fonts/art_font_face.h"

#include "art_engine/fonts/art_font.h"
#include "art_engine/fonts/art_glyph.h"
#include "tqv_basics/debug.h"

namespace {

bool IsControlCode(int GlyphChar) {
    return GlyphChar < ' ' || (GlyphChar >= 0x7F && GlyphChar < 0xA0);
}

/// Ends every closed polygon with a line back to its start where it does not end there already. Systems
/// differ in whether they give that last line or leave it to the close, and a glyph's code must not.
void EndPolygonsAtTheirStart(agg::path_storage& Path) {
    agg::path_storage Ended;
    point2df Start, Last;
    for (unsigned Index = 0; Index < Path.total_vertices(); ++Index) {
        point2df Point;
        const unsigned Command = Path.vertex(Index, &Point.X, &Point.Y);
        if (agg::is_move_to(Command))
            Start = Point;
        else if (agg::is_end_poly(Command) && agg::is_closed(Command) && Last != Start)
            Ended.line_to(Start.X, Start.Y);
        if (agg::is_vertex(Command))
            Last = Point;
        Ended.vertices().add_vertex(Point.X, Point.Y, Command);
    }
    Path = Ended;
}

} // namespace

art_font_face::art_font_face(font_style Style) : Style(Style) {}

art_font_face::~art_font_face() = default;

tqv_string art_font_face::GetName() const {
    return Font->GetName();
}

tqv_string art_font_face::GetFaceKey() const {
    return GetName() + tqv_string(static_cast<int>(Style));
}

reference_pointer<art_glyph> art_font_face::GetGlyph(int GlyphChar) {
    if (const auto Glyph = FindOrMakeGlyph(GlyphChar); Glyph.IsSet())
        return Glyph;
    TQV_CHECK(GlyphChar!=GetDefaultGlyph());
    return GetGlyph(GetDefaultGlyph());
}

bool art_font_face::HasGlyph(int GlyphChar) {
    return FindOrMakeGlyph(GlyphChar).IsSet();
}

reference_pointer<art_glyph> art_font_face::FindOrMakeGlyph(int GlyphChar) {
    if (const auto* Glyph = Glyphs.Find(GlyphChar))
        return *Glyph;
    auto Glyph = IsControlCode(GlyphChar) ? MakeBlank(GlyphChar) : MakeGlyph(GlyphChar);
    if (Glyph.IsSet())
        EndPolygonsAtTheirStart(Glyph->Path);
    return Glyphs[GlyphChar] = std::move(Glyph);
}

ownership_pointer<art_glyph> art_font_face::MakeBlank(int GlyphChar) {
    // A system may give a control code the box of a missing glyph; it takes the room of a space instead.
    auto Blank = MakeOwned<art_glyph>();
    if (const auto Space = FindOrMakeGlyph(' '); Space.IsSet()) {
        Blank->XStep = Space->XStep;
        Blank->Size = Space->Size;
        Blank->Origin = Space->Origin;
    } else if (const auto Made = MakeGlyph(GlyphChar); Made.IsSet()) {
        Blank->XStep = Made->XStep;
        Blank->Size = Made->Size;
        Blank->Origin = Made->Origin;
    }
    Blank->Char = GlyphChar;
    return Blank;
}
