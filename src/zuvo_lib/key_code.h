#pragma once

/// The engine's key numbers. Letter keys are numbered by their capital ('A'); digit and punctuation keys by
/// their unshifted character on a US keyboard ('1', '['). Keys and characters meet in the same comparisons,
/// so these are plain numbers.
struct key {
    enum number : int {
        Backspace = 8,
        Tab = 9,
        Enter = 13,
        Escape = 27,
        Space = 32,
        CapsLock = 128,
        NumLock,
        ScrollLock,
        Shift = 136,
        RightShift,
        Control,
        RightControl,
        Alt,
        RightAlt,
        F1 = 144,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        F11,
        F12,
        F13,
        F14,
        F15,
        Home = 160,
        Up,
        PageUp,
        Left,
        Center,
        Right,
        End,
        Down,
        PageDown,
        Insert,
        Delete,
        Keypad7 = 176,
        Keypad8,
        Keypad9,
        Keypad4,
        Keypad5,
        Keypad6,
        Keypad1,
        Keypad2,
        Keypad3,
        Keypad0,
        KeypadPoint,
        KeypadDivide,
        KeypadMultiply,
        KeypadMinus,
        KeypadPlus,
        KeypadEnter,
        PrintScreen = 192,
        Pause,
        LeftWindows = 224,
        RightWindows,
        Menu,
        Other = 255,
    };
};

/// A key together with the modifiers that applied when it was typed.
struct key_code {
    static constexpr int KeyBits = 0xFF;
    static constexpr int ShiftBit = 0x200;
    static constexpr int ControlBit = 0x400;
    static constexpr int AltBit = 0x800;
    static constexpr int CapsLockBit = 0x1000;
    static constexpr int NumLockBit = 0x2000;
    static constexpr int ScrollLockBit = 0x4000;

    int Value = 0;

    constexpr key_code() = default;
    constexpr key_code(int Code) : Value(Code) {}
    constexpr bool operator==(const key_code&) const = default;

    constexpr int GetKey() const { return Value & KeyBits; }
    constexpr bool HasShift() const { return Value & ShiftBit; }
    constexpr bool HasControl() const { return Value & ControlBit; }
    constexpr bool HasAlt() const { return Value & AltBit; }

    /// What the key types on a US keyboard, given Shift and the locks; a key that types nothing answers its
    /// own number, and the keypad without Num Lock the number of its navigation key.
    int ToCharacter() const;
};

/// Like ToCharacter, but the Control and Alt bits stay, the keypad's operators are characters, and a key that
/// neither types nor navigates gives 0.
int TranslateKeyToCharacter(key_code Code);
