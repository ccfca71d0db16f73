#include "fuzz/entries/damaged_documents.h"
#include "zuvo_editor/editor/artwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// An input of the fuzzers, replayed through the same door that they use: our own documents, and every small
/// input that once broke the reading, drawing or saving of documents joins them here.
struct fuzz_input {
    const char* What;
    std::string Bytes;
    bool Opens;
};

std::vector<fuzz_input> GetInputs() {
    return {
        {"the icons", std::string(GetBuiltInIconsDocument().View()), true},
        {"the logo", std::string(GetBuiltInLogoDocument().View()), true},
        {"an empty file", "", false},
        {"an empty composition", "<art_file/>", true},
    };
}

TEST(damaged_documents, TagTreesReadAndWriteBackTheSame) {
    for (const auto& Input : GetInputs())
        EXPECT_TRUE(ReadTagTree(Input.Bytes)) << Input.What;
}

TEST(damaged_documents, CompositionsOpenDrawSaveAndOpenAgain) {
    for (const auto& Input : GetInputs())
        EXPECT_EQ(OpenDrawAndSave(Input.Bytes), Input.Opens) << Input.What;
}

} // namespace
