#pragma once

#include "art_engine/images/tiff_reading.h"

/// Reads TIFFs through libtiff, which the decoder program alone links.
extern const tiff_reader LibtiffReader;
