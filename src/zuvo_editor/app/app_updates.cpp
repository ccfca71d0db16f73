/*
 * Tells the user that the running engine is older than a required or recommended version, and
 * sends the browser to the update page. Both boxes give their button an action that calls back
 * into RedirectToUpdate. The flag it carries travels on into the address, so the site can tell a
 * forced update from an accepted offer.
 */
#include "zuvo_editor/app/zuvo_app_instance.h"

#include "art_engine/object/art_top_object.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"
#include "zuvo_lib/site_settings.h"
#include "zuvo_net/zuvo_net.h"

namespace {

constexpr const char* BoxTitle = "New Version";

class update_plugin_action : public art_button_action {
public:
    update_plugin_action(const reference_pointer<zuvo_app_instance>& App, bool Forced)
        : App(App), Forced(Forced) {}

    void Execute() override { App->RedirectToUpdate(Forced); }

private:
    reference_pointer<zuvo_app_instance> App;
    bool Forced;
};

// Brings its own blank lines at both ends, so callers join their sentences to it without any.
tqv_string CompareVersions(const tqv_string& Label, const plugin_version& Other) {
    return "\n\n   Your Version: " + GetEngineVersionString() + "\n   " + Label + ": " + Other.ToString() +
           "\n\n";
}

} // namespace

// Runs in place of creating the editor, so ZuvoEditor stays empty behind this box.
void zuvo_app_instance::DemandUpdate() {
    ShowMessageBox(TopObject, BoxTitle,
                   "Your plugin is out of date and must be updated." +
                       CompareVersions("Required Version", RequiredVersion) +
                       "You will be automatically redirected to the\nupdate page when you click Okay.",
                   MakeOwned<update_plugin_action>(this, true));
}

void zuvo_app_instance::OfferUpdate() {
    ShowMessageBox(TopObject, BoxTitle,
                   "There is a new version of the Quorvel plugin." +
                       CompareVersions("Latest Version", RecommendedVersion) +
                       "Would you like to update now?",
                   MakeOwned<update_plugin_action>(this, false), true);
}

// The ID is encoded because a character such as & would end its parameter early: "a&b" is sent as
// zuvoid=a%26b. An unforced update leaves forced_update out instead of sending false.
tqv_string zuvo_app_instance::MakeUpdateURL(const tqv_string& ZuvoID, bool Forced) {
    return "main/update_plugin?installed_plugin_version=" + GetEngineVersionString() +
           "&zuvoid=" + PercentEncode(ZuvoID) + (Forced ? "&forced_update=true" : "");
}

void zuvo_app_instance::RedirectToUpdate(bool Forced) {
    const tqv_string URL = UpdateSiteRoot + MakeUpdateURL(ZuvoID, Forced);
    if (!GAL->OpenURL(URL, url_target::Top))
        ShowMessageBox(TopObject, "Draft", "Update Plugin:\n\nUser should be redirected to:\n   " + URL);
}
