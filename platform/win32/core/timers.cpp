/*
 * Keeps the timers of all windows in one list and turns those that are due into WM_TIMER messages.
 * Nothing fires by itself: a loop asks how long it may sleep, then calls RunDueTimers.
 */
#include "win32/core/window.h"

#include <algorithm>
#include <mmsystem.h>

using namespace win32;

namespace {

struct timer {
    HWND Window;
    UINT_PTR ID;
    UINT Interval;
    DWORD Due;

    /// Negative when overdue. The difference stays right when the clock wraps.
    int Remaining(DWORD Now) const { return static_cast<std::int32_t>(Due - Now); }
};

std::vector<timer> Timers;

} // namespace

UINT_PTR SetTimer(HWND Window, UINT_PTR ID, UINT Milliseconds, TIMERPROC) {
    constexpr UINT ShortestInterval = 10;
    if (!IsWindow(Window))
        return 0;
    // Setting a timer that already runs replaces it, so a window has at most one timer per ID.
    KillTimer(Window, ID);
    const UINT Interval = std::max(Milliseconds, ShortestInterval);
    Timers.push_back({Window, ID, Interval, timeGetTime() + Interval});
    return ID == 0 ? 1 : ID;
}

BOOL KillTimer(HWND Window, UINT_PTR ID) {
    return std::erase_if(Timers,
                         [&](const timer& Timer) { return Timer.Window == Window && Timer.ID == ID; }) > 0;
}

void win32::KillTimersOf(HWND Window) {
    std::erase_if(Timers, [&](const timer& Timer) { return Timer.Window == Window; });
}

std::optional<int> win32::MillisecondsToNextTimer() {
    if (Timers.empty())
        return {};
    const DWORD Now = timeGetTime();
    const timer Next = std::ranges::min(Timers, {}, [&](const timer& Timer) { return Timer.Remaining(Now); });
    return std::max(Next.Remaining(Now), 0);
}

void win32::RunDueTimers() {
    // The time is read once and each timer served moves past it, so the loop ends even if handlers
    // are slow.
    const DWORD Now = timeGetTime();
    // A handler may set and kill timers, so each search starts afresh.
    for (;;) {
        const auto Due =
            std::ranges::find_if(Timers, [&](const timer& Timer) { return Timer.Remaining(Now) <= 0; });
        if (Due == Timers.end())
            return;
        Due->Due += Due->Interval;
        // Missed ticks are dropped: a timer due at 100 with an interval of 20, served at 150, is
        // next due at 170 and sends one message, not three. Due must be updated before sending, as
        // the handler may change the list and invalidate the iterator.
        if (Due->Remaining(Now) <= 0)
            Due->Due = Now + Due->Interval;
        SendMessageA(Due->Window, WM_TIMER, Due->ID, 0);
    }
}
