/*
 * Puts message boxes, questions, alerts and short notices on the editor's screen. The boxes are
 * made by ShowMessageBox on TopDHO; a question goes the same way but hands over an action for the
 * okay button. Notices go through MakeEditorToolTip instead, and a location is first turned into
 * text and then shown as such a notice.
 */
#include "art_engine/document/art_file.h"
#include "art_engine/object/art_top_object.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

void zuvo_editor::ShowMessage(const tqv_string& Title, const tqv_string& Text) {
    ShowMessageBox(TopDHO, Title, Text);
}

prepared_message zuvo_editor::PrepareMessage(const tqv_string& Title, const tqv_string& Text) {
    return prepared_message(ShowMessageBox(TopDHO, Title, Text));
}

// The box goes with its holder unless Kept is set, so a prepared message that is dropped takes its
// box along.
prepared_message::~prepared_message() {
    if (!Kept && Box.IsSet())
        Box->MarkForDeletion();
}

reference_pointer<art_message_box> zuvo_editor::ShowQuestion(const tqv_string& Title, const tqv_string& Text,
                                                             ownership_pointer<art_button_action> OnOkay) {
    return ShowMessageBox(TopDHO, Title, Text, std::move(OnOkay), true);
}

void zuvo_editor::ShowInfoBox(const tqv_string& Text) {
    // The earlier box is marked before the reference to it is overwritten, so that two info boxes
    // do not stay up together.
    if (InfoBox.IsSet())
        InfoBox->MarkForDeletion();
    InfoBox = ShowAlert(TopDHO, Text);
}

void zuvo_editor::ShowNoticeToolTip(const tqv_string& FirstLine, const tqv_string& Title,
                                    const tqv_string& Body) {
    constexpr double AtOnce = 0.0001;
    constexpr double Seconds = 4;
    MakeEditorToolTip(this, FirstLine, Title, Body,
                      {.Placement = tool_tip_placement::Notice,
                       .Delay = AtOnce,
                       .Duration = Seconds,
                       .Group = tool_tip_group::Notice});
}

void zuvo_editor::ShowLocationText(point2df Point, const tqv_string& Label, const tqv_string& Extra) {
    // The way through the transforms would otherwise show 0 as 1e-14.
    constexpr double Noise = 1e-9;
    // The point comes in top coordinates but is shown in those of the document. A rest of 1e-14
    // lies far below the step and snaps to 0.
    const point2df InDocument = TopToObject(*GetArtFile(), Point);
    const point2df Shown = SnapPointToStep(InDocument, Noise);
    ShowNoticeToolTip((Label.IsEmpty() ? "Location" : Label) + ": ", PointToString(Shown), Extra);
}
