/*
 * Turns GDK key events into the virtual keys and modifier flags of Windows. ToVirtualKey asks the
 * keymap which symbol a physical key has at a chosen level and layout, then KeyOfSymbol looks that
 * symbol up among ranges and a table. ReadModifiers decodes the state bits of an event and adds
 * Scroll Lock from the keymap. Nothing is stored here, but both need the default display to be
 * open, since they reach its keymap.
 */
#include "win32/gtk/gtk_keys.h"

#include <windows.h>

namespace win32 {
namespace {

// Symbols that fit none of the ranges in KeyOfSymbol. Several may share a key: Shift+Tab arrives
// as ISO_Left_Tab, and the keypad without Num Lock gives the same keys as the separate arrows and
// Home.
constexpr std::pair<guint, int> NamedKeys[] = {{GDK_KEY_BackSpace, VK_BACK},
                                               {GDK_KEY_Tab, VK_TAB},
                                               {GDK_KEY_ISO_Left_Tab, VK_TAB},
                                               {GDK_KEY_Return, VK_RETURN},
                                               {GDK_KEY_KP_Enter, VK_RETURN},
                                               {GDK_KEY_Escape, VK_ESCAPE},
                                               {GDK_KEY_Pause, VK_PAUSE},
                                               {GDK_KEY_Print, VK_SNAPSHOT},
                                               {GDK_KEY_Menu, VK_APPS},
                                               {GDK_KEY_Shift_L, VK_LSHIFT},
                                               {GDK_KEY_Shift_R, VK_RSHIFT},
                                               {GDK_KEY_Control_L, VK_LCONTROL},
                                               {GDK_KEY_Control_R, VK_RCONTROL},
                                               {GDK_KEY_Alt_L, VK_LMENU},
                                               {GDK_KEY_Alt_R, VK_RMENU},
                                               {GDK_KEY_Super_L, VK_LWIN},
                                               {GDK_KEY_Super_R, VK_RWIN},
                                               {GDK_KEY_Caps_Lock, VK_CAPITAL},
                                               {GDK_KEY_Num_Lock, VK_NUMLOCK},
                                               {GDK_KEY_Scroll_Lock, VK_SCROLL},
                                               {GDK_KEY_Home, VK_HOME},
                                               {GDK_KEY_End, VK_END},
                                               {GDK_KEY_Page_Up, VK_PRIOR},
                                               {GDK_KEY_Page_Down, VK_NEXT},
                                               {GDK_KEY_Left, VK_LEFT},
                                               {GDK_KEY_Right, VK_RIGHT},
                                               {GDK_KEY_Up, VK_UP},
                                               {GDK_KEY_Down, VK_DOWN},
                                               {GDK_KEY_Insert, VK_INSERT},
                                               {GDK_KEY_Delete, VK_DELETE},
                                               {GDK_KEY_KP_Home, VK_HOME},
                                               {GDK_KEY_KP_End, VK_END},
                                               {GDK_KEY_KP_Page_Up, VK_PRIOR},
                                               {GDK_KEY_KP_Page_Down, VK_NEXT},
                                               {GDK_KEY_KP_Left, VK_LEFT},
                                               {GDK_KEY_KP_Right, VK_RIGHT},
                                               {GDK_KEY_KP_Up, VK_UP},
                                               {GDK_KEY_KP_Down, VK_DOWN},
                                               {GDK_KEY_KP_Insert, VK_INSERT},
                                               {GDK_KEY_KP_Delete, VK_DELETE},
                                               {GDK_KEY_KP_Begin, VK_CLEAR},
                                               {GDK_KEY_KP_Add, VK_ADD},
                                               {GDK_KEY_KP_Subtract, VK_SUBTRACT},
                                               {GDK_KEY_KP_Multiply, VK_MULTIPLY},
                                               {GDK_KEY_KP_Divide, VK_DIVIDE},
                                               {GDK_KEY_KP_Decimal, VK_DECIMAL},
                                               {GDK_KEY_KP_Separator, VK_DECIMAL}};

// GDK owns the keymap, so callers must not release it.
GdkKeymap* Keymap() {
    return gdk_keymap_get_for_display(gdk_display_get_default());
}

// Ranges come first, then the table; a symbol found in neither gives nothing, which lets
// ToVirtualKey try another layout.
std::optional<int> KeyOfSymbol(guint Symbol) {
    // The result is dereferenced unchecked, so FindTypingKey has to know each character from space
    // to tilde.
    if (Symbol >= GDK_KEY_space && Symbol <= GDK_KEY_asciitilde)
        return FindTypingKey(static_cast<char>(Symbol))->VirtualKey;
    // Both sides number these keys consecutively, so the distance carries over: KP_7 becomes
    // VK_NUMPAD0 + 7, and F5 below becomes VK_F1 + 4.
    if (Symbol >= GDK_KEY_KP_0 && Symbol <= GDK_KEY_KP_9)
        return VK_NUMPAD0 + (Symbol - GDK_KEY_KP_0);
    if (Symbol >= GDK_KEY_F1 && Symbol <= GDK_KEY_F24)
        return VK_F1 + (Symbol - GDK_KEY_F1);
    for (const auto& [Named, Key] : NamedKeys)
        if (Named == Symbol)
            return Key;
    return {};
}

// Asks what the physical key would give under the stated modifiers and layout, not what the event
// typed. VoidSymbol as the starting value matches nothing in KeyOfSymbol.
guint SymbolOf(const GdkEventKey& Event, int Modifiers, int Layout) {
    guint Symbol = GDK_KEY_VoidSymbol;
    gdk_keymap_translate_keyboard_state(Keymap(), Event.hardware_keycode,
                                        static_cast<GdkModifierType>(Modifiers), Layout, &Symbol, nullptr,
                                        nullptr, nullptr);
    return Symbol;
}

} // namespace

// Tries the keypad, then the digits, then the plain symbol. On a French layout the key that types
// & has 1 on its Shift level, so it returns '1', which is also the virtual key of that digit. On a
// US layout the same key has ! there, so its plain symbol 1 decides.
std::optional<int> ToVirtualKey(const GdkEventKey& Event) {
    // XKB, the keyboard extension of X, holds at most four layouts at once.
    constexpr int NumberOfLayouts = 4;
    // Num Lock decides what a key of the keypad is.
    if (Event.keyval >= GDK_KEY_KP_Space && Event.keyval <= GDK_KEY_KP_Equal)
        return KeyOfSymbol(Event.keyval);
    // Some layouts put the digits on the upper level.
    if (const guint Upper = SymbolOf(Event, GDK_SHIFT_MASK, Event.group); Upper >= '0' && Upper <= '9')
        return Upper;
    // While a layout without Latin letters is in use, shortcuts follow another installed one.
    std::optional<int> Key = KeyOfSymbol(SymbolOf(Event, 0, Event.group));
    // With a Cyrillic layout in use and a US one installed first, the key in the place of Q has no
    // known symbol of its own, but layout 0 gives q.
    for (int Layout = 0; !Key && Layout < NumberOfLayouts; ++Layout)
        Key = KeyOfSymbol(SymbolOf(Event, 0, Layout));
    return Key;
}

// State 0x14, for example, means Control (4) and Num Lock (16). Scroll Lock has no bit of its own
// there, so it is read as it stands now rather than as it stood at the event.
modifier_state ReadModifiers(guint State) {
    return {.Shift = (State & GDK_SHIFT_MASK) != 0,
            .Control = (State & GDK_CONTROL_MASK) != 0,
            .Alt = (State & GDK_MOD1_MASK) != 0,
            .CapsLock = (State & GDK_LOCK_MASK) != 0,
            .NumLock = (State & GDK_MOD2_MASK) != 0,
            .ScrollLock = gdk_keymap_get_scroll_lock_state(Keymap()) != FALSE};
}

} // namespace win32
