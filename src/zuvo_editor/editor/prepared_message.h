#pragma once

#include "tqv_basics/pointers.h"

class art_message_box;

/// A message box that reports a step, made before the step: once the step is done nothing may fail, so not
/// the showing of its box either. Unless it is kept, the box goes again before it is ever drawn.
class prepared_message {
public:
    prepared_message() = default;
    explicit prepared_message(const reference_pointer<art_message_box>& Box) : Box(Box) {}
    prepared_message(const prepared_message&) = delete;
    prepared_message& operator=(const prepared_message&) = delete;
    prepared_message(prepared_message&&) = default;
    ~prepared_message();

    /// The step is done.
    void Keep() { Kept = true; }

private:
    reference_pointer<art_message_box> Box;
    bool Kept = false;
};
