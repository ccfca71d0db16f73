/*
 * Edits the characters of a text object through the buttons and boxes of its panel, then checks
 * the stored properties, the canvas and the document's bytes. Each test starts with the word Hello
 * just typed, so the character positions run from 0 to 5. A selection is made by moving the caret,
 * and the panel shows and changes the selected characters. Whether an edit was right is often told
 * by comparing pixels or bytes from before and after it.
 */
#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/art_text_object.h"
#include "panel_test.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/art_set_text_mode_button.h"

namespace {

class text_properties_test : public panel_test {
protected:
    enum { SizeBox, FontBox };

    void SetUp() override {
        panel_test::SetUp();
        Add(addition::Text);
        // Add leaves the new text ready for typing, so the keys go into it and not to a panel box.
        Type("Hello");
    }

    art_text_object& Text() const { return SelectedAs<art_text_object>(); }
    reference_pointer<art_button> Button(text_mode Mode) const {
        // The value of the mode serves as the button's index, so the modes must be declared in the
        // order of the buttons.
        return Control<art_set_text_mode_button>(static_cast<std::size_t>(Mode));
    }

    void SelectCharacters(int Start, int End) {
        Editor().MoveCaret(Start);
        // True keeps the start in place and extends the selection to the new position.
        Editor().MoveCaret(End, true);
        Tick();
    }

