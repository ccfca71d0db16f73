#pragma once

#include "tqv_basics/tqv_string.h"

/// A grey progressive JPEG of Side x Side pixels, all of them mid-grey, whose every coefficient comes in
/// scans of its own, bit by bit: 820 scans, each of which a decoder goes over every block of the picture for.
/// Small as a file, and slow to decode.
tqv_string MakeManyScanJpeg(int Side);
