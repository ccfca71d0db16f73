/*
 * Copies, blends and composites rectangles of pixels, single colours and outline-shaped areas into
 * a bitmap, clipped to what both sides hold. The rectangle transfers give TransferRows a lambda
 * that handles one row, while it works out the shared area and walks the rows. The outline fills
 * go through BlendThroughCoverage, which sweeps the rasteriser's scanlines and blends run by run.
 * Covers given by callers pass through LimitCover before they reach a pixel kernel, and single
 * colours are premultiplied once up front. CoversEveryPixel uses the same sweep but only reads the
 * coverage.
 */
#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/pixel_kernels.h"
#include "art_engine/raster/rasterizer.h"
#include "tqv_basics/debug.h"

#include <agg_pixfmt_rgba.h>
#include <agg_scanline_p.h>

#include <algorithm>

namespace {

// CompositeWithAgg casts the operation straight to AGG's number, so both enumerations must keep
// the same order; two values are checked here.
static_assert(int(composite_operation::DestinationOver) == agg::comp_op_dst_over &&
              int(composite_operation::Exclusion) == agg::comp_op_exclusion);

/// Along one axis, the pixels of a transfer that exist in both bitmaps.
struct transfer_range {
    transfer_range(std::int64_t To, std::int64_t From, std::int64_t Wanted, int TargetLength,
                   int SourceLength) {
        // First and End count from the start of the wanted stretch. With To -3, From 0, Wanted 10,
        // a target of 5 and a source of 10, First is 3 and End is 8, so source pixels 3 to 7 land
        // on target pixels 0 to 4.
        const std::int64_t First = std::max({-To, -From, std::int64_t{0}});
        const std::int64_t End = std::min({Wanted, TargetLength - To, SourceLength - From});
        // With nothing in common all three fields stay 0, so callers need only test Length.
        if (First >= End)
            return;
        TargetStart = static_cast<int>(To + First);
        SourceStart = static_cast<int>(From + First);
        Length = static_cast<int>(End - First);
    }