    dht_properties PropertiesAt(int Index) const {
        dht_properties Found;
        Text().GetParagraphAt(Index)->GetPropertiesAt(Index, Found);
        return Found;
    }
};

TEST_F(text_properties_test, ButtonsSetAndShowStyleAndAlignment) {
    using enum text_mode;
    SelectCharacters(0, 5);
    // Each mode must still be off when its turn comes, so the order matters. Bold is set first and
    // has to survive Italic and all the alignments, until Normal at the end clears it.
    for (const text_mode Mode : {Bold, Italic, Right, Left, Center, Bottom, Top, Middle, Normal}) {
        SCOPED_TRACE(static_cast<int>(Mode));
        EXPECT_FALSE(Button(Mode)->IsChecked());
        Click(CentreOf(Button(Mode)));
        EXPECT_TRUE(Button(Mode)->IsChecked());
        EXPECT_EQ(PropertiesAt(2).Bold, Mode != Normal);
    }
}

TEST_F(text_properties_test, APickedFontIsSampledFirstAndUndoneInOneStep) {
    SelectCharacters(0, 5);
    const auto Before = CanvasPixels();
    const point2df Row = OpenListAt(FontBox, "Times New Roman");
    // Hovering shows a sample in the font, made from the document's own text, before anything is
    // picked.
    MoveTo(Row);
    Wait(0.5);
    EXPECT_THAT(Texts(), testing::Contains("Sample: Hello"));
    Screenshot("font_list");

    Click(Row);
    EXPECT_EQ(Shown(FontBox), "Times New Roman");
    EXPECT_NE(CanvasPixels(), Before);
    // One step takes back the pick, so the hovering before it has left no step of its own.
    Press("Ctrl+Z");
    EXPECT_EQ(CanvasPixels(), Before);
}

TEST_F(text_properties_test, AMixedTextSurvivesAVisitToTheBoxes) {
    // Two characters get another font and size, so that the full selection below has no single
    // value for the boxes to show.
    SelectCharacters(0, 2);
    Enter(FontBox, "times new ROMAN");
    Enter(SizeBox, "40");
    EXPECT_EQ(PropertiesAt(0).Font, GetFontManager()->GetTimesNewRoman());

    SelectCharacters(0, 5);
    const std::string Before = DocumentBytes();
    for (const int Index : {SizeBox, FontBox}) {
        Click(CentreOf(Box(Index)));
        Press("Escape");
    }
    // Compared as bytes, since writing one font or size over the mixed range would change the
    // saved text.
    EXPECT_EQ(DocumentBytes(), Before);
}

TEST_F(text_properties_test, ASizeIsAppliedOnceToEachRange) {
    SelectCharacters(0, 2);
    const int Steps = Editor().GetUndoCount();
    Enter(SizeBox, "24");
    EXPECT_TRUE(Editor().HasKeyboardFocus());
    // The same size once more does nothing: the box keeps the keys and what was typed.
    Enter(SizeBox, "24pt");
    EXPECT_EQ(Editor().GetUndoCount(), Steps + 1);
    EXPECT_FALSE(Editor().HasKeyboardFocus());
    EXPECT_EQ(Shown(SizeBox), "24pt");
    Press("Escape");
    EXPECT_TRUE(Editor().HasKeyboardFocus());
    // This range overlaps the first, so character 1 has the size already. The others must get it
    // all the same.
    SelectCharacters(1, 5);
    Enter(SizeBox, "24");
    EXPECT_EQ(PropertiesAt(4).FontSize, 24);
}

TEST_F(text_properties_test, TheSizeOfStretchedTextIsWhatIsSeen) {
    SelectCharacters(0, 5);
    Enter(SizeBox, "10");
    // Stretching doubles what is seen and leaves the stored size at 10, so the box shows 10 * 2 =
    // 20.
    Text().SetSizeSimple(Text().GetSize() * 2);
    Tick(2);
    EXPECT_EQ(Shown(SizeBox), "20pt");
    Enter(SizeBox, "48");
    // The way back divides by the same factor: 48 / 2 = 24.
    EXPECT_NEAR(PropertiesAt(0).FontSize, 24, 1e-6);
}

TEST_F(text_properties_test, ASizeBeyondWhatADocumentHoldsIsTakenAtItsBound) {
    // What the box takes is what is drawn, saved and opened again; what no size is leaves the size alone.
    constexpr double Unchanged = 0;
    constexpr double Seen = -1;
    const struct {
        const char* Entry;
        double Stored;
        const char* Shown;
    } Cases[] = {{"1e300", LargestDocumentNumber, "1000000000000000pt"},
                 {"1e16", LargestDocumentNumber, "1000000000000000pt"},
                 {"1e12", Seen, "1000000000000pt"},
                 {"-5", Unchanged, "36pt"},
                 {"nan", Unchanged, "36pt"},
                 {"inf", Unchanged, "36pt"},
                 {"1e-300", Seen, "0.01pt"}};
    const std::string Fresh = DocumentBytes();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Entry);
        // Each case starts from the same document. Opening it makes new objects, so the text has
        // to be found and selected again.
        Open(Fresh);
        Editor().SelectArtObject(FindAll<art_text_object>(&Document()).at(0));
        SelectCharacters(0, 5);
        const double Before = PropertiesAt(2).FontSize;
        Enter(SizeBox, Case.Entry);
        Tick();
        const double Stored = PropertiesAt(2).FontSize;
        // For the sizes marked Seen neither branch compares the stored number; the shown text
        // below covers them.
        if (Case.Stored == Unchanged) {
            EXPECT_EQ(Stored, Before);
        } else if (Case.Stored != Seen) {
            EXPECT_EQ(Stored, Case.Stored);
        }
        EXPECT_TRUE(WindowIsUpToDate());
        const std::string ShownSize = Shown(SizeBox);
        EXPECT_EQ(ShownSize, Case.Shown);
        const auto Pixels = CanvasPixels();
        const std::string Bytes = DocumentBytes();

        // Opened from its own bytes, the document must show the same size, draw the same pixels
        // and be written as the same bytes again.
        Open(Bytes);
        Editor().SelectArtObject(FindAll<art_text_object>(&Document()).at(0));
        Tick();
        EXPECT_EQ(Shown(SizeBox), ShownSize);
        EXPECT_EQ(CanvasPixels(), Pixels);
        // Compared inside EXPECT_TRUE, so that a failure does not print two complete documents.
        EXPECT_TRUE(DocumentBytes() == Bytes);
    }
}

} // namespace
