/*
 * Turns errors and base types into text for expectations and their failure messages; integer
 * points and rectangles print through their floating-point forms, so both kinds look alike.
 */
#include "support/base/errors.h"

std::string ErrorOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const tqv_error& Error) {
        // Only a tqv_error is caught; anything else passes on to the test.
        return std::string(Error.GetMessage().View());
    }
    return "(nothing was thrown)";
}

void PrintTo(const tqv_string& Text, std::ostream* Out) {
    *Out << testing::PrintToString(std::string(Text.View()));
}

void PrintTo(const point2d& Point, std::ostream* Out) {
    PrintTo(point2df(Point), Out);
}

void PrintTo(const point2df& Point, std::ostream* Out) {
    *Out << '(' << Point.X << ", " << Point.Y << ')';
}

void PrintTo(const rectangle& Area, std::ostream* Out) {
    PrintTo(rectanglef(Area), Out);
}

void PrintTo(const rectanglef& Area, std::ostream* Out) {
    *Out << Area.Size.X << " x " << Area.Size.Y << " at ";
    PrintTo(Area.Location, Out);
}
