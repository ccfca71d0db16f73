#pragma once

#include "tqv_basics/pointers.h"

class art_color_blur;
class art_regular_poly_shape;
class art_text_object;
class zuvo_editor;

// The rows that only some kinds of object have.

/// The radius, and for a shadow the weight too.
void AddBlurRows(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor,
                 const reference_pointer<art_color_blur>& ColorBlur);
/// The number of sides, and their mirroring.
void AddSymmetryRow(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor,
                    const reference_pointer<art_regular_poly_shape>& RadialCustomShape);
