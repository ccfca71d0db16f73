#include "art_engine/raster/band_workers.h"

#include "tqv_basics/debug.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <thread>

namespace {

/// How long a worker waits for the next piece of work, or the caller for the others to finish, before it
/// sleeps: more than a drawing takes to make its next piece ready.
constexpr auto SpinTime = std::chrono::microseconds(500);
/// The pauses between two looks at the clock while waiting so.
constexpr int PausesPerLook = 16;

} // namespace

template <typename condition>
void band_workers::SpinUntil(condition Ready) {
    const auto Until = std::chrono::steady_clock::now() + SpinTime;
    while (!Ready() && std::chrono::steady_clock::now() < Until)
        for (int Pause = 0; Pause < PausesPerLook; ++Pause)
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
            __builtin_ia32_pause();
#else
            std::this_thread::yield();
#endif
}

band_workers::band_workers(int Most) {
    const int Count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(Most, 1));
    // Each thread's start stays where it is while the thread runs.
    Starts.reserve(static_cast<std::size_t>(Count - 1));
    Threads.reserve(static_cast<std::size_t>(Count - 1));
    try {
        for (int Worker = 1; Worker < Count; ++Worker) {
            Starts.push_back({this, Worker});
            ownership_pointer<tqv_thread> Thread = CreateThreadObject();
            Thread->StartThread(&band_workers::Serve, &Starts.back());
            Threads.push_back(std::move(Thread));
        }
    } catch (const tqv_error&) {
        // Fewer threads do the same work.
    } catch (const std::bad_alloc&) {
    }
}

band_workers::~band_workers() {
    {
        const std::lock_guard Lock(Mutex);
        Stopping = true;
    }
    Wake.notify_all();
    // Each waits for its thread to end.
    Threads.clear();
}

void band_workers::Serve(void* Start) {
    const start& Started = *static_cast<const start*>(Start);
    Started.Workers->Serve(Started.Worker);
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
        SpinUntil([&] { return Stopping || Piece != Seen; });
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
    SpinUntil([&] { return Busy == 0; });
    std::unique_lock Lock(Mutex);
    Done.wait(Lock, [&] { return Busy == 0; });
    Work = nullptr;
    if (Failure)
        std::rethrow_exception(Failure);
}
