#include "art_engine/object/art_top_object.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"
#include "zuvo_editor/canvas_tools/art_stack_editor.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"
#include "zuvo_editor/widgets/art_message_box.h"

#include <random>

namespace {

class random_gestures_test : public canvas_test, public testing::WithParamInterface<int> {
protected:
    int Below(std::size_t Limit) { return static_cast<int>(Random() % Limit); }

    /// A handle, a button, a layer's icon, or a place on the selected outline or the canvas.
    point2df PickPlace() {
        std::vector<point2df> Places = {OnCanvas({Below(320), Below(240)})};
        const auto AddAll = [&](const auto& Objects) {
            for (const auto& Object : Objects)
                if (!DynamicCast<art_stack_editor>(Object).IsSet())
                    Places.push_back(CentreOf(Object));
        };
        AddAll(FindAll<art_edit_handle>());
        AddAll(FindAll<action_first_class_button>());
        AddAll(FindAll<art_select_sub_object>());
        if (const auto Shape = Editor().GetSelectedCustomShape(); Shape.IsSet() && Below(3) == 0)
            return ObjectToTop(*Selected(),
                               Shape->FindNearestOutlinePoint(TopToObject(*Selected(), Places[0]), 1).Point);
        return Places[Below(Places.size())];
    }

    void MakeGesture() {
        constexpr const char* Keys[] = {"Ctrl+Z", "Ctrl+Y", "Shift", "PageUp", "Delete", "Escape"};
        // The bars and the tool column are left alone.
        const rectanglef Area = TransformBounds(Tools().GetObjectToTopTransform(), Tools().GetBox());
        const point2df Place = PickPlace().Clamp(Area.Location, Area.GetEnd() - point2df(200, 40));
        const button Button = Below(8) == 0 ? button::Right : button::Left;
        if (Below(4) == 0)
            return Below(2) == 0 ? Click(Place, Button) : DoubleClick(Place);

        BeginDrag(Place, {Below(81) - 40, Below(81) - 40}, Button);
        if (Below(4) == 0) {
            Window->Press(Keys[Below(std::size(Keys))]);
            MoveTo(Place + point2df(5, 5));
        }
        ButtonUp(Button);
    }

    std::mt19937 Random{static_cast<unsigned>(GetParam())};
};

TEST_P(random_gestures_test, RaiseNoErrorAndLeaveNoTrails) {
    AddRectangle({20, 20, 100, 80})->AddChild(LoadObject("<art_shadow stack_mode='post'/>"));
    Editor().CreateTextObject(Below(2) == 0);
    AddRectangle({160, 20, 100, 100})->SetShape(MakeOwned<art_regular_poly_shape>(3));
    AddRectangle({60, 120, 140, 100})->SetShape(MakeOwned<art_custom_shape>());
    Tick();
    ChooseMode(edit_mode::Shape);

    for (int Step = 0; Step < 40 && !HasFailure(); ++Step) {
        MakeGesture();
        for (art_object& Box : Root().GetChildrenIterator())
            if (dynamic_cast<art_message_box*>(&Box))
                Box.MarkForDeletion();
        Tick();
        EXPECT_TRUE(WindowIsUpToDate(2)) << "after gesture " << Step;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, random_gestures_test, testing::Values(1, 24));

} // namespace
