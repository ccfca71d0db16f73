#pragma once

#include "tqv_basics/pointers.h"

/// A worker thread. Its owner starts it once; deleting the object waits until the thread has ended.
class tqv_thread : public base_object {
public:
    using entry_function = void (*)(void* Parameter);

    /// Runs Entry on the new thread. Entry must not throw, nor make or follow any base_object.
    virtual void StartThread(entry_function Entry, void* Parameter) = 0;
};

ownership_pointer<tqv_thread> CreateThreadObject();

/// Suspends the calling thread, and answers Milliseconds.
int SleepMilliseconds(int Milliseconds);
