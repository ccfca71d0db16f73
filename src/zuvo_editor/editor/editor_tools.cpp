/*
 * Passes the editor's requests on to the canvas tools and the tool column. AddCanvasTools has to
 * run first, since the other methods go straight to CanvasTools, while those that ask about or
 * hide the column also work before AddToolColumn has made it. A new ear's drag runs from
 * GrabRabitEar to DragAddedRabitEar through Gesture.
 */
#include "art_engine/shapes/art_custom_shape.h"
#include "zuvo_editor/canvas_tools/add_vertex_button.h"
#include "zuvo_editor/canvas_tools/art_rabit_ear.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_editor/panels/ze_2nd_class_tools.h"
#include "zuvo_lib/clock.h"

// The canvas tools and the panels are built on the editor. All that it asks of them in turn stands here.

void zuvo_editor::AddCanvasTools() {
    CanvasTools = EditWindow->EmplaceChild<ze_1st_class_tools>(this);
}

void zuvo_editor::RebuildTools() {
    // Cleared before the work, so that a request made while the tools are being created stands for
    // the next rebuild.
    ToolsNeedRebuild = false;
    CanvasTools->CreateToolsForSelection();
}

void zuvo_editor::SetToolsVisible(bool Shown) {
    CanvasTools->SetVisible(Shown);
}

void zuvo_editor::HideToolHandlesFor(double Seconds) {
    HideToolHandles();
    // A later call replaces this deadline, even with an earlier one.
    ToolsHiddenUntil = GetTimeInSeconds() + Seconds;
}

void zuvo_editor::SetAxisHandlesShown(bool Shown) {
    CanvasTools->SetAxisHandlesShown(Shown);
}

void zuvo_editor::RebuildRabitEars() {
    CanvasTools->CreateRabitEars();
}

void zuvo_editor::ShowAddVertexButton() {
    CanvasTools->EmplaceChild<add_vertex_button>(this, SelectedCustomShape, Gesture.AddPointSegment,
                                                 Gesture.AddPointT, Gesture.AddPointLocation);
}

void zuvo_editor::GrabRabitEar(int PointIndex, bool Before) {
    Gesture.AddedRabitEar = CanvasTools->FindRabitEar(PointIndex, Before);
    TQV_CHECK_AS(Gesture.AddedRabitEar.IsSet(), "AddedRabitEar.IsSet()");
}

void zuvo_editor::DragAddedRabitEar(point2df Point, bool Released) {
    // A key can rebuild the tools in the middle of the drag.
    const auto Ear = Gesture.AddedRabitEar;
    if (!Ear.IsSet() || Ear->GetMarkedForDeletion())
        return;
    // It takes the Shift that changes its curve's type.
    if (!Released)
        Ear->TakeKeyboardFocus();
    // Snapping works in the screen root's space, so it comes before the change to the selected
    // object's space, in which the ear is dragged.
    Ear->DragControl(TopToObject(*GetSelectedArtObject(), SnapToGrid(Point, true)), Released);
}

void zuvo_editor::AddToolColumn() {
    ToolColumn = EmplaceChild<ze_2nd_class_tools>(this);
    ToolColumn->UpdateLayout();
}

double zuvo_editor::GetToolColumnLeft() const {
    // Without a column the editor's full width is free, so its right edge is the answer.
    return ToolColumn.IsSet() ? ToolColumn->GetBoundsInParent().Location.X : GetSize().X;
}

bool zuvo_editor::IsToolColumnHidden() const {
    return ToolColumn.IsSet() && ToolColumn->IsHidden();
}

void zuvo_editor::SetToolColumnHidden(bool Hidden) {
    if (!ToolColumn.IsSet())
        return;
    ToolColumn->SetHidden(Hidden);
    ZuvoViewer->SetSizeSimple(ZuvoViewer->GetParentRectangle().Size);
    UpdateLayout();
    LayoutUI();
}
