/*
 * Turns a failed check into an exception. Each overload formats a report of the expression, its
 * place and the object, and Fail sends it to the debug channel before throwing it in a
 * failed_check. A comment travels both inside the report and by itself, so that a handler can show
 * the sentence alone.
 */
#include "tqv_basics/checks.h"

#include "tqv_basics/base_object.h"
#include "tqv_basics/debug.h"

namespace {

tqv_string DescribeFailure(const char* Heading, const char* DString, const char* File, int Line,
                           const base_object* Object) {
    return Heading + GetDebugInfo(Object) + ": '" + DString + "' is false\n File: '" + File +
           "'\n Line: " + Line;
}

// Without a Comment the exception carries an empty one, by which GetUserText and
// DescribeInputError recognise a check that has no sentence for the user.
[[noreturn]] void Fail(const char* CommentParameter, const tqv_string& Message,
                       const tqv_string& Comment = {}) {
    DebugLog(tqv_string("\n\nYoralDebugAssert(const char *DString,const char *File,int Line,") +
             CommentParameter + "base_object *Object) THROW ERROR");
    DebugLog(Message);
    TQVDebugLogCallStack();
    throw failed_check(Message, Comment);
}

} // namespace

void YoralDebugAssert(const char* DString, const char* File, int Line, const base_object* Object) {
    Fail("", DescribeFailure("1 ASSERTION FAILED", DString, File, Line, Object));
}

void YoralDebugAssert(const char* DString, const char* File, int Line, const char* Comment,
                      const base_object* Object) {
    Fail("const char *Comment,",
         DescribeFailure("2 ASSERTION FAILED", DString, File, Line, Object) + "\n Comment: " + Comment,
         Comment);
}

void YoralDebugAssert(const char* DString, const char* File, int Line, const tqv_string& Comment,
                      const base_object* Object) {
    Fail("tqv_string Comment,",
         DescribeFailure("3 ASSERTION FAILED", DString, File, Line, Object) + "\n Comment: " + Comment,
         Comment);
}
