#pragma once

#include "tqv_basics/debug.h"
#include "tqv_basics/geometry.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

/// The message of the tqv_error that Action throws, or "(nothing was thrown)".
std::string ErrorOf(const std::function<void()>& Action);

/// Expects the statement to throw a tqv_error whose message contains Text.
#define EXPECT_ERROR(Statement, Text) EXPECT_THAT(ErrorOf([&] { Statement; }), testing::HasSubstr(Text))

// How the base types appear in a failed expectation.
void PrintTo(const tqv_string& Text, std::ostream* Out);
void PrintTo(const point2d& Point, std::ostream* Out);
void PrintTo(const point2df& Point, std::ostream* Out);
void PrintTo(const rectangle& Area, std::ostream* Out);
void PrintTo(const rectanglef& Area, std::ostream* Out);
