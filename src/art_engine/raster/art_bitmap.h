#pragma once

#include "art_engine/raster/drawing_modes.h"
#include "art_engine/raster/filled_outline.h"
#include "art_engine/raster/gradient_table.h"
#include "tqv_basics/array.h"
#include "tqv_basics/pointers.h"
#include "zuvo_lib/bitmap_interface.h"

#include <agg_color_rgba.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>
#include <algorithm>

#include <span>
#include <vector>

/// The raster that everything is drawn into: premultiplied RGBA pixels, top row first, without gaps.
///
/// Colours are given with straight alpha. Whatever lies outside a bitmap is clipped, and geometry that is not
/// finite draws nothing. An approximation scale says how much the transform enlarges the path, so that curves
/// are flattened finely enough. GUI thread only.
struct flat_outline;
/// Pixels of one row, from X on, that a fill covers alike.
struct covered_run {
    int X;
    int Y;
    int Length;
    unsigned Cover;
};

/// Hands Visit(Y, Start, End, Cover) the pixels from Start up to End of row Y that each run, moved by Shift
/// pixels, covers on a bitmap of that size, in the runs' order; those off the bitmap are passed over.
template <typename visitor>
void VisitShiftedRuns(std::span<const covered_run> Covers, point2d Shift, point2d Size, visitor Visit) {
    for (const covered_run& Run : Covers) {
        const int Y = Run.Y + Shift.Y;
        const int Start = std::max(Run.X + Shift.X, 0);
        const int End = std::min(Run.X + Shift.X + Run.Length, Size.X);
        if (Y >= 0 && Y < Size.Y && Start < End)
            Visit(Y, Start, End, Run.Cover);
    }
}

class art_bitmap : public bitmap_interface {
public:
    /// The coverage at which a blend takes its source in full.
    static constexpr int FullCover = 255;
    static constexpr int MaxSide = 1 << 20;
    static constexpr std::int64_t MaxPixels = 1 << 28;

    /// Whether a bitmap may have this size. The constructors throw for one that is larger.
    static bool IsReasonableSize(std::int64_t Width, std::int64_t Height);

    /// A bitmap of one colour, by default transparent. A negative width or height counts as 0.
    art_bitmap(int Width, int Height, agg::rgba8 Fill = agg::rgba8(0, 0, 0, 0));
    explicit art_bitmap(point2d Size) : art_bitmap(Size.X, Size.Y) {}
    struct unset_pixels {};
    /// A bitmap whose pixels hold whatever the memory held, for a decoder that writes every one at once.
    art_bitmap(point2d Size, unset_pixels);
    /// A premultiplied copy of any 32-bit raster.
    explicit art_bitmap(const reference_pointer<bitmap_interface>& Source);

    // Layout and pixels

    point2d GetSize() const override { return {Width, Height}; }
    std::uint8_t* GetPixelData() override;
    int GetByteStride() const override { return Width * GetBytesPerPixel(); }
    int GetBitsPerPixel() const override { return 32; }
    int GetBytesPerPixel() const override { return sizeof(agg::rgba8); }
    bool IsPremultiplied() const override { return true; }

    int GetPixelStride() const { return Width; }
    /// The number of pixels.
    int GetPixelDataSize() const { return Width * Height; }
    /// The rectangle of all pixels.
    rectangle GetBounds() const { return {{0, 0}, {Width, Height}}; }

    std::span<agg::rgba8> GetPixels() { return Pixels; }
    std::span<const agg::rgba8> GetPixels() const { return Pixels; }
    std::span<agg::rgba8> GetRow(int Y) { return GetPixels().subspan(Y * Width, Width); }
    std::span<const agg::rgba8> GetRow(int Y) const { return GetPixels().subspan(Y * Width, Width); }
    /// The stored, premultiplied pixel, which must lie inside the bitmap.
    agg::rgba8 GetPixel(int X, int Y) const;
    bool HasTransparency() const;

    // Whole-bitmap operations

