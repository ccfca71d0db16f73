#pragma once

// The strokes' and compositing operations' values are those of AGG.

enum class line_join { Miter, MiterRevert, Round, Bevel, MiterRound };

enum class line_cap { Butt, Square, Round };

/// Where a stroke lies relative to the outline that it follows.
enum class stroke_alignment { Inside, Outside, Centered };

/// The longest miter of an outline, in stroke widths.
constexpr double DefaultMiterLimit = 16.0;

enum class gradient_kind { Linear, Circular, Diamond, Conic, XY, SqrtXY };

/// How a gradient gets from one colour to the other: the shorter or the longer way round the hue circle, or
/// channel by channel.
enum class gradient_mode { ShortHSB, LongHSB, RGB };

enum class composite_operation {
    Clear,
    Source,
    Destination,
    SourceOver,
    DestinationOver,
    SourceIn,
    DestinationIn,
    SourceOut,
    DestinationOut,
    SourceAtop,
    DestinationAtop,
    Xor,
    Plus,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    ColorDodge,
    ColorBurn,
    HardLight,
    SoftLight,
    Difference,
    Exclusion,
};
