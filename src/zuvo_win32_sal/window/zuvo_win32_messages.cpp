/*
 * Turns window messages into ticks, repaints and input queued for the engine. HandleMessage offers
 * a message to the window, focus, key and mouse handlers in that order until one returns true.
 * Keys go to Keyboard and mouse actions to Mouse; a queued action carries the count of keys added
 * so far, which tells its place among them. Mouse capture begins with a button press and ends at a
 * later timer message.
 */
#include "zuvo_win32_sal/window/zuvo_win32_gal.h"
#include "zuvo_win32_sal/window/zuvo_win32_keys.h"

namespace {

struct button_message {
    UINT Message;
    mouse_button Button;
    mouse_action_type Action;
};

constexpr button_message ButtonMessages[] = {
    {WM_LBUTTONDOWN, mouse_button::Left, mouse_action_type::Down},
    {WM_LBUTTONUP, mouse_button::Left, mouse_action_type::Up},
    {WM_LBUTTONDBLCLK, mouse_button::Left, mouse_action_type::DoubleClick},
    {WM_RBUTTONDOWN, mouse_button::Right, mouse_action_type::Down},
    {WM_RBUTTONUP, mouse_button::Right, mouse_action_type::Up},
    {WM_RBUTTONDBLCLK, mouse_button::Right, mouse_action_type::DoubleClick},
    {WM_MBUTTONDOWN, mouse_button::Center, mouse_action_type::Down},
    {WM_MBUTTONUP, mouse_button::Center, mouse_action_type::Up},
    {WM_MBUTTONDBLCLK, mouse_button::Center, mouse_action_type::DoubleClick},
};

} // namespace

std::intptr_t zuvo_win32_gal::ProcessGUIMessage(gui_message* Message) {
    return HandleMessage(static_cast<HWND>(Message->window), Message->message, Message->wParam,
                         Message->lParam, Message->CallDefault);
}

LRESULT zuvo_win32_gal::HandleMessage(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam,
                                      bool CallDefault) {
    // A handler that returns false may still have acted: a timer message ticks and then goes on to
    // the default as well.
    const bool IsTaken =
        HandleWindowMessage(Target, Message, wParam, lParam) || HandleFocusMessage(Target, Message, wParam) ||
        HandleKeyMessage(Message, wParam, lParam) || HandleMouseMessage(Target, Message, wParam, lParam);
    return !IsTaken && CallDefault ? DefWindowProcA(Target, Message, wParam, lParam) : 0;
}

bool zuvo_win32_gal::HandleWindowMessage(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam) {
    switch (Message) {
    case WM_TIMER:
        Tick();
        ReleaseIdleCapture();
        return false;
    case WM_SIZE:
        // The low word is the width, the high word the height: 0x02580320 gives 800 by 600. It is
        // stored first, so that the tick already finds the new size.
        NextWindowSize = {LOWORD(lParam), HIWORD(lParam)};
        Tick();
        return false;
    case WM_WINDOWPOSCHANGING:
        if (const auto* Place = reinterpret_cast<const WINDOWPOS*>(lParam); Place->x < 0 || Place->y < 0)
            InvalidateAll();
        return false;
    case WM_PAINT: Paint(Target); return true;
    case WM_DROPFILES: StoreDroppedFiles(Target, reinterpret_cast<HDROP>(wParam)); return true;
    // Taking these keeps DefWindowProcA from erasing the background and drawing the frame.
    case WM_MOVE:
    case WM_ERASEBKGND:
    case WM_NCPAINT: return true;
    default: return false;
    }
}

bool zuvo_win32_gal::HandleFocusMessage(HWND Target, UINT Message, WPARAM wParam) {
    switch (Message) {
    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE) {
            StopTimer();
            PlacePointerOutside();
        } else if (wParam == WA_ACTIVE || wParam == WA_CLICKACTIVE) {
            StartTimer();
            SetFocus(Target);
        }
        return true;
    case WM_ACTIVATEAPP:
        if (!wParam)
            PlacePointerOutside();
        return true;
    case WM_SETFOCUS:
    case WM_MOUSEACTIVATE:
        HasFocus = true;
        StartTimer();
        SetFocus(Target);
        return true;
    case WM_KILLFOCUS:
        HasFocus = false;
        Tick();
        return true;
    default: return false;
    }
}

bool zuvo_win32_gal::HandleKeyMessage(UINT Message, WPARAM wParam, LPARAM lParam) {
    const bool IsPress = Message == WM_KEYDOWN || Message == WM_SYSKEYDOWN;
    // WM_CHAR is taken but adds nothing, since the key presses fill the buffer.
    if (!IsPress && Message != WM_KEYUP && Message != WM_SYSKEYUP)
        return Message == WM_CHAR;

    const int Key = VirtualKeyToKeyCode(static_cast<int>(wParam));
    Keyboard->SetKeyDown(Key, IsPress);
    SyncLockKeys();
    // A press with a count of 3 adds three keys, one with a count of 0 still adds one, and a
    // release adds none.
    const int Repeats = IsPress ? MaxVal<int>(LOWORD(lParam), 1) : 0;
    if (Repeats > 0)
        NotePointerBeforeKey();
    // Repeats that no longer fit in the buffer are dropped.
    for (int I = 0; I < Repeats && Keyboard->AnySpaceInBuffer(); ++I)
        Keyboard->AddKey(Key);
    return true;
}

