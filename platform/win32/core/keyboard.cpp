/*
 * Keeps the state of the keys and turns key changes into window messages. KeyChanged updates Held
 * and Toggled first, then offers the message to the filter, and sends it to the focus window or
 * else the given one. CorrectModifiers brings the state into line with the modifiers reported from
 * outside, without messages. FindTypingKey goes the other way, from a character to the key that
 * types it.
 */
#include "win32/core/input.h"
#include "win32/core/window.h"

#include <bitset>
#include <mmsystem.h>
#include <string_view>

using namespace win32;

namespace {

constexpr int NumberOfKeys = 256;

struct modifier {
    int Either, Left, Right;
};
constexpr modifier Shift{VK_SHIFT, VK_LSHIFT, VK_RSHIFT};
constexpr modifier Control{VK_CONTROL, VK_LCONTROL, VK_RCONTROL};
constexpr modifier Alt{VK_MENU, VK_LMENU, VK_RMENU};

// Both are indexed by virtual key. For a modifier, the entry without a side must agree with its
// left and right entries.
std::bitset<NumberOfKeys> Held, Toggled;
std::function<bool(MSG&)> KeyFilter;

const modifier* ModifierOf(int VirtualKey) {
    for (const modifier* Modifier : {&Shift, &Control, &Alt})
        if (VirtualKey == Modifier->Left || VirtualKey == Modifier->Right)
            return Modifier;
    return nullptr;
}

void CorrectModifier(const modifier& Modifier, bool Down) {
    if (Held[Modifier.Either] == Down)
        return;
    // The report does not say which side is down, so the left one stands for it. When the state
    // already agrees, the sides are left as they were.
    Held[Modifier.Either] = Held[Modifier.Left] = Down;
    Held[Modifier.Right] = false;
}

LPARAM KeyDetails(bool WasDown, bool Down) {
    constexpr DWORD RepeatCount = 1, WasDownBit = 1u << 30, ReleaseBit = 1u << 31;
    // A first press gives 1, a repeat 0x40000001, and the release of a held key 0xC0000001.
    return RepeatCount | (WasDown ? WasDownBit : 0) | (Down ? 0 : ReleaseBit);
}

} // namespace

SHORT GetKeyState(int VirtualKey) {
    constexpr int DownBits = ~0x7F;
    if (VirtualKey < 0 || VirtualKey >= NumberOfKeys)
        return 0;
    // The high bits make the result negative while the key is down, and the lowest bit is the
    // toggle: held and toggled gives -127.
    return static_cast<SHORT>((Held[VirtualKey] ? DownBits : 0) | Toggled[VirtualKey]);
}

void win32::KeyChanged(HWND Window, int VirtualKey, bool Down) {
    const modifier* Modifier = ModifierOf(VirtualKey);
    const bool WasDown = Held.test(VirtualKey);
    // Repeats of a modifier are dropped, while other keys send theirs with the bit for "was down"
    // set.
    if (Modifier && Down && WasDown)
        return;
    Held[VirtualKey] = Down;
    // Repeats must not flip the toggle, or holding Caps Lock would make it flicker.
    if (Down && !WasDown)
        Toggled.flip(VirtualKey);
    if (Modifier)
        Held[Modifier->Either] = Held[Modifier->Left] || Held[Modifier->Right];

    // When Alt itself is released, its held entry is already cleared, so the modifier is checked
    // as well to get WM_SYSKEYUP.
    const bool IsSystemKey = (Held[VK_MENU] || Modifier == &Alt) && !Held[VK_CONTROL];
    const UINT Message = IsSystemKey ? (Down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (Down ? WM_KEYDOWN : WM_KEYUP);
    const WPARAM Key = Modifier ? Modifier->Either : VirtualKey;
    MSG Record{GetFocus() ? GetFocus() : Window, Message, Key, KeyDetails(WasDown, Down), timeGetTime(), {}};
    // The filter gets the record by reference, so its changes reach the window; returning true
    // swallows the message.
    if (!KeyFilter || !KeyFilter(Record))
        SendMessageA(Record.hwnd, Record.message, Record.wParam, Record.lParam);
}

void win32::CorrectModifiers(const modifier_state& State) {
    CorrectModifier(Shift, State.Shift);
    CorrectModifier(Control, State.Control);
    CorrectModifier(Alt, State.Alt);
    Toggled[VK_CAPITAL] = State.CapsLock;
    Toggled[VK_NUMLOCK] = State.NumLock;
    Toggled[VK_SCROLL] = State.ScrollLock;
}

std::optional<typing_key> win32::FindTypingKey(char Character) {
    struct legend {
        int VirtualKey;
        char Plain, Shifted;
    };
    static constexpr legend Legends[] = {
        {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
        {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
        {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
        {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '},
        {VK_RETURN, '\n', '\n'},  {VK_TAB, '\t', '\t'}};
    constexpr std::string_view ShiftedDigits = ")!@#$%^&*(";

    if (Character >= 'a' && Character <= 'z')
        return typing_key{Character - 'a' + 'A', false};
    if (Character >= 'A' && Character <= 'Z')
        return typing_key{Character, true};
    if (Character >= '0' && Character <= '9')
        return typing_key{Character, false};
    // The position in the string is the digit: '#' is at 3, so it is typed with Shift and the 3
    // key.
    if (const auto Digit = ShiftedDigits.find(Character); Digit != std::string_view::npos)
        return typing_key{'0' + static_cast<int>(Digit), true};
    // Where both legends are the same, as for the space, the key counts as unshifted.
    for (const legend& Legend : Legends)
        if (Character == Legend.Plain || Character == Legend.Shifted)
            return typing_key{Legend.VirtualKey, Character != Legend.Plain};
    return {};
}

void win32::SetKeyFilter(std::function<bool(MSG&)> Filter) {
    KeyFilter = std::move(Filter);
}

void win32::ForgetHeldKeys() {
    Held.reset();
}

void win32::ResetKeyboard() {
    Held.reset();
    Toggled.reset();
    KeyFilter = nullptr;
}
