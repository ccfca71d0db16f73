#include "art_engine/object/art_layer_object.h"
#include "fuzz/soak/editor_soak.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::IsEmpty;

#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t NumSeeds = 8;
#else
constexpr std::uint32_t NumSeeds = 40;
#endif

class editor_soak_test : public testing::Test, public editor_driver {
protected:
    void SetUp() override { Start(); }
};

TEST_F(editor_soak_test, RandomDocumentsWorkedThroughTheEditorLeaveNoFinding) {
    for (std::uint32_t Seed = 0; Seed < NumSeeds; ++Seed)
        EXPECT_THAT(SoakDocument(*this, MakeSoakDocument(Seed), Seed), IsEmpty()) << "seed " << Seed;
}

std::string InShape(const std::string& Box, const std::string& Shape) {
    return "<art_file><children><pego " + Box + "><children><art_stencil_shape stack_mode='+stencil' " +
           "x_layout_mode='7' y_layout_mode='7' x_val='.5' y_val='.5' w_val='1' h_val='1'>" + Shape +
           "</art_stencil_shape><art_solid_fill color='ff0000ff'/></children></pego></children></art_file>";
}

TEST_F(editor_soak_test, WhatTheSoakFoundLeavesNoFinding) {
    // Each failed a check of the editor's before it was mended; the seeds are documents of the soak.
    const std::string Points =
        "<points><point loc='(0,0)' connection_after='2' curve_after='(1,-1)'/>"
        "<point loc='(1,0)' connection_before='2' curve_before='(0,1)'/><point loc='(1,1)'/>"
        "</points>";
    std::vector<std::string> Documents = {
        InShape("", "<art_custom_shape><points><point loc='(1e308,0)'/><point loc='(-1e308,0)'/>"
                    "<point loc='(0,1)'/></points></art_custom_shape>"),
        InShape("", "<art_custom_radial_shape><points><point loc='(0,-1)'/><point loc='(1e200,1e200)'/>"
                    "</points></art_custom_radial_shape>"),
        InShape("x_val='100' y_val='100' w_val='1e8' h_val='1e8'",
                "<art_custom_shape>" + Points + "</art_custom_shape>"),
        InShape("x_val='100' y_val='100' w_val='1e15' h_val='1e12'",
                "<art_custom_shape>" + Points + "</art_custom_shape>"),
        InShape(
            "x_val='100' y_val='100' w_val='100' h_val='100'",
            "<art_custom_shape><points><point loc='(0,0)'/><point loc='(1e-310,0)'/><point loc='(0,1e-310)'/>"
            "</points></art_custom_shape>"),
    };
    // A crowded list with a child far larger than any window, whose reach overflowed an int.
    std::string Crowd;
    for (int Count = 0; Count < 20; ++Count)
        Crowd +=
            "<pego x_val='50' y_val='50' w_val='" + std::string(Count == 10 ? "1e15" : "20") +
            "' h_val='20'><children><art_stencil_shape stack_mode='+stencil' x_layout_mode='7' "
            "y_layout_mode='7' "
            "x_val='.5' y_val='.5' w_val='1' h_val='1'><art_ellipse/></art_stencil_shape><art_solid_fill/>"
            "</children></pego>";
    Documents.push_back("<art_file><children>" + Crowd + "</children></art_file>");
    for (const std::string& Document : Documents)
        EXPECT_THAT(SoakDocument(*this, Document, 1), IsEmpty()) << Document;
    for (const std::uint32_t Seed : {104, 127, 139, 149, 184, 242, 258, 277, 282})
        EXPECT_THAT(SoakDocument(*this, MakeSoakDocument(Seed), Seed), IsEmpty()) << "seed " << Seed;
}

/// Fails the frame in which it is drawn, as an object of a damaged document may.
struct failing_object : art_layer_object {
    void Draw(const art_draw_parameters&) override { throw tqv_error("A drawing failed."); }
};

TEST_F(editor_soak_test, AnEngineStartsCleanAfterOneThatFailed) {
    // One engine fails in every way it can: while drawing, while opening a damaged document, and is
    // released in the middle of a drag.
    Open(MakeSoakDocument(3));
    Document().EmplaceChild<failing_object>();
    Tick(2);
    ASSERT_THAT(Boxes(), testing::Contains(testing::EndsWith("Application Error")));
    Open("<art_file><children><pego x_val='1e300'/></children></art_file>");
    for (int Count = 0; Count < 8 && !Boxes().empty(); ++Count)
        Press("Enter");
    const auto Dragged = AddRectangle();
    BeginDrag(CentreOf(Dragged) + point2df(-20, 10), {7.3, 3.1});
    Stop();
    // The next one in the same process sees nothing of it.
    Start();
    for (std::uint32_t Seed = 0; Seed < 6; ++Seed)
        EXPECT_THAT(SoakDocument(*this, MakeSoakDocument(Seed), Seed), IsEmpty()) << "seed " << Seed;
}

} // namespace
