#include "art_engine/raster/band_workers.h"

#include <algorithm>
#include <system_error>

band_workers::band_workers(int Most) {
    const int Count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(Most, 1));
    Threads.reserve(static_cast<std::size_t>(Count - 1));
    try {
        for (int Worker = 1; Worker < Count; ++Worker)
            Threads.emplace_back([this, Worker] { Serve(Worker); });
    } catch (const std::system_error&) {
        // Fewer threads do the same work.
    }
}

band_workers::~band_workers() {
    {
        const std::lock_guard Lock(Mutex);
        Stopping = true;
    }
    Wake.notify_all();
    for (std::thread& Thread : Threads)
        Thread.join();
}

void band_workers::TakeItems(int Worker) {
    for (int Item = Next++; Item < Items; Item = Next++) {
        try {
            (*Work)(Item, Worker);
        } catch (...) {
            const std::lock_guard Lock(Mutex);
            if (!Failure)
                Failure = std::current_exception();
        }
    }
}

void band_workers::Serve(int Worker) {
    std::uint64_t Seen = 0;
    for (;;) {
        {
            std::unique_lock Lock(Mutex);
            Wake.wait(Lock, [&] { return Stopping || Piece != Seen; });
            if (Stopping)
                return;
            Seen = Piece;
        }
        TakeItems(Worker);
        const std::lock_guard Lock(Mutex);
        if (--Busy == 0)
            Done.notify_one();
    }
}

void band_workers::Run(int Count, const std::function<void(int, int)>& Job) {
    {
        const std::lock_guard Lock(Mutex);
        Work = &Job;
        Items = Count;
        Next = 0;
        Busy = static_cast<int>(Threads.size());
        Failure = nullptr;
        ++Piece;
    }
    Wake.notify_all();
    TakeItems(0);
    std::unique_lock Lock(Mutex);
    Done.wait(Lock, [&] { return Busy == 0; });
    Work = nullptr;
    if (Failure)
        std::rethrow_exception(Failure);
}
