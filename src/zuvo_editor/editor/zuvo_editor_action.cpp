/*
 * Carries out the editor's commands and tells buttons how to present them. The command id given at
 * construction picks a branch in each of four switches: GetTip for the texts, Execute for the
 * work, IsEnabled and IsChecked for the button's state. The action keeps no editor state of its
 * own; every answer is read from the shared zuvo_editor when it is asked for. A new command needs
 * a case in GetTip and in Execute, while the other two fall back to enabled and unchecked.
 */
#include "zuvo_editor/editor/zuvo_editor_action.h"

#include "tqv_basics/number_text.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_editor/widgets/art_button.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

namespace {

// The two parts of a tip. A body brings its own leading space or blank lines, because nothing here
// puts a separator between it and the title.
struct command_tip {
    tqv_string Title;
    tqv_string Body;
};

command_tip GetTip(editor_command Command, const zuvo_editor& Editor) {
    using enum editor_command;
    const auto Shortcut = AddShortcutToToolTip;
    // The placeholder is for display only: Execute hands SaveToDisk the file name as the editor
    // has it, even when that is empty.
    const tqv_string Name = Editor.GetOpenArtFileName().IsEmpty() ? "(unnamed)" : Editor.GetOpenArtFileName();
    switch (Command) {
    case Save: return {"Save ", " this Zuvo as: " + Name + Shortcut("Control-S")};
    case SaveAs: return {"Save As", " a different file name" + Shortcut("Control-A")};
    case New: return {"New", " Zuvo" + Shortcut("Control-N")};
    case Open: return {"Open", " a Zuvo" + Shortcut("Control-O")};
    case Cut: return {"Cut", " to the clipboard" + Shortcut("Control-X")};
    case Copy: return {"Copy", " to the clipboard" + Shortcut("Control-C")};
    case Paste:
        return {"Paste", " from the clipboard" + Shortcut("Control-V") +
                             "\n\nAdd an Effect (don't replace it):" + Shortcut("Control-Shift-V")};
    case Undo:
        // The count becomes plain text here, so a tip shows the number of undos at the time
        // SetToolTip ran and needs a new call to follow later edits.
        return {"Undo", " last change\n\n" + IntToString(Editor.GetUndoCount()) + " Undos Available" +
                            Shortcut("Control-Z")};
    case Redo:
        return {"Redo", " last undo\n\n" + IntToString(Editor.GetRedoCount()) + " Redos Available" +
                            Shortcut("Control-R")};
    case Zoom:
        return {"Zoom", " - Click to reset the zoom\n\nShortcuts:\n   0 reset zoom - fit to screen (or click "
                        "Scroll-Wheel)\n   9 reset zoom - 100%\n   +/- zoom in/out\n\nTip: use the "
                        "Scroll-Wheel to zoom\nTip: Right-Drag to pan"};
    case Delete: return {"Delete", " selected items" + Shortcut("Delete-key")};
    case SaveAndExit:
        return {"Save & Exit", "\n\nClick when you are done editing for now.\nYou can always come back and "
                               "edit this Zuvo later."};
    case Draft:
        return {"Draft - Save and Keep Private",
                "\n\nClick when you are done editing but not yet\nready to post your Zuvo on the "
                "internet.\nYou can continue editing your Draft-Zuvo later."};
    case ShowLogos:
        return {"Show Logos",
                "\n\nTemporarily hide the overlay logos.\n\nNOTE: This does not remove them from the zuvo."};
    case SnapToGrid:
        // The first piece has to be a tqv_string, since two string literals cannot be joined with
        // +.
        return {tqv_string("Snap To Grid: ") + (Editor.IsSnapToGridActive() ? "On" : "Off") + " (" +
                    DoubleToString(Editor.GetGridSize()) + " pixels)",
                "\n\nScales dynamically with your zoom." + Shortcut("Alt")};
    case PlayPause:
        return {"Play / Pause", "\n\nStart (or resume) playback of animation. Click while Playing to Pause."};
    case Stop: return {"Stop", "\n\nStop playback of animation. Play restarts playing from the beginning."};
    }
    // Reached only by a value outside the enumeration, as each enumerator has a case above.
    return {};
}

} // namespace

// Runs the command without asking IsEnabled, so whether it may run at this moment is for the
// caller to decide.
void zuvo_editor_action::Execute() {
    using enum editor_command;
    zuvo_editor& Editor = *ZuvoEditor;
    switch (CommandId) {
    case Save: Editor.SaveToDisk(Editor.GetOpenArtFileName(), false); break;
    case SaveAs: Editor.SaveToDisk({}, true); break;
    case New: Editor.New(true); break;
    case Open: Editor.OpenFromDisk(); break;
    case Cut: Editor.CutSelection(); break;
    case Copy: Editor.CopySelection(); break;
    case Paste: Editor.PasteFromClipboard(); break;
    case Undo: Editor.Undo(); break;
    case Redo: Editor.Redo(); break;
    case Zoom: Editor.GetViewer()->FitToScreen(); break;
    case Delete: Editor.DeleteSelection(); break;
    case Draft: Editor.SaveDraftToWeb(); break;
    case ShowLogos: Editor.ShowLogos = !Editor.ShowLogos; break;
    // Flips the stored setting, whereas IsChecked and the tip ask IsSnapToGridActive(). Keep the
    // two apart when changing either.
    case SnapToGrid: Editor.SnapToGridEnabled = !Editor.SnapToGridEnabled; break;
    case Stop: Editor.Playback.Stop(); break;
    case PlayPause:
        // Reads the flag and clears it in one step. If it was true, playback is now paused and
        // nothing more happens; if it was false, it stays false and PlayAnimation starts or
        // resumes.
        if (!std::exchange(Editor.Playback.AnimationPlaying, false))
            Editor.PlayAnimation();
        break;
    case SaveAndExit:
        Editor.Playback.Stop();
        // Set before SaveToWeb, so that the flag already holds during that call. Draft takes
        // another route and leaves it alone.
        Editor.UploadIsSaveAndExit = true;
        Editor.SaveToWeb();
        break;
    }
}

bool zuvo_editor_action::IsEnabled() const {
    using enum editor_command;
    switch (CommandId) {
    case Cut:
    case Copy:
    case Delete: return ZuvoEditor->HasObjectSelection();
    case Paste: return ZuvoEditor->CanPaste();
    case Undo: return ZuvoEditor->GetUndoCount() > 0;
    case Redo: return ZuvoEditor->GetRedoCount() > 0;
    case Stop:
        // A paused animation can still be stopped: pausing clears AnimationPlaying, but the time
        // stays beyond ShortestTime until something takes it back.
        return ZuvoEditor->Playback.AnimationPlaying || ZuvoEditor->GetCurrentTime() > playback::ShortestTime;
    default: return true;
    }
}

bool zuvo_editor_action::IsChecked() const {
    switch (CommandId) {
    case editor_command::ShowLogos: return ZuvoEditor->ShowLogos;
    case editor_command::SnapToGrid: return ZuvoEditor->IsSnapToGridActive();
    case editor_command::PlayPause: return ZuvoEditor->Playback.AnimationPlaying;
    default: return false;
    }
}

void zuvo_editor_action::SetToolTip(const reference_pointer<art_button>& ForButton) {
    const command_tip Tip = GetTip(CommandId, *ZuvoEditor);
    MakeEditorToolTip(ForButton, "", Tip.Title, Tip.Body, {.Placement = ToolTipPlacement, .UseParent = true});
}
