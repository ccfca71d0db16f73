#include "art_engine/raster/rasterizer.h"

#include "art_engine/raster/pixel_words.h"
#include "tqv_basics/debug.h"

// GCC cannot tell that AGG uses its span iterators only after setting them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <agg_scanline_boolean_algebra.h>
#pragma GCC diagnostic pop
#include <agg_scanline_p.h>

#include <algorithm>
#include <memory>

void PrepareRasterizer(rasterizer& Rasterizer, point2d TargetSize, bool EvenOdd) {
    Rasterizer.clip_box(0, 0, TargetSize.X, TargetSize.Y);
    Rasterizer.filling_rule(EvenOdd ? agg::fill_even_odd : agg::fill_non_zero);
}

void PrepareRasterizer(rasterizer& Rasterizer, const art_bitmap& Target, bool EvenOdd) {
    PrepareRasterizer(Rasterizer, Target.GetSize(), EvenOdd);
}

/// Serves AGG as a scanline and as a scanline renderer: it gathers a row's runs, clipped, for the painter.
class coverage_painter::row_collector {
public:
    row_collector(coverage_painter& Painter, const rasterizer& Rasterizer)
        : Painter(Painter), Size(Painter.Target.GetSize()),
          Runs(std::make_unique_for_overwrite<coverage_run[]>(
              std::min(Size.X, Rasterizer.max_x() - Rasterizer.min_x() + 1))) {}

    void reset_spans() { Next = Runs.get(); }
    void add_cell(int X, unsigned Cover) {
        if (X >= 0 && X < Size.X)
            *Next++ = {X, 1, Cover};
    }
    void add_span(int X, unsigned Length, unsigned Cover) {
        const int First = std::max(X, 0);
        const int End = std::min(X + static_cast<int>(Length), Size.X);
        if (First < End)
            *Next++ = {First, End - First, Cover};
    }
    unsigned num_spans() const { return static_cast<unsigned>(Next - Runs.get()); }
    void finalize(int Y) {
        PassedBottom = Y >= Size.Y - 1;
        if (Next != Runs.get() && Y >= 0 && Y < Size.Y)
            Painter.PaintRow(Painter.Target.GetRow(Y), Y, {Runs.get(), Next});
    }

    void prepare() {}
    void render(const agg::scanline_p8& Scanline) {
        reset_spans();
        auto Span = Scanline.begin();
        for (unsigned Left = Scanline.num_spans(); Left > 0; --Left, ++Span) {
            if (Span->len < 0)
                add_span(Span->x, -Span->len, *Span->covers);
            for (int I = 0; I < Span->len; ++I)
                add_cell(Span->x + I, Span->covers[I]);
        }
        finalize(Scanline.y());
    }

    bool PassedBottom = false;

private:
    coverage_painter& Painter;
    point2d Size;
    std::unique_ptr<coverage_run[]> Runs;
    // The end of the row's runs. Writing a run's numbers might change a count, as far as the compiler knows,
    // but not a pointer, which therefore stays in a register while a row is gathered.
    coverage_run* Next = Runs.get();
};

namespace {

/// Rows that each row of a shape asks for ahead of painting it.
constexpr int RowsAhead = 4;
constexpr int LinePixels = 64 / sizeof(pixel_word);

/// Asks for the pixels of a shape's first rows, which no row above asks for, while the rasteriser sorts its
/// cells.
void PrefetchFirstRows(const rasterizer& Rasterizer, art_bitmap& Target) {
    const point2d Size = Target.GetSize();
    const int Left = std::max(Rasterizer.min_x(), 0);
    const int Right = std::min(Rasterizer.max_x() + 1, Size.X);
    const int Top = std::max(Rasterizer.min_y(), 0);
    const int Bottom = std::min(Rasterizer.max_y() + 1, Size.Y);
    for (int Y = Top; Y < Bottom && Y - Top < RowsAhead; ++Y) {
        const agg::rgba8* Row = Target.GetRow(Y).data();
        for (int X = Left; X < Right; X += LinePixels)
            __builtin_prefetch(Row + X, 1);
    }
}

} // namespace

