#include "art_engine/document/art_object_factory.h"

#include "art_engine/effects/art_color_fill.h"
#include "art_engine/object/art_draw_parents_custom_fill.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_inherit_parent_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"

/// Every class that a document can hold, under the name that its GetTypeName answers.
void art_object_factory::RegisterMakers() {
    // Objects
    Register<art_object>("pego");
    Register<art_stencil_shape>("art_stencil_shape");
    Register<art_draw_parents_custom_fill>("art_draw_parents_custom_fill");
    Register<art_text_object>("art_text");

    // Effects
    Register<art_color_fill>("art_solid_fill");

    // Shapes
    Register<art_ellipse_shape>("art_ellipse");
    Register<art_rectangle_shape>("art_rectangle");
    Register<art_inherit_parent_shape>("art_parents_shape");
}
