#pragma once

#include "tqv_basics/geometry.h"

#include <agg_color_rgba.h>

#include <string>
#include <vector>

// A document of many shapes, for the cases that draw or edit one.

constexpr point2d SceneSize = {1280, 960};
constexpr int SceneShapes = 200;

struct scene_shape {
    rectanglef Box;
    bool IsEllipse;
    agg::rgba8 Color;
    /// A gradient runs from Color on the left to this on the right.
    bool HasGradient;
    agg::rgba8 EndColor;
    /// No outline when 0.
    double OutlineWidth;
    double Opacity;
    /// The one shape that casts a shadow.
    bool HasShadow = false;
};

/// The same shapes every time for the same count, spread over a canvas of SceneSize. With Shadowed, the
/// topmost one casts a shadow.
std::vector<scene_shape> MakeScene(int Count, bool Shadowed = false);
/// The shapes as a document, one object each, in drawing order.
std::string SceneXML(const std::vector<scene_shape>& Shapes);
