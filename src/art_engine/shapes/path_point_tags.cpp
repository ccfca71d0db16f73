/*
 * Converts path points to and from the tags that documents store. Writing leaves out what reading
 * can infer, such as a plain connection or a cusp, so MakePointTag and ReadPointTag have to change
 * together. Reading first turns each child tag into a point; a single "control" mark among them
 * makes ConvertOlderForm rebuild the whole list.
 */
#include "art_engine/shapes/path_point_tags.h"

#include "tqv_basics/ascii.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

namespace {

/// The connections by the digits that files use for them.
constexpr path_connection ConnectionsByDigit[] = {
    path_connection::Cut,
    path_connection::Line,
    path_connection::Curve,
    path_connection::ClosingLine,
    path_connection::ClosingCurve,
    path_connection::SecondClosedLine,
    path_connection::SecondClosedCurve,
};

// The digit is the position in ConnectionsByDigit, so Cut is written as "0" and ClosingCurve as
// "4". Reordering that array would change the meaning of saved documents.
void WriteConnection(zqp_tag& Tag, const char* Name, path_connection Connection) {
    if (IsPlainConnection(Connection))
        return;
    const auto Digit = std::ranges::find(ConnectionsByDigit, Connection) - ConnectionsByDigit;
    Tag.SetAttribute(Name, IntToString(static_cast<int>(Digit)));
}

ownership_pointer<zqp_tag> MakePointTag(const art_path_point& Point,
                                        const reference_pointer<zqp_file>& File) {
    auto Tag = File->NewTag("point");
    Tag->SetAttribute("loc", DocumentPointToString(Point.Point));
    if (Point.GetCurvedBefore())
        Tag->SetAttribute("curve_before", DocumentPointToString(Point.CurveBefore));
    if (Point.GetCurvedAfter())
        Tag->SetAttribute("curve_after", DocumentPointToString(Point.CurveAfter));
    if (Point.CurveType != curve_type::Cusp)
        Tag->SetAttribute("curve_type", Point.CurveType == curve_type::Colinear ? "l" : "s");
    WriteConnection(*Tag, "connection_before", Point.ConnectionBefore);
    WriteConnection(*Tag, "connection_after", Point.ConnectionAfter);
    return Tag;
}

path_connection ReadConnection(const tqv_string& DigitText, const tqv_string& ControlText) {
    // Without a digit the side is plain and its control decides the form: text in "curve_after"
    // alone gives Curve, no text gives Line.
    if (DigitText.IsEmpty())
        return ControlText.IsEmpty() ? path_connection::Line : path_connection::Curve;
    const int Digit = DigitText.ToInt();
    // Only 0 to 6 are positions in the array; any other number reads as Line.
    return Digit >= 0 && Digit < std::ssize(ConnectionsByDigit) ? ConnectionsByDigit[Digit]
                                                                : path_connection::Line;
}

// Only the first letter counts, in either case. No text or another letter gives Cusp, which is why
// MakePointTag can omit it.
curve_type ReadCurveType(const tqv_string& Text) {
    const char Letter = Text.IsEmpty() ? 'c' : ToAsciiLower(Text.View().front());
    if (Letter == 'l')
        return curve_type::Colinear;
    return Letter == 's' ? curve_type::Symmetrical : curve_type::Cusp;
}

art_path_point ReadPointTag(const zqp_tag& Tag) {
    const tqv_string Before = Tag.GetAttribute("curve_before");
    const tqv_string After = Tag.GetAttribute("curve_after");
    art_path_point Point(StringToDocumentPoint(Tag.GetAttribute("loc")));
    Point.CurveBefore = StringToDocumentPoint(Before);
    Point.CurveAfter = StringToDocumentPoint(After);
    Point.CurveType = ReadCurveType(Tag.GetAttribute("curve_type"));
    Point.ConnectionBefore = ReadConnection(Tag.GetAttribute("connection_before"), Before);
    Point.ConnectionAfter = ReadConnection(Tag.GetAttribute("connection_after"), After);
    return Point;
}

/// The older form is one closed outline: each anchor follows the controls, at most two, of the segment that
/// reaches it, and the first segment starts at the last anchor.
array<art_path_point> ConvertOlderForm(const array<art_path_point>& Entries, const array<bool>& IsControl) {
    // The last entry seeds the result as the start of the first segment, so it must be an anchor.
    TQV_CHECK_AS(!IsControl.Peek(), "LocalCPs.Peek()==false");
    array<art_path_point> Points = {MakeCornerPoint(Entries.Peek().Point)};
    int NumControls = 0;
    // Entries c1, c2, A, c3, B give the points B, A: the list starts with B, c1 becomes the
    // control after B, c2 the one before A, and c3 the one after A. The second B is then folded
    // into the first.
    for (int I = 0; I < Entries.GetNumberOfElements(); ++I) {
        if (IsControl[I]) {
            TQV_CHECK_AS(NumControls < 2, "!LocalCPs[I+1]");
            if (++NumControls == 1)
                Points.Peek().SetCurveAfterPoint(Entries[I].Point);
            continue;
        }
        Points.Add(MakeCornerPoint(Entries[I].Point));
        // The exchange also resets the count for the next segment. A lone control stays with the
        // segment's start, and the end gets none.
        if (std::exchange(NumControls, 0) == 2)
            Points.Peek().SetCurveBeforePoint(Entries[I - 1].Point);
    }

    // The last anchor now stands at both ends of the list. The repeated one is dropped, but a
    // control before it belongs to the segment that closes the outline, so it moves to the first
    // point.
    TQV_CHECK(Points[0].GetPoint() == Points.Peek().GetPoint());
    const art_path_point Repeated = Points.Pop();
    if (Repeated.GetCurvedBefore())
        Points[0].SetCurveBeforePoint(Repeated.GetCurveBeforePoint());
    return Points;
}

} // namespace

ownership_pointer<zqp_tag> MakePointsTag(std::span<const art_path_point> Points,
                                         const reference_pointer<zqp_file>& File) {
    auto Tag = File->NewTag("points");
    for (const art_path_point& Point : Points)
        Tag->AddTag(MakePointTag(Point, File));
    return Tag;
}

array<art_path_point> ReadPointsTag(const zqp_tag& PointsTag) {
    array<art_path_point> Points(PointsTag.GetTags().GetNumberOfElements());
    array<bool> IsControl(PointsTag.GetTags().GetNumberOfElements());
    for (const auto& Tag : PointsTag.GetTags()) {
        Points.Add(ReadPointTag(*Tag));
        IsControl.Add(Tag->HasAttribute("control"));
    }
    if (IsControl.Contains(true))
        return ConvertOlderForm(Points, IsControl);
    return Points;
}
