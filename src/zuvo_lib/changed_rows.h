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

/// Gathers the changed spans of successive rows, top to bottom, into bands: rows in which something changed,
/// each band as wide as its changes. An unchanged row ends a band.
class changed_bands {
public:
    /// The span of row Y, with its pixels counted from Left.
    void AddRow(int Y, int Left, changed_span Span);
    /// The bands so far, and a fresh start.
    array<rectangle> Take();

private:
    void EndBand();

    array<rectangle> Bands;
    std::optional<rectangle> Band;
};
