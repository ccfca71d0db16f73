#include "support/raster/pixels.h"

#include "art_engine/raster/cover_sequence.h"
#include "art_engine/raster/rasterizer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

/// Covers as a fill leaves them: rows from the top, some without runs, runs from left to right, most of them
/// small and short, a few whole, some of nothing, a few longer than the pieces that they are kept in.
std::vector<covered_run> MakeCovers(std::minstd_rand& Random) {
    std::vector<covered_run> Covers;
    const int Top = static_cast<int>(Random() % 9) - 4;
    for (int Row = Top, Rows = 1 + static_cast<int>(Random() % 12); Row < Top + Rows; ++Row)
        // A row may begin with a long run from far to the left.
        for (int X = static_cast<int>(Random() % 7) - 3, Runs = static_cast<int>(Random() % 4),
                 Long = Random() % 20 == 0 ? 1 : 0;
             Runs > 0; --Runs, Long = 0) {
            if (Long)
                X -= 400;
            const int Length = Long ? 400 + static_cast<int>(Random() % 300)
                                    : 1 + static_cast<int>(Random() % (Random() % 4 ? 2 : 12));
            const unsigned Kind = Random() % 10;
            const unsigned Cover = Kind < 5 ? 1 : Kind < 7 ? 2 + Random() % 3 : Kind < 8 ? 0 : Random() % 256;
            Covers.push_back({X, Row, Length, Cover});
            X += Length + static_cast<int>(Random() % 3);
        }
    return Covers;
}

/// Paints the runs moved so far pixel by pixel, as a fill paints them.
void PaintEachPixel(art_bitmap& Bitmap, std::span<const covered_run> Runs, point2d Shift, agg::rgba8 Color) {
    solid_painter Painter(Bitmap, Color);
    VisitShiftedRuns(Runs, Shift, Bitmap.GetSize(), [&](int Y, int Start, int End, unsigned Cover) {
        for (int X = Start; Cover > 0 && X < End; ++X)
            Painter.PaintPixel({X, Y}, Cover);
    });
}

} // namespace

// However long the sequence, wherever its covers fall, whatever colour they are painted in and whenever it
// is flushed, every pixel is that of each fill painted in its turn: on noise and on a clear bitmap, while the
// pixels still change and once most of them have come to levels that the covers keep, and on bitmaps large
// enough for a batch to be painted in bands of rows at once.
TEST(cover_sequence, PaintsAsEachFillInItsTurn) {
    std::minstd_rand Random(3);
    for (int Round = 0; Round < 16; ++Round) {
        const bool Large = Round >= 12;
        std::vector<std::vector<covered_run>> Outlines(1 + Random() % 8);
        std::vector<row_covers> Kept;
        Kept.reserve(Outlines.size());
        for (auto& Covers : Outlines)
            Kept.emplace_back(Covers = MakeCovers(Random));
        const point2d Size =
            Large ? point2d(150 + static_cast<int>(Random() % 100), 100 + static_cast<int>(Random() % 50))
                  : point2d(1 + static_cast<int>(Random() % 30), 1 + static_cast<int>(Random() % 20));
        // On a large bitmap, the fills fall at a few thousand places, or at one of many in the last round.
        std::vector<point2d> Shifts(Round == 15 ? 20'000 : 3'000 / Outlines.size());
        for (point2d& Shift : Shifts)
            Shift = point2d(static_cast<int>(Random() % (Size.X + 16)) - 8,
                            static_cast<int>(Random() % (Size.Y + 16)) - 8);
        const auto Start =
            Round % 2 ? MakeNoise(Size.X, Size.Y, Round) : MakeOwned<art_bitmap>(Size.X, Size.Y);
        art_bitmap InTurn = *Start, Painted = *Start;
        cover_sequence Sequence(Painted);
        const agg::rgba8 Colors[] = {pixel::White, agg::rgba8(20, 140, 230, 160), agg::rgba8(0, 0, 0, 255)};
        agg::rgba8 Color = Colors[0];
        Sequence.SetColor(Color);
        // Past one batch, at places that repeat as the glyphs of a squeezed line do.
        for (int Fill = 0, Fills = (Large ? 40'000 : 2'000) + static_cast<int>(Random() % 30'000);
             Fill < Fills; ++Fill) {
            if (Random() % 5'000 == 0) {
                Color = Colors[Random() % 3];
                Sequence.SetColor(Color);
            }
            if (Random() % 3'000 == 0)
                Sequence.Flush();
            const std::size_t Outline = Random() % Outlines.size();
            const point2d Shift = Large ? Shifts[Random() % Shifts.size()]
                                        : point2d(static_cast<int>(Random() % (Size.X + 16)) - 8,
                                                  static_cast<int>(Random() % (Size.Y + 16)) - 8);
            PaintEachPixel(InTurn, Outlines[Outline], Shift, Color);
            if (Sequence.IsFull())
                Sequence.Flush();
            Sequence.Add(Sequence.FindPlace(Kept[Outline], Shift));
        }
        Sequence.Flush();
        SCOPED_TRACE(Round);
        EXPECT_EQ(MaxDifference(Painted, InTurn), 0);
        EXPECT_GT(MaxDifference(Painted, *Start), 0);
    }
}

// Covers that spread wider than their columns can be kept in are kept as none, and not complete, so that the
// outline is filled instead.
TEST(cover_sequence, KeepsNoCoversTooWideToKeep) {
    const std::vector<covered_run> Wide = {{0, 0, 1, 10}, {70'000, 1, 1, 10}};
    const row_covers Covers(Wide);
    EXPECT_FALSE(Covers.IsComplete());
    EXPECT_TRUE(Covers.IsEmpty());
    const std::vector<covered_run> Found = {{-3, 2, 1, 10}, {1'000, 4, 300, 255}};
    const row_covers Kept(Found);
    EXPECT_TRUE(Kept.IsComplete());
    EXPECT_EQ(Kept.GetFirstRow(), 2);
    EXPECT_EQ(Kept.GetRowCount(), 3);
    EXPECT_EQ(Kept.GetLeft(), -3);
    EXPECT_EQ(Kept.GetRight(), 1'300);
}
