#include "zuvo_editor/canvas_tools/resize_rule.h"

namespace {

/// How far a box reaches on one axis when its moving side, if it has one, lies at Position.
double GetReach(double Direction, double Near, double Far, double Position) {
    if (Direction == 0)
        return Far - Near;
    return Direction > 0 ? Position - Near : Far - Position;
}

/// The factor nearest to the wanted one at which a size keeps its limits. The height has the last word.
double LimitFactor(double Factor, point2df Size, const resize_rule& Rule) {
    const point2df Lowest = Rule.MinSize / Size;
    const point2df Highest = Rule.MaxSize / Size;
    return Clamp(Clamp(Factor, Lowest.X, Highest.X), Lowest.Y, Highest.Y);
}

} // namespace

rectanglef resize_rule::Resize(const rectanglef& Start, point2df Point) const {
    const point2df Direction = Sides.GetDirection();
    point2df Size = {GetReach(Direction.X, Start.Location.X, Start.GetEnd().X, Point.X),
                     GetReach(Direction.Y, Start.Location.Y, Start.GetEnd().Y, Point.Y)};

    if (KeepAspect && !Start.IsEmpty()) {
        const point2df Factors = Size / Start.Size;
        const double EdgeFactor = Direction.X != 0 ? Factors.X : Factors.Y;
        // A corner takes the smaller box, so that it never runs ahead of the pointer.
        const double Factor = Sides.IsCorner() ? MinVal(Factors.X, Factors.Y) : EdgeFactor;
        Size = Start.Size * LimitFactor(Factor, Start.Size, *this);
    }
    Size = Size.Clamp(MinSize, MaxSize);

    const point2df FixedPoint = (point2df(1, 1) - Direction) / 2;
    return {Start.Location + (Start.Size - Size) * FixedPoint, Size};
}
