#pragma once

// The outlines of a few glyphs of the regular Liberation Sans, as they were read from the font on one system,
// kept in liberation_sans_outlines.txt beside this file so that every system's reading is held against them.

#include <agg_path_storage.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct outline_vertex {
    unsigned Command = 0;
    double X = 0;
    double Y = 0;
};

inline std::vector<outline_vertex> ListVertices(const agg::path_storage& Path) {
    std::vector<outline_vertex> Vertices(Path.total_vertices());
    for (unsigned I = 0; I < Path.total_vertices(); ++I)
        Vertices[I].Command = Path.vertex(I, &Vertices[I].X, &Vertices[I].Y);
    return Vertices;
}

/// The file holds, for each glyph, a line with its character and then a line "command x y" for each vertex.
/// Lines that begin with # are comments.
inline std::map<char, std::vector<outline_vertex>> ReadOutlines(const std::string& FileName) {
    std::map<char, std::vector<outline_vertex>> Outlines;
    std::ifstream File(FileName);
    char Character = 0;
    for (std::string Line; std::getline(File, Line);) {
        if (Line.starts_with('#'))
            continue;
        if (Line.size() == 1) {
            Character = Line[0];
            continue;
        }
        std::istringstream Numbers(Line);
        outline_vertex Vertex;
        Numbers >> Vertex.Command >> Vertex.X >> Vertex.Y;
        Outlines[Character].push_back(Vertex);
    }
    return Outlines;
}

/// Whether the outlines have the same vertices, with their points within Tolerance font units.
inline testing::AssertionResult OutlinesAgree(const std::vector<outline_vertex>& Expected,
                                              const std::vector<outline_vertex>& Actual, double Tolerance) {
    if (Expected.size() != Actual.size())
        return testing::AssertionFailure() << Actual.size() << " vertices instead of " << Expected.size();
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        const double Distance =
            std::max(std::abs(Expected[I].X - Actual[I].X), std::abs(Expected[I].Y - Actual[I].Y));
        if (Expected[I].Command != Actual[I].Command || Distance > Tolerance)
            return testing::AssertionFailure()
                   << "vertex " << I << " is " << Actual[I].Command << " (" << Actual[I].X << ", "
                   << Actual[I].Y << ") instead of " << Expected[I].Command << " (" << Expected[I].X << ", "
                   << Expected[I].Y << ")";
    }
    return testing::AssertionSuccess();
}
