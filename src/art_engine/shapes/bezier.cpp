#include "art_engine/shapes/bezier.h"

#include "tqv_basics/debug.h"

#include <array>

namespace {

constexpr int NumChords = 8;

struct curve_sample {
    point2df Point;
    double T = 0;
};

/// The ends of the chords that stand for a stretch of a curve.
using curve_samples = std::array<curve_sample, NumChords + 1>;

point2df Blend(const cubic_bezier& Curve, double W0, double W1, double W2, double W3) {
    return Curve.P0 * W0 + Curve.P1 * W1 + Curve.P2 * W2 + Curve.P3 * W3;
}

curve_samples SampleWholeCurve(const cubic_bezier& Curve) {
    curve_samples Samples;
    for (int K = 0; K <= NumChords; ++K) {
        const float T = static_cast<float>(K) / NumChords;
        Samples[K] = {GetBezierPoint(Curve, T), T};
    }
    return Samples;
}

curve_samples SampleStretch(const cubic_bezier& Curve, curve_sample First, curve_sample Last) {
    curve_samples Samples;
    Samples.front() = First;
    Samples.back() = Last;
    const double Step = (Last.T - First.T) / NumChords;
    for (int K = 1; K < NumChords; ++K) {
        const double T = Samples[K - 1].T + Step;
        Samples[K] = {GetBezierSplitPoint(Curve, T), T};
    }
    return Samples;
}

bool IsShortEnough(const curve_samples& Samples, double Tolerance) {
    // The middle counts too, because the ends of a loop may meet.
    const point2df End = Samples.back().Point;
    return (End - Samples.front().Point).GetLengthSquared() <= Tolerance &&
           (End - Samples[NumChords / 2].Point).GetLengthSquared() <= Tolerance;
}

/// Whether the stretch spans so few parameters that its samples no longer differ in T. Its points then lie
/// as close as the single-precision weights can place them, which on a large curve is farther apart than the
/// tolerance: no narrower stretch would come nearer. Each step keeps a quarter of the span, so this ends the
/// search within some thirty steps.
bool IsNarrowest(const curve_samples& Samples) {
    return !(Samples[1].T > Samples.front().T && Samples.back().T > Samples[NumChords - 1].T);
}

} // namespace

point2df GetBezierPoint(const cubic_bezier& Curve, float T) {
    const double U = 1.0 - T;
    const double T2 = T * T;
    const double U2 = static_cast<float>(U * U);
    return Blend(Curve, U2 * U, 3 * U2 * T, static_cast<float>(3 * T2 * U), T2 * T);
}

point2df GetBezierSplitPoint(const cubic_bezier& Curve, double T) {
    const double U = 1 - T;
    const auto U2 = static_cast<float>(U * U);
    const auto T2 = static_cast<float>(T * T);
    return Blend(Curve, static_cast<float>(U2 * U), T * U2 * 3, static_cast<float>(3 * U * T2),
                 static_cast<float>(T2 * T));
}

point2df GetBezierDerivative(const cubic_bezier& Curve, double T) {
    const double U = 1 - T;
    return (Curve.P1 - Curve.P0) * (3 * U * U) + (Curve.P2 - Curve.P1) * (6 * U * T) +
           (Curve.P3 - Curve.P2) * (3 * T * T);
}

nearest_point NearestPointOnLine(point2df Target, point2df Start, point2df End) {
    const point2df Direction = End - Start;
    const double Length = Direction.GetLength();
    const double T = Length > 0 ? Clamp((Target - Start).Dot(Direction) / Length, 0.0, Length) / Length : 0;
    const point2df Point = Start + Direction * T;
    return {Point, T, (Target - Point).GetLengthSquared()};
}

nearest_point NearestPointOnCurve(point2df Target, const cubic_bezier& Curve, double Tolerance) {
    curve_samples Samples = SampleWholeCurve(Curve);
    for (;;) {
        nearest_point Best;
        int BestEnd = 0;
        for (int K = 1; K <= NumChords; ++K) {
            const nearest_point OnChord = NearestPointOnLine(Target, Samples[K - 1].Point, Samples[K].Point);
            if (K == 1 || OnChord.DistanceSquared < Best.DistanceSquared) {
                Best = {OnChord.Point, Samples[K].T, OnChord.DistanceSquared};
                BestEnd = K;
            }
        }
        if (IsShortEnough(Samples, Tolerance) || IsNarrowest(Samples))
            return Best;
        const int Middle = MinVal(BestEnd, NumChords - 1);
        Samples = SampleStretch(Curve, Samples[Middle - 1], Samples[Middle + 1]);
    }
}
