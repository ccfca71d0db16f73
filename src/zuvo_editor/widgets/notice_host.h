#pragma once

#include "tqv_basics/geometry.h"

/// An object that notices are shown for: it says which area's corner they stand in.
class notice_host {
public:
    /// In the screen root's space.
    virtual rectanglef GetCanvasArea() const = 0;

protected:
    ~notice_host() = default;
};