    int TargetStart = 0;
    int SourceStart = 0;
    int Length = 0;
};

/// Calls Transfer(target pixels, source pixels) for every row; the two never overlap.
template <typename F>
void TransferRows(art_bitmap& Target, int X, int Y, const art_bitmap& Source, const rectangle& From,
                  F Transfer) {
    const transfer_range Columns(X, From.Location.X, From.Size.X, Target.GetSize().X, Source.GetSize().X);
    const transfer_range Rows(Y, From.Location.Y, From.Size.Y, Target.GetSize().Y, Source.GetSize().Y);
    if (Columns.Length == 0)
        return;

    // Within one bitmap, each row is read before it is overwritten, and through a copy.
    const bool InPlace = &Source == &Target;
    // When rows move down within one bitmap, the last goes first: moving rows 0 to 2 onto 1 to 3
    // from the top would overwrite row 1 before it was read.
    const bool BottomUp = InPlace && Rows.TargetStart > Rows.SourceStart;
    // Row order alone does not help when source and target share a row and their columns overlap,
    // hence the copy. It stays empty for two separate bitmaps.
    array<agg::rgba8> RowCopy;
    RowCopy.SetNumberOfElements(InPlace ? Columns.Length : 0);
    for (int Step = 0; Step < Rows.Length; ++Step) {
        const int Row = BottomUp ? Rows.Length - 1 - Step : Step;
        const agg::rgba8* SourcePixels = &Source.GetRow(Rows.SourceStart + Row)[Columns.SourceStart];
        if (InPlace) {
            std::copy_n(SourcePixels, Columns.Length, RowCopy.begin());
            SourcePixels = &RowCopy[0];
        }
        Transfer(Target.GetRow(Rows.TargetStart + Row).subspan(Columns.TargetStart, Columns.Length),
                 SourcePixels);
    }
}

// Clamping comes before the conversion to unsigned, which would turn a negative cover into a huge
// one.
unsigned LimitCover(int Cover) {
    return std::clamp(Cover, 0, art_bitmap::FullCover);
}

void CompositeWithAgg(pixel_span Target, const agg::rgba8* Source, unsigned Cover,
                      composite_operation Operation) {
    using compositor = agg::comp_op_adaptor_rgba_pre<agg::rgba8, agg::order_rgba>;
    for (agg::rgba8& Pixel : Target) {
        // The source holds straight alpha and must not change, so a copy of each pixel is
        // premultiplied, as this compositor expects.
        agg::rgba8 Color = *Source++;
        PremultiplyPixels({&Color, 1});
        compositor::blend_pix(unsigned(Operation), reinterpret_cast<agg::int8u*>(&Pixel), Color.r, Color.g,
                              Color.b, Color.a, static_cast<agg::cover_type>(Cover));
    }
}

/// Readies the rasteriser to sweep the outline over a bitmap of that size; false when it covers nothing.
bool SweepOutline(rasterizer& Rasterizer, const filled_outline& Outline, point2d Size) {
    // A transform that cannot be inverted flattens the outline to a line or a point, which has no
    // area to fill.
    if (!IsInvertible(Outline.Transform) || Size.X <= 0 || Size.Y <= 0)
        return false;
    flattened_path Flattened(Outline.Path, Outline.ApproximationScale);
    PrepareRasterizer(Rasterizer, Size, Outline.EvenOdd);
    AddOutline(Rasterizer, Flattened, Outline.Transform);
    // This closes the last polygon and sorts the cells; the rasteriser's bounds may be read only
    // afterwards. It is false when no cells were left.
    return Rasterizer.rewind_scanlines();
}

/// Blends a source of Size pixels, whose top left one lands at At, through the coverage of the outline, run
/// by run. Where a mask that FillCurvedPath paints white over black is white, the source passes as it is;
/// where it is grey, as far as that grey lets it through. SourceStep is as BlendThroughGrey takes it.
void BlendThroughCoverage(art_bitmap& Target, point2d At, const filled_outline& Outline, point2d Size,
                          const agg::rgba8* Source, std::size_t SourceStep, unsigned Cover) {
    // The part of the source that lies within the target.
    const transfer_range Columns(At.X, 0, Size.X, Target.GetSize().X, Size.X);
    const transfer_range Rows(At.Y, 0, Size.Y, Target.GetSize().Y, Size.Y);
    rasterizer Rasterizer;
    // The order of these tests matters: min_y is valid only once SweepOutline has succeeded.
    // Navigating to a row above min_y would fail, so the start is the later of the outline's first
    // row and the first visible one.
    if (Columns.Length <= 0 || Rows.Length <= 0 || !SweepOutline(Rasterizer, Outline, Size) ||
        !Rasterizer.navigate_scanline(std::max(Rasterizer.min_y(), Rows.SourceStart)))
        return;
    // Run positions are in the source's coordinates, and adding At.X gives the target's. With At.X
    // -4 and a source 10 wide on a target 20 wide, columns 4 to 9 remain, landing on 0 to 5.
    const int FirstColumn = Columns.SourceStart;
    const int EndColumn = FirstColumn + Columns.Length;
    agg::scanline32_p8 Scanline;
    Scanline.reset(Rasterizer.min_x(), Rasterizer.max_x());
    while (Rasterizer.sweep_scanline(Scanline)) {
        const int Y = Scanline.y();
        // Scanlines come from top to bottom, so none after this one can be visible.
        if (Y >= Rows.SourceStart + Rows.Length)
            break;
        const pixel_span Row = Target.GetRow(At.Y + Y);
        // With a SourceStep of 0 this stays at Source, the one colour that serves every pixel.
        const agg::rgba8* SourceRow = Source + (SourceStep * Size.X * Y);
        // Levels holds the mask's grey for each pixel of the run, or with a step of 0 for all of them.
        const auto BlendRun = [&](int X, int Length, const agg::cover_type* Levels, std::size_t LevelStep) {
            const int First = std::max(X, FirstColumn);
            const int End = std::min(X + Length, EndColumn);
            if (First >= End)
                return;
            const pixel_span To = Row.subspan(At.X + First, End - First);
            const agg::rgba8* From = SourceRow + SourceStep * First;
            // Only a solid run is tested for full cover, as one level speaks for all of it; runs
            // with a level per pixel take the slower path even where they are white.
            if (LevelStep == 0 && *Levels == art_bitmap::FullCover) {
                if (SourceStep == 0)
                    BlendColor(To, *From, Cover);
                else
                    BlendPixels(To, From, Cover);
            } else {
                // Levels starts at the run's own X, so those of the pixels clipped off on the left
                // are skipped: a run from 2 clipped to 4 starts at its third level.
                BlendThroughGreys(To, From, SourceStep, Levels + LevelStep * (First - X), LevelStep, Cover);
            }
        };
        // In AGG's packed scanline a negative len marks a solid run of -len pixels that share one
        // cover; a positive len has a cover for each pixel.
        auto Span = Scanline.begin();
        for (unsigned Left = Scanline.num_spans(); Left > 0; --Left, ++Span) {
            if (Span->len < 0)
                BlendRun(Span->x, -Span->len, Span->covers, 0);
            else
                BlendRun(Span->x, Span->len, Span->covers, 1);
        }
    }
}

} // namespace

