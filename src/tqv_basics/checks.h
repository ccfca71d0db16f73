#pragma once

class base_object;
class tqv_string;

// Report a failed check by throwing a tqv_error that names the expression, its place and the object
// concerned.
[[noreturn, gnu::cold]] void YoralDebugAssert(const char* DString, const char* File, int Line,
                                              const base_object* Object = nullptr);
[[noreturn, gnu::cold]] void YoralDebugAssert(const char* DString, const char* File, int Line,
                                              const char* Comment, const base_object* Object = nullptr);
[[noreturn, gnu::cold]] void YoralDebugAssert(const char* DString, const char* File, int Line,
                                              const tqv_string& Comment, const base_object* Object = nullptr);

/// TQV_CHECK(Condition[, Object]) throws unless the condition holds. Checks stay on in every build.
#define TQV_CHECK(Condition, ...) TQV_CHECK_AS(Condition, #Condition __VA_OPT__(, ) __VA_ARGS__)

/// TQV_CHECK_COMMENT(Condition, Comment[, Object]) adds a sentence to the report.
#define TQV_CHECK_COMMENT(Condition, ...) TQV_CHECK_AS(Condition, #Condition, __VA_ARGS__)

/// TQV_CHECK_AS(Condition, Text[, Comment][, Object]) reports Text in place of the condition.
#define TQV_CHECK_AS(Condition, Text, ...)                                                                   \
    ((Condition) ? void() : YoralDebugAssert(Text, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__))

constexpr const char* GetNullOwnershipPointerText() {
    return "Attempted to follow NULL ownership pointer.";
}
constexpr const char* GetNullReferencePointerText() {
    return "Attempted to follow NULL reference pointer.";
}
