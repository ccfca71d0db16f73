/*
 * Brings the editor up and runs its frame. Construction only stores what it is given and sets
 * defaults; the window, icons and first document come in ParentChanged, which needs the screen
 * root. After that, pointer events and edits leave flags such as ButtonEventSeen and
 * DocumentChanged, and Update consumes them once a frame, with transfers, tools and playback
 * handled before the child objects update.
 */
#include "zuvo_editor/editor/zuvo_editor.h"

#include "art_engine/document/art_file.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_events.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/text/dht_properties.h"
#include "zuvo_editor/editor/art_color_blah.h"
#include "zuvo_editor/editor/icon_library.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_editor/editor/transfer_progress.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/clock.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"
#include "zuvo_lib/paths.h"
#include "zuvo_net/zuvo_threaded_transfer.h"

// GAL, TopDHO and Icons are still unset here, so nothing in this constructor may use them.
zuvo_editor::zuvo_editor(point2df WindowSize, const tqv_string& ID, const reference_pointer<zuvo_net>& Net)
    : art_layer("Zuvo_Editor", WindowSize), DocumentFolder(CurrentFolder), ImageFolder(CurrentFolder),
      TextProperties(MakeOwned<dht_properties>()), Color(MakeOwned<art_color_blah>(this)), ZuvoNet(Net),
      ZuvoID(ID) {
    constexpr double FirstTextSize = 36;
    TextProperties->FontSize = FirstTextSize;
}

zuvo_editor::~zuvo_editor() {
    // The children still look at the editor as they go, and the document's images at their store.
    DeleteAllChildren();
}

// Order matters: the top object yields GAL, GAL yields the environment and the icon path, and
// GetIcon dereferences Icons, so they must be loaded before the UI asks for one.
void zuvo_editor::ParentChanged() {
    TopDHO = GetTopObject();
    GAL = TopDHO->GetGAL();
    UltraMode = GAL->EnvironmentVarExists("UltraMode");

    LoadIcons();
    BuildUI();
    New(false);

    SetFillParentLayout();
    TakeKeyboardFocus();
    UpdateLayout();
    if (HasZuvoID())
        StartStartupDownloads();
    ZuvoViewer->FitToScreen();
}

void zuvo_editor::LoadIcons() {
    Icons = MakeOwned<icon_library>(GAL->GetEnvironmentVar("startup_path"));
}

reference_pointer<art_object> zuvo_editor::GetIcon(const tqv_string& IconName,
                                                   bool PlaceholderIfMissing) const {
    return Icons->Find(IconName, PlaceholderIfMissing);
}

void zuvo_editor::Update() {
    // Transfers come first, so that what they change is rebuilt and played in this same frame.
    UpdateSignatureTransfer();
    UpdateCurrentTransfer();
    if (ToolsNeedRebuild)
        RebuildTools();
    // Before the objects update: an animated picture that sees the frame's time redraws in this frame.
    UpdatePlayback();
    // The flag is the whole process's; a drag that ended anywhere but on the canvas must not leave it set.
    if (!Gesture.DraggingSelection)
        ClearGlobalDrawFlag();

    art_layer::Update();

    if (std::exchange(ButtonEventSeen, false))
        SetAxisHandlesShown(false);
    if (ToolsHiddenUntil && GetTimeInSeconds() >= *ToolsHiddenUntil)
        ShowToolHandles();
}

void zuvo_editor::UpdatePlayback() {
    if (std::exchange(DocumentChanged, false)) {
        // A length going from 0 to 3 starts playback, 3 to 5 lets it carry on, and 3 to 0 stops
        // it.
        const double OldLength = std::exchange(Playback.AnimationLength, GetArtFile()->GetAnimationLength());
        const bool IsAnimated = Playback.AnimationLength > 0;
        if (!IsAnimated || OldLength <= 0)
            Playback.Stop();
        if (IsAnimated && OldLength <= 0)
            PlayAnimation();
    }
    if (Playback.AnimationPlaying)
        Playback.Advance(GAL->FrameTime);
    // Written while paused too, so that drawing stays at the time where playback halted.
    TopDHO->CurrentTime = Playback.AnimationTime;
}

void zuvo_editor::PlayAnimation() {
    // Tests the length that UpdatePlayback last read, so an edit counts only once a frame has
    // picked it up.
    Playback.AnimationPlaying = Playback.AnimationLength > playback::ShortestTime;
    if (!Playback.AnimationPlaying)
        ShowMessage("Animated Zuvo",
                    "This zuvo doesn't have any animation yet.\n\n\nTry adding an Animated Gif Image.");
}

reference_pointer<art_object>
zuvo_editor::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    if (IsTransferRunning())
        return {};

    // Both flags are set before the event is passed on, because whoever takes it may clear them.
    if (Event->IsButtonEvent())
        ButtonEventSeen = true;
    ButtonDownNotTaken = Event->Type == pointer_event_type::PointerButtonDown;
    const auto Taker = art_layer::HandlePointerEvent(Event);
    if (ButtonDownNotTaken && ActiveAddVertexButton.IsSet())
        ActiveAddVertexButton->MarkForDeletion();
    return Taker;
}

reference_pointer<keyboard_interface> zuvo_editor::GetKeyboard() const {
    return GAL->GetKeyboard();
}

reference_pointer<art_color_blah> zuvo_editor::GetColorHolder() const {
    return Color;
}

reference_pointer<dht_properties> zuvo_editor::GetTextProperties() const {
    return TextProperties;
}
