#include "support/base/waiting.h"
#include "support/desktop/child_process.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// While it exists, this thread holds back the signals, and so does every program that it starts meanwhile.
class held_back_signals {
public:
    explicit held_back_signals(std::initializer_list<int> Signals) {
        sigset_t Held;
        sigemptyset(&Held);
        for (const int Signal : Signals)
            sigaddset(&Held, Signal);
        pthread_sigmask(SIG_BLOCK, &Held, &Before);
    }
    held_back_signals(const held_back_signals&) = delete;
    ~held_back_signals() { pthread_sigmask(SIG_SETMASK, &Before, nullptr); }

private:
    sigset_t Before;
};

} // namespace

TEST(child_process_test, OnlyAFrozenProgramIsLetGoOnWhenAskedToEnd) {
    // A program that is ending may be about to stop: the leak check of a program built with the sanitizers
    // stops each of its threads when it exits, and a SIGCONT then leaves it waiting for ever. The shell holds
    // both signals back, so that they stay pending, and writes what is pending once its pipe closes.
    for (const auto& [Frozen, Pending] :
         {std::pair{false, "ShdPnd:\t0000000000004000\n"}, {true, "ShdPnd:\t0000000000024000\n"}}) {
        temporary_folder Folder;
        const tqv_string Pipe = Folder / "pipe";
        ASSERT_EQ(mkfifo(Pipe.GetCString(), 0600), 0);
        std::optional<child_process> Program;
        {
            const held_back_signals Held{SIGTERM, SIGCONT};
            Program.emplace(std::vector<std::string>{
                "bash", "-c", "read Line < \"$0\"; grep ShdPnd /proc/$$/status", Pipe.GetCString()});
        }
        if (Frozen)
            Program->Freeze(true);
        Program->AskToEnd();
        // Opening the pipe for writing succeeds once the shell has opened it for reading.
        int Writer = -1;
        ASSERT_TRUE(
            WaitUntil([&] { return (Writer = open(Pipe.GetCString(), O_WRONLY | O_NONBLOCK)) >= 0; }));
        close(Writer);
        EXPECT_EQ(Program->Wait(), 0);
        EXPECT_EQ(Program->GetOutput(), Pending) << (Frozen ? "frozen" : "running");
    }
}
