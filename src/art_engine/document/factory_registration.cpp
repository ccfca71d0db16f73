/*
 * Fills the factory's table, once, from the factory's constructor. Each entry ties a tag name to a
 * class that is built straight from the tag, so a class listed here needs a constructor that takes
 * one. The names are part of the saved format: under a changed name, tags already written would
 * load as art_unknown_object.
 */
#include "art_engine/document/art_object_factory.h"

#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/effects/art_color_blur.h"
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/object/art_draw_parents_custom_fill.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_inherit_parent_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"

/// Every class that a document can hold, under the name that its GetTypeName answers.
void art_object_factory::RegisterMakers() {
    // Objects
    Register<art_object>("pego");
    // The art_file constructor compares a document's tag names with this same constant to decide
    // whether its objects need the image store.
    Register<art_bitmap_object>(art_bitmap_object::TypeName);
    Register<art_stencil_shape>("art_stencil_shape");
    Register<art_draw_parents_custom_fill>("art_draw_parents_custom_fill");
    Register<art_text_object>(art_text_object::TypeName);

    // Effects
    Register<art_color_fill>("art_solid_fill");
    // Several saved names differ from their class names, so neither can be derived from the other.
    Register<art_color_fade>("art_gradient_fill");
    Register<art_color_blur>("art_blur");
    Register<art_shadow>("art_shadow");
    Register<art_outline>("art_outline");
    Register<art_hsbc_filter>("art_hsbc_filter");

    // Shapes
    Register<art_ellipse_shape>("art_ellipse");
    Register<art_rectangle_shape>("art_rectangle");
    Register<art_inherit_parent_shape>("art_parents_shape");
    Register<art_custom_shape>("art_custom_shape");
    Register<art_regular_poly_shape>("art_custom_radial_shape");
}
