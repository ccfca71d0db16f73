/*
 * Zooms the view and snaps points to the grid and to an object's guide lines. Points come in and
 * go out in the screen root's space, and are measured in the viewer's or the guide object's space
 * in between. Snap keeps what SnapToGrid has done, for the tools to show.
 */
#include "tqv_basics/number_text.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/clock.h"
#include "zuvo_lib/keyboard.h"

namespace {

// In pixels.
constexpr double SmallestGridStep = 5;
constexpr double GuideReach = 10;

/// The nearest of the two edges and the middle of an extent, if it is within reach.
double SnapToGuides(double Position, double Extent, double Reach) {
    double Snapped = Position;
    // Reach shrinks to the best distance so far: for position 4 in an extent of 12, edge 0 is
    // taken at distance 4, then the middle, 6, at distance 2.
    for (const double Guide : {0.0, Extent / 2, Extent}) {
        if (const double Distance = std::abs(Position - Guide); Distance < Reach) {
            Reach = Distance;
            Snapped = Guide;
        }
    }
    return Snapped;
}

} // namespace

void zuvo_editor::ZoomAbout(double Factor, point2df Point, bool Absolute) {
    // Taken before the zoom changes, so that the offset can then bring the same spot of the
    // document back under Point.
    const point2df InDocument = TopToObject(*ZuvoViewer, Point);
    ZuvoViewer->SetZoom(
        Absolute ? Factor
                 : Clamp(ZuvoViewer->GetZoom() * Factor, zuvo_viewer::MinZoom, zuvo_viewer::MaxZoom));
    ZuvoViewer->SetViewOffset(ZuvoViewer->GetViewOffset() + Point - ObjectToTop(*ZuvoViewer, InDocument));
    ShowNoticeToolTip("Zoom: ", tqv_string::Format("%.2f%%", ZuvoViewer->GetZoom() * 100),
                      " GridSize: " + DoubleToString(GetGridSize()));
}

bool zuvo_editor::IsSnapToGridActive() const {
    return SnapToGridEnabled != GetKeyboard()->IsAltDown();
}

double zuvo_editor::GetGridSize() const {
    const double Zoom = ZuvoViewer->GetZoom();
    // At zoom 1 this gives 10, whose half is just 5 pixels wide and is used; at zoom 0.8 the half
    // would be 4 pixels, so 10 stays.
    const double PowerOfTen = std::pow(10.0, std::ceil(std::log10(SmallestGridStep / Zoom)));
    return Zoom * PowerOfTen / 2 >= SmallestGridStep ? PowerOfTen / 2 : PowerOfTen;
}

point2df zuvo_editor::SnapToGrid(point2df Point, bool GuideIsSelection) {
    Snap.ZoomMarkerShown = false;
    if (IsSnapToGridActive()) {
        const point2df InViewer = TopToObject(*ZuvoViewer, Point);
        const point2df OnGrid = SnapPointToStep(InViewer, GetGridSize());
        FlashGridPoint(OnGrid);
        Point = ObjectToTop(*ZuvoViewer, OnGrid);
    }

    const auto Selected = GetSelectedArtObject();
    if (GetKeyboard()->IsControlDown() && Selected.IsSet()) {
        Snap.GuideObject = GuideIsSelection ? Selected : Selected->GetParent();
        Snap.SnapGuidesShown = true;

        const art_object& Guide = *Snap.GuideObject;
        const double Reach = GuideReach / ZuvoViewer->GetZoom();
        const point2df Free = TopToObject(Guide, Point);
        const point2df OnGuide = {SnapToGuides(Free.X, Guide.GetSize().X, Reach),
                                  SnapToGuides(Free.Y, Guide.GetSize().Y, Reach)};
        // The guides come after the grid and override it, one axis at a time; a result that is not
        // finite leaves the point as it was.
        if (OnGuide != Free && OnGuide.IsFinite()) {
            Point = ObjectToTop(Guide, OnGuide);
            FlashGridPoint(TopToObject(*ZuvoViewer, Point));
        }
    }
    return Point;
}

void zuvo_editor::FlashGridPoint(point2df Point) {
    Snap.ZoomMarkerShown = true;
    Snap.GridFlashPoint = Point;
    Snap.GridFlashTime = GetTimeInSeconds();
}
