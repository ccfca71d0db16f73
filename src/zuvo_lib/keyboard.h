#pragma once

#include "tqv_basics/base_object.h"
#include "zuvo_lib/key_code.h"

#include <cstdint>

constexpr int KeyboardKeyBufferSize = 1024;
constexpr int KeyboardKeyDownBufferSize = 512;

/// The keys that are down, the locks, and a ring of typed keys that wait for the next tick. A platform that
/// knows the key states itself overrides the virtual operations.
class keyboard_interface : public base_object {
public:
    // Held keys

    /// Answers Down.
    bool SetKeyDown(int Key, bool Down);
    void SetKeyUp(int Key) { SetKeyDown(Key, false); }
    virtual bool IsKeyDown(int Key) const;
    bool IsShiftDown() const { return IsKeyDown(key::Shift) || IsKeyDown(key::RightShift); }
    bool IsControlDown() const { return IsKeyDown(key::Control) || IsKeyDown(key::RightControl); }
    bool IsAltDown() const { return IsKeyDown(key::Alt) || IsKeyDown(key::RightAlt); }

    // Locks

    virtual bool IsCapsLockOn() const { return CapsLock; }
    virtual bool IsNumLockOn() const { return NumLock; }
    virtual bool IsScrollLockOn() const { return ScrollLock; }
    virtual void SetCapsLock(bool On) { CapsLock = On; }
    virtual void SetNumLock(bool On) { NumLock = On; }
    virtual void SetScrollLock(bool On) { ScrollLock = On; }

    // Typed keys; adding to a full ring and reading from an empty one fail.

    int GetNumberOfKeysInBuffer() const { return NumberOfKeysInBuffer; }
    bool AnyKeysInBuffer() const { return NumberOfKeysInBuffer > 0; }
    bool AnySpaceInBuffer() const { return NumberOfKeysInBuffer < KeyboardKeyBufferSize; }
    void ClearKeyBuffer() {
        KeysTakenInAll += NumberOfKeysInBuffer;
        NumberOfKeysInBuffer = 0;
    }
    /// The keys added since the start, taken or not: a mark of when other input came.
    std::uint64_t GetKeysAddedInAll() const { return KeysTakenInAll + NumberOfKeysInBuffer; }
    std::uint64_t GetKeysTakenInAll() const { return KeysTakenInAll; }

    /// Queues a key number with the modifiers of this moment.
    void AddKey(int Key);
    void AddRawKey(key_code Code);
    key_code PeekKey() const;
    /// Takes the oldest key.
    key_code GetKey();
    int GetCharacter() { return TranslateKeyToCharacter(GetKey()); }

private:
    std::int16_t KeyBuffer[KeyboardKeyBufferSize] = {};
    int KeyBufferReadIndex = 0;
    int NumberOfKeysInBuffer = 0;
    std::uint64_t KeysTakenInAll = 0;
    bool NumLock = false;
    bool ScrollLock = false;
    bool CapsLock = false;
    bool KeyDownBuffer[KeyboardKeyDownBufferSize] = {};
};
