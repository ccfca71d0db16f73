#include "fuzz/entries/damaged_documents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Small inputs that once broke the reading, drawing or saving of documents; each is replayed through the
/// same door that the fuzzers use.
struct damaged_input {
    const char* Fault;
    std::string Bytes;
    bool Opens;
};

const damaged_input TagTreeInputs[] = {
    {"an empty file is an empty tree", "", true},
};

const damaged_input DocumentInputs[] = {
    {"an empty file holds no composition", "", false},
    {"an empty composition", "<art_file/>", true},
};

TEST(damaged_documents, TagTreesReadOrAreRefused) {
    for (const auto& Input : TagTreeInputs)
        EXPECT_EQ(ReadTagTree(Input.Bytes), Input.Opens) << Input.Fault;
}

TEST(damaged_documents, CompositionsOpenDrawAndSaveOrAreRefused) {
    for (const auto& Input : DocumentInputs)
        EXPECT_EQ(OpenDrawAndSave(Input.Bytes), Input.Opens) << Input.Fault;
}

} // namespace
