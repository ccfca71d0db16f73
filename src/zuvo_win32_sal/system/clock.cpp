#include "zuvo_lib/clock.h"

#include <atomic>
#include <cstdint>
#include <windows.h>

#include <mmsystem.h>

double GetTimeInSeconds() {
    // The system's count wraps after 49.7 days; adding up its differences does not.
    static std::atomic<std::uint64_t> Total = 0;
    std::uint64_t Last = Total;
    std::uint64_t Now = 0;
    do {
        Now = Last + static_cast<DWORD>(timeGetTime() - static_cast<DWORD>(Last));
    } while (!Total.compare_exchange_weak(Last, Now));
    return static_cast<double>(Now) * 0.001;
}
