#pragma once

#include "tqv_basics/tqv_string.h"

// The documents that the build compiles from assets/, as bytes for zqp_file::LoadZQPData. They embed no
// fonts.

/// The editor's icons and clip art, each an object with a name; the same as the file quorvel_icons.zuvo.
tqv_string GetBuiltInIconsDocument();

/// The logo that lies over a corner of the canvas.
tqv_string GetBuiltInLogoDocument();
