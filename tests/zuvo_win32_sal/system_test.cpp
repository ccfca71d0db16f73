/*
 * Checks that a thread object runs its function once and that error texts end with the code.
 */
#include "support/base/errors.h"
#include "zuvo_lib/system_errors.h"
#include "zuvo_lib/threads.h"

TEST(tqv_thread, StartsOnceAndIsAwaitedWhenDeleted) {
    int Runs = 0;
    const auto Count = [](void* Counter) {
        // The sleep keeps the thread busy until the object is deleted, so a count of 1 shows that
        // deletion waited.
        SleepMilliseconds(20);
        ++*static_cast<int*>(Counter);
    };
    auto Thread = CreateThreadObject();
    Thread->StartThread(Count, &Runs);
    EXPECT_ERROR(Thread->StartThread(Count, &Runs),
                 "zuvo_win32_thread::StartThread() Thread already started");
    Thread = nullptr;
    EXPECT_EQ(Runs, 1);
}

TEST(GetWin32ErrorText, EndsWithTheCode) {
    // The sentence is the system's own, in its language.
    EXPECT_THAT(std::string(GetWin32ErrorText(2).View()), testing::EndsWith(".\r\n (Error #2)"));
    EXPECT_GT(GetWin32ErrorText(2).GetLength(), 20);
    EXPECT_EQ(GetWin32ErrorText(0xFFFFFFFF), " (Error #4294967295)");
}
