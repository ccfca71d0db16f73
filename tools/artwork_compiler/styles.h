#pragma once

#include "tqv_basics/pointers.h"

class art_object;
class element;
class palette;

/// Gives the object the fill and the rim that the element asks for: what lies below its children.
void AddPaintBelow(art_object& Object, const element& Element, const palette& Palette);

/// Gives the object the line, the blur and the shadow that the element asks for: what goes over its children.
void AddEffectsAbove(art_object& Object, const element& Element, const palette& Palette);

/// Paragraph text with the element's words, centred vertically.
ownership_pointer<art_object> MakeText(const element& Element, const palette& Palette);
