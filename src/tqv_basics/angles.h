#pragma once

#include "tqv_basics/geometry.h"

/// The direction of a vector in radians, from -Pi/2 to 3 Pi/2. Straight up and (0, 0) give 3 Pi/2.
double AngleOfVector(double X, double Y);

point2df RotateVector(point2df Vector, double Angle);

/// Whether Value is closer than Tolerance to some multiple of Period.
bool IsNearMultiple(double Value, double Period, double Tolerance);

/// Whether a box that is turned by the angle has level and vertical sides.
bool IsUpright(double Angle);
