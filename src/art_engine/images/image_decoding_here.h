#pragma once

#include "art_engine/images/image_codecs.h"

// The decoders themselves. The editor does not call them: it hands the bytes to the decoder program, which
// calls them, so that a fault of FreeImage or of the libraries under it ends that program and not the editor.

ownership_pointer<art_bitmap> DecodeImageHere(const tqv_string& Bytes, const tqv_string& FileName);
ownership_pointer<art_animated_bitmap> DecodeAnimationHere(const tqv_string& Bytes);

/// What the header of a file tells before its pixels are decoded.
struct picture_plan {
    /// The pixels that the decoder will make of the bytes, all the frames together.
    std::int64_t Pixels = 0;
    /// Only the file's name tells the format of the bytes.
    bool FormatFromName = false;
};
/// Throws what the decoder would throw of a file that the header refuses.
picture_plan PlanDecoding(const tqv_string& Bytes, const tqv_string& FileName, bool Animation);
