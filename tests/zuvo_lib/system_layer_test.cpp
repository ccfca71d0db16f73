/*
 * Checks the parts of the system layer that need no window: command line variables, owned global
 * objects, the keyboard queue, key translation, mouse actions and text conversion. Most tests put
 * input in through the public calls and take it out again, since taking is what changes the state:
 * a variable, a key or a mouse action is used up by reading it. Failed preconditions are
 * recognised by the text of the condition.
 */
#include "support/base/errors.h"
#include "zuvo_lib/keyboard.h"
#include "zuvo_lib/mouse_interface.h"
#include "zuvo_lib/system_abstraction_layer.h"
#include "zuvo_lib/unicode.h"

namespace {

TEST(system_abstraction_layer, ParsesTheCommandLine) {
    system_abstraction_layer Layer;
    // The variable "commandline" is parsed as well and wins over the argument, so `late` ends as 2
    // and not 1.
    Layer.SetEnvironmentVar("commandline", "late=2");
    // A leading dash or slash is dropped, and a name without a value still exists. Quotes may
    // enclose a value or a whole pair; in `x=a"b"` the inner quote stays and the last one goes.
    Layer.ParseCommandLine(R"(-zuvoid=123 /Mode title="my picture" "pair=a b" x=a"b" late=1)");
    EXPECT_TRUE(Layer.EnvironmentVarExists("MODE"));
    // Names are found whatever their case: "ZuvoID" finds what was given as "zuvoid".
    for (const auto& [Name, Value] :
         {std::pair("ZuvoID", "123"), {"title", "my picture"}, {"pair", "a b"}, {"x", "a\"b"}, {"late", "2"}})
        EXPECT_EQ(Layer.GetExistingEnvironmentVar(Name), Value);
    // Reading with this call removes the variable, so the second read of `late` fails.
    EXPECT_ERROR(Layer.GetExistingEnvironmentVar("late"), "EnvironmentVars.KeyExists(Key)");
}

TEST(system_abstraction_layer, StopsAtAnUnclosedQuoteAndRefusesAnEmptyName) {
    system_abstraction_layer Layer;
    // The quote after `b=` is never closed, so parsing stops there: `a` has been stored, but
    // neither `b` nor the `c` inside the open text.
    Layer.ParseCommandLine(R"(a=1 b="open c=3)");
    EXPECT_EQ(Layer.GetEnvironmentVar("a"), "1");
    EXPECT_FALSE(Layer.EnvironmentVarExists("b") || Layer.EnvironmentVarExists("c"));
    EXPECT_ERROR(Layer.ParseCommandLine("=5"), "Index>=0 && Index<Length");
}

TEST(system_abstraction_layer, OwnsAnObjectUntilItIsTaken) {
    system_abstraction_layer Layer;
    EXPECT_FALSE(Layer.TakeGlobalOwner("app").IsSet());
    Layer.SetGlobalOwner("app", MakeOwned<base_object>());
    EXPECT_TRUE(Layer.GlobalReferenceIsSet("app"));
    // Unlike variable names, these keys depend on case.
    EXPECT_FALSE(Layer.GlobalReferenceIsSet("App"));
    // A key in use is refused even for a null object, and the first object stays, as the next line
    // shows.
    EXPECT_ERROR(Layer.SetGlobalOwner("app", nullptr), "!GlobalOwners.KeyExists(Key)");
    EXPECT_TRUE(Layer.TakeGlobalOwner("app").IsSet());
    EXPECT_FALSE(Layer.GlobalReferenceIsSet("app"));
}

TEST(keyboard, QueuesKeysWithTheirModifiersAroundTheRing) {
    keyboard_interface Keyboard;
    Keyboard.SetKeyDown(key::RightShift, true);
    Keyboard.SetCapsLock(true);
    Keyboard.AddKey('A');
    // `AddKey` puts the modifiers into the value: 65 for 'A' plus 4608 for the shift and caps lock
    // set above.
    EXPECT_EQ(Keyboard.GetKey().Value, 4673);

    // One key has already passed through, so filling the whole buffer from here makes it wrap. Raw
    // keys come back without modifiers although shift is still down.
    for (int I = 0; I < KeyboardKeyBufferSize; ++I)
        Keyboard.AddRawKey(I);
    EXPECT_ERROR(Keyboard.AddKey('A'), "AnySpaceInBuffer()");
    for (int I = 0; I < KeyboardKeyBufferSize; ++I)
        ASSERT_EQ(Keyboard.GetKey().Value, I);
    EXPECT_ERROR(Keyboard.GetKey(), "AnyKeysInBuffer()");
    // A negative key must fail the range check too, not just one that is too large.
    EXPECT_ERROR(Keyboard.SetKeyUp(-1), "Key<KeyboardKeyDownBufferSize");
}

TEST(key_code, TypesAsOnAUSKeyboard) {
    constexpr int Shift = key_code::ShiftBit;
    constexpr int Control = key_code::ControlBit;
    const struct {
        // `Character` is what `ToCharacter` gives, and `Translated` is what
        // `TranslateKeyToCharacter` gives. The second keeps modifiers that were not used up in
        // choosing the character: Control stays on '1', while Shift disappears into ')'. Shift and
        // caps lock cancel out on a letter, and Shift undoes num lock on the keypad.
        int Code, Character, Translated;
    } Cases[] = {
        {'A' | Shift | key_code::CapsLockBit, 'a', 'a'},
        {'1' | Control, '1', '1' | Control},
        {'0' | Shift, ')', ')'},
        {'\'' | Shift, '"', '"'},
        {'`' | Shift, '~', '~'},
        {key::Keypad7 | key_code::NumLockBit, '7', '7'},
        {key::KeypadPoint | key_code::NumLockBit | Shift, key::Delete, key::Delete},
        {key::KeypadPlus, key::KeypadPlus, '+'},
        {key::Left | Shift | key_code::NumLockBit, key::Left, key::Left | Shift},
        {key::F4 | Shift, key::F4, Shift},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(key_code(Case.Code).ToCharacter(), Case.Character);
        EXPECT_EQ(TranslateKeyToCharacter(Case.Code), Case.Translated);
    }
}

TEST(mouse_interface, HoldsAButtonOnlyOnceItsPressIsTaken) {
    mouse_interface Mouse;
    // Queued actions do not touch the button state; it changes when `GetNextMouseAction` hands
    // them out.
    Mouse.MouseActions.Add({mouse_button::Right, mouse_action_type::Down, 1, 2});
    Mouse.MouseActions.Add({mouse_button::Right, mouse_action_type::DoubleClick, 3, 4});
    EXPECT_FALSE(Mouse.IsAnyButtonDown());
    EXPECT_EQ(Mouse.GetNextMouseAction().X, 1);
    EXPECT_TRUE(Mouse.IsButtonDown(mouse_button::Right));
    EXPECT_EQ(Mouse.GetNextMouseAction().X, 3);
    // Taking the double click leaves the button up, although no separate release was queued.
    EXPECT_FALSE(Mouse.IsAnyButtonDown());
}

TEST(unicode, ConvertsBothWaysAndReplacesWhatIsIllFormed) {
    const auto RoundTrip = [](const tqv_string& Text) {
        // The UTF-16 text comes back as bytes inside a `tqv_string`, hence the cast.
        return ConvertUTF16ToUTF8(reinterpret_cast<const char16_t*>(ConvertUTF8ToUTF16(Text).GetCString()));
    };
    // The four characters take one, two, three and four bytes in UTF-8, and the last needs a
    // surrogate pair in UTF-16.
    EXPECT_EQ(ConvertUTF16ToUTF8(u"a\u00e9\u20ac\U0001F600"), "a\u00e9\u20ac\U0001F600");
    EXPECT_EQ(RoundTrip("a\u00e9\u20ac\U0001F600"), "a\u00e9\u20ac\U0001F600");
    // An overlong zero, a euro sign without its last byte and a stray continuation byte each
    // become one replacement character, not one for each byte.
    EXPECT_EQ(RoundTrip("\xc0\x80|\xe2\x82|\x80"), "\ufffd|\ufffd|\ufffd");
    // A length of 1 cuts the surrogate pair in half.
    EXPECT_EQ(ConvertUTF16ToUTF8(u"\U0001F600", 1), "\ufffd");
    EXPECT_EQ(ConvertUTF16ToUTF8(u""), "");
}

} // namespace
