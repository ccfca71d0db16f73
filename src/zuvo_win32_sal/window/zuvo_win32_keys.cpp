/*
 * Translates between Windows virtual keys and the application's key codes, and answers which keys
 * are held and which locks are on. Both translations take the same steps: letters and digits pass
 * unchanged, function keys are shifted by a fixed distance, and the rest is looked up in KeyPairs.
 * IsKeyDown translates its key code back before it asks the system, while the lock queries name
 * their virtual keys directly.
 */
#include "zuvo_win32_sal/window/zuvo_win32_keys.h"

#include "tqv_basics/checks.h"

#include <windows.h>

namespace {

// One row of KeyPairs. Punctuation keys have their own character as the key code. Where a code
// stands in several rows, their order decides: key::Shift leads back to VK_SHIFT, which stands for
// either Shift key, and not to VK_LSHIFT.
struct key_pair {
    int VirtualKey;
    int Key;
};

/// The keys besides letters, digits and function keys. In either direction the first match counts.
constexpr key_pair KeyPairs[] = {{VK_BACK, key::Backspace},
                                 {VK_TAB, key::Tab},
                                 {VK_RETURN, key::Enter},
                                 {VK_ESCAPE, key::Escape},
                                 {VK_SPACE, key::Space},
                                 {VK_PAUSE, key::Pause},
                                 {VK_SNAPSHOT, key::PrintScreen},
                                 {VK_SHIFT, key::Shift},
                                 {VK_LSHIFT, key::Shift},
                                 {VK_RSHIFT, key::RightShift},
                                 {VK_CONTROL, key::Control},
                                 {VK_LCONTROL, key::Control},
                                 {VK_RCONTROL, key::RightControl},
                                 {VK_MENU, key::Alt},
                                 {VK_LMENU, key::Alt},
                                 {VK_RMENU, key::RightAlt},
                                 {VK_CAPITAL, key::CapsLock},
                                 {VK_NUMLOCK, key::NumLock},
                                 {VK_SCROLL, key::ScrollLock},
                                 {VK_LWIN, key::LeftWindows},
                                 {VK_RWIN, key::RightWindows},
                                 {VK_APPS, key::Menu},
                                 {VK_PRIOR, key::PageUp},
                                 {VK_NEXT, key::PageDown},
                                 {VK_HOME, key::Home},
                                 {VK_END, key::End},
                                 {VK_LEFT, key::Left},
                                 {VK_UP, key::Up},
                                 {VK_RIGHT, key::Right},
                                 {VK_DOWN, key::Down},
                                 {VK_INSERT, key::Insert},
                                 {VK_DELETE, key::Delete},
                                 {VK_NUMPAD0, key::Keypad0},
                                 {VK_NUMPAD1, key::Keypad1},
                                 {VK_NUMPAD2, key::Keypad2},
                                 {VK_NUMPAD3, key::Keypad3},
                                 {VK_NUMPAD4, key::Keypad4},
                                 {VK_NUMPAD5, key::Keypad5},
                                 {VK_NUMPAD6, key::Keypad6},
                                 {VK_NUMPAD7, key::Keypad7},
                                 {VK_NUMPAD8, key::Keypad8},
                                 {VK_NUMPAD9, key::Keypad9},
                                 {VK_MULTIPLY, key::KeypadMultiply},
                                 {VK_ADD, key::KeypadPlus},
                                 {VK_SUBTRACT, key::KeypadMinus},
                                 {VK_DECIMAL, key::KeypadPoint},
                                 {VK_DIVIDE, key::KeypadDivide},
                                 {VK_OEM_1, ';'},
                                 {VK_OEM_PLUS, '='},
                                 {VK_OEM_COMMA, ','},
                                 {VK_OEM_MINUS, '-'},
                                 {VK_OEM_PERIOD, '.'},
                                 {VK_OEM_2, '/'},
                                 {VK_OEM_3, '`'},
                                 {VK_OEM_4, '['},
                                 {VK_OEM_5, '\\'},
                                 {VK_OEM_6, ']'},
                                 {VK_OEM_7, '\''},
                                 {VK_RIGHT, key::Center},
                                 {VK_ESCAPE, key::KeypadEnter}};

/// These have the same number on both sides.
bool IsLetterOrDigit(int Code) {
    // Small letters must stay out, because their numbers belong to other virtual keys: 'a' is
    // 0x61, which is VK_NUMPAD1.
    return (Code >= '0' && Code <= '9') || (Code >= 'A' && Code <= 'Z');
}

bool IsLockOn(int VirtualKey) {
    constexpr int ToggleBit = 0x01;
    // The lowest bit flips at each press of the key, and stays as it is when the key is released.
    return GetKeyState(VirtualKey) & ToggleBit;
}

} // namespace

// Takes any virtual key; one that has no counterpart, such as VK_F16, becomes key::Other.
int VirtualKeyToKeyCode(int VirtualKey) {
    if (IsLetterOrDigit(VirtualKey))
        return VirtualKey;
    // This needs the codes from key::F1 to key::F15 to be consecutive, as the virtual keys are.
    // VK_F3 lies 2 above VK_F1 and so becomes key::F1 + 2.
    if (VirtualKey >= VK_F1 && VirtualKey <= VK_F15)
        return VirtualKey - VK_F1 + key::F1;
    for (const key_pair& Pair : KeyPairs)
        if (Pair.VirtualKey == VirtualKey)
            return Pair.Key;
    return key::Other;
}

// The way back is narrower: Key must be a letter, a digit, a function key or a code in KeyPairs.
// Other codes, key::Other among them, end at the failing check.
int KeyCodeToVirtualKey(int Key) {
    if (IsLetterOrDigit(Key))
        return Key;
    if (Key >= key::F1 && Key <= key::F15)
        return Key - key::F1 + VK_F1;
    for (const key_pair& Pair : KeyPairs)
        if (Pair.Key == Key)
            return Pair.VirtualKey;
    TQV_CHECK(false);
}

bool win32_keyboard::IsKeyDown(int Key) const {
    constexpr int DownBit = 0x80;
    // GetKeyState tells the state as of the last input message that this thread took, so the
    // answer fits the message being handled. A held key gives -128 or -127, which both have bit
    // 0x80 set; a released key gives 0 or 1.
    return GetKeyState(KeyCodeToVirtualKey(Key)) & DownBit;
}

// Tells whether the lock is in effect, not whether its key is held, which IsKeyDown answers. The
// next two work alike.
bool win32_keyboard::IsCapsLockOn() const {
    return IsLockOn(VK_CAPITAL);
}

bool win32_keyboard::IsNumLockOn() const {
    return IsLockOn(VK_NUMLOCK);
}

bool win32_keyboard::IsScrollLockOn() const {
    return IsLockOn(VK_SCROLL);
}
