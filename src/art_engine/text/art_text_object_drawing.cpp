#include "art_engine/text/art_text_object.h"

#include "art_engine/fonts/art_font_face.h"
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/text/dht_para_iterator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/// The box around all points of a path that is not empty. A glyph's stored size is not to be trusted for
/// this.
rectanglef GetOutlineBounds(const agg::path_storage& Path) {
    point2df Min;
    Path.vertex(0, &Min.X, &Min.Y);
    point2df Max = Min;
    for (unsigned Index = 1; Index < Path.total_vertices(); ++Index) {
        if (point2df Point; agg::is_vertex(Path.vertex(Index, &Point.X, &Point.Y))) {
            Min = Min.Min(Point);
            Max = Max.Max(Point);
        }
    }
    return {Min, Max - Min};
}

/// A stretch of glyphs is looked at in blocks of this many, and a block that may change the bitmap in
/// halves, as long as it has more than SmallestGroup.
constexpr std::size_t BlockLength = 64;
constexpr int SmallestGroup = 8;
/// A glyph of fewer pixels than this is flattened once for the whole drawing. One of a few pixels or more is
/// seldom drawn so often that flattening it once would pay.
constexpr double MaxSmallFontPixels = 4;
/// Past a few covers, looking at the pixels costs more than filling the glyphs.
constexpr unsigned MaxCoversTried = 16;
/// Past a few pixels for each glyph, looking at them costs more than filling the glyphs.
constexpr int MaxPixelsTriedPerGlyph = 4;

/// Wider on every side by more than the rounding errors of placing a point at this distance from the
/// origin, which move it by far less than a millionth.
rectanglef GrowForRounding(const rectanglef& Box, double Absolute) {
    const double Extent = MaxVal(MaxVal(std::abs(Box.Location.X), std::abs(Box.GetEnd().X)),
                                 MaxVal(std::abs(Box.Location.Y), std::abs(Box.GetEnd().Y)));
    return Box.Grow(Absolute + Extent * 1e-9);
}

/// Draws the glyphs of one text into one bitmap, each in its turn as it falls, and passes over a group of
/// glyphs when none of them can reach the bitmap, or when none could change a pixel that it reaches: a
/// long text drawn very small, as in an icon, soon brings each of its few pixels to a level that more
/// glyphs of so little cover leave as it is.
class glyph_painter {
public:
    glyph_painter(art_bitmap& Bitmap, const agg::trans_affine& Transform, point2df ContentScale)
        : Bitmap(Bitmap), Transform(Transform), ContentScale(ContentScale),
          VisibleArea(TransformBounds(~Transform, rectanglef(point2df(Bitmap.GetSize())))) {
        const point2df Scales = GetTransformScale(Transform) * ContentScale;
        DrawingScale = MaxVal(Scales.X, Scales.Y);
        Upright = Transform.shx == 0 && Transform.shy == 0 && Transform.sx > 0;
    }

    /// Whether a line with that box may have a glyph in the bitmap.
    bool MayShow(const rectanglef& LineBox) const { return LineBox.Overlaps(VisibleArea); }

    /// Draws glyphs of one face, size and colour: that of Codes[I] with its pen at (Origin.X + Pens[I],
    /// Origin.Y).
    void DrawStretch(art_font_face& Face, double FontSize, agg::rgba8 StretchColor, std::string_view Codes,
                     const double* Pens, point2df Origin) {
        Begin(Face, FontSize, StretchColor);
        Blocks.clear();
        for (std::size_t First = 0; First < Codes.size(); First += BlockLength)
            Blocks.push_back(Summarize(Codes.substr(First, BlockLength), Pens + First));
        DrawBlocks(0, static_cast<int>(Blocks.size()), Codes, Pens, Origin);
    }

private:
    /// What a group of glyphs may do to the bitmap.
    struct group_summary {
        int Characters = 0;
        double LeftmostPen = HUGE_VAL;
        double RightmostPen = -HUGE_VAL;
        /// One bit for each code that the group has.
        std::array<std::uint64_t, 4> Codes{};

        void Add(const group_summary& Other) {
            Characters += Other.Characters;
            LeftmostPen = MinVal(LeftmostPen, Other.LeftmostPen);
            RightmostPen = MaxVal(RightmostPen, Other.RightmostPen);
            for (int Word = 0; Word < 4; ++Word)
                Codes[Word] |= Other.Codes[Word];
        }
    };

