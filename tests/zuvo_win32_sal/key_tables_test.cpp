/*
 * Walks every virtual key from 0 to 255 through both key tables and checks that the way back ends
 * at the same key.
 */
#include "support/base/errors.h"
#include "zuvo_lib/key_code.h"
#include "zuvo_win32_sal/window/zuvo_win32_keys.h"

#include <windows.h>

TEST(key_tables, AreEachOthersInverse) {
    int NumberedKeys = 0;
    for (int VirtualKey = 0; VirtualKey < 256; ++VirtualKey) {
        const int Key = VirtualKeyToKeyCode(VirtualKey);
        if (Key == key::Other)
            continue;
        ++NumberedKeys;
        // The left modifiers share their key codes with other virtual keys, so the way back must
        // end elsewhere.
        const bool IsLeftModifier =
            VirtualKey == VK_LSHIFT || VirtualKey == VK_LCONTROL || VirtualKey == VK_LMENU;
        EXPECT_EQ(KeyCodeToVirtualKey(Key) == VirtualKey, !IsLeftModifier) << VirtualKey;
    }
    EXPECT_EQ(NumberedKeys, 109);
    EXPECT_EQ(KeyCodeToVirtualKey(key::Center), VK_RIGHT);
    EXPECT_EQ(KeyCodeToVirtualKey(key::KeypadEnter), VK_ESCAPE);
    EXPECT_ERROR(KeyCodeToVirtualKey('a'), "false");
}
