#pragma once

#include "art_engine/shapes/art_path_point.h"

#include <agg_color_rgba.h>
#include <agg_path_storage.h>

class art_bitmap;

/// A line or curve that the canvas tools draw over the canvas, in their pixels.
struct hud_line {
    hud_line() = default;
    /// A straight line.
    hud_line(point2df From, point2df To, const agg::rgba& Color, double Width, double DashCycle = 0,
             double DashPhase = 0);
    /// The segment of an outline between two of its points.
    hud_line(const art_path_point& From, const art_path_point& To, const agg::rgba& Color, double Width)
        : Start(From), End(To), Color(Color), Width(Width) {}

    bool IsCurved() const { return Start.GetCurvedAfter() || End.GetCurvedBefore(); }
    bool LooksLike(const hud_line& Other) const;
    /// What drawing the line may touch.
    rectanglef GetDirtyRect() const;
    /// What drawing the line does touch: a straight line's ends are cut square, so its stroke lies within the
    /// box of its ends grown by half its width; a curve may reach as far as its dirty rectangle.
    rectanglef GetReach() const;

    /// Maps the ends; the width and the dashes stay as they are.
    void Transform(const agg::trans_affine& Matrix);
    /// Moves the ends to the centres of pixels, where an upright or level line is sharp.
    void SnapToPixels();
    /// Builds the line in Scratch, whose storage serves one line after another without being taken anew.
    void Draw(art_bitmap& Bitmap, const agg::trans_affine& ToBitmap, agg::path_storage& Scratch) const;

    art_path_point Start;
    art_path_point End;
    agg::rgba Color = {0, 0, 0, 1};
    double Width = 0;
    /// The length of one dash and one gap; the line is solid when this is half a pixel or less.
    double DashCycle = 0;
    /// The part of a cycle by which the dashes are moved.
    double DashPhase = 0;
    /// It has not been set again in this frame.
    bool Stale = false;
    /// Of two lines, the one that was set later in its frame lies on top.
    int Rank = 0;
};
