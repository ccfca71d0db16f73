/*
 * Keeps the held keys and the ring of typed keys, where AddKey stamps a key with the modifiers and
 * locks of the moment before AddRawKey queues it.
 */
#include "zuvo_lib/keyboard.h"

namespace {

int CheckKey(int Key) {
    TQV_CHECK_AS(Key >= 0 && Key < KeyboardKeyDownBufferSize, "Key<KeyboardKeyDownBufferSize");
    return Key;
}

} // namespace

bool keyboard_interface::SetKeyDown(int Key, bool Down) {
    return KeyDownBuffer[CheckKey(Key)] = Down;
}

bool keyboard_interface::IsKeyDown(int Key) const {
    return KeyDownBuffer[CheckKey(Key)];
}

void keyboard_interface::AddKey(int Key) {
    Key |= IsShiftDown() ? key_code::ShiftBit : 0;
    Key |= IsControlDown() ? key_code::ControlBit : 0;
    Key |= IsAltDown() ? key_code::AltBit : 0;
    Key |= IsCapsLockOn() ? key_code::CapsLockBit : 0;
    Key |= IsNumLockOn() ? key_code::NumLockBit : 0;
    Key |= IsScrollLockOn() ? key_code::ScrollLockBit : 0;
    AddRawKey(Key);
}

void keyboard_interface::AddRawKey(key_code Code) {
    TQV_CHECK(AnySpaceInBuffer());
    // Wraps at the end of the array: with read index 1020 and 10 keys waiting, the new key goes to
    // 1030 % 1024 = 6.
    const int WriteIndex = (KeyBufferReadIndex + NumberOfKeysInBuffer++) % KeyboardKeyBufferSize;
    // The key, modifier and lock bits together stay within 0x7FFF, so 16 signed bits hold them.
    KeyBuffer[WriteIndex] = static_cast<std::int16_t>(Code.Value);
}

key_code keyboard_interface::PeekKey() const {
    TQV_CHECK(AnyKeysInBuffer());
    return KeyBuffer[KeyBufferReadIndex];
}

key_code keyboard_interface::GetKey() {
    const key_code Oldest = PeekKey();
    KeyBufferReadIndex = (KeyBufferReadIndex + 1) % KeyboardKeyBufferSize;
    --NumberOfKeysInBuffer;
    // Balances the decrement, so GetKeysAddedInAll does not change when a key is taken.
    ++KeysTakenInAll;
    return Oldest;
}
