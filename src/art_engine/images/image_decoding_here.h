#pragma once

#include "art_engine/images/image_codecs.h"

// The decoders themselves. The editor does not call them: it hands the bytes to the decoder program, which
// calls them, so that a fault of FreeImage or of the libraries under it ends that program and not the editor.

ownership_pointer<art_bitmap> DecodeImageHere(const tqv_string& Bytes, const tqv_string& FileName);
ownership_pointer<art_animated_bitmap> DecodeAnimationHere(const tqv_string& Bytes);
/// The pixels that the decoder will make of the bytes, all the frames together, as the file's header tells
/// them; throws what the decoder would throw of a file that the header refuses.
std::int64_t CountPixelsToDecode(const tqv_string& Bytes, const tqv_string& FileName, bool Animation);
