/*
 * Keeps track of the desktop in use, which installs itself on construction and withdraws on
 * destruction, and provides the clock: the desktop's own, or the machine's when there is none.
 */
#include "win32/core/current_desktop.h"

#include <atomic>
#include <chrono>
#include <mmsystem.h>

namespace win32 {
namespace {

std::atomic<desktop*> Current;

std::uint32_t MachineMilliseconds() {
    const auto Now = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Now).count());
}

} // namespace

desktop::desktop() {
    Current = this;
}

desktop::~desktop() {
    // Cleared first, so that the resets find no half-destroyed desktop.
    Current = nullptr;
    ResetInput();
    ResetCursor();
}

std::uint32_t desktop::Milliseconds() const {
    return MachineMilliseconds();
}

desktop* CurrentDesktop() {
    return Current;
}

} // namespace win32

DWORD timeGetTime() {
    const win32::desktop* Desktop = win32::CurrentDesktop();
    return Desktop ? Desktop->Milliseconds() : win32::MachineMilliseconds();
}
