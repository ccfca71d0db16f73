#pragma once

#include "tqv_basics/geometry.h"
#include "tqv_basics/tqv_string.h"

// Numbers as documents and the interface spell them: the same in every locale.

tqv_string IntToString(int Value);
tqv_string UnsignedToString(unsigned Value);

/// Six significant digits, as "%g" prints them.
tqv_string DoubleToString(double Value);

/// The "%g" text where it reads back as the same double; otherwise the text of the same form with the fewest
/// significant digits, from 7 up to 17, that does. What a document holds must reopen as it was drawn, and a
/// value that six digits already keep keeps its old text.
tqv_string ExactDoubleToString(double Value);

/// Exactly that many decimals, as "%.2f" prints two.
tqv_string DoubleToFixedString(double Value, int Decimals);

/// The number at the start of the text, after any white space; 0 when there is none or it is not finite.
double StringToDouble(const tqv_string& Text);

/// The largest magnitude of any number that a document gives: coordinates, sizes, radii, scales, margins,
/// control points, angles, font sizes. The engine's geometry takes sums, differences, squares and products of
/// a few such numbers, and all of them stay finite; up to this size a double holds every whole number, and
/// a coordinate keeps an eighth of a unit. Far beyond any drawing, and beyond what editing makes of a shape
/// whose points lie nearly in a row.
inline constexpr double LargestDocumentNumber = 1e15;

/// A number of a document, read as StringToDouble reads it. A larger one than LargestDocumentNumber is a
/// failed check: the document is damaged. One nearer to 0 than 1 / LargestDocumentNumber reads as 0.
double StringToDocumentNumber(const tqv_string& Text);

/// A number for a document, as ExactDoubleToString writes it, made to lie within LargestDocumentNumber:
/// editing can take a value beyond what the reader takes, and what is written must be read back. One that the
/// reader takes for 0 is written as 0.
tqv_string DocumentNumberToString(double Value);

/// "(x,y)"
tqv_string PointToString(const point2df& Point);

/// A point for a document, made to lie within the bound as DocumentNumberToString makes a number.
tqv_string DocumentPointToString(const point2df& Point);

/// Reads "(x,y)". The closing parenthesis may be missing; without the opening one the point is (0, 0).
point2df StringToPoint(const tqv_string& Text);

/// A point of a document, read as StringToPoint reads it and bounded as StringToDocumentNumber bounds a
/// number.
point2df StringToDocumentPoint(const tqv_string& Text);
