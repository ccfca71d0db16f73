#pragma once

#include <exception>
#include <utility>

/// While one lives, an object whose drawing fails is left out of what is drawn, and the rest is drawn; the
/// first failure is kept, to be thrown once what was drawn is shown. Without one a failure ends the drawing,
/// as any other does. The screen root keeps one for each frame of the window. GUI thread only.
class drawing_failures {
public:
    drawing_failures() noexcept;
    drawing_failures(const drawing_failures&) = delete;
    drawing_failures& operator=(const drawing_failures&) = delete;
    ~drawing_failures();

    /// Throws the first failure that was left out, if any.
    void ThrowFirst();

    /// Runs Step, which draws one object or plans its drawing. When a frame is being drawn, a failure of Step
    /// is noted and Step's work is left out: the answer is false.
    template <class step>
    static bool Guard(step&& Step) {
        if (!Current) {
            Step();
            return true;
        }
        try {
            Step();
            return true;
        } catch (...) {
            Current->Note(std::current_exception());
            return false;
        }
    }

private:
    void Note(std::exception_ptr Failure) noexcept;

    static drawing_failures* Current;
    drawing_failures* Outer;
    std::exception_ptr First;
};
