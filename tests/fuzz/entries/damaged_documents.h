#pragma once

#include <stdexcept>
#include <string_view>

/// A property that must hold for every input was broken: that is a fault, never an answer to damaged bytes.
class broken_promise : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Reads the bytes as a tag tree in any of the forms that documents come in, writes it, and reads that
/// back. Answers whether the bytes were read; damaged ones are refused with a tqv_error. Throws
/// broken_promise when the written tree does not read back to the same bytes.
bool ReadTagTree(std::string_view Bytes);

/// Opens the bytes as a composition, lays it out and draws it on a screen, saves it with the glyphs of its
/// texts and opens what was saved. Answers whether the bytes opened. Throws broken_promise when what was
/// saved, or saved again from there, does not open.
bool OpenDrawAndSave(std::string_view Bytes);

/// Imports the bytes as a file whose name says that it is a TIFF, as the editor imports a picture, shows it
/// on a screen, saves it in a document and opens that. Answers whether the picture imported; damaged or
/// foreign bytes are refused with a tqv_error. Throws broken_promise when the saved document does not open,
/// or shows the picture at another size.
bool ImportTiff(std::string_view Bytes);

/// The same for a file of the given name, whose extension tells the format of bytes that do not. The headers
/// are read here too, as the picture decoder reads them. Throws broken_promise when the decoder program
/// ends by a fault: a signal other than those of its limits of time, or a sanitizer's report there.
bool ImportPicture(std::string_view Bytes, const char* FileName);

/// The editor's own side of importing the bytes as a file of the given name: it keeps them, tells a GIF by
/// its first bytes, hands them to the decoder program and takes its answer, shows the picture, saves it in a
/// document and opens that. A sanitizer's report here is the editor's fault; what the decoder does is an
/// answer. Answers and throws as ImportPicture does.
bool ImportAsTheEditorDoes(std::string_view Bytes, const char* FileName);
