/*
 * Builds the benchmark scene and spells it as document XML. MakeScene draws sizes, places and
 * colours from one seeded generator and takes the other traits from the shape's index. SceneXML
 * then turns each shape into one object, keeping the vector's order as the drawing order.
 */
#include "scene.h"

#include "support/art/documents.h"

#include <cstdio>
#include <random>

namespace {

std::string ColorText(agg::rgba8 Color) {
    char Text[16];
    // Eight hex digits and the terminator take 9 of the 16 bytes; opaque red gives "ff0000ff".
    std::snprintf(Text, sizeof Text, "%02x%02x%02x%02x", Color.r, Color.g, Color.b, Color.a);
    return Text;
}

} // namespace

std::vector<scene_shape> MakeScene(int Count, bool Shadowed) {
    std::minstd_rand Random(3);
    // Both ends are included: Between(40, 240) adds a remainder of 0 to 200 to 40.
    const auto Between = [&](int Low, int High) { return Low + int(Random() % (High - Low + 1)); };
    const auto AnyColor = [&] { return agg::rgba8(Between(0, 255), Between(0, 255), Between(0, 255), 255); };
    std::vector<scene_shape> Shapes;
    for (int I = 0; I < Count; ++I) {
        const point2df Size(Between(40, 240), Between(40, 240));
        // The size is drawn first because it limits the place: a box 240 wide starts at 1040 at
        // most, so it ends within the 1280 of the canvas.
        const point2df Location(Between(0, SceneSize.X - int(Size.X)), Between(0, SceneSize.Y - int(Size.Y)));
        // EndColor is drawn even for shapes without a gradient, so changing which shapes have one
        // leaves later random numbers as they were. The mix of traits repeats every 60 shapes.
        Shapes.push_back({.Box = {Location, Size},
                          .IsEllipse = I % 2 == 1,
                          .Color = AnyColor(),
                          .HasGradient = I % 3 == 0,
                          .EndColor = AnyColor(),
                          .OutlineWidth = I % 4 == 0 ? 3.0 : 0.0,
                          .Opacity = I % 5 == 0 ? 0.6 : 1.0,
                          .HasShadow = Shadowed && I == Count - 1});
    }
    return Shapes;
}

std::string SceneXML(const std::vector<scene_shape>& Shapes) {
    std::string Objects;
    for (const scene_shape& Shape : Shapes) {
        std::string Children = StencilXML(Shape.IsEllipse ? "<art_ellipse/>" : "<art_rectangle/>");
        Children += Shape.HasGradient ? "<art_gradient_fill><points><p loc='(0,0)' color='" +
                                            ColorText(Shape.Color) + "'/><p loc='(1,0)' color='" +
                                            ColorText(Shape.EndColor) + "'/></points></art_gradient_fill>"
                                      : FillXML(ColorText(Shape.Color));
        if (Shape.OutlineWidth > 0)
            Children += "<art_outline width='" + std::to_string(Shape.OutlineWidth) + "'/>";
        if (Shape.HasShadow)
            Children += "<art_shadow color='00000080' radius='6' offset='(8,8)' stack_mode='post'/>";
        // Full opacity is left out of the XML.
        const std::string Opacity =
            Shape.Opacity < 1 ? "opacity='" + std::to_string(Shape.Opacity) + "'" : "";
        Objects += ObjectXML(Shape.Box, Children, Opacity);
    }
    return DocumentXML(Objects, SceneSize);
}
