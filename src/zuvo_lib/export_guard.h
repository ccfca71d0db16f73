#pragma once

#include "tqv_basics/debug.h"

// The bodies of the functions that a host calls by name. No exception may leave such a function: a host
// built by another compiler cannot catch it, and would end with the browser. An error is written to the
// debug log, headed by the function's name, and the function answers its value for a failure instead; its
// message stays for the host to ask for and show.

/// The message of the last error that a function for the host answered on this thread; empty when that error
/// had none. GUI thread only.
inline tqv_string& GetFailureForHost() noexcept {
    static tqv_string Message;
    return Message;
}

/// Writes the error that is being handled to the debug log, and keeps its message for the host.
inline void LogErrorForHost(const char* FunctionName) noexcept {
    GetFailureForHost() = {};
    try {
        try {
            throw;
        } catch (const tqv_error& Error) {
            WriteDebugLog(tqv_string(FunctionName) + ": " + Error.GetMessage());
            // A check's report names the source, which tells the user nothing.
            const auto* Check = dynamic_cast<const failed_check*>(&Error);
            GetFailureForHost() = !Check ? Error.GetMessage()
                                  : !Check->GetComment().IsEmpty()
                                      ? Check->GetComment()
                                      : "An internal check of the editor failed; the debug log holds "
                                        "its report.";
        } catch (...) {
            WriteDebugLog(tqv_string(FunctionName) + ": UNKNOWN");
        }
    } catch (...) {
        // Not even the log can be written; the host still must not see the error.
    }
}

template <class result, class body>
result CallForHost(const char* FunctionName, result Failed, body&& Body) noexcept {
    try {
        return Body();
    } catch (...) {
        LogErrorForHost(FunctionName);
        return Failed;
    }
}

template <class body>
void CallForHost(const char* FunctionName, body&& Body) noexcept {
    try {
        Body();
    } catch (...) {
        LogErrorForHost(FunctionName);
    }
}