void coverage_painter::Paint(rasterizer& Rasterizer) {
    PrefetchFirstRows(Rasterizer, Target);
    if (!Rasterizer.rewind_scanlines() || !Rasterizer.navigate_scanline(std::max(Rasterizer.min_y(), 0)))
        return;
    row_collector Collector(*this, Rasterizer);
    while (!Collector.PassedBottom && Rasterizer.sweep_scanline(Collector)) {
    }
}

void coverage_painter::PaintClipped(rasterizer& Rasterizer, rasterizer& Clip, bool Inside) {
    // AGG combines only scanlines whose coordinates have 16 bits.
    constexpr int MaxWidth = 30'000;
    TQV_CHECK(Target.GetSize().X<=MaxWidth);
    if (!Rasterizer.rewind_scanlines())
        return;
    if (!Clip.rewind_scanlines()) {
        if (!Inside)
            Paint(Rasterizer);
        return;
    }
    row_collector Collector(*this, Rasterizer);
    agg::scanline_p8 Scanline, ClipScanline, Combined;
    if (Inside)
        agg::sbool_intersect_shapes_aa(Rasterizer, Clip, Scanline, ClipScanline, Combined, Collector);
    else
        agg::sbool_subtract_shapes_aa(Rasterizer, Clip, Scanline, ClipScanline, Combined, Collector);
}

void coverage_painter::PaintWhole(const rectangle& Area) {
    const coverage_run Run = {Area.Location.X, Area.Size.X, agg::cover_full};
    for (int Y = Area.Location.Y; Y < Area.GetEnd().Y; ++Y)
        PaintRow(Target.GetRow(Y), Y, {&Run, 1});
}

namespace {

/// Runs shorter than this are painted pixel by pixel, as a kernel would paint them.
constexpr int ShortRunPixels = 8;

} // namespace

bool solid_painter::LeavesPixel(const agg::rgba8& Pixel, unsigned MaxCover) const {
    const std::uint64_t SpreadColor = SpreadChannels(AsWord(Color));
    const std::uint32_t Word = AsWord(Pixel);
    for (unsigned Cover = 1; Cover <= MaxCover; ++Cover)
        if (BlendSpreadColor(SpreadColor, Cover, Word) != Word)
            return false;
    return true;
}

void solid_painter::PaintRow(pixel_span Row, int, coverage_runs Runs) {
    pixel_word* Words = AsWords(Row.data());
    // A shape's rows overlap those above them, and the first pixels of each are waited for from memory:
    // asking for the pixels some rows below now takes that wait off the rows to come. The address may lie
    // past the picture, which a prefetch does not mind, so it is reckoned as a number.
    const std::uintptr_t Below = reinterpret_cast<std::uintptr_t>(Words) + RowsAhead * Row.size_bytes();
    for (int X = Runs.front().X, End = Runs.back().X + Runs.back().Length; X < End; X += LinePixels)
        __builtin_prefetch(reinterpret_cast<const void*>(Below + X * sizeof(pixel_word)), 1);
    PaintRunsOfRow(Row, SpreadChannels(AsWord(Color)), Runs);
}

void solid_painter::PaintRunsOfRow(pixel_span Row, std::uint64_t SpreadColor, coverage_runs Runs) const {
    pixel_word* Words = AsWords(Row.data());
    for (const coverage_run& Run : Runs) {
        // Most runs are single pixels of an edge, or the few pixels across a thin line or along a short dash,
        // for which a kernel is not worth its call.
        if (Run.Length < ShortRunPixels)
            for (int X = Run.X, End = Run.X + Run.Length; X < End; ++X)
                Words[X] = BlendSpreadColor(SpreadColor, Run.Cover, Words[X]);
        else
            BlendColor(Row.subspan(Run.X, Run.Length), Color, Run.Cover);
    }
}

