/*
 * Turns key codes into characters of a US keyboard. Both public functions first ask
 * GetTypedCharacter, which uses up Shift and the locks, and differ in what they answer for a key
 * that types nothing.
 */
#include "zuvo_lib/key_code.h"

#include "tqv_basics/ascii.h"

#include <optional>
#include <string_view>

namespace {

// Unshifted and Shifted run in parallel: '1' and '!' both stand at index 6.
constexpr std::string_view Unshifted = "\b\t\r\x1b 0123456789',-./;=[\\]`";
constexpr std::string_view Shifted = "\b\t\r\x1b )!@#$%^&*(\"<_>?:+{|}~";
constexpr std::string_view KeypadDigits = "7894561230.";
constexpr std::string_view KeypadOperators = "/*-+";

/// Shift reverses a lock.
bool IsLockInEffect(key_code Code, int LockBit) {
    return ((Code.Value & LockBit) != 0) != Code.HasShift();
}

std::optional<int> GetTypedCharacter(key_code Code) {
    const int Key = Code.GetKey();
    if (Key >= 'A' && Key <= 'Z')
        return IsLockInEffect(Code, key_code::CapsLockBit) ? Key : ToAsciiLower(static_cast<char>(Key));
    if (const std::size_t Index = Unshifted.find(static_cast<char>(Key)); Index != std::string_view::npos)
        return Code.HasShift() ? Shifted[Index] : Key;
    if (Key >= key::Keypad7 && Key <= key::KeypadPoint) {
        // Keypad digits and navigation keys are numbered in the same order: Keypad4 has index 3,
        // which gives '4' or Home + 3, Left.
        const int Index = Key - key::Keypad7;
        return IsLockInEffect(Code, key_code::NumLockBit) ? KeypadDigits[Index] : key::Home + Index;
    }
    if (Key == key::KeypadEnter)
        return key::Enter;
    return std::nullopt;
}

} // namespace

int key_code::ToCharacter() const {
    return GetTypedCharacter(*this).value_or(GetKey());
}

int TranslateKeyToCharacter(key_code Code) {
    constexpr int ExtendedKeyBit = 0x100;
    const int Key = Code.GetKey();
    const int ControlAndAlt = Code.Value & (key_code::ControlBit | key_code::AltBit);
    const int Modifiers = ControlAndAlt | (Code.Value & key_code::ShiftBit);

    if (Code.Value & ExtendedKeyBit)
        return ExtendedKeyBit | Modifiers;
    if (const std::optional<int> Character = GetTypedCharacter(Code))
        return *Character | ControlAndAlt;
    if (Key >= key::KeypadDivide && Key <= key::KeypadPlus)
        return KeypadOperators[Key - key::KeypadDivide] | ControlAndAlt;
    // Shift stays in the result here, as no character expresses it. Control with F5 leaves just
    // ControlBit.
    return Key >= key::Home && Key <= key::Delete ? Key | Modifiers : Modifiers;
}