bool zuvo_win32_gal::HandleMouseMessage(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam) {
    switch (Message) {
    case WM_MOUSEMOVE:
        // The words are signed: with the mouse captured, a pointer left of the window can give
        // 0xFFF6, which is -10 and not 65526.
        Mouse->SetPosition(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return true;
    case WM_NCMOUSEMOVE: PlacePointerOutside(); return true;
    case WM_MOUSEWHEEL: QueueWheelNotches(static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA); return true;
    case WM_SETCURSOR: ::SetCursor(Cursor); return true;
    default: return HandleButtonMessage(Target, Message);
    }
}

bool zuvo_win32_gal::HandleButtonMessage(HWND Target, UINT Message) {
    const auto* Found = std::ranges::find(ButtonMessages, Message, &button_message::Message);
    if (Found == std::end(ButtonMessages))
        return false;
    if (Found->Action == mouse_action_type::Down) {
        // Capture keeps mouse messages coming when a drag leaves the window, so that the button's
        // release arrives too.
        SetCapture(Target);
        SetFocus(Target);
        MouseCaptured = true;
    }
    QueueMouseAction(Found->Button, Found->Action);
    return true;
}

void zuvo_win32_gal::ReleaseIdleCapture() {
    // While two buttons are held, the release of one does not end the capture.
    if (MouseCaptured && !Mouse->IsAnyButtonDown()) {
        MouseCaptured = false;
        ReleaseCapture();
    }
}

void zuvo_win32_gal::QueueMouseAction(mouse_button Button, mouse_action_type Action) {
    const point2d Position = Mouse->GetPosition();
    Mouse->MouseActions.Add({Button, Action, Position.X, Position.Y, Keyboard->GetKeysAddedInAll()});
}

void zuvo_win32_gal::NotePointerBeforeKey() {
    // A move since the last action must reach the engine before the key; one where the last action
    // was needs no note.
    const point2d Position = Mouse->GetPosition();
    // An empty queue does not tell where the last action was, so the move is queued then as well.
    const auto& Actions = Mouse->MouseActions;
    if (!Actions.IsEmpty() && point2d(Actions.Peek().X, Actions.Peek().Y) == Position)
        return;
    QueueMouseAction(mouse_button::None, mouse_action_type::Move);
}

void zuvo_win32_gal::QueueWheelNotches(int Notches) {
    const mouse_button Button = Notches >= 0 ? mouse_button::ScrollUp : mouse_button::ScrollDown;
    // Minus two notches queue ScrollDown as down, up, down, up.
    for (int I = 0; I < std::abs(Notches); ++I) {
        QueueMouseAction(Button, mouse_action_type::Down);
        QueueMouseAction(Button, mouse_action_type::Up);
    }
}

void zuvo_win32_gal::PlacePointerOutside() {
    // Places inside the window start at 0, so this is none of them; the next WM_MOUSEMOVE brings
    // the pointer back.
    Mouse->SetPosition(-1, -1);
}

void zuvo_win32_gal::SyncLockKeys() {
    // The lowest bit tells whether the lock is on; whether the key is held is in the highest.
    Keyboard->SetCapsLock(GetKeyState(VK_CAPITAL) & 1);
    Keyboard->SetNumLock(GetKeyState(VK_NUMLOCK) & 1);
}

// Joins the names into one variable, each ended by a null character: a.png and b.png become
// a.png\0b.png\0.
void zuvo_win32_gal::StoreDroppedFiles(HWND Target, HDROP Drop) {
    constexpr UINT AskForCount = 0xFFFFFFFF;
    tqv_string Names;
    const UINT Count = DragQueryFileA(Drop, AskForCount, nullptr, 0);
    for (UINT I = 0; I < Count; ++I) {
        // Without a buffer the call returns the length without the closing null, hence one more.
        const UINT Size = DragQueryFileA(Drop, I, nullptr, 0) + 1;
        array<char> Buffer;
        Buffer.SetNumberOfElements(tqv_string::CheckLength(Size));
        DragQueryFileA(Drop, I, Buffer.begin(), Size);
        Names += Buffer.begin();
        Names += '\0';
    }
    SetEnvironmentVar(DropFileNamesVar, std::move(Names));
    SetActiveWindow(Target);
    // Frees the drop's memory, so it must follow the last query.
    DragFinish(Drop);
}