    void Clear(agg::rgba8 Color);
    /// The same for every pixel outside Kept.
    void Clear(agg::rgba8 Color, const rectangle& Kept);
    /// Lets every pixel through as far as the same pixel of the equally large stencil is bright.
    void ApplyLuminanceMask(const reference_pointer<art_bitmap>& StencilBitmap);
    /// Makes every pixel white and keeps its alpha.
    void RecolorWhite();
    /// Makes every pixel black and keeps its alpha.
    void RecolorBlack();
    void Blur(double Radius);
    /// Blurs the alpha channel alone, by at most 253 pixels.
    void BlurAlpha(double Radius);
    ownership_pointer<art_bitmap> MakeHalfSizeCopy();

    // Bitmap to bitmap. The top left pixel of the source, or of its rectangle, lands at (X, Y). A cover is
    // limited to 0..FullCover.

    /// Replaces pixels; the source may be this bitmap.
    void CopyFrom(int X, int Y, const reference_pointer<art_bitmap>& Source, const rectangle& SourceRect);
    void CopyBitmapAt(int X, int Y, const reference_pointer<art_bitmap>& Source);
    void BlendFrom(int X, int Y, const reference_pointer<art_bitmap>& Source, const rectangle& SourceRect,
                   int Cover);
    void BlendFrom(int X, int Y, const reference_pointer<art_bitmap>& Source, int Cover = FullCover);
    /// Blends the whole source as ApplyLuminanceMask with the equally large mask would leave it, without
    /// changing the source. Neither may be this bitmap.
    void BlendMaskedFrom(int X, int Y, const reference_pointer<art_bitmap>& Source,
                         const reference_pointer<art_bitmap>& Mask, int Cover = FullCover);
    /// The same for a source of one colour throughout, as large as the mask.
    void BlendMaskedColor(int X, int Y, agg::rgba8 Color, const reference_pointer<art_bitmap>& Mask,
                          int Cover = FullCover);
    /// Blends the whole source as BlendMaskedFrom would through a mask of its size that is black but where
    /// FillCurvedPath has filled the outline in opaque white. No mask is made.
    void BlendThroughOutline(int X, int Y, const filled_outline& Outline,
                             const reference_pointer<art_bitmap>& Source, int Cover = FullCover);
    /// The same for a source of one colour throughout and of the given size.
    void BlendColorThroughOutline(int X, int Y, const filled_outline& Outline, point2d Size, agg::rgba8 Color,
                                  int Cover = FullCover);
    /// Composites a source whose pixels hold straight alpha.
    void BlendFromAlpha(int X, int Y, const reference_pointer<art_bitmap>& Source,
                        const rectangle& SourceRect, int Cover, composite_operation Operation);
    void BlendFromAlpha(int X, int Y, const reference_pointer<art_bitmap>& Source, int Cover,
                        composite_operation Operation);
    /// Stretches SourceRect, filtered bilinearly, over the area that the whole source has under the
    /// transform.
    void DrawBitmap(const reference_pointer<art_bitmap>& Source, const rectangle& SourceRect,
                    const agg::trans_affine& Transform);
    void DrawBitmap(const reference_pointer<art_bitmap>& Source, const agg::trans_affine& Transform);

    // Paths

