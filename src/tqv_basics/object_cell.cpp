#include "tqv_basics/object_cell.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t CellsPerBlock = 2047;

struct cell_block {
    cell_block* Next = nullptr;
    object_cell Cells[CellsPerBlock];
};

/// Has no destructor, since static objects may outlast any other static of this file. The free cells are
/// kept as a stack of their addresses rather than a list through the cells themselves: a document of many
/// thousand objects frees its cells all over the blocks, and following a list through them would wait for
/// memory at every step, where the stack is read in order.
struct cell_pool {
    cell_block* Blocks = nullptr;
    object_cell** FreeCells = nullptr;
    std::size_t FreeCount = 0;
    /// The stack has room for every cell of the blocks, so that giving one of them back never allocates.
    std::size_t FreeCapacity = 0;
    std::uint64_t LastSerial = 0;
    std::uint64_t CellsInUse = 0;
    bool Unloading = false;

    void GrowStack(std::size_t Capacity) {
        auto** Cells = new object_cell*[Capacity];
        std::copy_n(FreeCells, FreeCount, Cells);
        delete[] std::exchange(FreeCells, Cells);
        FreeCapacity = Capacity;
    }

    void AddBlock() {
        GrowStack(FreeCapacity + CellsPerBlock);
        Blocks = new cell_block{Blocks, {}};
        // The first cell of the block ends on top, so that new cells are handed out in address order.
        for (std::size_t Index = CellsPerBlock; Index-- > 0;)
            FreeCells[FreeCount++] = &Blocks->Cells[Index];
    }

    void FreeBlocksIfFinished() {
        if (!Unloading || CellsInUse > 0)
            return;
        while (Blocks)
            delete std::exchange(Blocks, Blocks->Next);
        delete[] std::exchange(FreeCells, nullptr);
        FreeCount = FreeCapacity = 0;
    }
};

constinit cell_pool Pool;

/// Gives the pool's memory back once the library is being unloaded and its last object has gone.
const struct unload_watch {
    ~unload_watch() {
        Pool.Unloading = true;
        Pool.FreeBlocksIfFinished();
    }
} UnloadWatch;

} // namespace

object_cell* AcquireObjectCell() {
    if (Pool.FreeCount == 0)
        Pool.AddBlock();
    object_cell* Cell = Pool.FreeCells[--Pool.FreeCount];
    ++Pool.CellsInUse;

    // No object has the id 0.
    if (static_cast<std::uint32_t>(++Pool.LastSerial) == 0)
        ++Pool.LastSerial;
    Cell->Serial = Pool.LastSerial;
    return Cell;
}

void ReleaseObjectCell(object_cell* Cell) noexcept {
    Cell->Serial = 0;
    // A cell that another library's pool handed out, for an object that this library destroys, finds the
    // stack full.
    if (Pool.FreeCount == Pool.FreeCapacity)
        Pool.GrowStack(Pool.FreeCapacity + CellsPerBlock);
    Pool.FreeCells[Pool.FreeCount++] = Cell;
    --Pool.CellsInUse;
    Pool.FreeBlocksIfFinished();
}
