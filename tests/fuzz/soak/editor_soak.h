#pragma once

#include "support/editor/editor_driver.h"

#include <cstdint>
#include <string>
#include <vector>

/// A composition of every kind of object and shape, in trees deep and wide, with texts of several paragraphs
/// and numbers of every size a document may hold and beyond: huge, tiny, negative and denormal. The same
/// seed makes the same document.
std::string MakeSoakDocument(std::uint32_t Seed);

/// Works a document through the editor as a user would: opens it, selects every object in each edit mode,
/// moves the pointer across it, nudges it and types into it, then saves it and opens what was saved. Seed
/// chooses the keys and moves. Answers what went wrong: a failed check or an error box of the editor's, a
/// window that does not show what a full drawing does, a saved document that does not open. A document that
/// is refused as damaged is an answer, not a finding.
std::vector<std::string> SoakDocument(editor_driver& Driver, const std::string& Document, std::uint32_t Seed);
