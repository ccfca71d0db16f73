#pragma once

#include "tqv_basics/debug.h"
#include "tqv_basics/pointers.h"

class bitmap_interface;

// The system's clipboard. Reading throws while another program holds it, and throws clipboard_owner_silent
// when the program that owns the content does not hand it over within a few seconds. GUI thread only.

/// Its message is a sentence for the user.
class clipboard_owner_silent : public tqv_error {
public:
    clipboard_owner_silent() : tqv_error("The program that holds the clipboard did not answer.") {}
};

// These two are quick enough to be asked on every tick.
bool IsTextInClipboard();
bool IsBitmapInClipboard();

/// Replaces the whole content; does nothing while another program holds the clipboard.
void CopyTextToClipboard(const tqv_string& Text);

/// Empty when the clipboard holds no text.
tqv_string CopyTextFromClipboard();

/// The picture on the clipboard is not pasted, for the reason that the text tells the user.
class clipboard_picture_refused : public tqv_error {
public:
    using tqv_error::tqv_error;
};

/// A picture on the clipboard is larger than an imported one may be.
class clipboard_picture_too_large : public clipboard_picture_refused {
public:
    using clipboard_picture_refused::clipboard_picture_refused;
};

/// The user gave up on the picture on the clipboard while it was read.
class clipboard_picture_given_up : public clipboard_picture_refused {
public:
    using clipboard_picture_refused::clipboard_picture_refused;
};

/// An opaque bitmap of 32 bits per pixel, of the engine's own kind, so that it can be taken over without a
/// copy. It is empty when there is no picture or it cannot be read, which may happen although
/// IsBitmapInClipboard is true. Throws clipboard_picture_too_large before it takes any memory for a picture
/// that is too large, clipboard_picture_given_up when the user gives up on it while it is read, and
/// std::bad_alloc when the memory runs out for one that is not.
ownership_pointer<bitmap_interface> CopyBitmapFromClipboard();
