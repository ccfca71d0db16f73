#include "art_engine/document/art_file.h"
#include "support/editor/editor_test.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_lib/files.h"

namespace {

using testing::ElementsAre;

/// Objects inside one another, each filling the one it lies in, as deep as a test asks.
class nesting_test : public editor_test {
protected:
    /// Nests objects in Outer until the innermost lies Depth deep in the document, and answers it. Each has
    /// an outline and a fill, unless it is the innermost and Bare.
    reference_pointer<art_object> NestTo(reference_pointer<art_object> Outer, int Depth, bool Bare = false) {
        while (GetDepthInDocument(*Outer) < Depth) {
            const bool Innermost = GetDepthInDocument(*Outer) + 1 == Depth;
            const std::string Color = GetDepthInDocument(*Outer) % 2 ? "ff0000ff" : "0000ffff";
            Outer = Outer->AddChild(LoadObject(
                ObjectXML({0, 0, Outer->GetSize().X, Outer->GetSize().Y},
                          Innermost && Bare ? "" : StencilXML("<art_ellipse/>") + FillXML(Color))));
        }
        Tick();
        return Outer;
    }

    /// The first object Depth deep in the document below Outer, along first children that have children.
    static reference_pointer<art_object> FindDescendantAt(art_object& Outer, int Depth) {
        reference_pointer<art_object> Found = &Outer;
        while (GetDepthInDocument(*Found) < Depth)
            Found =
                FindChild(*Found, [](const art_object& Child) { return Child.GetNumberOfChildren() > 0; });
        return Found;
    }

    /// What is saved opens again as it was shown, and saves to the same bytes.
    void ExpectSavedAsShown() {
        const std::string Saved = DocumentBytes();
        const auto Shown = CanvasPixels();
        Open(Saved);
        EXPECT_TRUE(CanvasPixels() == Shown);
        EXPECT_TRUE(DocumentBytes() == Saved) << "A document saved again changes.";
    }
};

TEST_F(nesting_test, TheWheelTakesADraggedObjectNoDeeperThanADocumentCanBeOpenedWith) {
    const auto Outer = AddRectangle({20, 20, 300, 300});
    NestTo(Outer, MaxObjectDepth - 1);
    // A drop-in area takes it deep first, since each turn of the wheel takes it only one level deeper.
    FindDescendantAt(*Outer, MaxObjectDepth - 3)->DropInEnabled = true;
    const auto Dragged = AddRectangle({400, 60, 100, 50}, "00ff00ff");
    BeginDrag(CentreOf(Dragged), {-300, 40});
    ASSERT_EQ(GetDepthInDocument(*Dragged), MaxObjectDepth - 2);
    Hold("Ctrl");
    Wheel(1);
    Wheel(1);
    Release("Ctrl");
    ButtonUp();
    // Its outline takes the last level.
    EXPECT_EQ(GetDepthInDocument(*Dragged), MaxObjectDepth - 1);
    EXPECT_THAT(Boxes(), ElementsAre("Too Many Levels"));
    ExpectSavedAsShown();
}

TEST_F(nesting_test, ADropInAreaTooDeepKeepsTheDraggedObjectOut) {
    const auto Area = NestTo(AddRectangle({20, 20, 300, 300}), MaxObjectDepth - 1);
    Area->DropInEnabled = true;
    const auto Dragged = AddRectangle({400, 60, 100, 50}, "00ff00ff");
    Drag(CentreOf(Dragged), {-300, 40});
    EXPECT_TRUE(Dragged->GetParent() == &Document());
    EXPECT_THAT(Boxes(), ElementsAre("Too Many Levels"));

    ExpectSavedAsShown();
}

TEST_F(nesting_test, APastedEffectGoesNoDeeperThanTheLimit) {
    const auto Shape = AddRectangle({400, 60, 100, 50}, "00ff00ff");
    Editor().SelectArtObject(Shape->GetChild(Shape->GetNumberOfChildren() - 1));
    Press("Ctrl+C");
    const auto Innermost = NestTo(AddRectangle({20, 20, 300, 300}), MaxObjectDepth, true);
    Editor().SelectArtObject(Innermost);
    const std::string Before = DocumentBytes();
    Press("Ctrl+V");
    EXPECT_THAT(Boxes(), ElementsAre("Too Many Levels"));
    EXPECT_TRUE(DocumentBytes() == Before);
    ExpectSavedAsShown();
}

// As an older version's document or paste could have made it.
TEST_F(nesting_test, ATreeTooDeepToOpenIsNotSavedOverTheFile) {
    AddRectangle({20, 20, 300, 300});
    Desktop.AnswerFileDialog("card");
    Press("Ctrl+S");
    ASSERT_THAT(Boxes(), ElementsAre("Zuvo Saved"));
    Press("Enter");
    const tqv_string File = "card.zuvo";
    const tqv_string OnDisk = ReadWholeFile(File);

    NestTo(Selected(), MaxObjectDepth + 5);
    Press("Ctrl+S");
    EXPECT_THAT(Boxes(), ElementsAre("Zuvo Save Failure"));
    EXPECT_THAT(BoxText(), testing::HasSubstr("more deeply than a Zuvo can be opened with"));
    EXPECT_TRUE(ReadWholeFile(File) == OnDisk);
}

} // namespace
