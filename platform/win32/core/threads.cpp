/*
 * Carries out thread calls with std::thread, a pointer to which serves as the handle. The handle
 * is owned by the caller until CloseHandle deletes it.
 */
#include <atomic>
#include <thread>
#include <windows.h>

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE Entry, LPVOID Parameter, DWORD,
                    LPDWORD ThreadID) {
    static std::atomic<DWORD> LastID;
    if (ThreadID)
        *ThreadID = ++LastID;
    try {
        return new std::thread(Entry, Parameter);
    } catch (const std::exception&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

DWORD WaitForSingleObject(HANDLE Handle, DWORD Milliseconds) {
    auto* Thread = static_cast<std::thread*>(Handle);
    // Only a wait without a time limit can be served, as join has none.
    if (!Thread || Milliseconds != INFINITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // A second wait on the same handle finds the thread already joined and returns at once.
    if (Thread->joinable())
        Thread->join();
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE Handle) {
    auto* Thread = static_cast<std::thread*>(Handle);
    if (!Thread)
        return FALSE;
    // Deleting a std::thread that is still joinable would end the process, so a running thread is
    // let go first.
    if (Thread->joinable())
        Thread->detach();
    delete Thread;
    return TRUE;
}

void Sleep(DWORD Milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}
