#pragma once

#include "tqv_basics/checks.h"
#include "tqv_basics/tqv_string.h"

/// The one exception of the system: a failed check, or a failed operation with a sentence for the user.
/// It is visible across libraries, because a host catches what the engine throws.
class [[gnu::visibility("default")]] tqv_error {
public:
    explicit tqv_error(tqv_string Text) : Message(std::move(Text)) {}

    const tqv_string& GetMessage() const {
        return Message;
    }

private:
    tqv_string Message;
};

/// quorvel/debug_quorvel.log in the user's state folder, as the environment names it now: XDG_STATE_HOME,
/// else .local/state in HOME, else in the home folder of the user's account; in the temporary folder without
/// one.
tqv_string FindDebugLogFileName();
/// FindDebugLogFileName as it was at the first call: the log stays where it began.
tqv_string GetDebugLogFileName();

/// Appends a line to the log file; the line is lost silently when the file cannot be written.
void WriteDebugLog(const tqv_string& Text);

/// The diagnostic channel that failed checks feed. It is silent, and a good place for a breakpoint.
void DebugLog(const tqv_string& Text);
void TQVDebugLogCallStack();

// The nesting level of a debug description that is being written; never below 0.
int GetDebugLogIndent();
void ResetDebugLogIndent();
void IncreaseDebugLogIndent();
void DecreaseDebugLogIndent();
