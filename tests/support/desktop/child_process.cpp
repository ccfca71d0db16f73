#include "support/desktop/child_process.h"

#include "support/base/waiting.h"
#include "zuvo_lib/files.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct thread_state {
    long Sleeps = 0;
    bool RestsInLoop = false;
};

/// What the kernel tells of the main thread: how often it went to sleep, and whether it sleeps now in a poll
/// of more than one file, as an event loop does, rather than waiting for a single answer.
thread_state ReadThreadState(int ID) {
    const std::string Folder = "/proc/" + std::to_string(ID) + "/task/" + std::to_string(ID) + "/";
    thread_state State;
    std::ifstream Status(Folder + "status");
    bool Sleeping = false;
    for (std::string Line; std::getline(Status, Line);) {
        if (Line.starts_with("State:"))
            Sleeping = Line.find("S (sleeping)") != std::string::npos;
        else if (Line.starts_with("voluntary_ctxt_switches:"))
            State.Sleeps = std::stol(Line.substr(Line.find(':') + 1));
    }
    // A system call number, then its arguments; where the file cannot be read, sleeping must do.
    std::ifstream Call(Folder + "syscall");
    long Number = -1;
    std::string Array;
    std::string Count;
    if (!(Call >> Number >> Array >> Count)) {
        State.RestsInLoop = Sleeping;
        return State;
    }
#ifdef SYS_poll
    const bool Polls = Number == SYS_poll || Number == SYS_ppoll;
#else
    const bool Polls = Number == SYS_ppoll;
#endif
    State.RestsInLoop = Sleeping && Polls && std::stoul(Count, nullptr, 16) > 1;
    return State;
}

} // namespace

child_process::child_process(const std::vector<std::string>& Command) {
    std::vector<char*> Words;
    for (const std::string& Word : Command)
        Words.push_back(const_cast<char*>(Word.c_str()));
    Words.push_back(nullptr);

    posix_spawn_file_actions_t Files;
    posix_spawn_file_actions_init(&Files);
    posix_spawn_file_actions_addopen(&Files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Files, STDOUT_FILENO, (Folder / "output").GetCString(),
                                     O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&Files, STDERR_FILENO, (Folder / "errors").GetCString(),
                                     O_WRONLY | O_CREAT, 0600);
    const int Error = posix_spawnp(&ID, Words[0], &Files, nullptr, Words.data(), environ);
    posix_spawn_file_actions_destroy(&Files);
    if (Error != 0)
        throw std::runtime_error("Cannot start " + Command[0]);
}

child_process::~child_process() {
    Terminate();
}

int child_process::Wait() {
    while (!WaitUntil([this] { return HasEnded(); }))
        kill(ID, SIGKILL);
    return *ExitCode;
}

bool child_process::EndsWithin(std::chrono::steady_clock::duration Patience) {
    return WaitUntil([this] { return HasEnded(); }, Patience);
}

int child_process::Terminate() {
    if (!HasEnded())
        AskToEnd();
    return Wait();
}

void child_process::AskToEnd() {
    // Only a program that was frozen is let go on. A SIGCONT throws away a stop that is about to take effect,
    // and an ending program may wait for one: the leak check of a program built with the sanitizers stops
    // each of its threads by ptrace when it exits, and would wait for ever for a thread that runs on.
    if (IsFrozen)
        Freeze(false);
    kill(ID, SIGTERM);
}

void child_process::Freeze(bool Frozen) {
    kill(ID, Frozen ? SIGSTOP : SIGCONT);
    IsFrozen = Frozen;
}

bool child_process::WaitForRounds(int Rounds) const {
    const long Start = ReadThreadState(ID).Sleeps;
    return WaitUntil([&] {
        const thread_state State = ReadThreadState(ID);
        return State.RestsInLoop && State.Sleeps >= Start + Rounds;
    });
}

std::string child_process::GetOutput() const {
    return std::string(ReadWholeFile(Folder / "output").View());
}

std::string child_process::GetErrors() const {
    return std::string(ReadWholeFile(Folder / "errors").View());
}

bool child_process::HasEnded() {
    int Status = 0;
    if (!ExitCode && waitpid(ID, &Status, WNOHANG) == ID)
        ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    return ExitCode.has_value();
}

std::string RunProgram(const std::vector<std::string>& Command) {
    child_process Program(Command);
    Program.Wait();
    return Program.GetOutput();
}
