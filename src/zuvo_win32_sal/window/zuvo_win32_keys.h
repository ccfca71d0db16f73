#pragma once

#include "zuvo_lib/keyboard.h"

/// key::Other for a virtual key that has no number.
int VirtualKeyToKeyCode(int VirtualKey);

/// Fails for a number that no key has.
int KeyCodeToVirtualKey(int Key);

/// A keyboard that asks the system which keys are down and which locks are on.
class win32_keyboard : public keyboard_interface {
public:
    bool IsKeyDown(int Key) const override;
    bool IsCapsLockOn() const override;
    bool IsNumLockOn() const override;
    bool IsScrollLockOn() const override;
    void SetCapsLock(bool) override {}
    void SetNumLock(bool) override {}
    void SetScrollLock(bool) override {}
};
