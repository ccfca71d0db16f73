#pragma once

/// How one side of a path point is joined: a kind, in a straight or a curved form. The two outer sides of a
/// sub-path are of one kind; all sides between them are connected.
enum class path_connection {
    /// No segment: the sub-path begins or ends here.
    Cut,
    /// Joined to the neighbour in the point list.
    Line,
    Curve,
    /// The sub-path's last point leads back to its first.
    ClosingLine,
    ClosingCurve,
    /// A second mark of a closed sub-path. Only documents bring it; it is kept, but drawn and walked as open.
    SecondClosedLine,
    SecondClosedCurve,
};

/// Whether the side carries a control.
constexpr bool IsCurvedConnection(path_connection Value) {
    using enum path_connection;
    return Value == Curve || Value == ClosingCurve || Value == SecondClosedCurve;
}

constexpr bool IsPlainConnection(path_connection Value) {
    return Value == path_connection::Line || Value == path_connection::Curve;
}

constexpr bool IsClosingConnection(path_connection Value) {
    return Value == path_connection::ClosingLine || Value == path_connection::ClosingCurve;
}

constexpr bool IsSecondClosedConnection(path_connection Value) {
    return Value == path_connection::SecondClosedLine || Value == path_connection::SecondClosedCurve;
}

/// Whether two facing sides of neighbours are both connected or both not.
constexpr bool ConnectionsAgree(path_connection A, path_connection B) {
    return IsPlainConnection(A) == IsPlainConnection(B);
}

/// Value's form with Kind's kind.
[[nodiscard]] constexpr path_connection SetConnectionKind(path_connection Value, path_connection Kind) {
    using enum path_connection;
    const bool Curved = IsCurvedConnection(Value);
    if (IsPlainConnection(Kind))
        return Curved ? Curve : Line;
    if (IsClosingConnection(Kind))
        return Curved ? ClosingCurve : ClosingLine;
    if (IsSecondClosedConnection(Kind))
        return Curved ? SecondClosedCurve : SecondClosedLine;
    return Cut;
}

[[nodiscard]] constexpr path_connection MakePlainConnection(path_connection Value) {
    return SetConnectionKind(Value, path_connection::Line);
}

[[nodiscard]] constexpr path_connection MakeClosingConnection(path_connection Value) {
    return SetConnectionKind(Value, path_connection::ClosingLine);
}

/// The curved form of Value; a cut side becomes connected.
[[nodiscard]] constexpr path_connection MakeCurvedConnection(path_connection Value) {
    using enum path_connection;
    return Value == Cut ? Curve : SetConnectionKind(Curve, Value);
}

/// The straight form of Value; a cut side becomes connected.
[[nodiscard]] constexpr path_connection ClearControlState(path_connection Value) {
    using enum path_connection;
    return Value == Cut ? Line : SetConnectionKind(Line, Value);
}
