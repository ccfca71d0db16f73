/*
 * Turns a user's actions into calls on a headless window, whose handler passes its messages to the
 * engine, and ticks the desktop after each. Start builds the window and the engine, Stop takes
 * both down, and input and tree queries work only between the two. What can be seen is found by
 * walking the engine's objects down from the root; pictures come from the window's screen or from
 * a rendering of the document.
 */
#include "support/editor/editor_driver.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/text/art_text_object.h"
#include "support/art/documents.h"
#include "support/base/waiting.h"
#include "support/platform/screens.h"
#include "support/raster/pixels.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"
#include "zuvo_lib/gui_message.h"
#include "zuvo_lib/zuvo_app_exports.h"

#include <cstring>

namespace {

/// The log keeps the place where it began for the whole run, so the run has one state folder.
const temporary_folder& GetStateFolder() {
    static const temporary_folder StateFolder;
    return StateFolder;
}

} // namespace

editor_driver::editor_driver() {
    // EarlierFolder is set by its member initialiser before this body runs, so it holds the folder
    // from before this change.
    std::filesystem::current_path(Folder.GetPath().View());
    setenv("XDG_STATE_HOME", GetStateFolder().GetPath().GetCString(), 1);
    // Each session reads the log from its start.
    std::filesystem::remove(GetDebugLogFileName().View());
}

editor_driver::~editor_driver() {
    // The engine was given a pointer to Browser, so it must go while the members still live. The
    // current folder is then left before Folder deletes it.
    Stop();
    std::filesystem::current_path(EarlierFolder);
}

void editor_driver::Start(const std::string& CommandLine, point2d WindowSize) {
    Stop();
    Window.emplace(Desktop, WindowSize.X, WindowSize.Y);
    Engine = ZuvoAppCreateNewInstance_v2(WindowSize.X, WindowSize.Y, Window->Handle(), &Browser,
                                         CommandLine.c_str());
    // Set after Engine is assigned, because the handler reads Engine at each message. The Resize
    // below comes later still, so that any message from it reaches the engine.
    Window->SetHandler([this](auto Handle, unsigned Message, std::uintptr_t wParam, std::intptr_t lParam) {
        gui_message Record = {Handle, Message, wParam, lParam, true};
        return ZuvoAppProcessGUIMessage_v2(Engine, &Record);
    });
    Window->Resize(WindowSize.X, WindowSize.Y);
    Tick(2);
}

void editor_driver::Stop() {
    // Taken down in the reverse order: first no message can reach the engine any more, then Engine
    // is already null while the release runs, and the window whose handle the engine holds goes
    // last.
    if (Window)
        Window->SetHandler({});
    ZuvoAppReleaseAppInstance_v2(std::exchange(Engine, nullptr));
    Window.reset();
}

void editor_driver::Tick(int Count) {
    for (int I = 0; I < Count; ++I) {
        Desktop.Tick();
        AfterTick();
    }
}

void editor_driver::Wait(double Seconds) {
    constexpr double TickLength = 0.022;
    // Rounds up, so at least the asked time passes: 0.05 seconds are 2.27 ticks and become 3.
    Tick(SaturateToInt(std::ceil(Seconds / TickLength)));
}

// Processes the engine directly instead of through Desktop.Tick. The condition is checked after
// each round, so one round runs even where it holds already; false comes after WaitUntil's default
// patience.
bool editor_driver::TickUntil(const std::function<bool()>& Condition) {
    return WaitUntil([&] {
        static_cast<graphical_system_abstraction_layer*>(Engine)->ZuvoApp->Process();
        AfterTick();
        return Condition();
    });
}

void editor_driver::MoveTo(point2df Point) {
    Window->MoveMouse(RoundToInt(Point.X), RoundToInt(Point.Y));
    Tick();
}

void editor_driver::ButtonDown(button Button) {
    Window->PressButton(Button);
    Tick();
}

void editor_driver::ButtonUp(button Button) {
    Window->ReleaseButton(Button);
    Tick();
}

void editor_driver::Click(point2df Point, button Button) {
    MoveTo(Point);
    ButtonDown(Button);
    ButtonUp(Button);
}

void editor_driver::DoubleClick(point2df Point) {
    Click(Point);
    // Click has left the button up at the same point, and no move comes between the two presses.
    Window->PressButtonAgain();
    Tick();
    ButtonUp();
}

void editor_driver::BeginDrag(point2df From, point2df By, button Button) {
    MoveTo(From);
    ButtonDown(Button);
    // By is a distance, not a target: from (10, 10) by (40, 20) the pointer passes (30, 20) and
    // stops at (50, 30).
    MoveTo(From + By / 2);
    MoveTo(From + By);
}

void editor_driver::Drag(point2df From, point2df By, button Button) {
    BeginDrag(From, By, Button);
    ButtonUp(Button);
}

void editor_driver::Wheel(int Notches) {
    Window->TurnWheel(Notches);
    Tick();
}

