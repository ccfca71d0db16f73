#pragma once

#include "art_engine/object/art_layer.h"
#include "art_engine/text/text_alignment.h"
#include "zuvo_editor/editor/edit_modes.h"
#include "zuvo_editor/editor/editor_state.h"
#include "zuvo_editor/editor/prepared_message.h"
#include "zuvo_editor/widgets/notice_host.h"

#include <functional>
#include <optional>

class art_button_action;
class art_cache;
class art_color_blah;
class art_custom_shape;
class art_file;
class art_message_box;
class dht_format;
class dht_properties;
class graphical_system_abstraction_layer;
class icon_library;
class keyboard_interface;
class open_art_file;
class transfer_progress;
class ze_1st_class_tools;
class ze_2nd_class_tools;
class ze_bar;
class zuvo_net;
class zuvo_threaded_transfer;
class zuvo_viewer;
enum class dht_format_type;
enum class image_format;
struct key_code;
struct outline_hit;

using object_list = array<reference_pointer<art_object>>;

struct select_options {
    /// Leaves an emptied text alone, and lets Control deselect nothing.
    bool KeepPrevious = false;
    /// Selects that very object, also where Express mode would not.
    bool IgnoreLocks = false;
};

struct insert_options {
    /// By default an effect goes to the selection, and anything else to the document root.
    reference_pointer<art_object> InsertIntoObject = {};
    /// An effect of a kind that the target already has is not added beside it.
    bool ReuseExistingEffect = false;
    /// The object keeps its handle and size, and an effect replaces the one of its kind.
    bool Pasted = false;
};

struct pick_options {
    /// An object is listed before its descendants, not after them.
    bool PreOrder = false;
    /// The object at which the search starts may be listed itself.
    bool Include = true;
    /// How opaque a pixel must be to count; with 0 nothing is drawn and everything counts.
    int AlphaThreshold = 1;
    /// Any object's outline may be listed, not only that of the last one clicked.
    bool AnyStencil = false;
};

/// The editing application: a layer that fills the window and holds the viewer with its canvas tools, the
/// bars and the tool column, and with them the open document, its selection and every command on it. It
/// builds its window and opens an empty document when it is added to the screen root.
///
/// Points are in the screen root's space unless said otherwise. No command waits for the answer to its
/// question. GUI thread only.
class zuvo_editor final : public art_layer, public notice_host {
public:
    zuvo_editor(point2df WindowSize, const tqv_string& ID, const reference_pointer<zuvo_net>& Net);
    ~zuvo_editor() override;

    // ---- As an art object ----

