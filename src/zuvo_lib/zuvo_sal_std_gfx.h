#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"

class bitmap_interface;

/// Where each channel lies within a pixel's value. The three bytes of a 24-bit pixel count from the most
/// significant one.
struct channel_masks {
    std::uint32_t Red;
    std::uint32_t Green;
    std::uint32_t Blue;

    bool operator==(const channel_masks&) const = default;
};

/// What a 32-bit pixel's byte beyond its three channels becomes.
enum class fourth_byte {
    /// It stays as it was.
    Kept,
    /// It is zero, without the target being read first: for a buffer of the window's own that no one else
    /// writes.
    Zero,
};

/// The pixels of a platform.
struct frame_buffer_description {
    std::uint8_t* TopRow;
    /// The bytes from one row to the row below it; may be negative.
    int RowStep;
    /// 15, 16, 24 or 32; nothing is copied at another depth.
    int BitsPerPixel;
    point2d Size;
    channel_masks Masks;
    fourth_byte FourthByte = fourth_byte::Kept;
};

/// Copies a 32-bit bitmap so that its top left pixel lands at TargetLocation. It must fit there. Answers the
/// areas of the target whose pixels changed, in target pixels from its top left: bands of rows in which some
/// pixel changed, each as wide as its changes, so that the window need show only those again.
array<rectangle> CopyBitmapToFrameBuffer(const reference_pointer<bitmap_interface>& Source,
                                         const frame_buffer_description& Target, point2d TargetLocation);
