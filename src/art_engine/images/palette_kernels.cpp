#include "art_engine/images/palette_kernels.h"

#include "art_engine/raster/pixel_words.h"

#include <limits>

namespace {

/// Adds the squared distances along one channel from the value to the nearest and the farthest of the cell's.
PIXEL_INLINE void AddDistances(std::int32_t Value, int Low, std::int32_t& Near, std::int32_t& Far) {
    const int High = Low + PaletteCellSide - 1;
    const std::int32_t Below = Low - Value;
    const std::int32_t Above = Value - High;
    // At most one of Below and Above is positive.
    const std::int32_t Beyond = Below > Above ? Below : Above;
    const std::int32_t Outside = Beyond > 0 ? Beyond : 0;
    const std::int32_t Farthest = -Below > -Above ? -Below : -Above;
    Near += Outside * Outside;
    Far += Farthest * Farthest;
}

} // namespace

PIXEL_KERNEL int MeasureCell(const palette_channels& Entries, color_rgb8 Corner, std::int32_t* Nearest) {
    int Reach = std::numeric_limits<int>::max();
    const int Count = Entries.Count;
    for (int I = 0; I < Count; ++I) {
        std::int32_t Near = 0;
        std::int32_t Far = 0;
        AddDistances(Entries.R[I], Corner.R, Near, Far);
        AddDistances(Entries.G[I], Corner.G, Near, Far);
        AddDistances(Entries.B[I], Corner.B, Near, Far);
        Nearest[I] = Near;
        Reach = Far < Reach ? Far : Reach;
    }
    return Reach;
}
