#pragma once

/// What the handles around the selection do.
enum class edit_mode {
    /// They resize it and keep its proportions.
    Normal,
    /// They move the points of its outline.
    Shape,
    /// They move its outline and leave its content where it is.
    Crop,
    /// They resize it freely.
    Stretch,
    /// There is a caret in its text.
    Text,
};

/// How Shape mode takes a press beside the points.
enum class edit_sub_mode { Select, Pencil };

/// What an undo step is recorded for. Edits of one kind that follow each other make a single step.
enum class edit_id {
    /// Always a step of its own.
    Separate,
    TypeText,
    DeleteText,
};
