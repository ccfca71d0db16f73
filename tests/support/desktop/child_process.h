#pragma once

#include "support/base/temporary_folder.h"

#include <chrono>
#include <optional>

/// Another program, with this process's environment. It is ended at the latest when this object is deleted.
class child_process {
public:
    /// The first word is looked up in the PATH. Throws when it cannot be started.
    explicit child_process(const std::vector<std::string>& Command);
    ~child_process();

    /// Waits for its end and answers its exit code, or 128 plus the signal that killed it.
    int Wait();
    /// Asks it to end, then waits.
    int Terminate();
    /// Sends SIGTERM, after SIGCONT where it is frozen, and answers at once.
    void AskToEnd();
    /// Whether it has ended within the patience.
    [[nodiscard]] bool EndsWithin(std::chrono::steady_clock::duration Patience);
    /// Stops the program where it is, as a hanging one would stop, or lets it go on.
    void Freeze(bool Frozen);
    /// Waits until the program's main thread has gone to sleep a number of times more and now sleeps in its
    /// event loop. A program with a timer has then read all the input that was sent to it before the call,
    /// and gone round its loop with it, however little of the processor it got meanwhile.
    [[nodiscard]] bool WaitForRounds(int Rounds) const;

    // What it has written so far.
    std::string GetOutput() const;
    std::string GetErrors() const;

private:
    bool HasEnded();

    temporary_folder Folder;
    int ID = 0;
    std::optional<int> ExitCode;
    bool IsFrozen = false;
};

/// Runs a program to its end and answers its output.
std::string RunProgram(const std::vector<std::string>& Command);
