#pragma once

/// Makes this program's allocations fail on demand. It replaces the C library's allocator in the program
/// that links it, and so cannot be linked where a sanitizer replaces it too.
namespace failing_allocations {

/// Whether the allocator is replaced in this build.
bool AreAvailable();

/// Counts the allocations of the calling thread from now on. The one numbered Failing (from 1) fails, and so
/// does every later one that is made while an exception unwinds the stack, since that is where memory is
/// shortest and where a failure could least be handled. Nothing fails when Failing is 0.
void Arm(long Failing);
/// Stops counting, and answers how many allocations were asked for since Arm.
long Disarm();

} // namespace failing_allocations
