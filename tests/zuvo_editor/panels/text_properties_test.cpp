#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/art_text_object.h"
#include "panel_test.h"
#include "zuvo_editor/panels/art_set_text_mode_button.h"

namespace {

class text_properties_test : public panel_test {
protected:
    enum { SizeBox, FontBox };

    void SetUp() override {
        panel_test::SetUp();
        Add(addition::Text);
        Type("Hello");
    }

    art_text_object& Text() const { return SelectedAs<art_text_object>(); }
    reference_pointer<art_button> Button(text_mode Mode) const {
        return Control<art_set_text_mode_button>(static_cast<std::size_t>(Mode));
    }

    void SelectCharacters(int Start, int End) {
        Editor().MoveCaret(Start);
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
    MoveTo(Row);
    Wait(0.5);
    EXPECT_THAT(Texts(), testing::Contains("Sample: Hello"));
    Screenshot("font_list");

    Click(Row);
    EXPECT_EQ(Shown(FontBox), "Times New Roman");
    EXPECT_NE(CanvasPixels(), Before);
    Press("Ctrl+Z");
    EXPECT_EQ(CanvasPixels(), Before);
}

TEST_F(text_properties_test, AMixedTextSurvivesAVisitToTheBoxes) {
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
    SelectCharacters(1, 5);
    Enter(SizeBox, "24");
    EXPECT_EQ(PropertiesAt(4).FontSize, 24);
}

TEST_F(text_properties_test, TheSizeOfStretchedTextIsWhatIsSeen) {
    SelectCharacters(0, 5);
    Enter(SizeBox, "10");
    Text().SetSizeSimple(Text().GetSize() * 2);
    Tick(2);
    EXPECT_EQ(Shown(SizeBox), "20pt");
    Enter(SizeBox, "48");
    EXPECT_NEAR(PropertiesAt(0).FontSize, 24, 1e-6);
}

} // namespace
