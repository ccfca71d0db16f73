/*
 * Draws black text in one system font through FreeType. DrawTextA splits the text at line breaks,
 * has the painter measure how much of a paragraph fits when word breaking is asked for, draws that
 * part and moves down by the font's height. Glyphs are loaded once for measuring and again,
 * rendered, for drawing.
 */
#include "win32/core/font.h"
#include "win32/core/text.h"

#include <cmath>

using namespace win32;

namespace {

constexpr int SystemFontHeight = 16;

/// The system's font, ready to measure and draw.
class text_painter {
public:
    text_painter() {
        // FreeType takes the size in 64ths of a point, and a resolution of zero means 72 dpi,
        // where a point is a pixel.
        if (FT_Face Face = Font.Face())
            FT_Set_Char_Size(Face, 0, std::lround(Font.Scale() * Face->units_per_EM * 64), 0, 0);
    }

    bool IsReady() { return Font.Face() != nullptr; }

    /// How much of the text makes the next line: all that fits, up to a blank where there is one.
    std::size_t LineLength(std::u16string_view Text, int Width) {
        std::size_t Fitting = 0;
        // Width turns negative at the first character that sticks out, which is not counted.
        while (Fitting < Text.size() && (Width -= Advance(Load(Text[Fitting], FT_LOAD_DEFAULT))) >= 0)
            ++Fitting;
        if (Fitting == Text.size())
            return Fitting;
        // The search includes the character that did not fit, since a blank there still ends the
        // line. For "ab cd" with room for two characters, Fitting and Blank are both 2, the result
        // is 3, and the next line starts at "cd".
        const std::size_t Blank = Text.rfind(u' ', Fitting);
        // Leading blanks are no place to break, as the line would hold nothing else.
        const bool FollowsAWord = Blank != Text.npos && Blank > Text.find_first_not_of(u' ');
        // At least one character is taken even when none fits; otherwise the loop in DrawTextA
        // would not end.
        return FollowsAWord ? Blank + 1 : std::max<std::size_t>(Fitting, 1);
    }

    void DrawLine(HDC Context, std::u16string_view Text, int Top, const RECT& Area) {
        int Pen = Area.left;
        for (const char16_t Character : Text) {
            const FT_GlyphSlotRec* Glyph = Load(Character, FT_LOAD_RENDER);
            // bitmap_top counts upwards from the baseline, which lies Ascent below Top, so it is
            // subtracted. A glyph that failed to load is skipped and has no width.
            if (Glyph)
                Darken(Context, Glyph->bitmap,
                       {Pen + Glyph->bitmap_left, Top + Font.Ascent() - Glyph->bitmap_top}, Area);
            Pen += Advance(Glyph);
        }
    }

private:
    // The result is the face's single glyph slot, which the next call overwrites.
    const FT_GlyphSlotRec* Load(char16_t Character, FT_Int32 Flags) {
        const bool Loaded =
            FT_Load_Glyph(Font.Face(), Font.GlyphIndex(Character), Flags | FT_LOAD_NO_BITMAP) == 0;
        return Loaded ? Font.Face()->glyph : nullptr;
    }

    static int Advance(const FT_GlyphSlotRec* Glyph) {
        return Glyph ? static_cast<int>(Glyph->advance.x / 64) : 0;
    }

    static void Darken(HDC Context, const FT_Bitmap& Coverage, POINT Corner, const RECT& Area) {
        const RECT Box =
            Moved({0, 0, static_cast<LONG>(Coverage.width), static_cast<LONG>(Coverage.rows)}, Corner);
        Context->ForEachRun(Intersection(Box, Area), [&](std::span<std::uint32_t> Run, int X, int Y) {
            // A clipped run may begin inside the glyph, so the start is offset by both row and
            // column.
            const unsigned char* Cover = Coverage.buffer + (Y - Corner.y) * Coverage.pitch + (X - Corner.x);
            for (std::uint32_t& Pixel : Run) {
                // A cover of 0 keeps 256/256 of the pixel, 128 turns 0xFF into 127, and 255 leaves
                // 0. Red and blue share one multiplication, because the empty byte between them
                // takes the overflow of the lower one.
                const std::uint32_t Kept = 256 - *Cover++;
                Pixel = ((Pixel & 0xFF00FF) * Kept >> 8 & 0xFF00FF) | ((Pixel & 0xFF00) * Kept >> 8 & 0xFF00);
            }
        });
    }

    font Font{MatchFont(u"Arial", FW_NORMAL, false), SystemFontHeight};
};

} // namespace

int DrawTextA(HDC Context, LPCSTR Text, int Length, RECT* Area, UINT Format) {
    text_painter Painter;
    if (!Context || !Painter.IsReady())
        return 0;
    int Top = Area->top;
    // A negative length means that the text ends at its null.
    for (const std::string& Paragraph : Split(Length < 0 ? Text : std::string_view(Text, Length), '\n')) {
        const std::u16string Wide = Widen(Paragraph);
        std::u16string_view Rest = Wide;
        // The test comes last so that an empty paragraph still takes up a line.
        do {
            const std::size_t LineLength =
                Format & DT_WORDBREAK ? Painter.LineLength(Rest, Area->right - Area->left) : Rest.size();
            Painter.DrawLine(Context, Rest.substr(0, LineLength), Top, *Area);
            Rest.remove_prefix(LineLength);
            Top += SystemFontHeight;
        } while (!Rest.empty());
    }
    return Top - Area->top;
}
