#pragma once

#include "zqp/zqp_file.h"

/// A document that a save writes at its largest: each of its dictionaries and its tree of tags takes the most
/// that a save allows.
ownership_pointer<zqp_file> MakeLargestDocument();
