#pragma once

#include "art_engine/object/art_events.h"
#include "zuvo_editor/editor/plugin_version.h"
#include "zuvo_lib/zuvo_app_interface.h"

#include <functional>

class art_gal_top_object;
class art_message_box;
class graphical_system_abstraction_layer;
class zuvo_editor;
class zuvo_net;

/// The name under which a window layer owns its application object.
constexpr const char* ZuvoAppInstanceRefName = "zuvo_app_instance";

/// The root of all that one engine instance holds. On every tick it feeds the window's input into the object
/// tree and has the tree drawn. GUI thread only.
class zuvo_app_instance final : public zuvo_app_interface {
public:
    /// Reads the start-up parameters from the window layer's environment.
    explicit zuvo_app_instance(const reference_pointer<graphical_system_abstraction_layer>& GAL);
    ~zuvo_app_instance() override;

    /// Takes the application object away from the window layer that owns it, and deletes it.
    static void ReleaseFromWindowLayer(graphical_system_abstraction_layer& WindowLayer);

    /// Starts the editor once the window has a size. Only a failure of that start throws; any later error is
    /// reported to the user. A call from within a tick does nothing.
    void Process() override;

    /// Logs the message, tells the user unless a report is still open, and puts the editor into a safe state.
    void ReportError(const tqv_string& Message);

    /// Sends the browser to the update page, or else shows its address.
    void RedirectToUpdate(bool Forced);
    /// Relative to the site's root.
    static tqv_string MakeUpdateURL(const tqv_string& ZuvoID, bool Forced);

private:
    // zuvo_app_instance.cpp
    void ReadStartupParameters();
    void InitGUI();
    void RunTick();
    void FollowWindowSize();
    void OpenDroppedFiles();
    void DeliverInput();
    /// Hands on the keys before the one of that number in all.
    void DeliverKeys(std::uint64_t Until);
    void DeliverPointerMove(point2d Position);

    // app_errors.cpp
    void RecoverFromCurrentException();
    /// Runs a step of the recovery, whose own failure is only logged.
    void Attempt(const std::function<void()>& Step);
    void LogError(const tqv_string& Message);
    void ShowErrorBox();

    // app_updates.cpp
    void DemandUpdate();
    void OfferUpdate();

    reference_pointer<graphical_system_abstraction_layer> GAL;
    /// Kept as the page gives it; the update offer names the recommended version.
    plugin_version LatestVersion;
    plugin_version RecommendedVersion;
    plugin_version RequiredVersion;
    tqv_string ZuvoID;
    bool GUIInitialized = false;
    bool IsProcessing = false;
    point2d LastPointerLocation;
    /// The window layer's size when the root was last fitted to it.
    point2d FollowedWindowSize;

    /// Whichever report is open, also the unrecoverable one.
    reference_pointer<art_message_box> RecoverableErrorBox;
    reference_pointer<art_message_box> UnrecoverableErrorBox;
    reference_pointer<art_message_box> ShortOfMemoryBox;
    /// Since the recoverable report was opened.
    int ErrorCount = 0;
    array<tqv_string> LoggedErrors;

    // The tree stands last, so that it is destroyed before the client that it uses.
    ownership_pointer<zuvo_net> Net;
    /// Empty when the plug-in is too old to start.
    reference_pointer<zuvo_editor> ZuvoEditor;
    ownership_pointer<art_gal_top_object> TopObject;
};

/// What the exception that is being handled says, or "UNKNOWN" when it is not a tqv_error.
tqv_string GetCurrentErrorMessage();
