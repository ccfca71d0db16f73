/*
 * Runs one function on a Windows thread for each object, and offers a sleep call. The destructor
 * waits without limit for the function to return, so the thread must not destroy its own object.
 */
#include "tqv_basics/debug.h"
#include "zuvo_lib/system_errors.h"
#include "zuvo_lib/threads.h"

#include <windows.h>

namespace {

class zuvo_win32_thread : public tqv_thread {
public:
    ~zuvo_win32_thread() override {
        if (!Thread)
            return;
        // A thread that outlived its object could still be running when the host unloads the engine.
        WaitForSingleObject(Thread, INFINITE);
        CloseHandle(Thread);
    }

    void StartThread(entry_function Entry, void* Parameter) override {
        if (Thread)
            throw tqv_error("zuvo_win32_thread::StartThread() Thread already started");
        // The new thread reads Job through its address, perhaps after StartThread has returned. It
        // is therefore a member, and is filled before the thread exists.
        Job = {Entry, Parameter};
        DWORD ThreadID = 0;
        Thread = CreateThread(nullptr, 0, RunJob, &Job, 0, &ThreadID);
        if (!Thread)
            throw tqv_error("zuvo_win32_thread::StartThread() Error: " + GetLastErrorText());
    }

private:
    struct job {
        entry_function Entry;
        void* Parameter;
    };

    static DWORD WINAPI RunJob(LPVOID Address) {
        const job& Started = *static_cast<job*>(Address);
        Started.Entry(Started.Parameter);
        return 0;
    }

    job Job = {};
    HANDLE Thread = nullptr;
};

} // namespace

ownership_pointer<tqv_thread> CreateThreadObject() {
    return MakeOwned<zuvo_win32_thread>();
}

int SleepMilliseconds(int Milliseconds) {
    // Sleep takes an unsigned count, in which -1 would mean forever.
    Sleep(Milliseconds > 0 ? Milliseconds : 0);
    return Milliseconds;
}