void solid_painter::PaintBand(int Top, int Bottom, coverage_runs Runs) {
    const std::uint64_t SpreadColor = SpreadChannels(AsWord(Color));
    // The side of a frame down a tall strip of the window is a band of a pixel or two in each of hundreds of
    // rows: such short runs are painted down their columns, each pixel as its row paints it.
    if (Bottom - Top > 1 &&
        std::ranges::all_of(Runs, [](const coverage_run& Run) { return Run.Length < ShortRunPixels; })) {
        const std::ptrdiff_t Stride = GetTarget().GetPixelStride();
        pixel_word* TopRow = AsWords(GetTarget().GetRow(Top).data());
        const std::ptrdiff_t Rows = Bottom - Top;
        for (const coverage_run& Run : Runs)
            for (int X = Run.X, End = Run.X + Run.Length; X < End; ++X)
                for (std::ptrdiff_t Row = 0, At = X; Row < Rows; ++Row, At += Stride)
                    TopRow[At] = BlendSpreadColor(SpreadColor, Run.Cover, TopRow[At]);
        return;
    }
    for (int Y = Top; Y < Bottom; ++Y)
        PaintRunsOfRow(GetTarget().GetRow(Y), SpreadColor, Runs);
}

void solid_painter::PaintCovers(int Y, int X, std::span<const std::uint8_t> Covers) {
    BlendColorByCovers(GetTarget().GetRow(Y).subspan(X, Covers.size()), Color, Covers.data());
}

void solid_painter::PaintColumns(int X, int Width, int Y, std::span<const std::uint8_t> Covers) {
    if (Covers.empty())
        return;
    if (Width >= ShortRunPixels) {
        for (std::size_t Row = 0; Row < Covers.size(); ++Row)
            if (Covers[Row] != 0)
                BlendColor(GetTarget().GetRow(Y + static_cast<int>(Row)).subspan(X, Width), Color,
                           Covers[Row]);
        return;
    }
    // The dashes of an upright line of the marching ants: a few pixels in each of hundreds of rows, which are
    // stepped through by the stride.
    const std::uint64_t SpreadColor = SpreadChannels(AsWord(Color));
    const std::ptrdiff_t Stride = GetTarget().GetPixelStride();
    pixel_word* TopRow = AsWords(GetTarget().GetRow(Y).data());
    std::ptrdiff_t At = X;
    for (const std::uint8_t Cover : Covers) {
        if (Cover != 0)
            for (int Column = 0; Column < Width; ++Column)
                TopRow[At + Column] = BlendSpreadColor(SpreadColor, Cover, TopRow[At + Column]);
        At += Stride;
    }
}

void pattern_painter::PaintRow(pixel_span Row, int Y, coverage_runs Runs) {
    const int RowEnd = Runs.back().X + Runs.back().Length;
    agg::rgba8 Colors[MaxSampledPixels];
    int ChunkStart = 0;
    int ChunkEnd = 0;
    for (const coverage_run& Run : Runs) {
        for (int X = Run.X, RunEnd = Run.X + Run.Length; X < RunEnd; X = std::min(RunEnd, ChunkEnd)) {
            if (X >= ChunkEnd) {
                ChunkStart = X;
                ChunkEnd = std::min(X + MaxSampledPixels, RowEnd);
                MakeColors(pixel_span(Colors, ChunkEnd - X), X, Y);
            }
            BlendPixels(Row.subspan(X, std::min(RunEnd, ChunkEnd) - X), &Colors[X - ChunkStart], Run.Cover);
        }
    }
}

void coverage_painter::PaintPixel(point2d Pixel, unsigned Cover) {
    const coverage_run Run = {Pixel.X, 1, Cover};
    PaintRow(Target.GetRow(Pixel.Y), Pixel.Y, {&Run, 1});
}
