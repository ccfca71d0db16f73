#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/geometry.h"

#include <cstdint>
#include <optional>

/// The pixels [First, End) of a row in which it differs from another; empty when the rows are equal.
struct changed_span {
    int First = 0;
    int End = 0;

    bool IsEmpty() const { return First == End; }
};

/// Where two rows of Width pixels of BytesPerPixel bytes each differ.
changed_span FindChangedSpan(const std::uint8_t* New, const std::uint8_t* Old, int Width, int BytesPerPixel);

/// Gathers the changed spans of successive rows, top to bottom, into bands that hold every changed pixel. A
/// row joins the band above it, unchanged rows between them included, while the band's box takes in at most
/// MostWastedPixels that did not change; so a tall narrow area whose rows change here and there, as the
/// marching ants' sides do, makes a few bands and not one for every row. Beyond MostBands the bands become
/// the one box around them all, since every band costs the window a rectangle of its own.
class changed_bands {
public:
    static constexpr std::int64_t MostWastedPixels = 2048;
    static constexpr int MostBands = 32;

    /// The span of row Y, with its pixels counted from Left.
    void AddRow(int Y, int Left, changed_span Span);
    /// The bands so far, and a fresh start.
    array<rectangle> Take();

private:
    void EndBand();

    array<rectangle> Bands;
    std::optional<rectangle> Band;
    /// The pixels of Band that did not change.
    std::int64_t Wasted = 0;
};
