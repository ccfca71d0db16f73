#pragma once

#include "tqv_basics/pointers.h"
#include "zuvo_lib/threads.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

/// Threads that take their share of one piece of work after another, each piece split into items that any
/// of them may do, such as the bands of rows of a bitmap. They live as long as the object: one is made for a
/// drawing that has much to paint, and they end with it.
class band_workers {
public:
    /// As many workers as the machine runs threads at once, up to Most, the calling thread among them.
    explicit band_workers(int Most);
    ~band_workers();
    band_workers(const band_workers&) = delete;
    band_workers& operator=(const band_workers&) = delete;

    int GetCount() const { return static_cast<int>(Threads.size()) + 1; }
    /// Does Work(Item, Worker) for each item up to Items, on the calling thread (worker 0) and the others at
    /// once, no item twice; returns when all are done, and throws what the first that failed threw.
    void Run(int Items, const std::function<void(int, int)>& Work);

private:
    /// What a thread is started with.
    struct start {
        band_workers* Workers;
        int Worker;
    };
    static void Serve(void* Start);
    void Serve(int Worker);
    void TakeItems(int Worker);
    /// Waits a little while, without sleeping, for Ready to hold, and no longer. A drawing hands
    /// out its pieces of work soon after each other, and a thread that sleeps in between wakes late, on a
    /// processor whose caches others may have filled meanwhile.
    template <typename condition>
    static void SpinUntil(condition Ready);

    std::mutex Mutex;
    std::condition_variable Wake;
    std::condition_variable Done;
    std::vector<start> Starts;
    std::vector<ownership_pointer<tqv_thread>> Threads;
    /// The work being done, how many of its items there are and which comes next.
    const std::function<void(int, int)>* Work = nullptr;
    int Items = 0;
    std::atomic<int> Next{0};
    /// Counts the pieces of work, so that a worker knows a new one. Written under the mutex; read without it
    /// while waiting.
    std::atomic<std::uint64_t> Piece{0};
    /// The workers other than the caller that have not finished the piece.
    std::atomic<int> Busy{0};
    std::atomic<bool> Stopping{false};
    std::exception_ptr Failure;
};