    void ParentChanged() override;
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event) override;
    double GetCurrentTime() const override { return Playback.AnimationTime; }

    // ---- The window ----

    reference_pointer<graphical_system_abstraction_layer> GetGAL() const { return GAL; }
    reference_pointer<keyboard_interface> GetKeyboard() const;
    reference_pointer<zuvo_viewer> GetViewer() const { return ZuvoViewer; }
    reference_pointer<ze_1st_class_tools> GetCanvasTools() const { return CanvasTools; }
    reference_pointer<ze_2nd_class_tools> GetToolColumn() const { return ToolColumn; }
    /// What the bars and the tool column leave for the canvas and its scroll bars.
    rectanglef GetCanvasArea() const override;
    /// Fits the bars and the edit window to the tool column.
    void LayoutUI();
    bool IsToolColumnHidden() const;
    void SetToolColumnHidden(bool Hidden);
    /// The object of that name, in any case, in the icons document. Show a clone of it, never the object.
    reference_pointer<art_object> GetIcon(const tqv_string& IconName, bool PlaceholderIfMissing) const;
    static agg::rgba GetHighlightColor() { return {0.1, 0.4, 1.0, 0.9}; }

    // ---- Telling the user ----

    void ShowMessage(const tqv_string& Title, const tqv_string& Text);
    /// The box that reports a step, made before the step since nothing may fail once that is done.
    [[nodiscard]] prepared_message PrepareMessage(const tqv_string& Title, const tqv_string& Text);
    /// A box with Okay, which runs the action, and Cancel.
    reference_pointer<art_message_box> ShowQuestion(const tqv_string& Title, const tqv_string& Text,
                                                    ownership_pointer<art_button_action> OnOkay);
    /// A short notice in the corner of the canvas; it replaces the one before.
    void ShowNoticeToolTip(const tqv_string& FirstLine, const tqv_string& Title, const tqv_string& Body);
    /// A notice that gives the point in the document's coordinates.
    void ShowLocationText(point2df Point, const tqv_string& Label = {}, const tqv_string& Extra = {});

    // ---- The canvas tools ----

    /// Does at once what ToolsNeedRebuild leaves to the next frame.
    void RebuildTools();
    void HideToolHandles() { SetToolsVisible(false); }
    void HideToolHandlesFor(double Seconds);
    void ShowToolHandles() {
        ToolsHiddenUntil.reset();
        SetToolsVisible(true);
    }

    // ---- The document and its history ----

    reference_pointer<art_file> GetArtFile() const;
    /// Empty for the document root.
    reference_pointer<art_object> GetParentInDocument(const reference_pointer<art_object>& Object) const;
    /// Whether the object belongs to the live version of the document.
    bool IsInDocument(const reference_pointer<art_object>& Object) const;
    /// Empty for a new document.
    tqv_string GetOpenArtFileName() const;

    /// Call it before an edit: it records the document as it is, and marks it changed.
    void PushUndoState(edit_id EditId = edit_id::Separate);
    /// For an edit that makes no undo step: the document now differs from what was saved.
    void MarkDocumentChanged();
    bool HasUnsavedChanges() const;
    void Undo();
    void Redo();
    int GetUndoCount() const;
    int GetRedoCount() const;

    // ---- Files ----

    void New(bool Ask);
    /// An empty name asks for a file, and a picture chosen there is inserted.
    void OpenFromDisk(tqv_string FileName = {}, bool AskIfChanged = true, bool ShowErrors = true);
    /// Makes the tags the open document and answers true, or shows why not.
    bool LoadFromTag(const reference_pointer<zqp_file>& File, const tqv_string& FileName,
                     bool FromDisk = false);
    /// Saves under a name in the document folder; an empty name asks for a file.
    void SaveToDisk(tqv_string FileName, bool CheckExisting);
    /// Where Save writes a document that has a name.
    const tqv_string& GetDocumentFolder() const { return DocumentFolder; }
    /// Writes exactly that file without a question; it is the document's file once that has succeeded.
    void WriteDocument(const tqv_string& FullPath);
    /// Without UltraMode it first deletes the objects outside the canvas, as an undo step.
    ownership_pointer<zqp_file> SerializeDocument();
    void UpdateWindowTitle() noexcept;

    /// Inserts a picture; an empty name asks for a file, and a document is opened instead. Answers the new
    /// object, if there is one.
    reference_pointer<art_object> OpenImageFile(tqv_string FileName = {},
                                                const reference_pointer<art_object>& Target = {});
    /// The same for a named file, which throws what keeps the picture out, for a caller that reports many.
    reference_pointer<art_object> InsertImageFile(const tqv_string& FileName,
                                                  const reference_pointer<art_object>& Target = {});
    ownership_pointer<art_object> MakeImageObjectFromFile(const tqv_string& FileName, point2df At = {});
    void InsertBitmap(ownership_pointer<art_bitmap> Bitmap);

    // ---- Export, under a free numbered name in the current folder ----

    /// The document on grey; with a positive MaxSize neither side is longer than that.
    ownership_pointer<art_bitmap> RenderDocument(double RenderScale = 1, double MaxSize = -1);
    void SaveImage(const reference_pointer<art_bitmap>& Bitmap, const tqv_string& BaseName,
                   image_format Format);
    void ExportImage(const tqv_string& BaseName, double RenderScale = 1, double MaxSize = -1);
    void ExportAnimatedGif(const tqv_string& BaseName);

    // ---- The web service ----

    bool HasZuvoID() const { return !ZuvoID.IsEmpty(); }
    /// Meanwhile the editor takes no input.
    bool IsTransferRunning() const { return CurrentTransfer.IsSet(); }
    void SaveToWeb();
    void SaveDraftToWeb();
    void AbortTransfer();
    /// Makes the received document the open one, or says why not.
    void HandleDownloadResult(const tqv_string& Bytes);

    // ---- The selection ----

    reference_pointer<art_object> GetSelectedArtObject() const;
    reference_pointer<art_text_object> GetSelectedTextObject() const;
    /// Set when the selection is an object's outline.
    reference_pointer<art_shape> GetSelectedShape() const { return SelectedShape; }
    reference_pointer<art_custom_shape> GetSelectedCustomShape() const { return SelectedCustomShape; }
    array_iterator<reference_pointer<art_object>> GetSelection() const;
    bool IsInSelection(const reference_pointer<art_object>& Object) const;
    /// Something other than the document root is selected.
    bool HasObjectSelection() const;
    /// The document root or its outline is selected.
    bool IsCanvasSelected() const;
    /// Whether the customizing mode lets the user change the object.
    bool IsEditable(const reference_pointer<art_object>& Object) const;

    /// Selects the object or its nearest editable ancestor, in the edit mode that suits it.
    void SelectArtObject(reference_pointer<art_object> ArtObject, select_options Options = {});
    void SelectParent();
    void SelectNextSibling();
    /// Moves the selection from an object to its outline.
    void SelectStencilChild();
    void RemoveFromSelection(const reference_pointer<art_object>& Object);
    void ClearSelection();
    /// Selects nothing and ends every gesture and mode.
    void ResetSelection();
    /// Ends every gesture and mode, and leaves the selection alone.
    void ResetInteractionState();

    /// Shape and Crop move the selection to the object's outline; Normal and Stretch move it back.
    void SetEditMode(edit_mode Mode);
    void TogglePencilMode();

    // ---- Points of the selected shape ----

    /// Takes a press on a point: Shift adds it to the selection, Control takes it out, and the pencil joins
    /// it to the selected open end.
    void SelectPoint(int PointIndex);
    /// Selects the segment that the point's control before, or after, bends.
    void SelectCurve(int PointIndex, bool Before);
    /// A segment is selected as such, not by one of its controls.
    bool HasSelectedLineSegment();
    tqv_int_hash_map_iterator<int> GetSelectedPointsIterator() {
        return PointSelection.SelectedPoints.GetIterator();
    }
    /// The index of the only selected point when that is an open end, or -1.
    int GetSingleSelectedEndPoint() const;
    /// Inserts a lone point, given in the selection's space, and joins it to the open end OpenEnd unless that
    /// is -1; answers the new point's index, or -1 without a custom shape.
    int AddVertex(point2df At, int OpenEnd);
    /// Joins two open ends, with Merge into one point, and answers P1's new index. Makes no undo step.
    int JoinEndPoints(int P1, int P2, bool Merge);

    // ---- Picking: an object is where it paints ----

    /// In drawing order, the topmost last.
    object_list GetObjectsAt(point2df Point, pick_options Options = {});
    /// What a click selects, given what is selected.
    reference_pointer<art_object> PickObjectAt(const reference_pointer<art_object>& Current, point2df Point);
    /// What a further click selects; an empty Current stands for the selection.
    reference_pointer<art_object> GetNextObjectAt(reference_pointer<art_object> Current, point2df Point);

    // ---- Commands on objects ----

    /// Places, sizes and selects a new object, as one undo step. Answers it, or the effect that was kept in
    /// its place, or nothing when it was refused.
    reference_pointer<art_object> InsertObject(ownership_pointer<art_object> NewObject,
                                               insert_options Options = {});
    void CopySelection();
    void CutSelection();
    void PasteFromClipboard();
    bool CanPaste() const;
    /// Deletes the selected characters, or else the selected points, or else the selected object.
    void DeleteSelection(bool PushUndo = true);
    /// One undo step; nothing happens when the object has left the document.
    void DeleteObject(const reference_pointer<art_object>& Object);
    /// Positive steps lead to the top.
    void ChangeDrawOrder(int Steps, bool ShowMessageIfStuck = false);
    /// Leaves a copy where the selection is, without an undo step.
    void StampSelection();
    /// Without a selection it scrolls the view.
    void NudgeSelection(point2df Delta);
    /// Makes no undo step.
    void RotateSelection(double Radians);
    /// Moves the selection into the next container at the point, up (+1) or down (-1).
    void MoveSelectionIntoObjectAt(point2df Point, int Direction);
    void SetObjectStackMode(const reference_pointer<art_object>& Object, stack_mode Mode);
    void SetSelectedStackMode(stack_mode Mode) { SetObjectStackMode(GetSelectedArtObject(), Mode); }

    // ---- Colour ----

    /// That of the selected characters, or else of the selection, or else of the document.
    agg::rgba GetCurrentColor() const;
    /// Makes no undo step.
    void SetCurrentColor(const agg::rgba& NewColor);
    reference_pointer<art_color_blah> GetColorHolder() const;

    // ---- Text ----

    /// Edits the selected text, or else adds a new one.
    void BeginTextEntry();
    /// Puts the caret into the selected text, with all of it selected.
    void StartTextEditing();
    reference_pointer<art_text_object> CreateTextObject(bool ArtisticText);
    /// Selects all characters; the next edit is an undo step of its own.
    void ResetTextEditState();
    /// The selected characters. A text that is not being edited and has none is selected as a whole first.
    tqv_string GetSelectedText();
    /// Keeps both ends of the caret's range within the selected text; without one they become 0.
    void ClampTextSelection();
    void TypeText(const tqv_string& Text);
    /// As TypeText, into the undo step that is already the last one.
    void InsertTypedText(const tqv_string& Text);
    void MoveCaret(int Position, bool ExtendSelection = false, bool KeepCaretX = false);

    /// What typed characters will look like.
    reference_pointer<dht_properties> GetTextProperties() const;
    static void GetDefaultTextProperties(dht_properties& Props);
    // Each formats the selected characters, or the whole of a text that is not being edited. At a bare caret
    // it sets the text properties.
    void ToggleTextFormat(dht_format_type Type);
    void ApplyTextFormat(ownership_pointer<dht_format> Format);
    void RemoveAllTextFormats();
    void SetTextAlignment(text_alignment Align);
    void SetTextVerticalAlignment(vertical_alignment VAlign);

    // ---- View, grid and animation ----

    /// Multiplies the zoom by Factor, or sets it when Absolute; what lies under Point stays there.
    void ZoomAbout(double Factor, point2df Point, bool Absolute);
    /// Sets the zoom, about the middle of the view.
    void SetZoom(double Zoom) { ZoomAbout(Zoom, GetCanvasArea().Size / 2, true); }
    /// The setting, which Alt reverses while it is held.
    bool IsSnapToGridActive() const;
    /// The grid's step in the document's units: 5 to 25 pixels at any zoom.
    double GetGridSize() const;
    /// Snaps to the grid, and with Control to the edges and centre lines of the selection or of its parent.
    point2df SnapToGrid(point2df Point, bool GuideIsSelection);
    /// The point is in the viewer's space.
    void FlashGridPoint(point2df Point);
    /// The object whose centre lines the last snap used; empty once it is gone.
    reference_pointer<art_object> GetGuideObject() const { return Snap.GuideObject; }
    void PlayAnimation();

    /// What the viewer passes on; the locations are in the edit window's space.
    void HandleCanvasPointerEvent(const reference_pointer<art_pointer_event>& Event);

    // ---- Settings ----

    /// Otherwise Express mode, in which the objects' lock modes say what may be changed.
    bool AdvancedMode = true;
    /// Canvases may be large, and objects outside them are saved.
    bool UltraMode = false;
    bool SnapToGridEnabled = false;
    bool ShowLogos = true;
    /// Otherwise a draft.
    bool UploadIsSaveAndExit = false;
    agg::rgba DefaultFillColor = {0.9, 0.9, 0.9, 1};
    agg::rgba DefaultOutlineColor = {0, 0, 0, 1};

    // ---- State that the tools, bars and panels share ----

    edit_mode EditMode = edit_mode::Normal;
    edit_sub_mode EditSubMode = edit_sub_mode::Select;
    canvas_gesture Gesture;
    shape_selection PointSelection;
    segment_hover Hover;
    text_caret Caret;
    snap_feedback Snap;
    playback Playback;

    /// The next frame rebuilds the canvas tools for the selection.
    bool ToolsNeedRebuild = true;
    /// The next frame hides the axis handles, unless one of them takes the button event and clears this.
    bool ButtonEventSeen = false;
    /// The one "Add Point" handle. A press dismisses it, unless it takes the press and clears the flag.
    reference_pointer<art_object> ActiveAddVertexButton;
    bool ButtonDownNotTaken = false;

    ownership_pointer<open_art_file> CurrentOpenArtFile;

