/*
 * Translates an outline between AGG vertices and the byte code that documents carry. Encoding
 * groups neighbouring vertices with the same command into runs and the runs into polygons.
 * Decoding takes the numbers and points off the front of a shrinking view, and checks each run
 * before it adds the run's vertices.
 */
#include "art_engine/fonts/glyph_path_code.h"

#include "tqv_basics/debug.h"
#include "zqp/zqp_asi.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

/// Its bytes are copied to and from the code as they are.
struct save_point {
    float X;
    float Y;
};
// Padding or another byte order would change the stored code.
static_assert(sizeof(save_point) == 8 && std::endian::native == std::endian::little);

struct run_kind {
    unsigned PathCommand;
    // The points that one command takes, control points included; a run must hold a multiple of
    // it.
    unsigned PointsPerSegment;
};

/// Indexed by the command of a run.
constexpr run_kind RunKinds[] = {{agg::path_cmd_move_to, 1},
                                 {agg::path_cmd_line_to, 1},
                                 {agg::path_cmd_curve3, 2},
                                 {agg::path_cmd_curve4, 3}};

/// Encodes the vertices from Index on that share its command, and moves Index past them.
tqv_string EncodeRun(const agg::path_storage& Path, unsigned& Index) {
    const unsigned PathCommand = Path.command(Index);
    // The position in RunKinds is the number that gets written, so reordering the table would
    // change the meaning of stored documents.
    const run_kind* Kind = std::ranges::find(RunKinds, PathCommand, &run_kind::PathCommand);
    TQV_CHECK_AS(Kind != std::end(RunKinds), "false");

    const unsigned First = Index;
    tqv_string Points;
    for (; Index < Path.total_vertices() && Path.command(Index) == PathCommand; ++Index) {
        double X = 0, Y = 0;
        Path.vertex(Index, &X, &Y);
        const save_point Point{static_cast<float>(X), static_cast<float>(Y)};
        Points.Append({reinterpret_cast<const char*>(&Point), sizeof Point});
    }
    return ASIToString(Index - First) + ASIToString(Kind - RunKinds) + Points;
}

std::uint32_t ReadNumber(std::string_view& Code) {
    return ReadASI(Code, static_cast<int>(Code.size()));
}

void DecodeRun(std::string_view& Code, agg::path_storage& Path) {
    const std::uint32_t NumPoints = ReadNumber(Code);
    const std::uint32_t Command = ReadNumber(Code);
    TQV_CHECK_AS(Command < std::size(RunKinds), "false");
    const run_kind& Kind = RunKinds[Command];
    // Checked before any point is read: 20 bytes left can hold 2 points, so a count of 3 throws. A
    // cubic run of 4 points throws as well, since 4 is no multiple of 3.
    TQV_CHECK_AS(NumPoints % Kind.PointsPerSegment == 0 && NumPoints <= Code.size() / sizeof(save_point),
                 "BytesLeft>=sizeof(save_point)");

    for (std::uint32_t I = 0; I < NumPoints; ++I) {
        save_point Point;
        // Copied, because the bytes in the code need not be aligned for a float.
        std::memcpy(&Point, TakeBytes(Code, sizeof Point).data(), sizeof Point);
        TQV_CHECK(std::isfinite(Point.X) && std::isfinite(Point.Y));
        Path.vertices().add_vertex(Point.X, Point.Y, Kind.PathCommand);
    }
}

} // namespace

tqv_string EncodeGlyphPath(const agg::path_storage& Path) {
    const auto CommandAt = [&](unsigned Index) {
        // Past the end this answers a stop, which is neither a vertex nor a close, so an outline
        // without a final close still ends its last polygon.
        return Index < Path.total_vertices() ? Path.command(Index) : unsigned{agg::path_cmd_stop};
    };

    tqv_string Code;
    // EncodeRun moves Index to the command that ended the vertices, and the loop's own step passes
    // over that command.
    for (unsigned Index = 0; Index < Path.total_vertices(); ++Index) {
        tqv_string Runs;
        std::uint32_t NumRuns = 0;
        for (; agg::is_vertex(CommandAt(Index)); ++NumRuns)
            Runs += EncodeRun(Path, Index);
        // A move, two lines and a close give 1 for closed, 2 runs, then 1 point with command 0 and
        // 2 points with command 1.
        if (NumRuns > 0)
            Code += ASIToString(agg::is_closed(CommandAt(Index))) + ASIToString(NumRuns) + Runs;
    }
    return Code;
}

void DecodeGlyphPath(const tqv_string& Code, agg::path_storage& Path) {
    for (std::string_view Rest = Code.View(); !Rest.empty();) {
        // Read only to bring Rest to the number of runs; the polygon is closed below whatever it
        // says.
        [[maybe_unused]] const std::uint32_t IsClosed = ReadNumber(Rest);
        const std::uint32_t NumRuns = ReadNumber(Rest);
        TQV_CHECK(NumRuns>0);
        // When a run throws, the polygons and runs decoded before it stay in Path.
        for (std::uint32_t Run = 0; Run < NumRuns; ++Run)
            DecodeRun(Rest, Path);
        Path.close_polygon();
    }
}