    /// Passes over the blocks from First up to End when they change nothing, else over each half of them
    /// that changes nothing, and so on down to single blocks.
    void DrawBlocks(int First, int End, std::string_view Codes, const double* Pens, point2df Origin) {
        group_summary Summary;
        for (int Block = First; Block < End; ++Block)
            Summary.Add(Blocks[Block]);
        if (ChangesNothing(Summary, Origin))
            return;
        if (End - First > 1) {
            const int Middle = (First + End) / 2;
            DrawBlocks(First, Middle, Codes, Pens, Origin);
            DrawBlocks(Middle, End, Codes, Pens, Origin);
            return;
        }
        const std::size_t Start = static_cast<std::size_t>(First) * BlockLength;
        DrawHalves(Codes.substr(Start, BlockLength), Pens + Start, Origin);
    }

    /// Passes over the group when it changes nothing, else over each half of it that changes nothing, and
    /// so on down to a few glyphs, which are drawn one by one.
    void DrawGroup(std::string_view Codes, const double* Pens, point2df Origin) {
        if (!ChangesNothing(Summarize(Codes, Pens), Origin))
            DrawHalves(Codes, Pens, Origin);
    }

    void DrawHalves(std::string_view Codes, const double* Pens, point2df Origin) {
        const int Count = static_cast<int>(Codes.size());
        // Only glyphs that are small throughout can leave the pixels that they reach as they are; the others
        // are passed over one by one when they are out of sight.
        if (Small && Count > SmallestGroup) {
            const int Half = Count / 2;
            DrawGroup(Codes.substr(0, Half), Pens, Origin);
            DrawGroup(Codes.substr(Half), Pens + Half, Origin);
            return;
        }
        for (int Index = 0; Index < Count; ++Index) {
            const int Code = static_cast<unsigned char>(Codes[Index]);
            if (Code == '\n')
                continue;
            const glyph_facts& Facts = GetFacts(Code);
            if (Facts.Drawn)
                DrawGlyph(Facts, GetGlyphToObject(Origin.X + Pens[Index], Origin.Y));
        }
    }

    /// What the drawing needs of one glyph at the stretch's size.
    struct glyph_facts {
        const art_glyph* Glyph = nullptr;
        /// Whether it has an outline to fill.
        bool Drawn = false;
        /// In the glyph's units: of the outline that a glyph is culled by.
        rectanglef Bounds;
        /// For a small glyph.
        const flat_outline* Flat = nullptr;
        /// The most that a fill of a small glyph can cover a pixel; nothing when that is not known.
        std::optional<unsigned> MostCover;
        /// For a glyph narrower on the bitmap than a sub-pixel: the x of each point of its flattened outline,
        /// each once, from left to right.
        std::vector<double> ThinXs;
    };

    void Begin(art_font_face& NewFace, double NewFontSize, agg::rgba8 NewColor) {
        Color = NewColor;
        if (&NewFace == Face && NewFontSize == FontSize)
            return;
        Face = &NewFace;
        FontSize = NewFontSize;
        GlyphScale = ContentScale * FontSize;
        ApproximationScale = DrawingScale * FontSize;
        Small = ApproximationScale < MaxSmallFontPixels;
        Facts.fill({});
    }

    agg::trans_affine GetGlyphToObject(double X, double Y) const {
        return {GlyphScale.X, 0, 0, GlyphScale.Y, X, Y};
    }

    const glyph_facts& GetFacts(int Code) {
        glyph_facts& Known = Facts[Code];
        if (Known.Glyph)
            return Known;
        Known.Glyph = &*Face->GetGlyph(Code);
        const art_glyph& Glyph = *Known.Glyph;
        Known.Drawn = Glyph.Path.total_vertices() > 0;
        if (!Known.Drawn)
            return Known;
        if (!Small) {
            Known.Bounds = GetOutlineBounds(Glyph.Path);
            FindThinness(Known);
            return Known;
        }
        const flat_outline& Outline = GetFlatOutline(Glyph);
        Known.Flat = &Outline;
        Known.Bounds = rectanglef(Outline.Low, Outline.High - Outline.Low);
        Known.MostCover = GetMostFillCover(Outline, GetGlyphToObject(0, 0) * Transform);
        FindThinness(Known);
        return Known;
    }

    const flat_outline& GetFlatOutline(const art_glyph& Glyph) {
        auto [Found, IsNew] = Flattened.try_emplace({&Glyph, ApproximationScale});
        if (IsNew)
            Found->second = flat_outline(Glyph.Path, ApproximationScale);
        return Found->second;
    }

