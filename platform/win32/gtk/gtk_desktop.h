#pragma once

#include "win32/desktop.h"

#include <memory>

namespace win32 {

/// The user's own desktop, through GTK.
class gtk_desktop : public desktop {
public:
    /// Throws std::runtime_error when there is no display.
    static std::unique_ptr<gtk_desktop> Connect();

    /// Handles events and timers until Quit is called or the process is asked to end (SIGTERM, SIGINT).
    virtual void Run() = 0;
    /// Cancels an open dialog. Run returns once every handler has.
    virtual void Quit() = 0;
    /// Hands the address to the program that the user has for it; false when there is none.
    virtual bool OpenAddress(const std::string& Address) = 0;
};

} // namespace win32
