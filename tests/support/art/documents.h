#pragma once

#include "art_engine/document/art_file.h"
#include "support/art/pictures.h"

#include <string>

// Pieces of documents as XML text.

/// A stencil that covers its parent.
std::string StencilXML(const std::string& Shape = "<art_rectangle/>",
                       const std::string& StackMode = "+stencil");
/// A solid fill of a colour given as rrggbbaa.
std::string FillXML(const std::string& Color);
/// A plain object whose box is Box while it is not rotated.
std::string ObjectXML(const rectanglef& Box, const std::string& Children, const std::string& Attributes = "");
/// A white canvas with the given objects on it.
std::string DocumentXML(const std::string& Objects, point2d Size = {100, 100});

/// Opens a document from XML text, or from the bytes of a saved one.
ownership_pointer<art_file> LoadDocument(const std::string& Data);
/// Makes an object of the one element of the text, and lays it out.
ownership_pointer<art_object> LoadObject(const std::string& XML);

/// The bytes of the document's file.
std::string SaveDocument(art_file& Document);
/// The bytes of a file of a 60 by 40 canvas with the given objects, whose store holds the picture, as a PNG,
/// under that id.
std::string SavedDocumentWithPicture(const std::string& Objects, const reference_pointer<art_bitmap>& Picture,
                                     int BitmapId);
/// The tag that the object saves, in the notation of DescribeTag.
std::string DescribeSaved(art_object& Object);

/// A document, enlarged and drawn without a cache, on a transparent picture of its size.
ownership_pointer<art_bitmap> Render(art_object& Document, double Zoom = 1);
/// The picture of a white canvas with the given objects on it.
ownership_pointer<art_bitmap> RenderObjects(const std::string& Objects, point2d Size = {100, 100});
