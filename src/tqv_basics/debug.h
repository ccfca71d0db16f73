#pragma once

#include "tqv_basics/checks.h"
#include "tqv_basics/tqv_string.h"

/// The one exception of the system: a failed check, or a failed operation with a sentence for the user.
/// It is visible across libraries, because a host catches what the engine throws.
class [[gnu::visibility("default")]] tqv_error {
public:
    explicit tqv_error(tqv_string Text) : Message(std::move(Text)) {}
    tqv_error(const tqv_error&) = default;
    tqv_error& operator=(const tqv_error&) = default;
    /// The kinds of error can be told apart where they are caught by their common type.
    virtual ~tqv_error() = default;

    const tqv_string& GetMessage() const {
        return Message;
    }

private:
    tqv_string Message;
};

/// A check that failed. The message is its report, which is for the debug log and the developer.
class [[gnu::visibility("default")]] failed_check : public tqv_error {
public:
    failed_check(tqv_string Report, tqv_string Comment)
        : tqv_error(std::move(Report)), Comment(std::move(Comment)) {}

    /// The sentence that the check gave for the user, or "".
    const tqv_string& GetComment() const {
        return Comment;
    }

private:
    tqv_string Comment;
};

/// Something from outside (a file, a reply, the clipboard) cannot be used. The message is a sentence for the
/// user that says what is wrong with what.
class [[gnu::visibility("default")]] input_error : public tqv_error {
public:
    using tqv_error::tqv_error;
};

/// What the user is told of an error: a failed check's sentence, with its report in the debug log, or any
/// other error's message, which is a sentence already. A failed check without a sentence is shown whole.
tqv_string GetUserText(const tqv_error& Error);

/// The same for an error that reading outside input raised, where a failed check without a sentence means
/// that the input is as Damaged says; its report goes to the debug log.
tqv_string DescribeInputError(const tqv_error& Error, const tqv_string& Damaged);

/// quorvel/debug_quorvel.log in the user's state folder, as the environment names it now: XDG_STATE_HOME,
/// else .local/state in HOME, else in the home folder of the user's account; in the temporary folder without
/// one. On Windows, the system's fixed place.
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
