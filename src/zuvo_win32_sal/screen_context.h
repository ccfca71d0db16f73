#pragma once

#include <windows.h>

/// The screen's device context, with a font selected into it if one is given, for the length of a scope.
class screen_context {
public:
    explicit screen_context(HFONT Font = nullptr) : Context(GetDC(nullptr)), HasFont(Context && Font) {
        if (HasFont)
            PreviousFont = SelectObject(Context, Font);
    }
    screen_context(const screen_context&) = delete;
    screen_context& operator=(const screen_context&) = delete;
    ~screen_context() {
        if (HasFont)
            SelectObject(Context, PreviousFont);
        if (Context)
            ReleaseDC(nullptr, Context);
    }

    /// Null when the system had none to give.
    operator HDC() const { return Context; }

private:
    HDC Context;
    bool HasFont;
    HGDIOBJ PreviousFont = nullptr;
};
