#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"

#include <agg_color_rgba.h>

class art_font;
class art_font_face;

/// What a format sets. AllTextProps has no format of its own: it stands for all when formats are removed.
enum class dht_format_type { Bold, Italic, Underline, FontSize, FontColor, Font, AllTextProps };

inline constexpr int NumberOfFormatTypes = static_cast<int>(dht_format_type::AllTextProps);

/// How the characters of a run look once its formats are applied to the defaults.
class dht_properties : public base_object {
public:
    static constexpr double DefaultFontSize = 14.0;

    dht_properties() { SetToDefaults(); }

    /// Plain black Arial of the default size.
    void SetToDefaults();
    bool IsSame(const dht_properties& Other) const;

    // Type is Bold, Italic or Underline.
    bool GetBoolean(dht_format_type Type) const;
    void SetBoolean(dht_format_type Type, bool Value);

    /// The face of Font that draws Bold and Italic.
    reference_pointer<art_font_face> GetFontFace() const;

    bool Bold;
    bool Italic;
    /// Stored and edited, but not drawn.
    bool Underline;
    double FontSize;
    agg::rgba Color;
    reference_pointer<art_font> Font;
};