// Tells whether the outline gives full cover to all pixels of an area of that size at the origin.
// It stops at the first gap or partly covered pixel, and an empty area gives false.
bool CoversEveryPixel(const filled_outline& Outline, point2d Size) {
    rasterizer Rasterizer;
    // An outline that starts too low or ends too high is refused before any sweep. It may also
    // start above the area, so the sweep is moved to row 0.
    if (!SweepOutline(Rasterizer, Outline, Size) || Rasterizer.min_y() > 0 ||
        Rasterizer.max_y() < Size.Y - 1 || !Rasterizer.navigate_scanline(0))
        return false;
    agg::scanline32_p8 Scanline;
    Scanline.reset(Rasterizer.min_x(), Rasterizer.max_x());
    int Row = 0;
    for (; Row < Size.Y && Rasterizer.sweep_scanline(Scanline); ++Row) {
        // The sweep skips rows without spans, so a jump in y means an uncovered row.
        if (Scanline.y() != Row)
            return false;
        // How many pixels from the left are covered wholly; spans come from left to right.
        int Covered = 0;
        auto Span = Scanline.begin();
        for (unsigned Left = Scanline.num_spans(); Left > 0; --Left, ++Span) {
            const int Length = std::abs(Span->len);
            const int First = std::max(Span->x, 0);
            const int End = std::min(Span->x + Length, Size.X);
            // Spans wholly to the left or right of the area say nothing about it.
            if (First >= End)
                continue;
            const agg::cover_type* Covers = Span->covers;
            const bool Whole =
                Span->len < 0
                    ? *Covers == art_bitmap::FullCover
                    : std::all_of(Covers + (First - Span->x), Covers + (End - Span->x),
                                  [](agg::cover_type Cover) { return Cover == art_bitmap::FullCover; });
            // With spans over 0 to 3 and 5 to 9, the second has First 5 while Covered is 4, so
            // pixel 4 is a gap.
            if (First > Covered || !Whole)
                return false;
            Covered = End;
        }
        if (Covered < Size.X)
            return false;
    }
    // The sweep may run out before the last row, which leaves Row short of the height.
    return Row == Size.Y;
}

// Overwrites the target's pixels, alpha included, without blending. Source may be this bitmap,
// even with overlapping areas.
void art_bitmap::CopyFrom(int X, int Y, const reference_pointer<art_bitmap>& Source,
                          const rectangle& SourceRect) {
    TransferRows(*this, X, Y, *Source, SourceRect,
                 [](pixel_span To, const agg::rgba8* From) { std::copy_n(From, To.size(), To.begin()); });
}

void art_bitmap::CopyBitmapAt(int X, int Y, const reference_pointer<art_bitmap>& Source) {
    CopyFrom(X, Y, Source, Source->GetBounds());
}

