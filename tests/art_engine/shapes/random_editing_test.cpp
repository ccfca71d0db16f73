/*
 * Edits a path shape at random, thirty steps for each of 200 seeds, and checks that it still holds
 * together, draws and reloads. EditOnce picks one operation and passes it to a helper or straight
 * to the shape. All of them draw from one generator, so an added or dropped draw changes the rest
 * of a seed's run. Connections and walks are checked after every step, the saved outline only at
 * the end.
 */
#include "shape_test.h"

#include <random>

namespace {

/// The same but for the six digits that files keep.
bool AreSamePaths(const agg::path_storage& A, const agg::path_storage& B) {
    if (A.total_vertices() != B.total_vertices())
        return false;
    for (unsigned Index = 0; Index < A.total_vertices(); ++Index) {
        point2df InA, InB;
        if (A.vertex(Index, &InA.X, &InA.Y) != B.vertex(Index, &InB.X, &InB.Y) ||
            (InA - InB).GetLength() > 0.02)
            return false;
    }
    return true;
}

class random_editing : public shape_test {
protected:
    int Below(int Limit) { return static_cast<int>(Random() % Limit); }
    point2df AnyOffset() { return {Below(41) - 20, Below(41) - 20}; }

    void JoinAnyEnds() {
        std::vector<int> EndPoints;
        for (int P = 0; P < Shape->GetNumPoints(); ++P)
            if (Shape->GetPointIsEndPoint(P))
                EndPoints.push_back(P);
        std::ranges::shuffle(EndPoints, Random);
        // One time in three the two ends merge into one point, otherwise an edge joins them.
        if (EndPoints.size() >= 2)
            Shape->ConnectEndPoints(EndPoints[0], EndPoints[1], Below(3) == 0);
    }

    void Bend(int P) {
        Shape->MakeSegmentCurved(P, true, false);
        // Read only after the segment is curved, because SetPoint writes this whole copy back.
        art_path_point Point = Shape->GetTransformedPoint(P);
        Point.CurveType = static_cast<curve_type>(Below(3));
        Point.SetCurveBeforePoint(Point.Point + AnyOffset());
        Shape->SetPoint(P, Point);
    }

    void ChangeSymmetry() {
        const auto Polygon = DynamicCast<art_regular_poly_shape>(Shape);
        if (Polygon.IsSet() && Below(2))
            Polygon->SetNumSides(2 + Below(6));
        else if (Polygon.IsSet())
            Polygon->ToggleMirrorSymmetry();
    }

    void EditOnce() {
        // An empty shape must be caught here, before Below divides by its number of points.
        if (Shape->GetNumPoints() == 0 || Below(10) == 0) {
            Shape->InsertObjectSpacePoint(Shape->GetNumPoints(),
                                          art_path_point(point2df(30, 30) + AnyOffset()));
            return;
        }
        const int P = Below(Shape->GetNumPoints());
        // This may also be a control point past the last anchor, such as a polygon's centre.
        // Standing first in Drag's list, it is the primary one.
        const int Handle = Below(Shape->GetNumControlPoints());
        const bool EndsSegment = Shape->GetPreviousPointIndex(P) >= 0;
        switch (Below(8)) {
        case 0: return Drag({Handle, P}, AnyOffset());
        case 1: return Remove({Handle});
        case 2: return void(Shape->CutPathBefore(P));
        case 3: return JoinAnyEnds();
        case 4: return ChangeSymmetry();
        case 5: return EndsSegment ? Bend(P) : JoinAnyEnds();
        // Both 6 and 7 end here. A point that begins an open sub-path has no segment before it to
        // split.
        default: return EndsSegment ? Shape->InsertPointOnSegment(P, 0.3) : JoinAnyEnds();
        }
    }

    void ExpectWalksToAgree() {
        for (int P = 0; P < Shape->GetNumPoints(); ++P) {
            const int Next = Shape->GetNextPointIndex(P);
            EXPECT_TRUE(Next < 0 || Shape->GetPreviousPointIndex(Next) == P) << DescribePoints();
        }
    }

    agg::path_storage GetOutlineOnCanvas() {
        agg::path_storage Path;
        Object->BuildPath(Path, 1);
        Path.transform(Object->GetObjectToParentTransform());
        return Path;
    }

    std::mt19937 Random;
};

TEST_F(random_editing, LeavesAShapeThatDrawsAndReloadsTheSame) {
    for (int Seed = 0; Seed < 200; ++Seed) {
        SCOPED_TRACE(Seed);
        // Seeding anew lets a failing seed be replayed without those before it.
        Random.seed(Seed);
        if (Seed % 2)
            OpenNew<art_regular_poly_shape>(6);
        else
            OpenNew<art_custom_shape>();
        for (int Step = 0; Step < 30; ++Step) {
            ASSERT_EQ(ErrorOf([&] { EditOnce(), Shape->CheckConnections(); }), "(nothing was thrown)")
                << DescribePoints();
            Document->UpdateLayouts();
            ExpectWalksToAgree();
        }
        Draw();
        // Taken before Reopen, which replaces Document, Object and Shape.
        const agg::path_storage Edited = GetOutlineOnCanvas();
        Reopen(SaveDocument(*Document));
        // A last remaining point does not refit the box, so its place is not kept.
        ASSERT_TRUE(Shape->IsEmpty() || AreSamePaths(Edited, GetOutlineOnCanvas())) << DescribePoints();
    }
}

} // namespace
