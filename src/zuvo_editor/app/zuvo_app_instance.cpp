#include "zuvo_editor/app/zuvo_app_instance.h"

#include "art_engine/images/decoder_process.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/raster/paths.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/window_layer.h"
#include "zuvo_net/zuvo_net.h"

namespace {

/// Gives the window's frame a path to follow. A shape would do that too, but would mask the whole window.
class framed_top_object final : public art_gal_top_object {
public:
    using art_gal_top_object::art_gal_top_object;

    void BuildPath(agg::path_storage& Path, double) override { AddRectangleToPath(GetBox(), Path); }
};

tqv_string WithoutTrailing(char Character, tqv_string Text) {
    while (Text.View().ends_with(Character))
        Text.RemoveLastCharacter();
    return Text;
}

art_pointer_event ConvertMouseAction(const reference_pointer<art_human_input_set>& Input,
                                     const mouse_action& Action) {
    constexpr pointer_event_type TypesByAction[] = {pointer_event_type::PointerButtonDown,
                                                    pointer_event_type::PointerButtonUp,
                                                    pointer_event_type::PointerButtonDoubleClick};
    return {Input, TypesByAction[int(Action.Action)], Action.Button, point2df(Action.X, Action.Y)};
}

} // namespace

zuvo_app_instance::zuvo_app_instance(const reference_pointer<graphical_system_abstraction_layer>& GAL)
    : GAL(GAL), Net(MakeOwned<zuvo_net>()) {
    TQV_CHECK(GAL.IsSet());
    ReadStartupParameters();
}

zuvo_app_instance::~zuvo_app_instance() = default;

void zuvo_app_instance::ReleaseFromWindowLayer(graphical_system_abstraction_layer& WindowLayer) {
    const auto AppInstance = WindowLayer.TakeGlobalOwner(ZuvoAppInstanceRefName);
    TQV_CHECK(AppInstance.IsSet());
}

void zuvo_app_instance::ReadStartupParameters() {
    if (GAL->EnvironmentVarExists("quorvelurl"))
        Net->SetBaseURL(WithoutTrailing('/', WithoutTrailing('\\', GAL->GetEnvironmentVar("quorvelurl"))));
    if (GAL->EnvironmentVarExists("sessionID"))
        Net->SetSessionID(GAL->GetEnvironmentVar("sessionID"));
    ZuvoID = GAL->GetEnvironmentVar("zuvoid");
    LatestVersion = plugin_version(GAL->GetEnvironmentVar("latest_plugin_version"));
    RecommendedVersion = plugin_version(GAL->GetEnvironmentVar("recommended_plugin_version"));
    RequiredVersion = plugin_version(GAL->GetEnvironmentVar("required_plugin_version"));

    // Only the user drops files. A page that names some would get them uploaded with its document.
    if (GAL->EnvironmentVarExists(DropFileNamesVar))
        GAL->GetExistingEnvironmentVar(DropFileNamesVar);
}

void zuvo_app_instance::InitGUI() {
    TQV_CHECK(!GUIInitialized);
    const point2df Size = GAL->GetWindowSize();
    if (Size == point2df())
        return;

    // A window has one root at a time, and a start that failed has left one.
    TopObject = {};
    TopObject = MakeOwned<framed_top_object>(Size, GAL);
    FollowedWindowSize = Size.ToInt();
    if (GetEngineVersion().IsOlderThan(RequiredVersion)) {
        DemandUpdate();
    } else {
        ZuvoEditor = TopObject->EmplaceChild<zuvo_editor>(Size, ZuvoID, Net);
        TopObject->Invalidate();
        TopObject->AddOutline(2, {0, 0, 0, 0.5});
        if (GetEngineVersion().IsOlderThan(RecommendedVersion))
            OfferUpdate();
        // Said at once, and not as the failure of the first picture.
        try {
            CheckDecoderProgram();
        } catch (const tqv_error& Error) {
            ShowMessageBox(TopObject, "Pictures", Error.GetMessage());
        }
    }
    GUIInitialized = true;
}

void zuvo_app_instance::Process() {
    // A dialog's message loop may call again while handlers of this tick are on the stack.
    if (std::exchange(IsProcessing, true))
        return;
    try {
        if (!GUIInitialized)
            InitGUI();
        if (GUIInitialized)
            RunTick();
    } catch (...) {
        IsProcessing = false;
        throw;
    }
    IsProcessing = false;
}

