#pragma once

#include "zqp/zqp_file.h"

#include <string>

/// The subtree on one line, as name(attribute=value ...){child ...}; empty brackets are left out.
std::string DescribeTag(const reference_pointer<zqp_tag>& Tag);
