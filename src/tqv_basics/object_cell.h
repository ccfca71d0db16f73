#pragma once

#include <cstdint>

/// The identity of one object, kept apart from it so that a weak reference can ask whether the object still
/// lives without touching its memory. Cells never move, and they outlive their objects.
struct object_cell {
    /// Never given twice; its low 32 bits are the object id. 0 once the object is destroyed.
    std::uint64_t Serial = 0;
};

// Each library has a pool of cells of its own, for the GUI thread only.
object_cell* AcquireObjectCell();
void ReleaseObjectCell(object_cell* Cell) noexcept;
