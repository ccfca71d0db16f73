#pragma once

/// From here on the program may only do what decoding needs: read and write the descriptors that it was
/// given, map and unmap memory, take the time and its own limits, and end. Any other call of the system,
/// such as opening a file, making a socket or starting a program, ends it at once. Ends the program where
/// the filter cannot be set.
void AllowOnlyDecoding();
