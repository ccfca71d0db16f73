#include "art_engine/text/art_text_object.h"

#include "art_engine/fonts/art_font_face.h"
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/band_workers.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/cover_sequence.h"
#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/text/dht_para_iterator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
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

/// Drawn slanted or turned, a text whose em is narrower or shorter on the bitmap than a pixel over this many
/// cannot be told apart from the same text moved by a fraction of that: each of its glyphs is placed at the
/// nearest of this many steps to a pixel. Its outline, rounded to sub-pixels about that point, then leaves
/// the same covers wherever the step falls within its pixel, and those are found once for each step. Placed
/// where it falls, the glyph's points would round apart at every placement.
constexpr int PlacementSteps = 8;
constexpr int SubpixelsPerStep = agg::poly_subpixel_scale / PlacementSteps;
constexpr int Placements = PlacementSteps * PlacementSteps;
/// How far, in pixels, a glyph's points may move on the bitmap in being placed and rounded.
constexpr double MostPlacementShift = 0.5 / PlacementSteps + 1.0 / double{agg::poly_subpixel_scale};
/// A placed glyph whose covers, in the part of it that can reach the bitmap, would span more pixels than this
/// either way is filled at each of its placements: they would hold more memory than they save time.
constexpr double MaxCoveredGlyphPixels = 2048;
/// The pixels about the bitmap that a placed glyph's covers are found for too: its pen falls within a pixel
/// of the step it is placed on, and the pixel that step lies in is where its covers are painted from.
constexpr double ReachMargin = 2;
/// The placements of a glyph whose covers span this many rows or more are found on threads of their own.
constexpr int MinRowsFoundAtOnce = 64;
/// Covers are found only for pixels within this many sub-pixels of the pen, so that they are counted in ints.
constexpr double MaxCoveredSubpixels = 0x1p30;
/// The most bytes of covers that one drawing keeps for its placed glyphs; the glyphs whose covers would come
/// past it are filled at each of their places.
constexpr std::size_t MaxKeptBytes = std::size_t{80} << 20;
/// Beyond this, in sub-pixels, a placed point would lose its exactness.
constexpr double MaxPlacedSubpixels = 0x1p50;
/// A group of glyphs of which one may change a pixel, and that has no more than this many, is drawn in turn
/// when they are placed, or too large to be passed over in smaller groups: a sequence of them costs less than
/// looking at its parts.
constexpr std::size_t MaxPlacedInTurn = 4096;

/// Rounded to the nearest whole number, half away from zero, as the rasteriser rounds.
double RoundHalfAway(double Value) {
    return Value < 0 ? std::ceil(Value - 0.5) : std::floor(Value + 0.5);
}

/// Whole numbers of sub-pixels per pixel, rounded down.
long long FloorPixels(long long Subpixels) {
    return Subpixels >= 0 ? Subpixels / agg::poly_subpixel_scale
                          : -((-Subpixels + agg::poly_subpixel_scale - 1) / agg::poly_subpixel_scale);
}

/// Wider on every side by more than the rounding errors of placing a point at this distance from the
/// origin, which move it by far less than a millionth.
rectanglef GrowForRounding(const rectanglef& Box, double Absolute) {
    const double Extent = MaxVal(MaxVal(std::abs(Box.Location.X), std::abs(Box.GetEnd().X)),
                                 MaxVal(std::abs(Box.Location.Y), std::abs(Box.GetEnd().Y)));
    return Box.Grow(Absolute + Extent * 1e-9);
}

double Cross(point2df A, point2df B) {
    return A.X * B.Y - A.Y * B.X;
}

/// The corners of the smallest convex area that holds the points, in order about it.
std::vector<point2df> FindConvexHull(std::vector<point2df> Points) {
    std::sort(Points.begin(), Points.end(),
              [](point2df A, point2df B) { return A.X != B.X ? A.X < B.X : A.Y < B.Y; });
    std::vector<point2df> Hull(2 * Points.size());
    std::size_t Count = 0;
    // The lower chain, then the upper one back.
    for (std::size_t Index = 0; Index < Points.size(); ++Index) {
        while (Count >= 2 && Cross(Hull[Count - 1] - Hull[Count - 2], Points[Index] - Hull[Count - 2]) <= 0)
            --Count;
        Hull[Count++] = Points[Index];
    }
    for (std::size_t Index = Points.size() - 1, Lower = Count + 1; Index-- > 0;) {
        while (Count >= Lower &&
               Cross(Hull[Count - 1] - Hull[Count - 2], Points[Index] - Hull[Count - 2]) <= 0)
            --Count;
        Hull[Count++] = Points[Index];
    }
    Hull.resize(Count - 1);
    return Hull;
}

