#pragma once

#include "art_engine/object/art_object.h"

#include <optional>

// What the effects share in setting, reading and writing their properties. A value that equals its default is
// not written.

/// Stores a colour that differs from the stored one, and has the effect redrawn.
void ChangeEffectColor(art_object& Effect, agg::rgba& Stored, const agg::rgba& NewColor);

agg::rgba ReadColorAttribute(const zqp_tag& Tag, const agg::rgba& Default);
void WriteColorAttribute(zqp_tag& Tag, const agg::rgba& Color, const agg::rgba& Default);

double ReadNumberAttribute(const zqp_tag& Tag, const tqv_string& Name, double Default);
void WriteNumberAttribute(zqp_tag& Tag, const tqv_string& Name, double Value, double Default);

/// How documents spell one value of an enumeration.
template <typename T>
struct keyword {
    T Value;
    const char* Text;
};

template <typename T, std::size_t Count>
std::optional<T> FindKeywordValue(const keyword<T> (&Keywords)[Count], const tqv_string& Text) {
    for (const keyword<T>& Keyword : Keywords) {
        if (Text == Keyword.Text)
            return Keyword.Value;
    }
    return {};
}

/// Null for a value that has no keyword.
template <typename T, std::size_t Count>
const char* FindKeywordText(const keyword<T> (&Keywords)[Count], T Value) {
    for (const keyword<T>& Keyword : Keywords) {
        if (Value == Keyword.Value)
            return Keyword.Text;
    }
    return nullptr;
}
