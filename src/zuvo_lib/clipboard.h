#pragma once

#include "tqv_basics/pointers.h"

class bitmap_interface;

// The system's clipboard. Reading throws while another program holds it. GUI thread only.

// These two are quick enough to be asked on every tick.
bool IsTextInClipboard();
bool IsBitmapInClipboard();

/// Replaces the whole content; does nothing while another program holds the clipboard.
void CopyTextToClipboard(const tqv_string& Text);

/// Empty when the clipboard holds no text.
tqv_string CopyTextFromClipboard();

/// An opaque bitmap of 32 bits per pixel. It is empty when there is no picture or it cannot be read, which
/// may happen although IsBitmapInClipboard is true.
ownership_pointer<bitmap_interface> CopyBitmapFromClipboard();
