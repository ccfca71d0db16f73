#pragma once

#include "tqv_basics/pointers.h"

class art_text_object;
class zuvo_editor;

// The rows for authors of templates, which several panels end with. They show in Advanced mode only.

/// What customizers may do to the selection.
void AddLockModeRow(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor);
/// How the selection takes part in its parent's stencil, if it does.
void AddStackModeRow(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor);
