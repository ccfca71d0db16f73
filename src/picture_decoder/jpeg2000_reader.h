#pragma once

#include "art_engine/images/jpeg2000_reading.h"

/// Reads JPEG 2000 pictures through OpenJPEG, which the decoder program alone links.
extern const jpeg2000_reader OpenjpegReader;
