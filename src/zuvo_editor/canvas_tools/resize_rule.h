#pragma once

#include "tqv_basics/geometry.h"

#include <limits>

/// The sides of a box that a handle moves: left, top, right and bottom.
struct resize_sides {
    bool ResizeX = false;
    bool ResizeY = false;
    bool ResizeW = false;
    bool ResizeH = false;

    /// On each axis -1 toward the near side, 1 toward the far one, or 0.
    point2df GetDirection() const { return {ResizeW - ResizeX, ResizeH - ResizeY}; }
    bool IsCorner() const { return (ResizeX || ResizeW) && (ResizeY || ResizeH); }
};

/// How a box follows one of its handles.
struct resize_rule {
    static constexpr double Unlimited = std::numeric_limits<double>::infinity();

    /// The box whose moving sides come as near to Point as the rule allows. The opposite sides stay, and on
    /// an axis without a moving side the middle does.
    rectanglef Resize(const rectanglef& Start, point2df Point) const;

    resize_sides Sides;
    /// Has no effect on a box without width or height, and yields to the limits.
    bool KeepAspect = false;
    point2df MinSize = {};
    point2df MaxSize = {Unlimited, Unlimited};
};