private:
    // zuvo_editor.cpp
    void LoadIcons();
    void UpdatePlayback();

    // editor_window.cpp
    void BuildUI();
    void AddOverlayLogo(const tqv_string& DocumentBytes, bool LeftCorner);

    // editor_messages.cpp
    void ShowInfoBox(const tqv_string& Text);

    // editor_tools.cpp: every call into the canvas tools and the tool column
    void AddCanvasTools();
    void AddToolColumn();
    double GetToolColumnLeft() const;
    void SetToolsVisible(bool Shown);
    void SetAxisHandlesShown(bool Shown);
    void RebuildRabitEars();
    void ShowAddVertexButton();
    void GrabRabitEar(int PointIndex, bool Before);
    void DragAddedRabitEar(point2df Point, bool Released);

    // editor_history.cpp
    void HistoryStepped();

    // editor_loading.cpp
    /// What a document is called, and where Save writes it.
    struct document_place {
        tqv_string Name;
        /// Empty for a document that no file holds.
        tqv_string FilePath;
        /// Where the document dialogs start; empty keeps the folder as it is.
        tqv_string Folder;
    };
    /// Makes the document the open one whole, or leaves everything as it was.
    void ReplaceDocument(ownership_pointer<art_file> Document, document_place Place);
    static document_place PlaceOfFile(const tqv_string& Path);
    void TakePlace(document_place Place) noexcept;
    tqv_string AskForDocumentFile(bool Open, const tqv_string& Title);

    // editor_transfers.cpp
    void StartStartupDownloads();
    void StartTransfer(ownership_pointer<zuvo_threaded_transfer> Transfer);
    void UpdateSignatureTransfer();
    void UpdateCurrentTransfer();
    void FinishTransfer();
    void HandleUploadResult(const tqv_string& Reply);

    // editor_selection.cpp
    void SetMode(edit_mode Mode);
    void EndGestures();
    void UpdateSelectedShape();
    void AdjustEditModeToSelection();
    bool RemoveEmptyTextObject();
    void RemoveUneditable(object_list& Objects) const;

    // editor_picking.cpp
    void CollectObjectsAt(art_object& Object, point2df Point, object_list& Result, pick_options Options);
    /// Hands Visit what CollectObjectsAt would list, in that order, until it answers false; answers false
    /// then.
    bool VisitObjectsAt(art_object& Object, point2df Point, pick_options Options,
                        const std::function<bool(art_object&)>& Visit);
    bool PaintsAt(art_object& Object, point2df Point, int AlphaThreshold);
    reference_pointer<art_object>
    GetNextObjectAtClickPoint(const reference_pointer<art_object>& Current = {});
    void SelectNextObjectAtClickPoint();

    // editor_canvas_press.cpp, editor_canvas_move.cpp, editor_canvas_release.cpp
    void HandleWheel(int Direction);
    void HandleRightButton(bool Pressed);
    void HandleLeftPress();
    bool IsPressOnSelection() const;
    void PressOnSelectedText();
    void PickAtPress();
    void PressOnSelectedShape();
    void AddPencilPoint();
    void ArmDrag();
    bool IsOverEditableText(point2df Point);
    std::optional<outline_hit> FindLineSegmentAt(point2df Point) const;

    void HandleCanvasPointerMove(point2df Point, point2df LastPoint);
    void UpdateCursorForMove(point2df Point);
    void BendPressedSegment();
    void StartDrag();
    void ContinueDrag(point2df Point);
    void DragSelectionTo(point2df Point);
    reference_pointer<art_object> FindDropTarget();
    void DropSelectionInto(const reference_pointer<art_object>& NewParent);

    void HandleLeftRelease();
    void SelectPointsInRubberBand();
    void FinishClick();
    void AnswerLockedClick();
    void FinishDrag();
    bool AskDeleteExistingPhotos(const reference_pointer<art_object>& DropInObject);

    // editor_keys.cpp: each answers whether it took the key.
    bool HandleTypedKey(key_code Code);
    bool HandleClipboardShortcut(key_code Code);
    bool HandleTextShortcut(key_code Code);
    bool HandleTextEditingKey(key_code Code);
    bool HandleFileShortcut(key_code Code);
    bool HandleViewKey(key_code Code);
    bool HandleObjectKey(key_code Code);
    void HandleModeKey(key_code Code);

    // editor_points.cpp
    void JoinSelectedEndPoints();
    bool DeleteSelectedPoints();

    // editor_insertion.cpp
    reference_pointer<art_object> PlaceNewObject(ownership_pointer<art_object> NewObject,
                                                 reference_pointer<art_object> Target,
                                                 const reference_pointer<art_object>& Existing,
                                                 insert_options Options);
    reference_pointer<art_object> ChooseInsertionTarget(const art_object& NewObject,
                                                        reference_pointer<art_object> Target) const;
    bool RefusesInsertion(const art_object& NewObject, const art_object& Target);
    /// Says why, when the object would lie too deep as a child of NewParent for its document to be opened
    /// again; a drag says it once.
    bool RefusesNesting(const art_object& Object, const art_object& NewParent);
    void PlaceInView(art_object& NewObject, const art_object& Target, bool Pasted) const;

    // editor_history.cpp
    /// What the editor keeps beside an undo step: the step keeps the selected objects, but its version of
    /// the document has objects of its own, so the points, characters and mode are kept here.
    struct kept_edit_state {
        shape_selection Points;
        text_caret Caret;
        edit_mode Mode = edit_mode::Normal;
        edit_sub_mode SubMode = edit_sub_mode::Select;
    };
    kept_edit_state KeepEditState() const;
    /// A command that fails after its step leaves the document and the selection as the step recorded them.
    /// Allocates nothing.
    void RevertFailedStep(kept_edit_state&& Kept);

    // editor_clipboard.cpp
    void PasteFirstContent();
    void PasteAsNewText(const tqv_string& Text);
    bool PasteBitmap();
    void PasteObjects();
    void DeleteSelectedObject();

    // editor_text.cpp, editor_text_formats.cpp
    void DeleteTextRange(int A, int B);
    void DeleteCharacters(int Direction);
    bool CanTypeInCurrentFont(const tqv_string& Text);
    void UpdateCurrentTextProperties();
    bool SelectCharactersToFormat();
    void RemoveTextFormat(dht_format_type Type);
    void MoveTextHandle(art_text_object& Text, point2df NewHandle);

    // editor_export.cpp
    void SaveScreenShot();
    /// Defined where it is used, so that handing over Write allocates nothing outside its guard.
    template <typename write>
    void Export(const write& Write);

    // The window
    reference_pointer<graphical_system_abstraction_layer> GAL;
    reference_pointer<art_top_object> TopDHO;
    reference_pointer<art_layer> EditWindow;
    reference_pointer<zuvo_viewer> ZuvoViewer;
    reference_pointer<ze_1st_class_tools> CanvasTools;
    reference_pointer<ze_2nd_class_tools> ToolColumn;
    reference_pointer<ze_bar> CommandBar;
    reference_pointer<ze_bar> AnimationBar;
    reference_pointer<art_message_box> InfoBox;
    ownership_pointer<icon_library> Icons;
    /// The clock at which the hidden canvas tools come back.
    std::optional<double> ToolsHiddenUntil;

    // The document
    /// The next frame reads the animation's length anew.
    bool DocumentChanged = false;
    tqv_string DocumentFolder;
    tqv_string ImageFolder;
    array<ownership_pointer<art_object>> EditorClipboard;

    // Editing
    reference_pointer<art_shape> SelectedShape;
    reference_pointer<art_custom_shape> SelectedCustomShape;
    reference_pointer<art_object> LastStamp;
    pointer_memory Pointer;
    ownership_pointer<dht_properties> TextProperties;
    ownership_pointer<art_color_blah> Color;
    ownership_pointer<art_bitmap> HitTestBitmap;
    /// What the tests of one search for the objects under a point drew, for the tests that follow.
    ownership_pointer<art_cache> HitTestCache;

    // The web service. The transfers stand last, so that they end before anything else is destroyed.
    reference_pointer<zuvo_net> ZuvoNet;
    tqv_string ZuvoID;
    reference_pointer<art_message_box> SlowTransferBox;
    ownership_pointer<transfer_progress> Progress;
    ownership_pointer<zuvo_threaded_transfer> SignatureTransfer;
    ownership_pointer<zuvo_threaded_transfer> CurrentTransfer;
};
