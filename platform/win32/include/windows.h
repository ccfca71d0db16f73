#pragma once

// The part of the Windows programming interface that Zuvo calls, under the platform's own names and values.

#include <winbase.h>
#include <windef.h>
#include <winerror.h>
#include <wingdi.h>
#include <winreg.h>
#include <winuser.h>
#include <winver.h>
