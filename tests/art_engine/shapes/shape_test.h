#pragma once

#include "art_engine/shapes/art_regular_poly_shape.h"
#include "support/art/documents.h"

#include <vector>

MATCHER_P(IsNear, Expected, "") {
    return (arg - Expected).GetLength() < 1e-6;
}

/// Marks an anchor of PointsXML as the first or the last of an open sub-path.
inline const std::string Opens = " connection_before='0'";
inline const std::string Ends = " connection_after='0'";

/// A "points" tag; each entry is "(x,y)", followed by further attributes.
inline std::string PointsXML(const std::vector<std::string>& Points) {
    std::string XML = "<points>";
    for (const std::string& Point : Points) {
        const std::size_t End = Point.find(')') + 1;
        XML += "<point loc='" + Point.substr(0, End) + "'" + Point.substr(End) + "/>";
    }
    return XML + "</points>";
}

inline tqv_int_hash_map<int> Select(const std::vector<int>& Indexes) {
    tqv_int_hash_map<int> Selection;
    for (const int Index : Indexes)
        Selection[Index] = 1;
    return Selection;
}

/// A canvas with one red object, 100 by 100 at (50, 50), whose shape is under test.
class shape_test : public testing::Test {
protected:
    void Open(const std::string& ShapeXML) {
        Reopen(DocumentXML(
            ObjectXML({50, 50, 100, 100}, StencilXML(ShapeXML) + FillXML("ff0000ff"), "name='it'"),
            {200, 200}));
    }
    void OpenCustom(const std::vector<std::string>& Points) {
        Open("<art_custom_shape>" + PointsXML(Points) + "</art_custom_shape>");
    }
    template <class T, class... arguments>
    reference_pointer<T> OpenNew(arguments... Arguments) {
        Open("<art_rectangle/>");
        Object->SetShape(MakeOwned<T>(Arguments...));
        Document->UpdateLayouts();
        Shape = CheckedCast<art_custom_shape>(Object->GetShape());
        return CheckedCast<T>(Shape);
    }
    void Reopen(const std::string& Data) {
        Document = LoadDocument(Data);
        Object = Document->FindChildByName("it");
        Shape = DynamicCast<art_custom_shape>(Object->GetShape());
    }

    ownership_pointer<art_bitmap> Draw() {
        Document->UpdateLayouts();
        return Render(*Document);
    }
    point2df OnCanvas(int ControlPoint) {
        Document->UpdateLayouts();
        return Object->ObjectToParentPoint(
            Shape->GetOwner()->ObjectToParentPoint(Shape->GetControlPoint(ControlPoint)));
    }
    void Drag(const std::vector<int>& Indexes, point2df Delta) {
        Shape->MoveSelectedPoints(Select(Indexes).GetIterator(), Delta, Indexes.front());
    }
    void Remove(const std::vector<int>& Indexes) { Shape->RemovePoints(Select(Indexes).GetIterator()); }

    /// The anchors in point space, with [ ] around an open sub-path, ( ) around a closed one and { } around
    /// one of the second closed kind; a ~ stands on each curved side.
    std::string DescribePoints() const {
        const auto Bracket = [](path_connection Side, const char* Brackets) {
            const int Kind = IsSecondClosedConnection(Side) ? 2 : IsClosingConnection(Side);
            return std::string(IsPlainConnection(Side) ? 0 : 1, Brackets[Kind]);
        };
        std::ostringstream Text;
        for (const art_path_point& Point : Shape->GetPoints())
            Text << " " << Bracket(Point.ConnectionBefore, "[({") << (Point.GetCurvedBefore() ? "~" : "")
                 << Point.Point.X << "," << Point.Point.Y << (Point.GetCurvedAfter() ? "~" : "")
                 << Bracket(Point.ConnectionAfter, "])}");
        return Text.str().erase(0, 1);
    }

    ownership_pointer<art_file> Document;
    reference_pointer<art_object> Object;
    reference_pointer<art_custom_shape> Shape;
};