/// The part of the segment from A to B that lies in the convex area whose corners are those, in the order
/// that FindConvexHull gives; nothing when none does.
std::optional<std::pair<point2df, point2df>> ClipToConvex(point2df A, point2df B,
                                                          const std::vector<point2df>& Corners) {
    double First = 0, Last = 1;
    for (std::size_t Index = 0; Index < Corners.size(); ++Index) {
        const point2df From = Corners[Index], Along = Corners[(Index + 1) % Corners.size()] - From;
        // At or above zero on the inner side of the edge.
        const double AtA = Cross(Along, A - From), AtB = Cross(Along, B - From);
        if (AtA < 0 && AtB < 0)
            return {};
        if (AtA < 0)
            First = MaxVal(First, AtA / (AtA - AtB));
        else if (AtB < 0)
            Last = MinVal(Last, AtA / (AtA - AtB));
    }
    if (First > Last)
        return {};
    return std::pair(A + (B - A) * First, A + (B - A) * Last);
}

/// Draws the glyphs of one text into one bitmap, each in its turn as it falls, and passes over a group of
/// glyphs when none of them can reach the bitmap, or when none could change a pixel that it reaches: a
/// long text drawn very small, as in an icon, soon brings each of its few pixels to a level that more
/// glyphs of so little cover leave as it is.
class glyph_painter {
public:
    glyph_painter(art_bitmap& Bitmap, const agg::trans_affine& Transform, point2df ContentScale)
        : Bitmap(Bitmap), Transform(Transform), ContentScale(ContentScale),
          VisibleArea(TransformBounds(~Transform, rectanglef(point2df(Bitmap.GetSize())))),
          // A placed glyph may reach a little further than where it falls.
          PlacedArea(TransformBounds(~Transform,
                                     rectanglef(point2df(Bitmap.GetSize())).Grow(2 * MostPlacementShift))) {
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
        Blocks.clear();
        group_summary All;
        for (std::size_t First = 0; First < Codes.size(); First += BlockLength) {
            Blocks.push_back(Summarize(Codes.substr(First, BlockLength), Pens + First));
            All.Add(Blocks.back());
        }
        Begin(Face, FontSize, StretchColor, FindReach(All, Origin));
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

        int CodeCount() const {
            int Count = 0;
            for (const std::uint64_t Word : Codes)
                Count += std::popcount(Word);
            return Count;
        }
        template <class visitor>
        void ForEachCode(visitor Visit) const {
            for (int Word = 0; Word < 4; ++Word)
                for (std::uint64_t Bits = Codes[Word]; Bits != 0; Bits &= Bits - 1)
                    Visit(Word * 64 + std::countr_zero(Bits));
        }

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
        // Only small glyphs are passed over in groups smaller than a block; placed ones are best drawn in
        // turn, and the others' smaller groups would only be culled.
        if ((Placing || !Small) && static_cast<std::size_t>(End - First) * BlockLength <= MaxPlacedInTurn) {
            const std::size_t Start = static_cast<std::size_t>(First) * BlockLength;
            DrawInTurn(Codes.substr(Start, static_cast<std::size_t>(End - First) * BlockLength), Pens + Start,
                       Origin);
            return;
        }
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

    /// Draws glyphs in turn, those that can be painted from covers found before as a sequence.
    void DrawInTurn(std::string_view Codes, const double* Pens, point2df Origin) {
        Sequence.SetColor(Color);
        // The codes' places are those of another stretch's glyphs.
        LastStep = {HUGE_VAL, HUGE_VAL};
        ++StepCount;
        const pen_steps Steps{Pens, Codes.size(), Origin, Transform};
        // The glyphs before this one have their pens on LastStep.
        std::size_t SameStepUntil = 0;
        for (std::size_t Index = 0; Index < Codes.size(); ++Index) {
            const int Code = static_cast<unsigned char>(Codes[Index]);
            if (Code == '\n')
                continue;
            const glyph_facts& Facts = GetFacts(Code);
            if (!Facts.Drawn)
                continue;
            if (Facts.Placed && Facts.Placed->Covered) {
                if (Index >= SameStepUntil) {
                    const point2df Step = Steps.At(Index);
                    if (Step != LastStep) {
                        LastStep = Step;
                        LastPlace = GetStepPlace(Step.X, Step.Y);
                        ++StepCount;
                    }
                    SameStepUntil = Steps.FindEnd(Index);
                }
                if (LastPlace) {
                    AddPlacedGlyph(Code, *Facts.Placed);
                    continue;
                }
            } else if (!Facts.ThinXs.empty() &&
                       AddThinGlyph(Code, Facts, GetGlyphToObject(Origin.X + Pens[Index], Origin.Y))) {
                continue;
            }
            Sequence.Flush();
            DrawGlyph(Facts, GetGlyphToObject(Origin.X + Pens[Index], Origin.Y));
        }
        Sequence.Flush();
    }

    /// The steps that the pens of a stretch fall on.
    struct pen_steps {
        pen_steps(const double* Pens, std::size_t Count, point2df Origin, const agg::trans_affine& Transform)
            : Pens(Pens), Count(Count), Origin(Origin), Transform(Transform) {
            for (std::size_t Index = 1; InOrder && Index < Count; ++Index)
                InOrder = Pens[Index - 1] <= Pens[Index];
        }

        point2df At(std::size_t Index) const {
            point2df Pen(Origin.X + Pens[Index], Origin.Y);
            Transform.transform(&Pen.X, &Pen.Y);
            return {GetStep(Pen.X), GetStep(Pen.Y)};
        }

        /// Where the pens that follow the one at Index stop falling on its step; the next one when that is
        /// not known. Pens in order fall on steps in order, each of the transform's sums and products moving
        /// them the same way, so that all the pens between two on one step fall on it too. Pens that follow
        /// one another mostly fall on the same step: the first that does not is sought by strides that
        /// double, and then by halves.
        std::size_t FindEnd(std::size_t Index) const {
            if (!InOrder)
                return Index + 1;
            const point2df Step = At(Index);
            std::size_t Same = Index, Stride = 1;
            while (Same + Stride < Count && At(Same + Stride) == Step) {
                Same += Stride;
                Stride *= 2;
            }
            std::size_t Other = MinVal(Same + Stride, Count);
            while (Other - Same > 1) {
                const std::size_t Middle = Same + (Other - Same) / 2;
                (At(Middle) == Step ? Same : Other) = Middle;
            }
            return Other;
        }

        const double* Pens;
        std::size_t Count;
        point2df Origin;
        const agg::trans_affine& Transform;
        bool InOrder = true;
    };

    void DrawHalves(std::string_view Codes, const double* Pens, point2df Origin) {
        if (Placing) {
            DrawInTurn(Codes, Pens, Origin);
            return;
        }
        const int Count = static_cast<int>(Codes.size());
        // Only glyphs that are small throughout can leave the pixels that they reach as they are; the others
        // are passed over one by one when they are out of sight.
        if ((Small || Placing) && Count > SmallestGroup) {
            const int Half = Count / 2;
            DrawGroup(Codes.substr(0, Half), Pens, Origin);
            DrawGroup(Codes.substr(Half), Pens + Half, Origin);
            return;
        }
        DrawInTurn(Codes, Pens, Origin);
    }

    /// A glyph narrower than a sub-pixel at an approximation scale, scales and height on the bitmap, by the
    /// number of its points that fall on the first of its two columns of sub-pixels.
    using thin_key = std::tuple<const art_glyph*, double, double, double, double, std::ptrdiff_t>;
    /// What such a glyph covers, and the column of pixels in which it was found to.
    struct thin_covers {
        indexed_covers Covers;
        int Column = 0;
    };

    /// A glyph as a placed text draws it.
    struct placed_outline {
        /// The flattened outline under the drawing's transform and the stretch's scale, without an offset,
        /// each point on its nearest sub-pixel; in sub-pixels.
        agg::path_storage Rounded;
        /// For each placement within a pixel, from left to right and then down, the covers that a fill of the
        /// outline placed there leaves, in pixels from that pixel. None when the glyph is too long for them.
        std::array<indexed_covers, Placements> Covers;
        bool Covered = false;
        unsigned MostCover = 0;
        int MostRuns = 0;
        /// The bytes that its covers keep.
        std::size_t Bytes = 0;
        /// The reach of the stretch for whose pens the covers were found; none when they are the whole
        /// outline's.
        std::uint64_t Reach = 0;
    };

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
        /// For each number of its points that fall on the second of their columns of sub-pixels, the covers
        /// found for it, once they are.
        /// Each is for a line at the height of the key's.
        mutable std::vector<const std::pair<const thin_key, thin_covers>*> ThinFound;
        /// For a glyph of a text that is placed.
        const placed_outline* Placed = nullptr;
        /// The most runs of covers that a fill of the glyph leaves, when they are known.
        int MostRuns = 0;
    };

