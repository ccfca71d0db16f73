/*
 * Drives a root object on a window held in memory, and checks what its frames leave there against
 * fresh drawings of the same tree. Presented bitmaps are copied into Frame, which carries over
 * from tick to tick, while the list of areas starts anew with each. Input updates the window's
 * mouse first and then goes to Root as an event, so the two agree while it is handled.
 */
#include "support/art/test_screen.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/raster/color.h"

void test_window::PresentBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) {
    Frame.CopyBitmapAt(X, Y, CheckedCast<art_bitmap>(Bitmap));
    Presented.emplace_back(point2d(X, Y), Bitmap->GetSize());
}

std::vector<rectangle> test_screen::Tick() {
    // Cleared first, so that the answer holds the areas of this frame alone.
    Window.Presented.clear();
    Root.Tick();
    return Window.Presented;
}

ownership_pointer<art_bitmap> DrawAfresh(art_top_object& Root, point2df Offset) {
    auto Fresh = MakeOwned<art_bitmap>(Root.GetBitmap()->GetSize());
    // The qualified call below bypasses any override of Draw in the root's own class, so the
    // background is filled in here. It does not move with Offset.
    Fresh->Clear(ColorToPixel(Root.BackgroundColor));
    Root.art_object::Draw({Fresh, Fresh, agg::trans_affine_translation(Offset.X, Offset.Y), {}});
    return Fresh;
}

testing::AssertionResult ShowsFullRedraw(art_top_object& Root, const reference_pointer<art_bitmap>& Shown,
                                         const reference_pointer<art_bitmap>& FullRedraw, int Tolerance) {
    // Tried first because the allowance below costs five more drawings of the tree: one in place
    // and four moved.
    if (MaxDifference(*FullRedraw, *Shown) <= Tolerance)
        return testing::AssertionSuccess();
    std::vector<int> Tolerances(FullRedraw->GetPixelDataSize(), Tolerance);
    const auto Exact = DrawAfresh(Root);
    // A kept rendering may lie off along both axes at once, either way; what it changes at a pixel is at most
    // what one of the four diagonal moves does.
    constexpr double Off = art_cache::Tolerance;
    // An edge pixel that a move changes by 30 is allowed 32 at a Tolerance of 2, while one inside
    // a flat area stays at 2.
    for (const point2df Offset :
         {point2df(Off, Off), point2df(Off, -Off), point2df(-Off, Off), point2df(-Off, -Off)})
        AllowVariation(Tolerances, *Exact, *DrawAfresh(Root, Offset), Tolerance);
    return PicturesMatch(FullRedraw, Shown, Tolerances);
}

testing::AssertionResult test_screen::TickMatchesFullRedraw(int Tolerance) {
    // The tick may change the tree, so the fresh drawing has to come after it.
    Tick();
    return PicturesMatch(DrawAfresh(Root), GetPicture(), Tolerance);
}

testing::AssertionResult test_screen::TickMatchesFullRedrawAllowingReuse(int Tolerance) {
    Tick();
    return ShowsFullRedraw(Root, GetPicture(), DrawAfresh(Root), Tolerance);
}

reference_pointer<art_object> test_screen::MovePointer(point2df To, pointer_event_type Type) {
    Window.Mouse->SetPosition(To.ToInt().X, To.ToInt().Y);
    // The event gets the new position and the previous one, and Pointer keeps the new one for
    // later button events. The mouse above holds whole pixels, the event the exact point.
    art_pointer_event Event(Root.GetHumanInputSet(), Type, To, std::exchange(Pointer, To));
    return Root.HandlePointerEvent(&Event);
}

reference_pointer<art_object> test_screen::Press(mouse_button Button) {
    return SendButton(pointer_event_type::PointerButtonDown, Button);
}

reference_pointer<art_object> test_screen::Release(mouse_button Button) {
    return SendButton(pointer_event_type::PointerButtonUp, Button);
}

reference_pointer<art_object> test_screen::SendButton(pointer_event_type Type, mouse_button Button) {
    // Any type but PointerButtonDown counts as released.
    Window.Mouse->SetButtonState(Button, Type == pointer_event_type::PointerButtonDown);
    art_pointer_event Event(Root.GetHumanInputSet(), Type, Button, Pointer);
    return Root.HandlePointerEvent(&Event);
}

reference_pointer<art_object> test_screen::TypeKey(int KeyCode) {
    art_key_event Event(key_event_kind::Typed, KeyCode);
    return Root.HandleKeyEvent(&Event);
}
