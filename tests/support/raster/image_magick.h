#pragma once

#include "art_engine/raster/art_bitmap.h"

#include <vector>

// ImageMagick serves as an encoder and a decoder that share nothing with ours. A failing call fails the test.

/// The bytes that `convert` writes for the arguments, in a format such as "png" or "gif".
tqv_string MakeImageFile(const tqv_string& Arguments, const tqv_string& Format);

/// The bytes that `convert` writes for a file of the given bytes, followed by the arguments; the settings
/// come before the file.
tqv_string ConvertImageFile(const tqv_string& Bytes, const tqv_string& Arguments, const tqv_string& Format,
                            const tqv_string& Settings = "");

/// The EXIF orientations by ImageMagick's names, 1 to 8.
extern const char* const ExifOrientations[8];
/// A JPEG of the picture that the arguments make, stored turned or mirrored as a camera held otherwise stores
/// it, with the EXIF orientation (one of the above) that sets it upright again.
tqv_string MakeOrientedJpeg(const tqv_string& Arguments, const tqv_string& Orientation);
/// The arguments that turn or mirror an upright picture into what a file of that orientation stores.
tqv_string GetStoredOrientation(const tqv_string& Orientation);
/// The same as a TIFF, whose orientation is a tag of its own.
tqv_string MakeOrientedTiff(const tqv_string& Arguments, const tqv_string& Orientation);

/// Every frame of the file as it shows, premultiplied. Settings, such as "-background none", are given before
/// the file is read, and may end with the format that the bytes do not tell, such as "tga:"; Reading, such as
/// LinearLight, comes before anything else is done to the decoded picture.
std::vector<ownership_pointer<art_bitmap>>
DecodeElsewhere(const tqv_string& Bytes, const tqv_string& Reading = "", const tqv_string& Settings = "");
/// Reads the samples of a file that does not say so as linear light.
extern const char* const LinearLight;

/// The file's properties, frame after frame, by a pattern such as "%m %wx%h".
tqv_string IdentifyImage(const tqv_string& Bytes, const tqv_string& Pattern);