    /// Whether the reach of the stretch's pens differs from the last stretch's.
    bool FindReach(const group_summary& All, point2df Origin) {
        point2df First(Origin.X + All.LeftmostPen, Origin.Y), Last(Origin.X + All.RightmostPen, Origin.Y);
        Transform.transform(&First.X, &First.Y);
        Transform.transform(&Last.X, &Last.Y);
        if (!Reach.empty() && First == ReachFrom && Last == ReachTo)
            return false;
        ReachFrom = First;
        ReachTo = Last;
        Reach.clear();
        ++ReachCount;
        if (!(std::isfinite(First.X) && std::isfinite(First.Y) && std::isfinite(Last.X) &&
              std::isfinite(Last.Y)))
            return true;
        const rectanglef Area = GrowForRounding(rectanglef(point2df(Bitmap.GetSize())).Grow(ReachMargin), 0);
        std::vector<point2df> Corners;
        for (const point2df Pen : {First, Last})
            for (const point2df Corner : {Area.Location, point2df(Area.GetEnd().X, Area.Location.Y),
                                          Area.GetEnd(), point2df(Area.Location.X, Area.GetEnd().Y)})
                Corners.push_back(Corner - Pen);
        Reach = FindConvexHull(std::move(Corners));
        return true;
    }

    void Begin(art_font_face& NewFace, double NewFontSize, agg::rgba8 NewColor, bool ReachChanged) {
        Color = NewColor;
        if (&NewFace == Face && NewFontSize == FontSize && !(ReachChanged && AnyReachBound))
            return;
        AnyReachBound = false;
        Face = &NewFace;
        FontSize = NewFontSize;
        GlyphScale = ContentScale * FontSize;
        ApproximationScale = DrawingScale * FontSize;
        Small = ApproximationScale < MaxSmallFontPixels;
        GlyphToPixels = GetGlyphToObject(0, 0) * Transform;
        GlyphToPixels.tx = GlyphToPixels.ty = 0;
        const double Limit = 1.0 / PlacementSteps;
        Placing = !Upright && (std::hypot(GlyphToPixels.sx, GlyphToPixels.shy) < Limit ||
                               std::hypot(GlyphToPixels.shx, GlyphToPixels.sy) < Limit);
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
        if (Placing) {
            const flat_outline& Outline = GetFlatOutline(Glyph);
            Known.Flat = &Outline;
            Known.Bounds = rectanglef(Outline.Low, Outline.High - Outline.Low);
            Known.Placed = GetPlacedOutline(Glyph, Outline);
            if (Known.Placed && Known.Placed->Covered) {
                Known.MostCover = Known.Placed->MostCover;
                Known.MostRuns = Known.Placed->MostRuns;
            }
            if (Known.Placed)
                return Known;
        }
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

    /// The glyph placed as a text of the stretch places it; nothing when it cannot be: its outline does not
    /// move first, so that a fill would start it at the bitmap's origin, or it reaches too far.
    const placed_outline* GetPlacedOutline(const art_glyph& Glyph, const flat_outline& Outline) {
        auto [Found, IsNew] = Placed.try_emplace({&Glyph, FontSize});
        if (!IsNew && !(Found->second && Found->second->Reach != 0 && Found->second->Reach != ReachCount))
            return Found->second ? &*Found->second : nullptr;
        if (!IsNew)
            KeptBytes -= Found->second->Bytes;
        if (!Outline.MovesFirst)
            return nullptr;
        placed_outline Made;
        Made.Rounded = Outline.Path;
        constexpr double Subpixels = agg::poly_subpixel_scale;
        point2df Low(HUGE_VAL, HUGE_VAL), High(-HUGE_VAL, -HUGE_VAL);
        for (unsigned Index = 0; Index < Outline.Path.total_vertices(); ++Index) {
            point2df Point;
            const unsigned Command = Outline.Path.vertex(Index, &Point.X, &Point.Y);
            if (agg::is_vertex(Command)) {
                GlyphToPixels.transform(&Point.X, &Point.Y);
                Point = {RoundHalfAway(Point.X * Subpixels), RoundHalfAway(Point.Y * Subpixels)};
                if (!(std::abs(Point.X) <= MaxPlacedSubpixels && std::abs(Point.Y) <= MaxPlacedSubpixels))
                    return nullptr;
                Low = Low.Min(Point);
                High = High.Max(Point);
            }
            if (agg::is_vertex(Command))
                Made.Rounded.modify_vertex(Index, Point.X, Point.Y);
        }
        // Covers are found only for the part of the outline that can reach the bitmap from a pen of the
        // stretch, and kept only when that part is small. That part is found from the outline's edges, which
        // holds only where every point inside lies within a pixel of an edge: the outline is no wider than
        // that across the way that it is thin.
        const double Across =
            MinVal((Outline.High.X - Outline.Low.X) * std::hypot(GlyphToPixels.sx, GlyphToPixels.shy),
                   (Outline.High.Y - Outline.Low.Y) * std::hypot(GlyphToPixels.shx, GlyphToPixels.sy));
        if (!(Low.X > High.X) && Across <= 1 &&
            !(High - Low <= point2df(MaxCoveredGlyphPixels, MaxCoveredGlyphPixels) * Subpixels))
            ClipToReach(Made, Low, High);
        if (Low.X > High.X || Low.Y > High.Y) {
            // No part of it can reach the bitmap.
            Made.Covered = true;
        } else if (High - Low <= point2df(MaxCoveredGlyphPixels, MaxCoveredGlyphPixels) * Subpixels &&
                   MaxVal(Low.Abs().Max(High.Abs()).X, Low.Abs().Max(High.Abs()).Y) <= MaxCoveredSubpixels) {
            FindPlacedCovers(Made, Low, High);
        }
        Found->second = std::make_unique<placed_outline>(std::move(Made));
        return &*Found->second;
    }

    /// Narrows Low and High, the box of the rounded outline in sub-pixels about its pen, to the part of it
    /// that can reach the bitmap from a pen of the stretch, and binds the outline to the stretch's reach; an
    /// empty box when no part can.
    void ClipToReach(placed_outline& Made, point2df& Low, point2df& High) {
        constexpr double Subpixels = agg::poly_subpixel_scale;
        Made.Reach = ReachCount;
        AnyReachBound = true;
        point2df ClippedLow(HUGE_VAL, HUGE_VAL), ClippedHigh(-HUGE_VAL, -HUGE_VAL);
        const auto AddEdge = [&](point2df From, point2df To) {
            if (const auto Part = ClipToConvex(From / Subpixels, To / Subpixels, Reach)) {
                ClippedLow = ClippedLow.Min(Part->first).Min(Part->second);
                ClippedHigh = ClippedHigh.Max(Part->first).Max(Part->second);
            }
        };
        // Each contour is closed, as the rasteriser closes it.
        point2df Start, Last;
        bool Open = false;
        for (unsigned Index = 0; Index < Made.Rounded.total_vertices(); ++Index) {
            point2df Point;
            const unsigned Command = Made.Rounded.vertex(Index, &Point.X, &Point.Y);
            if (agg::is_move_to(Command) || !agg::is_vertex(Command)) {
                if (Open)
                    AddEdge(Last, Start);
                Open = agg::is_move_to(Command);
                Start = Last = Point;
            } else if (Open) {
                AddEdge(Last, Point);
                Last = Point;
            }
        }
        if (Open)
            AddEdge(Last, Start);
        // Within a pixel of every part of an outline so narrow lies its inside too.
        ClippedLow = (ClippedLow - point2df(ReachMargin, ReachMargin)) * Subpixels;
        ClippedHigh = (ClippedHigh + point2df(ReachMargin, ReachMargin)) * Subpixels;
        Low = Low.Max(ClippedLow);
        High = High.Min(ClippedHigh);
    }

    /// Finds the covers of each placement of a rounded outline for the pixels that its points from Low to
    /// High, in sub-pixels about its pen, lie in; none when they would hold more than the drawing keeps. The
    /// outline may reach further: the rasteriser gives a target that is part of another the same coverage in
    /// every pixel that they share.
    void FindPlacedCovers(placed_outline& Made, point2df Low, point2df High) {
        constexpr double Subpixels = agg::poly_subpixel_scale;
        // On a bitmap with a pixel to spare on every side of the box at any placement.
        const point2d Margin(-SaturateToInt(std::floor(Low.X / Subpixels)) + 1,
                             -SaturateToInt(std::floor(Low.Y / Subpixels)) + 1);
        const point2d Size(SaturateToInt(std::ceil(High.X / Subpixels)) + Margin.X + 2,
                           SaturateToInt(std::ceil(High.Y / Subpixels)) + Margin.Y + 2);
        if (!Scratch || Scratch->GetSize().X < Size.X || Scratch->GetSize().Y < Size.Y)
            Scratch.emplace(MaxVal(Size.X, Scratch ? Scratch->GetSize().X : 0),
                            MaxVal(Size.Y, Scratch ? Scratch->GetSize().Y : 0));
        // Finding them only reads the scratch bitmap's size, so a tall glyph's placements are found at once.
        const auto Find = [&](int Step, int /*Worker*/) {
            const point2d At(Step % PlacementSteps * SubpixelsPerStep,
                             Step / PlacementSteps * SubpixelsPerStep);
            std::vector<covered_run> Covers = Scratch->FindFillCovers(
                Made.Rounded, GetPlacement(At.X + Margin.X * agg::poly_subpixel_scale,
                                           At.Y + Margin.Y * agg::poly_subpixel_scale));
            for (covered_run& Run : Covers) {
                Run.X -= Margin.X;
                Run.Y -= Margin.Y;
            }
            Made.Covers[static_cast<std::size_t>(Step)] = indexed_covers(std::move(Covers));
        };
        if (Size.Y >= MinRowsFoundAtOnce)
            Sequence.GetWorkers().Run(Placements, Find);
        else
            for (int Step = 0; Step < Placements; ++Step)
                Find(Step, 0);
        std::size_t Bytes = 0;
        for (const indexed_covers& Covers : Made.Covers) {
            for (const covered_run& Run : Covers.GetRuns())
                Made.MostCover = MaxVal(Made.MostCover, Run.Cover);
            Made.MostRuns = MaxVal(Made.MostRuns, static_cast<int>(Covers.GetRuns().size()));
            Bytes += Covers.GetKeptBytes();
        }
        if (KeptBytes + Bytes > MaxKeptBytes) {
            Made.Covers = {};
            Made.MostCover = 0;
            Made.MostRuns = 0;
            return;
        }
        KeptBytes += Bytes;
        Made.Bytes = Bytes;
        Made.Covered = true;
    }

    /// Moves a rounded outline by so many sub-pixels onto the bitmap.
    static agg::trans_affine GetPlacement(double X, double Y) {
        constexpr double Pixel = 1.0 / double{agg::poly_subpixel_scale};
        return {Pixel, 0, 0, Pixel, X * Pixel, Y * Pixel};
    }

    /// The step on which a pen that falls there is placed, in steps: the nearest, half up.
    static double GetStep(double Pixels) { return std::floor(Pixels * PlacementSteps + 0.5); }

    /// A step on the bitmap, as its glyphs' covers are painted from it.
    struct step_place {
        /// The pixel that the step lies in.
        point2d Pixel;
        /// Which of the pixel's steps it is.
        int Step = 0;
    };
    /// Covers that far off leave nothing on the bitmap.
    static constexpr double FarSteps = double{1 << 24} * PlacementSteps;

    /// Where the covers of a glyph placed on that step are painted; nothing when it is too far off.
    static std::optional<step_place> GetStepPlace(double StepX, double StepY) {
        if (!(std::abs(StepX) <= FarSteps && std::abs(StepY) <= FarSteps))
            return {};
        const auto X = static_cast<long long>(StepX), Y = static_cast<long long>(StepY);
        const long long Column = FloorPixels(X * SubpixelsPerStep), Row = FloorPixels(Y * SubpixelsPerStep);
        return step_place{
            point2d(static_cast<int>(Column), static_cast<int>(Row)),
            static_cast<int>(X - Column * PlacementSteps + (Y - Row * PlacementSteps) * PlacementSteps)};
    }

    /// Fills a placed glyph whose pen falls there on the bitmap.
    void DrawPlacedGlyph(const placed_outline& Glyph, point2df Pen) {
        const double StepX = GetStep(Pen.X), StepY = GetStep(Pen.Y);
        const auto Place = GetStepPlace(StepX, StepY);
        if (Glyph.Covered && Place)
            Bitmap.PaintShiftedCovers(Glyph.Covers[Place->Step].GetRuns(), Place->Pixel, Color);
        else if (std::abs(StepX) * SubpixelsPerStep <= MaxPlacedSubpixels &&
                 std::abs(StepY) * SubpixelsPerStep <= MaxPlacedSubpixels)
            Bitmap.FillCurvedPath(Glyph.Rounded, Color,
                                  GetPlacement(StepX * SubpixelsPerStep, StepY * SubpixelsPerStep));
    }

    /// Whether each glyph of the group, placed as its pen falls, leaves every pixel that its covers reach as
    /// it is. Its pens lie in a row, and each pen falls on the bitmap between those of the first and the last
    /// as they fall: each step of the transform moves it the same way. So the glyphs are placed on steps
    /// within the box of the two ends' steps, and when the box holds few, the covers of each of the group's
    /// glyphs at each of them tell. False when they are not known or would take longer than the glyphs'
    /// fills.
    bool PlacedGroupChangesNothing(const group_summary& Group, point2df Origin) {
        point2df First(Origin.X + Group.LeftmostPen, Origin.Y), Last(Origin.X + Group.RightmostPen, Origin.Y);
        Transform.transform(&First.X, &First.Y);
        Transform.transform(&Last.X, &Last.Y);
        const point2df Low(MinVal(GetStep(First.X), GetStep(Last.X)),
                           MinVal(GetStep(First.Y), GetStep(Last.Y)));
        const point2df High(MaxVal(GetStep(First.X), GetStep(Last.X)),
                            MaxVal(GetStep(First.Y), GetStep(Last.Y)));
        const double Steps = (High.X - Low.X + 1) * (High.Y - Low.Y + 1);
        if (!(Steps * Group.CodeCount() <= Group.Characters))
            return false;
        for (double StepY = Low.Y; StepY <= High.Y; ++StepY)
            for (double StepX = Low.X; StepX <= High.X; ++StepX) {
                const auto Place = GetStepPlace(StepX, StepY);
                if (!Place)
                    return false;
                bool Leaves = true;
                Group.ForEachCode([&](int Code) {
                    const glyph_facts& Glyph = GetFacts(Code);
                    if (Leaves && Glyph.Drawn)
                        Leaves = Glyph.Placed && Glyph.Placed->Covered &&
                                 Bitmap.LeavesShiftedCoversUnchanged(
                                     Glyph.Placed->Covers[Place->Step].GetRuns(), Place->Pixel, Color);
                });
                if (!Leaves)
                    return false;
            }
        return true;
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
        Known.ThinFound.assign(Known.ThinXs.size() + 1, nullptr);
    }

    void DrawGlyph(const glyph_facts& Glyph, const agg::trans_affine& GlyphToObject) {
        if (!TransformBounds(GlyphToObject, Glyph.Bounds).Overlaps(Glyph.Placed ? PlacedArea : VisibleArea))
            return;
        if (Glyph.Placed) {
            point2df Pen(GlyphToObject.tx, GlyphToObject.ty);
            Transform.transform(&Pen.X, &Pen.Y);
            DrawPlacedGlyph(*Glyph.Placed, Pen);
            return;
        }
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
        const thin_place Place = FindThinPlace(Glyph, GlyphToBitmap);
        if (Place.Kind == thin_place::kind::Fill)
            return false;
        return Place.Kind == thin_place::kind::Nothing ||
               Bitmap.PaintFillCovers(Place.Covers->Covers.GetRuns(), Place.Columns, Color);
    }

    /// How a glyph narrower than a sub-pixel is painted.
    struct thin_place {
        enum class kind { Fill, Nothing, Covers } Kind = kind::Fill;
        /// Covers found for it, to be painted so many columns of pixels to the right.
        const thin_covers* Covers = nullptr;
        int Columns = 0;
    };
    thin_place FindThinPlace(const glyph_facts& Glyph, const agg::trans_affine& GlyphToBitmap) {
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
            return {};
        const int First = agg::iround(Left * Subpixels), Last = agg::iround(Right * Subpixels);
        if (Last == First)
            return {thin_place::kind::Nothing};
        if (Last != First + 1 || First >> agg::poly_subpixel_shift != Last >> agg::poly_subpixel_shift)
            return {};
        const auto OnSecond = std::partition_point(
            Xs.begin(), Xs.end(), [&](double X) { return agg::iround(OnBitmap(X) * Subpixels) == First; });
        const int Column = First >> agg::poly_subpixel_shift;
        const auto Count = static_cast<std::size_t>(OnSecond - Xs.begin());
        const std::pair<const thin_key, thin_covers>*& Known = Glyph.ThinFound[Count];
        if (!Known || std::get<4>(Known->first) != GlyphToBitmap.ty) {
            auto [Found, IsNew] = ThinCovers.try_emplace(
                thin_key{Glyph.Glyph, ApproximationScale, GlyphToBitmap.sx, GlyphToBitmap.sy,
                         GlyphToBitmap.ty, static_cast<std::ptrdiff_t>(Count)});
            if (IsNew) {
                Found->second.Covers = indexed_covers(
                    Bitmap.FindFillCovers(Glyph.Glyph->Path, GlyphToBitmap, ApproximationScale));
                Found->second.Column = Column;
            }
            Known = &*Found;
        }
        return {thin_place::kind::Covers, &Known->second, Column - Known->second.Column};
    }

    /// Adds a placed glyph whose pen falls on LastStep to the sequence.
    void AddPlacedGlyph(int Code, const placed_outline& Glyph) {
        if (Sequence.IsFull())
            Sequence.Flush();
        known_place& Known = KnownPlaces[static_cast<std::size_t>(Code)];
        if (Known.Step != StepCount || Known.Batch != Sequence.GetBatch())
            Known = {StepCount, Sequence.GetBatch(),
                     Sequence.FindPlace(Glyph.Covers[LastPlace->Step], LastPlace->Pixel)};
        Sequence.Add(Known.Place);
    }

    /// Adds a glyph narrower than a sub-pixel to the sequence, or passes over it when it covers nothing;
    /// false when only its fill can paint it. Those that reach the bitmap's sides are filled, and covers
    /// found for a line out of sight are none.
    bool AddThinGlyph(int Code, const glyph_facts& Facts, const agg::trans_affine& GlyphToObject) {
        const thin_place Place = FindThinPlace(Facts, GlyphToObject * Transform);
        if (Place.Kind == thin_place::kind::Nothing ||
            (Place.Kind == thin_place::kind::Covers && Place.Covers->Covers.IsEmpty()))
            return true;
        if (Place.Kind != thin_place::kind::Covers || Place.Covers->Covers.GetLeft() + Place.Columns < 0 ||
            Place.Covers->Covers.GetRight() + Place.Columns > Bitmap.GetSize().X)
            return false;
        if (Sequence.IsFull())
            Sequence.Flush();
        known_thin_place& Known = KnownThinPlaces[static_cast<std::size_t>(Code)];
        if (Known.Covers != Place.Covers || Known.Columns != Place.Columns ||
            Known.Batch != Sequence.GetBatch() || Known.Step != StepCount)
            Known = {Place.Covers, Place.Columns, Sequence.GetBatch(), StepCount,
                     Sequence.FindPlace(Place.Covers->Covers, point2d(Place.Columns, 0))};
        Sequence.Add(Known.Place);
        return true;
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
        int MostRuns = 0;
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
                MostRuns = MaxVal(MostRuns, Glyph.MostRuns);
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
        if (!Box.Overlaps(Placing ? PlacedArea : VisibleArea))
            return true;
        if (Placing)
            return CoverKnown && MostCover <= MaxCoversTried && PlacedGroupChangesNothing(Group, Origin);
        if (!CoverKnown || MostCover > MaxCoversTried)
            return false;

        // The pixels in which a fill of any of the glyphs leaves cells: the rasteriser rounds each point to
        // the nearest sub-pixel, and a placed glyph moves a little further.
        const rectanglef Reach =
            GrowForRounding(TransformBounds(Transform, Box),
                            Placing ? MostPlacementShift : 1.0 / double{agg::poly_subpixel_scale});
        const point2df Start = Reach.Location.Floor(), End = Reach.GetEnd().Floor();
        if (!(Start >= point2df() && End < point2df(Bitmap.GetSize())))
            return false;
        const rectangle Pixels(
            point2d(SaturateToInt(Start.X), SaturateToInt(Start.Y)),
            point2d(SaturateToInt(End.X - Start.X) + 1, SaturateToInt(End.Y - Start.Y) + 1));
        // A placed glyph's covers cost as much to paint as its pixels to look at.
        if (static_cast<double>(Pixels.Size.X) * Pixels.Size.Y >
            static_cast<double>(MaxVal(MaxPixelsTriedPerGlyph, MostRuns)) * Group.Characters)
            return false;
        return Bitmap.LeavesUnchanged(Pixels, Color, MostCover);
    }

    art_bitmap& Bitmap;
    const agg::trans_affine Transform;
    const point2df ContentScale;
    /// The bitmap in the object's coordinates.
    const rectanglef VisibleArea;
    /// The area in which a placed glyph may reach the bitmap.
    const rectanglef PlacedArea;
    double DrawingScale = 0;
    /// Flattened once for the whole drawing.
    std::map<std::pair<const art_glyph*, double>, flat_outline> Flattened;
    std::map<thin_key, thin_covers> ThinCovers;
    /// By glyph and font size, for placed texts; nothing for a glyph that cannot be placed.
    std::map<std::pair<const art_glyph*, double>, std::unique_ptr<placed_outline>> Placed;
    /// Paints placed glyphs from their covers.
    cover_sequence Sequence{Bitmap};
    /// The step of the last placed pen, where its covers are painted from, and how many times it has changed.
    point2df LastStep{HUGE_VAL, HUGE_VAL};
    std::optional<step_place> LastPlace;
    std::uint64_t StepCount = 0;
    /// For each code, the place in the sequence of its covers at the last step.
    struct known_place {
        std::uint64_t Step = 0;
        std::uint32_t Batch = 0;
        int Place = 0;
    };
    std::array<known_place, 256> KnownPlaces{};
    /// For each code, the place in the sequence of the covers of a thin glyph that it last painted.
    struct known_thin_place {
        const thin_covers* Covers = nullptr;
        int Columns = 0;
        std::uint32_t Batch = 0;
        std::uint64_t Step = 0;
        int Place = 0;
    };
    std::array<known_thin_place, 256> KnownThinPlaces{};
    /// How many bytes of covers the placed glyphs keep.
    std::size_t KeptBytes = 0;
    /// The pixels about a pen of the stretch from which a glyph can reach the bitmap: the corners of the
    /// bitmap, grown, moved back along the line from the first pen to the last. How many times it has
    /// changed, and whether a glyph's covers are bound to it.
    std::vector<point2df> Reach;
    point2df ReachFrom, ReachTo;
    std::uint64_t ReachCount = 0;
    bool AnyReachBound = false;
    /// Where the covers of placed glyphs are found.
    std::optional<art_bitmap> Scratch;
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
    /// From the glyph's units to pixels, without an offset.
    agg::trans_affine GlyphToPixels;
    /// Whether the stretch's glyphs are placed.
    bool Placing = false;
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
