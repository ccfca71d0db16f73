/*
 * Turns text into numbers or into outline points, in one pass from front to back. A scanner takes
 * letters and numbers off the front, while path_reader runs one command per round and keeps the
 * pen and the index at which the present sub-path began. A segment is stored half in the point it
 * leaves and half in the point it reaches, so drawing commands change the last point before they
 * add the next.
 */
#include "artwork_compiler/path_data.h"

#include "tqv_basics/ascii.h"
#include "tqv_basics/debug.h"

#include <charconv>

namespace {

// Between calls, Rest is empty or starts with something other than a separator, so trailing blanks
// count as done. The letter methods look at the front and need IsDone() to be false.
class scanner {
public:
    explicit scanner(std::string_view Text) : Rest(Text) { Skip(0); }

    bool IsDone() const { return Rest.empty(); }
    bool IsAtLetter() const { return ToAsciiLower(Rest.front()) != ToAsciiUpper(Rest.front()); }

    char ReadLetter() {
        const char Letter = Rest.front();
        Skip(1);
        return Letter;
    }
    // A number ends where its notation does, so "10-5" gives 10 and then -5 without a separator.
    // An empty rest throws too, which catches a command cut short.
    double ReadNumber() {
        double Number = 0;
        const auto [End, Error] = std::from_chars(Rest.data(), Rest.data() + Rest.size(), Number);
        if (Error != std::errc())
            throw tqv_error("A number is missing before \"" + tqv_string(Rest) + "\".");
        Skip(End - Rest.data());
        return Number;
    }
    // Braces fix the order of evaluation from left to right, so X is read before Y.
    point2df ReadPoint() { return {ReadNumber(), ReadNumber()}; }

private:
    void Skip(std::size_t Count) {
        // When only separators remain the search gives npos, which the minimum turns into the full
        // length.
        Rest.remove_prefix(std::min(Rest.find_first_not_of(" ,\n", Count), Rest.size()));
    }

    std::string_view Rest;
};

class path_reader {
public:
    explicit path_reader(std::string_view Text) : In(Text) {}

    array<art_path_point> Read() {
        char Command = 'M';
        while (!In.IsDone()) {
            if (In.IsAtLetter())
                Command = In.ReadLetter();
            else if (ToAsciiUpper(Command) == 'Z')
                throw tqv_error("A closed path goes on without a command.");
            // With the pen at (5, 5), "l 2 0" ends at (7, 5) but "L 2 0" at (2, 0). The base is a
            // copy, so it stays put while a command moves the pen.
            Run(ToAsciiUpper(Command), Command == ToAsciiUpper(Command) ? point2df() : Pen);
            // Further pairs after a move are lines.
            if (ToAsciiUpper(Command) == 'M')
                Command = Command == 'M' ? 'L' : 'l';
        }
        return std::move(Points);
    }

private:
    void Run(char Command, point2df Base) {
        switch (Command) {
        case 'M': return MoveTo(Base + In.ReadPoint());
        case 'L': return LineTo(Base + In.ReadPoint());
        case 'H': return LineTo({Base.X + In.ReadNumber(), Pen.Y});
        case 'V': return LineTo({Pen.X, Base.Y + In.ReadNumber()});
        case 'Q': return ReadQuadratic(Base);
        case 'C': return ReadCubic(Base);
        case 'A': return ReadArc(Base);
        case 'Z': return Close();
        default: throw tqv_error("Unknown path command " + tqv_string(std::string_view(&Command, 1)) + ".");
        }
    }

    void MoveTo(point2df Target) { Start = Points.Add(art_path_point(Pen = Target)); }
    void LineTo(point2df Target) {
        Points.Peek().ConnectionAfter = MakePlainConnection(Points.Peek().ConnectionAfter);
        Points.Add(art_path_point(Pen = Target));
        Points.Peek().ConnectionBefore = path_connection::Line;
    }
    void CurveTo(point2df Out, point2df Into, point2df Target) {
        // The outgoing handle must be set before LineTo, which makes the target the last point.
        Points.Peek().SetCurveAfterPoint(Out);
        LineTo(Target);
        Points.Peek().SetCurveBeforePoint(Into);
    }

    void ReadQuadratic(point2df Base) {
        Points.Peek().SetCurveAfterPoint(Base + In.ReadPoint());
        LineTo(Base + In.ReadPoint());
    }
    void ReadCubic(point2df Base) {
        const point2df Out = Base + In.ReadPoint();
        const point2df Into = Base + In.ReadPoint();
        CurveTo(Out, Into, Base + In.ReadPoint());
    }
    void ReadArc(point2df Base) {
        const point2df Radii = In.ReadPoint();
        const double Tilt = In.ReadNumber() * Pi / 180;
        const bool LargeArc = In.ReadNumber() != 0;
        const bool Clockwise = In.ReadNumber() != 0;
        const point2df End = Base + In.ReadPoint();
        const agg::bezier_arc_svg Arc(Pen.X, Pen.Y, Radii.X, Radii.Y, Tilt, LargeArc, Clockwise, End.X,
                                      End.Y);
        const auto Vertex = [&](unsigned Index) {
            return point2df(Arc.vertices()[2 * Index], Arc.vertices()[2 * Index + 1]);
        };
        // The vertices are the start and then three points for each cubic curve. The count covers
        // single coordinates: 14 of them are 7 points, giving curves that end at 3 and 6.
        for (unsigned Index = 3; Index < Arc.num_vertices() / 2; Index += 3)
            CurveTo(Vertex(Index - 2), Vertex(Index - 1), Vertex(Index));
    }

    void Close() {
        // A last segment that has come back to the start is itself the closing one.
        if (Pen == Points[Start].Point) {
            // For "M0 0 L9 0 L9 9 L0 0 Z" the fourth point goes and three remain. Its incoming
            // handle moves to the start, or a curved last segment would lose its shape.
            const art_path_point Arrival = Points.Pop();
            if (Arrival.GetCurvedBefore())
                Points[Start].SetCurveBeforePoint(Arrival.GetCurveBeforePoint());
        }
        Points[Start].ConnectionBefore = MakeClosingConnection(Points[Start].ConnectionBefore);
        Points.Peek().ConnectionAfter = MakeClosingConnection(Points.Peek().ConnectionAfter);
        Pen = Points[Start].Point;
    }

    scanner In;
    array<art_path_point> Points;
    /// The first point of the present sub-path.
    int Start = 0;
    point2df Pen;
};

} // namespace

std::vector<double> ParseNumbers(std::string_view Text) {
    std::vector<double> Numbers;
    for (scanner In(Text); !In.IsDone();)
        Numbers.push_back(In.ReadNumber());
    return Numbers;
}

array<art_path_point> ParsePathData(std::string_view Text) {
    return path_reader(Text).Read();
}
