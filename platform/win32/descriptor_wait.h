#pragma once

// Waiting for another program's answer. Not a call of Windows, whose programs wait on handles: elsewhere the
// engine's helper programs answer on descriptors.

enum class descriptor_wait { Readable, TimedOut, GivenUp };

/// Waits until the descriptor can be read or the time has passed. On the thread of the windows, they paint
/// meanwhile, Escape gives up, other input is held and handed on in its order once the current message is
/// done, and a wait of more than a second says so on the windows.
extern "C" [[gnu::visibility("default")]] descriptor_wait WaitToReadDescriptor(int Descriptor,
                                                                               int Milliseconds);