void art_bitmap::BlendFrom(int X, int Y, const reference_pointer<art_bitmap>& Source,
                           const rectangle& SourceRect, int Cover) {
    TransferRows(*this, X, Y, *Source, SourceRect, [Cover](pixel_span To, const agg::rgba8* From) {
        BlendPixels(To, From, LimitCover(Cover));
    });
}

void art_bitmap::BlendFrom(int X, int Y, const reference_pointer<art_bitmap>& Source, int Cover) {
    BlendFrom(X, Y, Source, Source->GetBounds(), Cover);
}

void art_bitmap::BlendMaskedFrom(int X, int Y, const reference_pointer<art_bitmap>& Source,
                                 const reference_pointer<art_bitmap>& Mask, int Cover) {
    TQV_CHECK(Source->GetSize()==Mask->GetSize());
    // For a source that is this bitmap, TransferRows would pass a pointer into its row copy, and
    // the offset from SourceStart below would mean nothing.
    TQV_CHECK(Source.Access()!=this && Mask.Access()!=this);
    // Both have one layout, so the mask's pixel lies as far into it as the source's pixel does.
    const agg::rgba8* SourceStart = Source->GetPixels().data();
    const agg::rgba8* MaskStart = Mask->GetPixels().data();
    TransferRows(*this, X, Y, *Source, Source->GetBounds(), [&](pixel_span To, const agg::rgba8* From) {
        BlendMaskedPixels(To, From, MaskStart + (From - SourceStart), LimitCover(Cover));
    });
}

void art_bitmap::BlendMaskedColor(int X, int Y, agg::rgba8 Color, const reference_pointer<art_bitmap>& Mask,
                                  int Cover) {
    TQV_CHECK(Mask.Access()!=this);
    // The mask takes the source's place in the transfer, so its size alone sets the area painted.
    TransferRows(*this, X, Y, *Mask, Mask->GetBounds(),
                 [Color = PremultiplyColor(Color), Cover](pixel_span To, const agg::rgba8* From) {
                     BlendMaskedColorPixels(To, Color, From, LimitCover(Cover));
                 });
}

void art_bitmap::BlendThroughOutline(int X, int Y, const filled_outline& Outline,
                                     const reference_pointer<art_bitmap>& Source, int Cover) {
    TQV_CHECK(Source.Access()!=this);
    // Row Y is sought Size.X * Y pixels into the data, which relies on the source's rows following
    // each other without padding.
    BlendThroughCoverage(*this, {X, Y}, Outline, Source->GetSize(), Source->GetPixels().data(), 1,
                         LimitCover(Cover));
}

void art_bitmap::BlendColorThroughOutline(int X, int Y, const filled_outline& Outline, point2d Size,
                                          agg::rgba8 Color, int Cover) {
    // A named local, because BlendThroughCoverage takes a pointer to the colour and reads it
    // throughout the sweep.
    const agg::rgba8 Premultiplied = PremultiplyColor(Color);
    BlendThroughCoverage(*this, {X, Y}, Outline, Size, &Premultiplied, 0, LimitCover(Cover));
}

// Unlike BlendFrom, this takes source pixels with straight alpha. DestinationOver has a kernel of
// its own; the other operations go through AGG pixel by pixel.
void art_bitmap::BlendFromAlpha(int X, int Y, const reference_pointer<art_bitmap>& Source,
                                const rectangle& SourceRect, int Cover, composite_operation Operation) {
    TransferRows(*this, X, Y, *Source, SourceRect, [=](pixel_span To, const agg::rgba8* From) {
        if (Operation == composite_operation::DestinationOver)
            BlendStraightPixelsBehind(To, From, LimitCover(Cover));
        else
            CompositeWithAgg(To, From, LimitCover(Cover), Operation);
    });
}

void art_bitmap::BlendFromAlpha(int X, int Y, const reference_pointer<art_bitmap>& Source, int Cover,
                                composite_operation Operation) {
    BlendFromAlpha(X, Y, Source, Source->GetBounds(), Cover, Operation);
}
