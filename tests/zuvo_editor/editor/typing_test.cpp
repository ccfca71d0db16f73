/*
 * Drives text editing through simulated keys, clipboard and pointer, and checks the string that
 * the text object ends up with. Most tests press T to put a new text on the canvas, which starts
 * as the placeholder "(enter text)" and is replaced by the first typing. Text() reads the selected
 * text object, so a text has to be selected when it is called. The later tests open a document of
 * their own and enter its text with Enter.
 */
#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/art_text_object.h"
#include "support/editor/editor_test.h"
#include "support/fonts/box_font.h"
#include "zuvo_editor/editor/object_tree.h"

namespace {

struct typing_test : editor_test {
    tqv_string Text() const { return Editor().GetSelectedTextObject()->GetText(); }
};

TEST_F(typing_test, TypingAndDeletingEachMakeOneStep) {
    Press("T");
    Type("Hello");
    Press("Backspace");
    Press("Backspace");
    EXPECT_EQ(Text(), "Hel");
    // The two Backspaces come back together in one undo, and the next undo takes the whole typed
    // word back to the placeholder.
    Press("Ctrl+Z");
    EXPECT_EQ(Text(), "Hello");
    Press("Ctrl+Z");
    EXPECT_EQ(Text(), "(enter text)");

    // The text itself goes, and Text mode with it.
    Press("Ctrl+Z");
    EXPECT_NE(Editor().EditMode, edit_mode::Text);
    Type("x");
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(typing_test, KeysMoveTheCaretAndExtendTheSelection) {
    Press("T");
    Type("one\ntwo");
    // From the end of "two", Home and Right put the caret after the "t", and Up puts it after the
    // "o" of "one". Shift+End then selects "ne", which Ctrl+X moves to the clipboard. Down and End
    // lead to the end of "two", where the paste begins a third paragraph.
    for (const char* Key : {"Home", "Right", "Up", "Shift+End", "Ctrl+X", "Down", "End"})
        Press(Key);
    EXPECT_EQ(Desktop.ClipboardText(), "ne");
    Desktop.SetClipboardText("\r\n3");
    Press("Ctrl+V");
    Type("!");
    EXPECT_EQ(Text(), "o\ntwo\n3!");
}

TEST_F(typing_test, ThePointerPlacesTheCaretAndSelects) {
    Press("T");
    Type("abcdef");
    const auto Object = Editor().GetSelectedTextObject();
    // The point lies four units above the caret location, so that it falls inside the line of
    // letters. Dragging from before index 1 to before index 5 selects "bcde", which the typed "-"
    // replaces.
    const auto Before = [&](int Index) {
        return ObjectToTop(*Object, Object->GetCaretLocation(Index) - point2df(0, 4));
    };
    Drag(Before(1), Before(5) - Before(1));
    Type("-");
    EXPECT_EQ(Text(), "a-f");
}

TEST_F(typing_test, APressOrADragInTheTickOfAnEditMeetsTheTextAsItNowIs) {
    // Backspace at the start of "two" joins the first two paragraphs. In the same tick the pointer presses
    // where "two" stood, or drags along there from a press before.
    for (const bool Drags : {false, true}) {
        SCOPED_TRACE(Drags);
        Open(DocumentXML("<art_text x_val='160' y_val='120' w_val='200' h_val='100'><p><text t='one'/></p>"
                         "<p><text t='two'/></p><p><text t='three'/></p></art_text>",
                         {320, 240}));
        const auto Object = FindAll<art_text_object>(&Document())[0];
        Editor().SelectArtObject(Object);
        Press("Enter");
        // "one" and its paragraph break take up indexes 0 to 3, so index 4 is the start of "two".
        // The point is fixed before the edit and isn't recomputed, since the text is meant to move
        // under it.
        const point2d Two = ObjectToTop(*Object, Object->GetCaretLocation(4) + point2df(1, -4)).ToInt();
        MoveTo(point2df(Two));
        ButtonDown();
        if (!Drags)
            ButtonUp();

        // The events go straight to the window, with no tick until all of them are in.
        Window->KeyDown("Backspace");
        Window->KeyUp("Backspace");
        Window->MoveMouse(Two.X, Two.Y + 4);
        if (!Drags)
            Window->PressButton();
        Tick();
        ButtonUp();
        // "three" has come up to where the pointer is.
        Type("-");
        // After the join the text is "onetwo\nthree". A drag keeps its anchor before "two" and
        // reaches the start of "three", so "-" replaces "two\n". A fresh press merely puts the
        // caret before "three".
        EXPECT_EQ(Object->GetText(), Drags ? "one-three" : "onetwo\n-three");
    }
}

TEST_F(typing_test, AFormatAtABareCaretGoesToWhatIsTypedNext) {
    Press("T");
    Type("a");
    const int Steps = Editor().GetUndoCount();
    Press("Ctrl+B");
    // With nothing selected the format changes no text yet, so it must not leave an undo step.
    EXPECT_EQ(Editor().GetUndoCount(), Steps);
    Type("b");
    const auto Runs = [this] {
        return Editor().GetSelectedTextObject()->GetParagraphAt(0)->GetFormattedTexts().GetNumberOfElements();
    };
    EXPECT_EQ(Runs(), 2);
    Press("Ctrl+A");
    Press("Ctrl+N");
    EXPECT_EQ(Runs(), 1);
}

TEST_F(typing_test, AnEmptiedTextGoesWhenItIsLeft) {
    for (const bool ByClick : {false, true}) {
        Press("T");
        const auto Object = Selected();
        Press("Delete");
        ByClick ? Click(OnCanvas({300, 20})) : Press("Escape");
        // The handle was taken while the object lived and must not keep it alive, or it would
        // still be set here.
        EXPECT_FALSE(Object.IsSet());
    }
}

TEST_F(typing_test, AFontThatCameWithTheDocumentOffersOnlyItsLetters) {
    const auto Written = Editor().CreateTextObject(true);
    Written->SetText("a\xe9");
    Written->ApplyFormatToAll(MakeOwned<dht_format_font>(InstallBoxFont("Box")));
    // Under another name it is a font that is not installed.
    Open(std::string(tqv_string(DocumentBytes()).Replace("Box", "Bix").View()));

    Editor().SelectArtObject(FindAll<art_text_object>(&Document())[0]);
    Press("Enter");
    // Both letters are among those saved with the document, and the line break needs none. The "z"
    // typed later isn't among them and brings up the box.
    Desktop.SetClipboardText("\xe9\na");
    Press("Ctrl+V");
    EXPECT_EQ(Text(), "\xe9\na");
    Type("z");
    EXPECT_THAT(Boxes(), testing::ElementsAre("Missing Font(s)"));
    Press("Enter");
    Type("z");
    EXPECT_EQ(Text(), "z");
}

} // namespace