void zuvo_app_instance::RunTick() {
    try {
        ResetDebugLogIndent();
        FollowWindowSize();
        OpenDroppedFiles();
        DeliverInput();
        TopObject->Tick();
    } catch (...) {
        RecoverFromCurrentException();
    }
}

void zuvo_app_instance::FollowWindowSize() {
    // The window layer's pixels are new whenever its size changes, also when the editor keeps its own.
    const point2d Size = GAL->GetWindowSize();
    if (Size == FollowedWindowSize)
        return;
    try {
        if (TopObject->GetSize().ToInt() != Size)
            TopObject->SetSizeSimple(Size);
    } catch (const std::bad_alloc&) {
        // The window is too large for the memory that is left, so the editor keeps its size, in a corner of
        // the window, until the window's size changes again.
    }
    FollowedWindowSize = Size;
    TopObject->Invalidate();
}

void zuvo_app_instance::OpenDroppedFiles() {
    if (!GAL->EnvironmentVarExists(DropFileNamesVar))
        return;
    array<tqv_string> FileNames;
    GAL->GetExistingEnvironmentVar(DropFileNamesVar).Split('\0', FileNames);
    while (!FileNames.IsEmpty() && FileNames.Peek().IsEmpty())
        FileNames.Pop();
    // One file says what is wrong with it in a box of its own; many share one box.
    if (FileNames.GetNumberOfElements() == 1) {
        ZuvoEditor->OpenImageFile(FileNames[0]);
        return;
    }

    constexpr int MostNamesShown = 10;
    tqv_string Failed;
    int FailedCount = 0;
    const auto Note = [&](const tqv_string& Line) {
        if (++FailedCount <= MostNamesShown)
            Failed += Line + "\n";
    };
    for (const tqv_string& FileName : FileNames) {
        if (FileName.IsEmpty())
            break;
        try {
            ZuvoEditor->InsertImageFile(FileName);
        } catch (const file_open_error& Error) {
            Note(FileName + " (" + Error.GetReason() + ")");
        } catch (...) {
            LogError(GetCurrentErrorMessage());
            Note(FileName);
        }
    }
    if (FailedCount > MostNamesShown)
        Failed += "and " + tqv_string(FailedCount - MostNamesShown) + " more, " + tqv_string(FailedCount) +
                  " in all.\n";
    if (FailedCount > 0)
        ShowMessageBox(TopObject, "Some Files Couldn't Be Loaded",
                       "The following files couldn't be loaded:\n\n" + Failed);
}

/// Keys, button actions and the moves between them are handled in the order in which they came: a move is
/// held until the next action or key, or the end of the input, and only its last position is handled.
void zuvo_app_instance::DeliverInput() {
    mouse_interface& Mouse = *GAL->Mouse;
    // Keys that come while this tick's handlers run wait for the next tick, as the window layer's own loop
    // may run inside a handler.
    const std::uint64_t KeysNow = GAL->Keyboard->GetKeysAddedInAll();
    while (!Mouse.MouseActions.IsEmpty()) {
        const mouse_action Next = Mouse.MouseActions[0];
        DeliverKeys(std::min(Next.KeysBefore, KeysNow));
        DeliverPointerMove({Next.X, Next.Y});
        // Taken only now, so that an action whose move failed waits for the next tick.
        Mouse.GetNextMouseAction();
        if (Next.Action == mouse_action_type::Move)
            continue;
        auto Event = ConvertMouseAction(TopObject->GetHumanInputSet(), Next);
        TopObject->HandlePointerEvent(&Event);
    }
    DeliverKeys(KeysNow);
    DeliverPointerMove(Mouse.GetPosition());
}

void zuvo_app_instance::DeliverKeys(std::uint64_t Until) {
    keyboard_interface& Keyboard = *GAL->Keyboard;
    while (Keyboard.GetKeysTakenInAll() < Until && Keyboard.AnyKeysInBuffer()) {
        art_key_event Event(key_event_kind::Typed, Keyboard.GetKey().Value);
        TopObject->HandleKeyEvent(&Event);
    }
}

void zuvo_app_instance::DeliverPointerMove(point2d Position) {
    // Noted first, so that a move whose handler fails is not delivered again on every tick.
    const point2d LastPosition = std::exchange(LastPointerLocation, Position);
    if (Position == LastPosition)
        return;
    GAL->SetCursor(cursor_kind::Arrow);
    art_pointer_event Event(TopObject->GetHumanInputSet(), pointer_event_type::PointerMovedWithin, Position,
                            LastPosition);
    TopObject->HandlePointerEvent(&Event);
}