    /// Keeps the x of the points of a glyph that is narrower on the bitmap than a sub-pixel, as a text
    /// squeezed along its line has them.
    void FindThinness(glyph_facts& Known) {
        constexpr double Subpixels = agg::poly_subpixel_scale;
        // Its points then keep their order across.
        if (!Upright || !(GlyphScale.X > 0) ||
            !(Known.Bounds.Size.X * GlyphScale.X * Transform.sx * Subpixels < 1))
            return;
        const flat_outline& Outline = GetFlatOutline(*Known.Glyph);
        // A fill whose outline does not move first starts it at the bitmap's origin.
        if (!Outline.MovesFirst)
            return;
        for (unsigned Index = 0; Index < Outline.Path.total_vertices(); ++Index)
            if (point2df Point; agg::is_vertex(Outline.Path.vertex(Index, &Point.X, &Point.Y)))
                Known.ThinXs.push_back(Point.X);
        std::sort(Known.ThinXs.begin(), Known.ThinXs.end());
        Known.ThinXs.erase(std::unique(Known.ThinXs.begin(), Known.ThinXs.end()), Known.ThinXs.end());
    }

    void DrawGlyph(const glyph_facts& Glyph, const agg::trans_affine& GlyphToObject) {
        if (!TransformBounds(GlyphToObject, Glyph.Bounds).Overlaps(VisibleArea))
            return;
        if (!Glyph.ThinXs.empty() && DrawThinGlyph(Glyph, GlyphToObject * Transform))
            return;
        if (Small)
            Bitmap.FillFlatOutline(*Glyph.Flat, Color, GlyphToObject * Transform);
        else
            Bitmap.FillCurvedPath(Glyph.Glyph->Path, Color, GlyphToObject * Transform, false,
                                  ApproximationScale);
    }

    /// Paints a glyph narrower than a sub-pixel as its fill paints it, and false when only the fill can. The
    /// fill rounds each point of the outline to a sub-pixel, and the glyph's points fall on one column of
    /// sub-pixels or on two neighbouring ones. On one, every edge is upright on it and covers nothing. On
    /// two within one column of pixels, the covers depend on nothing but which of the points fall on the
    /// second: the glyphs of a line lie at the same height and their points on the same rows of sub-pixels,
    /// and in a column of pixels the edges of a closed outline leave the same covers wherever they lie
    /// across it. So a fill of the first glyph whose points fall so gives the covers of all the others.
    bool DrawThinGlyph(const glyph_facts& Glyph, const agg::trans_affine& GlyphToBitmap) {
        constexpr double Subpixels = agg::poly_subpixel_scale;
        const std::vector<double>& Xs = Glyph.ThinXs;
        // As the fill moves a point onto the bitmap.
        const auto OnBitmap = [&](double X) {
            double Y = 0;
            GlyphToBitmap.transform(&X, &Y);
            return X;
        };
        const double Left = OnBitmap(Xs.front()), Right = OnBitmap(Xs.back());
        // Clipping at the sides would add edges.
        if (!(Left > 0 && Right < Bitmap.GetSize().X))
            return false;
        const int First = agg::iround(Left * Subpixels), Last = agg::iround(Right * Subpixels);
        if (Last == First)
            return true;
        if (Last != First + 1 || First >> agg::poly_subpixel_shift != Last >> agg::poly_subpixel_shift)
            return false;
        const auto OnSecond = std::partition_point(
            Xs.begin(), Xs.end(), [&](double X) { return agg::iround(OnBitmap(X) * Subpixels) == First; });
        const int Column = First >> agg::poly_subpixel_shift;
        auto [Found, IsNew] =
            ThinCovers.try_emplace(thin_key{Glyph.Glyph, ApproximationScale, GlyphToBitmap.sx,
                                            GlyphToBitmap.sy, GlyphToBitmap.ty, OnSecond - Xs.begin()});
        if (IsNew) {
            Found->second.Covers =
                Bitmap.FindFillCovers(Glyph.Glyph->Path, GlyphToBitmap, ApproximationScale);
            Found->second.Column = Column;
        }
        return Bitmap.PaintFillCovers(Found->second.Covers, Column - Found->second.Column, Color);
    }

