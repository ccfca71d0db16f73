#pragma once

#include "win32/desktop.h"
#include "win32/gtk/glib_owners.h"

namespace win32 {

/// Shows one top-level window and reports what the user does in it.
class gtk_window {
public:
    gtk_window(HWND Handle, const std::string& Title, int Width, int Height);
    gtk_window(const gtk_window&) = delete;
    gtk_window& operator=(const gtk_window&) = delete;
    ~gtk_window();

    GtkWindow* Frame() const { return GTK_WINDOW(FrameWidget.get()); }
    void RequestPaint(int X, int Y, int Width, int Height);
    void ShowPointer(pointer_shape Shape);
    /// Shows a line of text over the middle of the window until it is given an empty one.
    void ShowNote(std::string Text);

private:
    gboolean OnDraw(cairo_t* Context);
    void DrawNote(cairo_t* Context, int Width, int Height) const;
    void OnResize(GdkRectangle* Area);
    gboolean OnClose(GdkEvent*);
    gboolean OnFocus(GdkEventFocus* Event);
    gboolean OnKey(GdkEventKey* Event);
    gboolean OnMotion(GdkEventMotion* Event);
    gboolean OnLeave(GdkEventCrossing* Event);
    gboolean OnButton(GdkEventButton* Event);
    gboolean OnScroll(GdkEventScroll* Event);
    void OnDrop(GdkDragContext*, gint X, gint Y, GtkSelectionData* Data, guint, guint);
    bool CompletesDoubleClick(const GdkEventButton& Press);

    HWND Handle;
    widget_owner FrameWidget{gtk_window_new(GTK_WINDOW_TOPLEVEL)};
    GtkWidget* Canvas = gtk_drawing_area_new();
    pointer_shape ShownShape = pointer_shape::Arrow;
    std::string Note;
    /// The press that a double click would begin with.
    std::optional<GdkEventButton> FirstPress;
};

} // namespace win32
