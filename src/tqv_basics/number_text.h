#pragma once

#include "tqv_basics/geometry.h"
#include "tqv_basics/tqv_string.h"

// Numbers as documents and the interface spell them: the same in every locale.

tqv_string IntToString(int Value);
tqv_string UnsignedToString(unsigned Value);

/// Six significant digits, as "%g" prints them.
tqv_string DoubleToString(double Value);

/// Exactly that many decimals, as "%.2f" prints two.
tqv_string DoubleToFixedString(double Value, int Decimals);

/// The number at the start of the text, after any white space; 0 when there is none or it is not finite.
double StringToDouble(const tqv_string& Text);

/// "(x,y)"
tqv_string PointToString(const point2df& Point);

/// Reads "(x,y)". The closing parenthesis may be missing; without the opening one the point is (0, 0).
point2df StringToPoint(const tqv_string& Text);
