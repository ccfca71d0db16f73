/*
 * Scopes nest through a static pointer, so that a failure is noted in the innermost one.
 */
#include "art_engine/object/drawing_failures.h"

drawing_failures* drawing_failures::Current = nullptr;

drawing_failures::drawing_failures() noexcept : Outer(Current) {
    Current = this;
}

drawing_failures::~drawing_failures() {
    Current = Outer;
}

void drawing_failures::ThrowFirst() {
    // Emptied before the throw, so a second call throws nothing.
    if (First)
        std::rethrow_exception(std::exchange(First, {}));
}

void drawing_failures::Note(std::exception_ptr Failure) noexcept {
    if (!First)
        First = std::move(Failure);
}