    static group_summary Summarize(std::string_view Codes, const double* Pens) {
        group_summary Summary;
        Summary.Characters = static_cast<int>(Codes.size());
        for (int Index = 0; Index < Summary.Characters; ++Index) {
            Summary.LeftmostPen = MinVal(Summary.LeftmostPen, Pens[Index]);
            Summary.RightmostPen = MaxVal(Summary.RightmostPen, Pens[Index]);
            const unsigned char Code = static_cast<unsigned char>(Codes[Index]);
            Summary.Codes[Code >> 6] |= std::uint64_t{1} << (Code & 63);
        }
        return Summary;
    }

    /// Whether drawing the glyphs of the group would leave the bitmap as it is: none reaches it, or each
    /// covers the pixels that the group can reach so little that it leaves them as they are. Sure of it, or
    /// false.
    bool ChangesNothing(const group_summary& Group, point2df Origin) {
        // The glyphs' boxes, in the glyph's units, about their pens.
        point2df Low(HUGE_VAL, HUGE_VAL), High(-HUGE_VAL, -HUGE_VAL);
        bool AnyDrawn = false;
        unsigned MostCover = 0;
        bool CoverKnown = true;
        for (int Word = 0; Word < 4; ++Word) {
            for (std::uint64_t Bits = Group.Codes[Word]; Bits != 0; Bits &= Bits - 1) {
                const int Code = Word * 64 + std::countr_zero(Bits);
                if (Code == '\n')
                    continue;
                const glyph_facts& Glyph = GetFacts(Code);
                if (!Glyph.Drawn)
                    continue;
                AnyDrawn = true;
                Low = Low.Min(Glyph.Bounds.Location);
                High = High.Max(Glyph.Bounds.GetEnd());
                if (Glyph.MostCover)
                    MostCover = MaxVal(MostCover, *Glyph.MostCover);
                else
                    CoverKnown = false;
            }
        }
        if (!AnyDrawn)
            return true;
        const double LeftmostPen = Group.LeftmostPen, RightmostPen = Group.RightmostPen;

        // Every glyph's box in the object, as DrawGlyph works it out, lies inside this one.
        const rectanglef Left =
            TransformBounds(GetGlyphToObject(Origin.X + LeftmostPen, Origin.Y), rectanglef(Low, High - Low));
        const rectanglef Right =
            TransformBounds(GetGlyphToObject(Origin.X + RightmostPen, Origin.Y), rectanglef(Low, High - Low));
        const rectanglef Box = GrowForRounding(Left.Union(Right), 0);
        if (!std::isfinite(Box.Location.X) || !std::isfinite(Box.Location.Y) || !std::isfinite(Box.Size.X) ||
            !std::isfinite(Box.Size.Y))
            return false;
        if (!Box.Overlaps(VisibleArea))
            return true;
        if (!Small || !CoverKnown || MostCover > MaxCoversTried)
            return false;

        // The pixels in which a fill of any of the glyphs leaves cells: the rasteriser rounds each point to
        // the nearest sub-pixel.
        const rectanglef Reach =
            GrowForRounding(TransformBounds(Transform, Box), 1.0 / double{agg::poly_subpixel_scale});
        const point2df Start = Reach.Location.Floor(), End = Reach.GetEnd().Floor();
        if (!(Start >= point2df() && End < point2df(Bitmap.GetSize())))
            return false;
        const rectangle Pixels(
            point2d(SaturateToInt(Start.X), SaturateToInt(Start.Y)),
            point2d(SaturateToInt(End.X - Start.X) + 1, SaturateToInt(End.Y - Start.Y) + 1));
        if (static_cast<double>(Pixels.Size.X) * Pixels.Size.Y >
            static_cast<double>(MaxPixelsTriedPerGlyph) * Group.Characters)
            return false;
        return Bitmap.LeavesUnchanged(Pixels, Color, MostCover);
    }

    art_bitmap& Bitmap;
    const agg::trans_affine Transform;
    const point2df ContentScale;
    /// The bitmap in the object's coordinates.
    const rectanglef VisibleArea;
    double DrawingScale = 0;
    /// Flattened once for the whole drawing.
    std::map<std::pair<const art_glyph*, double>, flat_outline> Flattened;
    /// A glyph narrower than a sub-pixel at an approximation scale, scales and height on the bitmap, by the
    /// number of its points that fall on the first of its two columns of sub-pixels.
    using thin_key = std::tuple<const art_glyph*, double, double, double, double, std::ptrdiff_t>;
    /// What such a glyph covers, and the column of pixels in which it was found to.
    struct thin_covers {
        std::vector<covered_run> Covers;
        int Column = 0;
    };
    std::map<thin_key, thin_covers> ThinCovers;
    /// The transform keeps the bitmap's axes and direction.
    bool Upright = false;
    /// Of the stretch being drawn.
    std::vector<group_summary> Blocks;

