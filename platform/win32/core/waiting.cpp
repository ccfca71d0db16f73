/*
 * Waits for a descriptor with poll, either directly or through the current desktop, whose back end
 * may override the wait to keep its windows alive.
 */
#include "win32/core/current_desktop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <win32/descriptor_wait.h>

namespace win32 {
namespace {

/// An error of the descriptor counts as an answer, which its reader then finds.
descriptor_wait Poll(int Descriptor, int Milliseconds) {
    // The end is fixed once, so a signal that interrupts poll does not lengthen the wait: 500 ms
    // interrupted after 200 goes on for about 300. Time left is never passed as negative, which
    // poll would take as no limit.
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
    for (;;) {
        const auto Left =
            std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
        pollfd Waiting{Descriptor, POLLIN, 0};
        const int Ready = poll(&Waiting, 1, static_cast<int>(std::max<long long>(Left.count(), 0)));
        if (Ready > 0 || (Ready < 0 && errno != EINTR))
            return descriptor_wait::Readable;
        if (Ready == 0)
            return descriptor_wait::TimedOut;
    }
}

} // namespace

descriptor_wait desktop::WaitToRead(int Descriptor, int Milliseconds) {
    return Poll(Descriptor, Milliseconds);
}

} // namespace win32

descriptor_wait WaitToReadDescriptor(int Descriptor, int Milliseconds) {
    // A negative time only checks whether the descriptor is readable now.
    const int Time = std::max(Milliseconds, 0);
    if (win32::desktop* Desktop = win32::CurrentDesktop())
        return Desktop->WaitToRead(Descriptor, Time);
    return win32::Poll(Descriptor, Time);
}
