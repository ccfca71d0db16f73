/*
 * Pins the byte form of glyph outlines by encoding paths, decoding strings and comparing vertices,
 * then feeds in damaged strings that must raise errors. VerticesOf turns a path into a comparable
 * list, and Decode runs a string through DecodeGlyphPath into such a list.
 */
#include "art_engine/fonts/glyph_path_code.h"

#include "support/base/errors.h"

using namespace std::string_literals;

namespace {

const std::string Zero = "\0\0\0\0"s;
const std::string One = "\0\0\x80\x3F"s;
const std::string NotANumber = "\0\0\xC0\x7F"s;
const std::string Triangle = "\1\2\1\0"s + Zero + Zero + "\2\1" + One + Zero + Zero + One;

using vertex = std::tuple<unsigned, float, float>;

// Coordinates narrow to float on both sides of a comparison, since the code stores four-byte
// values; as a double, 0.1 would differ from its decoded self.
std::vector<vertex> VerticesOf(const agg::path_storage& Path) {
    std::vector<vertex> Vertices;
    for (unsigned Index = 0; Index < Path.total_vertices(); ++Index) {
        double X = 0, Y = 0;
        const unsigned Command = Path.vertex(Index, &X, &Y);
        Vertices.emplace_back(Command, X, Y);
    }
    return Vertices;
}

std::vector<vertex> Decode(const std::string& Code) {
    agg::path_storage Path;
    DecodeGlyphPath(tqv_string(Code), Path);
    return VerticesOf(Path);
}

} // namespace

TEST(glyph_path_code, ATriangleTakesThirtyBytes) {
    agg::path_storage Path;
    EXPECT_EQ(EncodeGlyphPath(Path), "");
    Path.move_to(0, 0);
    Path.line_to(1, 0);
    Path.line_to(0, 1);
    Path.close_polygon();
    EXPECT_EQ(EncodeGlyphPath(Path).View(), Triangle);
    // 4 + 8 + 2 + 16 bytes, where each point takes two four-byte coordinates.
    EXPECT_EQ(Triangle.size(), 30u);
    EXPECT_EQ(Decode(Triangle), VerticesOf(Path));
}

TEST(glyph_path_code, CurvesSurviveAndOpenPolygonsComeBackClosed) {
    agg::path_storage Path;
    Path.move_to(0.1, 0.2);
    Path.curve3(1, 2, 3, 4);
    Path.curve3(5, 6, 7, 8);
    Path.close_polygon();
    Path.move_to(-1, -2);
    Path.curve4(1, 2, 3, 4, 5, 6);
    const tqv_string Code = EncodeGlyphPath(Path);
    // Closed only after encoding, so the decoder must have supplied the end of the second polygon.
    Path.close_polygon();
    EXPECT_EQ(Decode(std::string(Code.View())), VerticesOf(Path));
}

TEST(glyph_path_code, DamagedCodeIsAnError) {
    // Starts at 1 because the empty string is the valid code of an empty path.
    for (std::size_t Length = 1; Length < Triangle.size(); ++Length)
        EXPECT_THROW(Decode(Triangle.substr(0, Length)), tqv_error) << Length;
    EXPECT_ERROR(Decode("\1\0"s), "NumRuns>0");
    EXPECT_ERROR(Decode("\1\1\1\4" + One + One), "false");
    EXPECT_ERROR(Decode("\1\1\1\2" + One + One), "BytesLeft>=sizeof(save_point)");
    EXPECT_ERROR(Decode("\1\1\1\1" + One + NotANumber), "isfinite");
}