void editor_driver::Drop(const std::vector<std::string>& Paths) {
    Window->DropFiles(Paths);
    Tick();
}

void editor_driver::Press(std::string_view Keys) {
    // Hold and Release tick once each, so the keys stay down for a whole tick.
    Hold(Keys);
    Release(Keys);
}

void editor_driver::Hold(std::string_view Keys) {
    Window->KeyDown(Keys);
    Tick();
}

void editor_driver::Release(std::string_view Keys) {
    Window->KeyUp(Keys);
    Tick();
}

void editor_driver::Type(std::string_view Text) {
    Window->Type(Text);
    Tick();
}

art_top_object& editor_driver::Root() const {
    const auto* Layer = static_cast<graphical_system_abstraction_layer*>(Engine);
    // Engine is null before Start and after Stop, so this and all that goes through it need a
    // running engine.
    return *CheckedCast<art_top_object>(Layer->GetGlobalReference("art_top_object"));
}

zuvo_editor& editor_driver::Editor() const {
    return *Root().FindChildOfType<zuvo_editor>();
}

// Depth first, each object before its children. A hidden object cuts off everything below it, and
// Parent itself is not visited.
void editor_driver::VisitVisible(const art_object* Parent,
                                 const std::function<void(art_object&)>& Visit) const {
    for (art_object& Child : (Parent ? *Parent : Root()).GetChildrenIterator()) {
        if (Child.IsVisible()) {
            Visit(Child);
            VisitVisible(&Child, Visit);
        }
    }
}

reference_pointer<art_object> editor_driver::Find(const tqv_string& Name) const {
    // An outer object is found before one of the same name inside it; without a match the pointer
    // is empty.
    for (const auto& Object : FindAll<art_object>())
        if (Object->GetName() == Name)
            return Object;
    return {};
}

std::vector<std::string> editor_driver::Texts() const {
    std::vector<std::string> All;
    for (const auto& Text : FindAll<art_text_object>())
        All.emplace_back(Text->GetText().View());
    return All;
}

std::vector<std::string> editor_driver::Boxes() const {
    std::vector<std::string> Titles;
    // Only direct children of the root count here, not boxes deeper in the tree.
    for (art_object& Child : Root().GetChildrenIterator())
        if (Child.IsVisible() && dynamic_cast<art_message_box*>(&Child))
            Titles.emplace_back(Child.GetName().View());
    return Titles;
}

std::string editor_driver::BoxText() const {
    const auto Open = FindAll<art_message_box>();
    // The last box in drawing order counts as the newest, and its first visible text is the
    // answer, so an open box must show at least one text.
    return Open.empty()
               ? ""
               : std::string(FindAll<art_text_object>(Open.back().Access()).front()->GetText().View());
}

std::string editor_driver::DebugLog() const {
    return FileExists(GetDebugLogFileName()) ? std::string(ReadWholeFile(GetDebugLogFileName()).View()) : "";
}

point2df editor_driver::OnCanvas(point2df Point) const {
    return ObjectToTop(Document(), Point);
}

point2df editor_driver::CentreOf(const reference_pointer<art_object>& Object) {
    return ObjectToTop(*Object, Object->GetSize() / 2);
}

void editor_driver::Open(const std::string& Data, const std::string& FileName) {
    // A relative name lands in Folder, which the constructor made the current folder.
    WriteWholeFile(FileName.c_str(), tqv_string(Data));
    Editor().OpenFromDisk(FileName.c_str(), false);
    Tick(2);
}

reference_pointer<art_object> editor_driver::AddRectangle(const rectanglef& Box, const std::string& Color) {
    const auto Shape =
        Editor().InsertObject(LoadObject(ObjectXML(Box, StencilXML() + FillXML(Color))), {.Pasted = true});
    // Set after the insertion, so that the box's centre decides the place, wherever the insertion
    // put the shape.
    Shape->SetLocationSimple(Box.GetCenter());
    Tick();
    return Shape;
}

std::string editor_driver::DocumentBytes() const {
    return SaveDocument(Document());
}

std::vector<std::uint32_t> editor_driver::CanvasPixels() const {
    const auto Picture = Editor().RenderDocument();
    std::vector<std::uint32_t> Pixels(Picture->GetPixelDataSize());
    std::memcpy(Pixels.data(), Picture->GetPixelData(), Picture->GetPixels().size_bytes());
    return Pixels;
}

ownership_pointer<art_bitmap> editor_driver::WindowPicture() {
    return ToBitmap(Window->Screen());
}

ownership_pointer<art_bitmap> editor_driver::FullRedraw() {
    // The cache is emptied before the redraw, so that no earlier drawing is used again.
    Root().GetArtCache()->Clear();
    Root().Invalidate();
    Root().Redraw();
    return WindowPicture();
}

void editor_driver::Screenshot(const tqv_string& Name) {
    KeepPicture(Name, WindowPicture());
}
