#pragma once

#include <chrono>
#include <functional>
#include <thread>

/// Polls for what another thread or process is about to do. The patience is far beyond what a busy machine
/// needs, and only keeps a broken test from hanging.
[[nodiscard]] inline bool WaitUntil(const std::function<bool()>& Condition,
                                    std::chrono::steady_clock::duration Patience = std::chrono::seconds(60)) {
    using namespace std::chrono_literals;
    const auto Deadline = std::chrono::steady_clock::now() + Patience;
    while (!Condition()) {
        if (std::chrono::steady_clock::now() > Deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}
