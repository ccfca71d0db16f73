#pragma once

/// How a wait for another program's answer ended.
enum class answer_wait { Ready, TimedOut, GivenUp };

/// Waits until the descriptor can be read or the time has passed. On the GUI thread the window lives
/// meanwhile: it paints, Escape gives up, and other input waits until the work that waits is done.
answer_wait WaitForAnswer(int Descriptor, int Milliseconds);
