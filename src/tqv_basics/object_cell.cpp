#include "tqv_basics/object_cell.h"

#include <utility>

namespace {

struct cell_block {
    cell_block* Next = nullptr;
    object_cell Cells[1023];
};

/// Has no destructor, since static objects may outlast any other static of this file.
struct cell_pool {
    cell_block* Blocks = nullptr;
    object_cell* FirstFree = nullptr;
    std::uint64_t LastSerial = 0;
    std::uint64_t CellsInUse = 0;
    bool Unloading = false;

    void AddBlock() {
        Blocks = new cell_block{Blocks, {}};
        for (object_cell& Cell : Blocks->Cells)
            Cell.NextFree = std::exchange(FirstFree, &Cell);
    }

    void FreeBlocksIfFinished() {
        if (!Unloading || CellsInUse > 0)
            return;
        while (Blocks)
            delete std::exchange(Blocks, Blocks->Next);
        FirstFree = nullptr;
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
    if (!Pool.FirstFree)
        Pool.AddBlock();
    object_cell* Cell = std::exchange(Pool.FirstFree, Pool.FirstFree->NextFree);
    ++Pool.CellsInUse;

    // No object has the id 0.
    if (static_cast<std::uint32_t>(++Pool.LastSerial) == 0)
        ++Pool.LastSerial;
    Cell->Serial = Pool.LastSerial;
    return Cell;
}

void ReleaseObjectCell(object_cell* Cell) noexcept {
    Cell->Serial = 0;
    Cell->NextFree = std::exchange(Pool.FirstFree, Cell);
    --Pool.CellsInUse;
    Pool.FreeBlocksIfFinished();
}
