#pragma once

#include "art_engine/shapes/art_path_point.h"
#include "tqv_basics/array.h"

#include <span>

class zqp_file;
class zqp_tag;

/// A "points" tag of File with one "point" child for each record.
ownership_pointer<zqp_tag> MakePointsTag(std::span<const art_path_point> Points,
                                         const reference_pointer<zqp_file>& File);

/// The records of a "points" tag, also of the older form that lists anchors and "control" points. Their
/// connections are as the tag gives them, and need not agree.
array<art_path_point> ReadPointsTag(const zqp_tag& PointsTag);
