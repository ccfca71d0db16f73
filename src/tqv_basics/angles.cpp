/*
 * Measures the direction of a vector, turns vectors, and tests angles for closeness to a multiple
 * of a period.
 */
#include "tqv_basics/angles.h"

double AngleOfVector(double X, double Y) {
    if (X == 0)
        return Y > 0 ? Pi / 2 : 3 * Pi / 2;
    return std::atan(Y / X) + (X < 0 ? Pi : 0);
}

point2df RotateVector(point2df Vector, double Angle) {
    const double Cos = std::cos(Angle);
    const double Sin = std::sin(Angle);
    return {Vector.X * Cos - Vector.Y * Sin, Vector.X * Sin + Vector.Y * Cos};
}

bool IsNearMultiple(double Value, double Period, double Tolerance) {
    const double Half = Period / 2;
    // Shifting by Half moves multiples away from the wrap: for Period 4, 7.9 gives Phase 1.9, 0.1
    // from Half.
    double Phase = std::fmod(Value + Half, Period);
    if (Phase < 0)
        Phase += Period;
    return std::abs(Phase - Half) < Tolerance;
}

bool IsUpright(double Angle) {
    constexpr double Tolerance = 1e-9;
    return IsNearMultiple(Angle, Pi / 2, Tolerance);
}
