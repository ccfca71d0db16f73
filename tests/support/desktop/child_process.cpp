#include "support/desktop/child_process.h"

#include "support/base/waiting.h"
#include "zuvo_lib/files.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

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

int child_process::Terminate() {
    if (!HasEnded())
        kill(ID, SIGTERM);
    return Wait();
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
