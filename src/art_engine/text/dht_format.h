#pragma once

#include "art_engine/text/dht_properties.h"
#include "tqv_basics/tqv_string.h"

class zqp_tag;

/// One property that a run of characters carries. A format only switches on or sets; a property returns
/// to its default when the format is removed.
class dht_format : public base_object {
public:
    virtual void ApplyTo(dht_properties& Properties) const = 0;
    virtual dht_format_type GetType() const = 0;
    virtual ownership_pointer<dht_format> Clone() const = 0;
    /// Whether ApplyTo would change Properties.
    virtual bool DiffersFrom(const dht_properties& Properties) const = 0;
    virtual tqv_string GetDebugString() const = 0;
    /// Sets the format's attribute in the tag of a run.
    virtual void SaveToTag(const reference_pointer<zqp_tag>& Tag) const = 0;
};

/// Switches bold, italic or underline on.
class dht_boolean_format final : public dht_format {
public:
    explicit dht_boolean_format(dht_format_type Type);

    void ApplyTo(dht_properties& Properties) const override;
    dht_format_type GetType() const override { return Type; }
    ownership_pointer<dht_format> Clone() const override;
    bool DiffersFrom(const dht_properties& Properties) const override;
    tqv_string GetDebugString() const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) const override;

private:
    dht_format_type Type;
};

class dht_format_font_size final : public dht_format {
public:
    explicit dht_format_font_size(double Size) : Size(Size) {}

    void ApplyTo(dht_properties& Properties) const override;
    dht_format_type GetType() const override { return dht_format_type::FontSize; }
    ownership_pointer<dht_format> Clone() const override;
    bool DiffersFrom(const dht_properties& Properties) const override;
    tqv_string GetDebugString() const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) const override;

private:
    double Size;
};

class dht_format_color final : public dht_format {
public:
    explicit dht_format_color(const agg::rgba& Color) : Color(Color) {}

    void ApplyTo(dht_properties& Properties) const override;
    dht_format_type GetType() const override { return dht_format_type::FontColor; }
    ownership_pointer<dht_format> Clone() const override;
    bool DiffersFrom(const dht_properties& Properties) const override;
    tqv_string GetDebugString() const override;
    /// Writes nothing for opaque black.
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) const override;

private:
    agg::rgba Color;
};

class dht_format_font final : public dht_format {
public:
    explicit dht_format_font(const reference_pointer<art_font>& Font) : Font(Font) {}

    void ApplyTo(dht_properties& Properties) const override;
    dht_format_type GetType() const override { return dht_format_type::Font; }
    ownership_pointer<dht_format> Clone() const override;
    bool DiffersFrom(const dht_properties& Properties) const override;
    tqv_string GetDebugString() const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) const override;

    reference_pointer<art_font> GetFont() const { return Font; }

private:
    reference_pointer<art_font> Font;
};

tqv_string GetFormatTypeName(dht_format_type Type);

/// The format that an attribute of a run's tag stands for; empty when the name is not a format's.
ownership_pointer<dht_format> MakeFormatFromAttribute(const tqv_string& Name, const tqv_string& Value);
