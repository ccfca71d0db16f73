#pragma once

/// The shapes of the pointer.
enum class cursor_kind {
    Hidden,
    Arrow,
    TextBeam,
    Wait,
    SizeNWSE,
    SizeNESW,
    SizeVertical,
    SizeHorizontal,
    Move,
    NotAllowed,
    Hand,
    Help,
    ArrowWithWait,
};
