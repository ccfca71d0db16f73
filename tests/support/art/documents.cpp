/*
 * Puts small documents together as text, passes them through the engine's ZQP loader, and draws or
 * saves the result. The builders nest: children go into ObjectXML, objects into DocumentXML, and
 * RenderObjects takes that text on through LoadDocument and Render. Nothing is escaped on the way,
 * so a caller must pass well-formed elements, and values without a single quote.
 */
#include "support/art/documents.h"

#include "art_engine/images/image_codecs.h"
#include "art_engine/object/object_loading.h"
#include "support/zqp/tag_text.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

namespace {

// The leading blank lets calls be joined directly after a tag name or after one another.
std::string Attribute(const std::string& Name, double Value) {
    return " " + Name + "='" + DoubleToString(Value).GetCString() + "'";
}

std::string SizeAttributes(point2df Size) {
    return Attribute("w_val", Size.X) + Attribute("h_val", Size.Y);
}

} // namespace

std::string StencilXML(const std::string& Shape, const std::string& StackMode) {
    return "<art_stencil_shape stack_mode='" + StackMode +
           "' x_layout_mode='7' y_layout_mode='7' x_val='.5' y_val='.5' w_val='1' h_val='1'>" + Shape +
           "</art_stencil_shape>";
}

std::string FillXML(const std::string& Color) {
    return "<art_solid_fill color='" + Color + "'/>";
}

// The position saved is the centre, not the corner: a box of 40 by 20 at (10, 20) gets x_val 30
// and y_val 30.
std::string ObjectXML(const rectanglef& Box, const std::string& Children, const std::string& Attributes) {
    return "<pego" + Attribute("x_val", Box.GetCenter().X) + Attribute("y_val", Box.GetCenter().Y) +
           SizeAttributes(Box.Size) + " " + Attributes + "><children>" + Children + "</children></pego>";
}

// The fill comes before the objects, so that it lies beneath them.
std::string DocumentXML(const std::string& Objects, point2d Size) {
    return "<art_file" + SizeAttributes(Size) + "><children><art_solid_fill/>" + Objects +
           "</children></art_file>";
}

ownership_pointer<art_file> LoadDocument(const std::string& Data) {
    const auto File = zqp_file::LoadZQPData(tqv_string(Data));
    return art_file::CreateFromTag(File->GetRootTag()->GetTag("art_file"));
}

// Takes the first element whatever its name, and ignores those after it. CheckedCast requires that
// it makes an art_object.
ownership_pointer<art_object> LoadObject(const std::string& XML) {
    const auto File = zqp_file::LoadZQPData(tqv_string(XML));
    auto Object = CheckedCast<art_object>(CreateArtObjectFromTag(File->GetRootTag()->GetFirstTag()));
    Object->UpdateLayout();
    return Object;
}

std::string SaveDocument(art_file& Document) {
    return std::string(Document.MakeZQPFile()->GetTQVXMLv1String().View());
}

// File serves only this call, so the tag is turned into text before it goes.
std::string DescribeSaved(art_object& Object) {
    zqp_file File;
    return DescribeTag(Object.MakeTag(&File));
}

// Sizes are rounded up so that a part of a pixel at the edge keeps its column or row: 101 wide at
// zoom 0.5 gives 51.
ownership_pointer<art_bitmap> Render(art_object& Document, double Zoom) {
    auto Picture = MakeOwned<art_bitmap>((Document.GetSize() * Zoom).Ceil().ToInt());
    Document.DrawInto(Picture, agg::trans_affine_scaling(Zoom));
    return Picture;
}

// The loaded document is a temporary that lives until Render has returned.
ownership_pointer<art_bitmap> RenderObjects(const std::string& Objects, point2d Size) {
    return Render(*LoadDocument(DocumentXML(Objects, Size)));
}

std::string SavedDocumentWithPicture(const std::string& Objects, const reference_pointer<art_bitmap>& Picture,
                                     int BitmapId) {
    // The bitmap's tag is first loaded without its pixels. PNG bytes may include zeros and quotes,
    // which cannot stand in the XML text, so they are set as an attribute afterwards.
    const auto File = zqp_file::LoadZQPData(tqv_string(
        "<art_file w_val='60' h_val='40'><children>" + Objects + "</children><bitmaps><bitmap bitmap_id='" +
        std::to_string(BitmapId) + "'/></bitmaps></art_file>"));
    tqv_string Bytes;
    SaveImageToString(Bytes, Picture, image_format::PNG);
    File->GetRootTag()
        ->GetTag("art_file")
        ->GetTag("bitmaps")
        ->GetFirstTag()
        ->SetAttribute("pixel_data", Bytes);
    return std::string(File->GetTQVXMLv1String().View());
}
