/*
 * Hands out two documents compiled into the program as byte arrays. Their length is passed along
 * explicitly, so a zero byte inside the data does not cut the string short.
 */
#include "zuvo_editor/editor/artwork.h"

#include <span>

namespace {

constexpr unsigned char IconsBytes[] = {
#include "quorvel_icons.zuvo.inc"
};

constexpr unsigned char LogoBytes[] = {
#include "logo.zuvo.inc"
};

tqv_string ToString(std::span<const unsigned char> Bytes) {
    return tqv_string(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}

} // namespace

tqv_string GetBuiltInIconsDocument() {
    return ToString(IconsBytes);
}

tqv_string GetBuiltInLogoDocument() {
    return ToString(LogoBytes);
}
