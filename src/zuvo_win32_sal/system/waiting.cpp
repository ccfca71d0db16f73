#include "zuvo_lib/waiting.h"

#ifndef _WIN32

#include <win32/descriptor_wait.h>

answer_wait WaitForAnswer(int Descriptor, int Milliseconds) {
    switch (WaitToReadDescriptor(Descriptor, Milliseconds)) {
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
