#include "support/art/test_screen.h"

#include "art_engine/raster/color.h"

void test_window::PresentBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) {
    Frame.CopyBitmapAt(X, Y, CheckedCast<art_bitmap>(Bitmap));
    Presented.emplace_back(point2d(X, Y), Bitmap->GetSize());
}

std::vector<rectangle> test_screen::Tick() {
    Window.Presented.clear();
    Root.Tick();
    return Window.Presented;
}

testing::AssertionResult test_screen::TickMatchesFullRedraw(int Tolerance) {
    Tick();
    art_bitmap Fresh(Window.GetWindowSize());
    Fresh.Clear(ColorToPixel(Root.BackgroundColor));
    Root.art_object::Draw({&Fresh, &Fresh, {}, {}});
    return PicturesMatch(&Fresh, GetPicture(), Tolerance);
}

reference_pointer<art_object> test_screen::MovePointer(point2df To, pointer_event_type Type) {
    Window.Mouse->SetPosition(To.ToInt().X, To.ToInt().Y);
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
    Window.Mouse->SetButtonState(Button, Type == pointer_event_type::PointerButtonDown);
    art_pointer_event Event(Root.GetHumanInputSet(), Type, Button, Pointer);
    return Root.HandlePointerEvent(&Event);
}

reference_pointer<art_object> test_screen::TypeKey(int KeyCode) {
    art_key_event Event(key_event_kind::Typed, KeyCode);
    return Root.HandleKeyEvent(&Event);
}
