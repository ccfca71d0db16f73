#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"

class zqp_tag;

/// The art object or the shape that a tag describes; cast it to the family that you expect. Defined beside
/// the factory.
ownership_pointer<base_object> CreateArtObjectFromTag(const reference_pointer<zqp_tag>& Tag);
