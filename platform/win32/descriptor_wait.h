#pragma once

/// How a wait for a descriptor ended: see WaitToReadDescriptor.
enum class descriptor_wait { Readable, TimedOut, GivenUp };
