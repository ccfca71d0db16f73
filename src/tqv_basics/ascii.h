#pragma once

// Character classes that ignore the locale and leave the bytes from 0x80 on alone.

constexpr bool IsAsciiDigit(char C) {
    return C >= '0' && C <= '9';
}

constexpr bool IsAsciiSpace(char C) {
    return C == ' ' || (C >= '\t' && C <= '\r');
}

constexpr char ToAsciiLower(char C) {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

constexpr char ToAsciiUpper(char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}
