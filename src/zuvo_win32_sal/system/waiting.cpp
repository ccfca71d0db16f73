#include "zuvo_lib/waiting.h"

#include <windows.h>

#ifndef _WIN32

answer_wait WaitForAnswer(int Descriptor, int Milliseconds) {
    switch (WaitToReadDescriptor(Descriptor, static_cast<DWORD>(Milliseconds < 0 ? 0 : Milliseconds))) {
    case descriptor_wait::Readable: return answer_wait::Ready;
    case descriptor_wait::GivenUp: return answer_wait::GivenUp;
    case descriptor_wait::TimedOut: break;
    }
    return answer_wait::TimedOut;
}

#else

// Windows decodes its pictures in the editor's own process, and waits for no other program.
answer_wait WaitForAnswer(int, int) {
    return answer_wait::Ready;
}

#endif