    /// Fills a polygon given in pixels; the control points of curves count as corners.
    void FillPath(const agg::path_storage& Path, agg::rgba8 Color);
    void FillRectangle(const rectanglef& Rectangle, agg::rgba8 Color);
    void FillRectangle(const rectanglef& Rectangle, agg::rgba8 Color, const agg::trans_affine& Transform);
    void FillCurvedPath(const agg::path_storage& Path, agg::rgba8 Color, const agg::trans_affine& Transform,
                        bool EvenOdd = false, double ApproximationScale = 1.0);
    /// Fills as FillCurvedPath fills the outline before it was flattened, by the non-zero rule. An outline
    /// that falls within one pixel, and could only paint it at so little cover that the pixel stays as it
    /// is, costs no more than that look at the pixel.
    void FillFlatOutline(const flat_outline& Outline, agg::rgba8 Color, const agg::trans_affine& Transform);
    /// The pixels that FillCurvedPath would cover, with their covers, row by row from the top; nothing is
    /// painted. A fill of the same outline at whole sub-pixels to the side of it, within the same column of
    /// pixels, leaves the same covers, as does one with its points on the same sub-pixels.
    std::vector<covered_run> FindFillCovers(const agg::path_storage& Path, const agg::trans_affine& Transform,
                                            double ApproximationScale = 1.0);
    /// Paints covers that FindFillCovers found, Columns pixels to the right of where they were found, as the
    /// fill paints them. False, with nothing painted, when one of them would fall outside the bitmap.
    bool PaintFillCovers(std::span<const covered_run> Covers, int Columns, agg::rgba8 Color);
    /// Paints covers that FindFillCovers found on a bitmap in which the whole outline lay, Shift pixels
    /// from where they were found, as a fill of the outline moved so far paints this bitmap: the rasteriser
    /// gives a target at whole pixels from another the same coverage in every pixel that they share. Those
    /// that fall outside this bitmap are passed over.
    void PaintShiftedCovers(std::span<const covered_run> Covers, point2d Shift, agg::rgba8 Color);
    /// Whether painting those covers so, however many times, leaves the bitmap as it is. Only reads the
    /// pixels.
    bool LeavesShiftedCoversUnchanged(std::span<const covered_run> Covers, point2d Shift, agg::rgba8 Color);
    /// Whether every fill in Color that covers no pixel outside Pixels, and none by more than MaxCover,
    /// leaves the bitmap as it is, however many follow one another. Only reads the pixels.
    bool LeavesUnchanged(const rectangle& Pixels, agg::rgba8 Color, unsigned MaxCover);
    /// Fills the path with a gradient from Start to End, both in the path's units. With Mirror every
    /// repetition runs forward and back. A gradient of no length has its last colour.
    void FillGradient(const agg::path_storage& Path, const agg::trans_affine& Transform,
                      const gradient_table& ColorTable, point2df Start, point2df End, gradient_kind Kind,
                      double ApproximationScale, double Repetitions, bool Mirror);
    /// Strokes the path with dashes. DashFraction is the drawn part of every DashCycle and DashOffset moves
    /// the pattern by a part of it. Dashes too fine to be seen merge into a solid line.
    void StrokePath(const agg::path_storage& Path, agg::rgba8 Color, double StrokeWidth, double DashFraction,
                    double DashCycle, double DashOffset, const agg::trans_affine& Transform,
                    line_join LineJoin = line_join::Miter, line_cap LineCap = line_cap::Butt,
                    double MiterLimit = DefaultMiterLimit, double ApproximationScale = 1.0);
    /// Strokes the path with a solid line inside, outside or on its outline.
    void FillPathBoolean(const agg::path_storage& Path, agg::rgba8 Color, double StrokeWidth,
                         const agg::trans_affine& Transform,
                         stroke_alignment Alignment = stroke_alignment::Centered,
                         line_join LineJoin = line_join::Miter, line_cap LineCap = line_cap::Butt,
                         double MiterLimit = DefaultMiterLimit, double ApproximationScale = 1.0);
    /// Strokes the ellipse around (X, Y).
    void DrawColorRamp(double X, double Y, double RadiusX, double RadiusY, agg::rgba8 Color,
                       double StrokeWidth, const agg::trans_affine& Transform);

    // Simple figures; a stroke is centred on its line.

    void DrawLine(point2df P1, point2df P2, agg::rgba8 Color, double StrokeWidth,
                  const agg::trans_affine& Transform);
    void FillRoundedRectangle(const rectanglef& Rectangle, point2df Radii, agg::rgba8 Color,
                              const agg::trans_affine& Transform);
    void StrokeRoundedRectangle(const rectanglef& Rectangle, point2df Radii, agg::rgba8 Color,
                                double StrokeWidth, const agg::trans_affine& Transform);

private:
    /// Makes the pixels, all transparent.
    void UpdateBuffer(point2d Size, bool Unset = false);

    array<agg::rgba8> Pixels;
    int Width = 0;
    int Height = 0;
};