    // The stretch
    art_font_face* Face = nullptr;
    double FontSize = 0;
    agg::rgba8 Color;
    point2df GlyphScale;
    double ApproximationScale = 0;
    bool Small = false;
    /// By character code, at the stretch's face and size.
    std::array<glyph_facts, 256> Facts;
};

} // namespace

void art_text_object::PrepareToDraw() {
    DropDeletedInlineObjects();
    EnsureLayout();
}

/// Hands Visit the stretches of the line's characters that belong to one element of one run, with the
/// run's properties and face; inline objects are passed over. Walk is kept from one line to a later one.
template <class visitor>
void art_text_object::VisitStretches(const text_layout_line& Line, dht_para_iterator& Walk,
                                     visitor Visit) const {
    if (Walk.GetParagraph() != Line.Paragraph)
        Walk = dht_para_iterator(Line.Paragraph);
    const int StartIndex = Line.Paragraph->GetStartIndex();

    while (Walk.NotDone() && Walk.GetIndex() < Line.Range.End) {
        const int Index = Walk.GetIndex();
        const std::string_view Rest = Walk.GetElementText();
        // An inline object counts as one character.
        const int InElement = MaxVal(1, static_cast<int>(Rest.size()));
        if (Index < Line.Range.Start) {
            Walk.Skip(MinVal(InElement, Line.Range.Start - Index));
            continue;
        }
        const int Length = MinVal(InElement, Line.Range.End - Index);
        if (!Rest.empty()) {
            // Checks that every character of the stretch has its position.
            static_cast<void>(CharacterXPositions[StartIndex + Index + Length - 1]);
            Visit(Walk.GetCurrentProperties(), *Walk.GetCurrentFace(), Rest.substr(0, Length),
                  &CharacterXPositions[StartIndex + Index]);
        }
        Walk.Skip(Length);
    }
}

agg::rgba art_text_object::GetGlyphColor(const dht_properties& Properties) const {
    if (ArtisticText || GetStackMode() == stack_mode::PlusStencil)
        return {1, 1, 1, 1};
    return GetStackMode() == stack_mode::MinusStencil ? agg::rgba(0, 0, 0, 1) : Properties.Color;
}

void art_text_object::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                  const agg::trans_affine& Transform) {
    PrepareToDraw();
    TQV_CHECK(Bitmap.IsSet());
    if (!IsInvertible(Transform))
        return;

    // Every glyph that reaches into the bitmap is drawn: drawn very small, as in an icon of a long text, each
    // still adds to the pixels it falls on, until they are at a level that it leaves as they are.
    glyph_painter Painter(*Bitmap, Transform, ContentScale);
    dht_para_iterator Walk;
    for (const text_layout_line& Line : LineIndexes) {
        if (!Painter.MayShow(Line.GetBox()))
            continue;
        if (Line.GetBox().Location.Y > GetSize().Y)
            break;
        VisitStretches(Line, Walk,
                       [&](const dht_properties& Properties, art_font_face& Face, std::string_view Codes,
                           const double* Pens) {
                           Painter.DrawStretch(Face, Properties.FontSize,
                                               ColorToPixel(GetGlyphColor(Properties)), Codes, Pens,
                                               Line.Position);
                       });
    }
}

void art_text_object::BuildPath(agg::path_storage& Path, double /*ApproximationScale*/) {
    PrepareToDraw();
    dht_para_iterator Walk;
    for (const text_layout_line& Line : LineIndexes)
        VisitStretches(
            Line, Walk,
            [&](const dht_properties& Properties, art_font_face& Face, std::string_view Codes,
                const double* Pens) {
                const point2df GlyphScale = ContentScale * Properties.FontSize;
                for (int Index = 0; Index < static_cast<int>(Codes.size()); ++Index) {
                    if (Codes[Index] == '\n')
                        continue;
                    agg::path_storage Outline = Face.GetGlyph(static_cast<unsigned char>(Codes[Index]))->Path;
                    if (Outline.total_vertices() == 0)
                        continue;
                    Outline.transform_all_paths(agg::trans_affine(
                        GlyphScale.X, 0, 0, GlyphScale.Y, Line.Position.X + Pens[Index], Line.Position.Y));
                    Path.concat_path(Outline);
                }
            });
}
