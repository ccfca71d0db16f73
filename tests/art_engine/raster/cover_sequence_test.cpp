#include "support/raster/pixels.h"

#include "art_engine/raster/cover_sequence.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

/// Covers as a fill leaves them: rows from the top, some without runs, runs from left to right, most of
/// them small, a few whole, some of nothing; some outlines tall and slanted, as glyphs drawn far in are.
indexed_covers MakeCovers(std::minstd_rand& Random) {
    std::vector<covered_run> Covers;
    const int Top = static_cast<int>(Random() % 9) - 4;
    const bool Tall = Random() % 3 == 0;
    const int Rows = 1 + static_cast<int>(Random() % (Tall ? 80 : 12));
    const int Slant = Tall ? static_cast<int>(Random() % 5) - 2 : 0;
    for (int Row = Top; Row < Top + Rows; Row += Random() % 4 == 0 ? 3 : 1)
        for (int X = static_cast<int>(Random() % 7) - 3 + (Row - Top) * Slant,
                 Runs = 1 + static_cast<int>(Random() % 3);
             Runs > 0; --Runs) {
            const int Length = 1 + static_cast<int>(Random() % (Random() % 4 == 0 ? 12 : 2));
            const unsigned Kind = Random() % 10;
            const unsigned Cover = Kind < 5 ? 1 : Kind < 7 ? 2 + Random() % 3 : Kind < 8 ? 0 : Random() % 256;
            Covers.push_back({X, Row, Length, Cover});
            X += Length + static_cast<int>(Random() % 3);
        }
    return indexed_covers(std::move(Covers));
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
        std::vector<indexed_covers> Outlines(1 + Random() % 8);
        for (auto& Covers : Outlines)
            Covers = MakeCovers(Random);
        // One of the large bitmaps is a strip a few pixels wide, across which the slanted outlines pass.
        const bool Strip = Round == 13;
        const point2d Size =
            Strip   ? point2d(1 + static_cast<int>(Random() % 4), 100 + static_cast<int>(Random() % 50))
            : Large ? point2d(150 + static_cast<int>(Random() % 100), 100 + static_cast<int>(Random() % 50))
                    : point2d(1 + static_cast<int>(Random() % 30), 1 + static_cast<int>(Random() % 20));
        // On a large bitmap, the fills fall at a few thousand places, or at one of many in the last round.
        std::vector<point2d> Shifts(Round == 15 ? 20'000 : 3'000 / Outlines.size());
        for (point2d& Shift : Shifts)
            Shift = point2d(static_cast<int>(Random() % (Size.X + (Strip ? 200 : 16))) - (Strip ? 100 : 8),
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
            const auto& Covers = Outlines[Random() % Outlines.size()];
            const point2d Shift = Large ? Shifts[Random() % Shifts.size()]
                                        : point2d(static_cast<int>(Random() % (Size.X + 16)) - 8,
                                                  static_cast<int>(Random() % (Size.Y + 16)) - 8);
            InTurn.PaintShiftedCovers(Covers.GetRuns(), Shift, Color);
            if (Sequence.IsFull())
                Sequence.Flush();
            Sequence.Add(Sequence.FindPlace(Covers, Shift));
        }
        Sequence.Flush();
        SCOPED_TRACE(Round);
        EXPECT_EQ(MaxDifference(Painted, InTurn), 0);
        EXPECT_GT(MaxDifference(Painted, *Start), 0);
    }
}
