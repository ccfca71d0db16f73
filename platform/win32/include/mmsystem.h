#pragma once

#include <windef.h>

/// Milliseconds since some moment; the count wraps after 49.7 days.
WINBASEAPI DWORD WINAPI timeGetTime();
