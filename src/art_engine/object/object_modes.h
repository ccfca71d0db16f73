#pragma once

/// How an object takes part in the drawing of its parent.
enum class stack_mode {
    /// Drawn through the parent's mask.
    Normal,
    /// Drawn into the parent's mask, which opens as far as the drawing is bright.
    Stencil,
    /// Drawn on top after the mask has been applied. For layer objects only.
    Post,
    /// Opens the parent's mask wherever it covers.
    PlusStencil,
    /// Closes the parent's mask wherever it covers.
    MinusStencil,
};

/// Whether objects of this mode give their parent a mask at all.
constexpr bool IsAdditiveStackMode(stack_mode Mode) {
    return Mode == stack_mode::Stencil || Mode == stack_mode::PlusStencil;
}

/// Whether objects of this mode draw into their parent's mask.
constexpr bool IsStencilStackMode(stack_mode Mode) {
    return IsAdditiveStackMode(Mode) || Mode == stack_mode::MinusStencil;
}

/// What someone who fills in a template may do to an object. Documents store the numbers.
enum class lock_mode {
    No,
    Text,
    DropIn,
    Unlocked,
    /// Has no meaning in this version, but survives loading and saving.
    Reserved,
};

/// Who changes a location or a size. A direct change is written back into the layout record, so that the next
/// layout pass keeps it.
enum class geometry_source { Direct, Layout };

/// Which of a layout record's values are derived anew from the geometry.
enum class geometry_part { Position, Size, Both };

/// When a tree read from a document lays out the children that need nothing of their parent: with the rest,
/// once the whole tree is built, or each as soon as it is built, while its memory is still in the cache. The
/// two give the same tree.
enum class child_layout { WithTheRest, AsBuilt };
