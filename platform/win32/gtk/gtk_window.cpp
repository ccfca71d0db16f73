/*
 * Shows one window of the program as a GTK frame with a canvas inside, and passes what happens to
 * it on to the program under its handle. Input handlers bring the modifiers up to date before they
 * report a key, click, movement or wheel turn. Painting runs the other way: RequestPaint and
 * ShowNote merely queue an area, and OnDraw later has the program paint its pixels, copies them to
 * the canvas and lays the note on top. The signals are tied to this object's address, so the
 * destructor cuts them before the members go.
 */
#include "win32/gtk/gtk_window.h"

#include "win32/gtk/gtk_keys.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace win32 {
namespace {

// Without these GDK would not send the canvas its pointer events. Smooth scrolling is not asked
// for, so a wheel arrives as the separate steps that OnScroll expects.
constexpr int InputEvents = GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                            GDK_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK;

/// In the order of pointer_shape.
constexpr const char* CursorNames[] = {"none",        "default",   "text",      "wait", "nwse-resize",
                                       "nesw-resize", "ns-resize", "ew-resize", "move", "not-allowed",
                                       "pointer",     "help",      "progress"};

// Rounds down rather than towards zero: -0.5 becomes -1, where a plain cast would give 0 and place
// a pointer outside the left edge inside the window.
int ToPixel(double Coordinate) {
    return static_cast<int>(std::floor(Coordinate));
}

std::optional<button> ToButton(guint Number) {
    switch (Number) {
    case GDK_BUTTON_PRIMARY: return button::Left;
    case GDK_BUTTON_SECONDARY: return button::Right;
    case GDK_BUTTON_MIDDLE: return button::Middle;
    default: return {};
    }
}

} // namespace

gtk_window::gtk_window(HWND Handle, const std::string& Title, int Width, int Height) : Handle(Handle) {
    gtk_window_set_title(Frame(), Title.c_str());
    gtk_window_set_default_size(Frame(), Width, Height);
    gtk_container_add(GTK_CONTAINER(Frame()), Canvas);
    gtk_widget_add_events(Canvas, InputEvents);
    // With these defaults GTK itself accepts the drop, fetches the data and finishes the drag, so
    // OnDrop need not. The destination must exist before the next line can add addresses to its
    // empty list of types.
    gtk_drag_dest_set(Canvas, GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_dest_add_uri_targets(Canvas);
    // This also creates the GDK window of the canvas, on which ShowPointer sets the cursor.
    gtk_widget_show_all(FrameWidget.get());

    // Connected after showing, so signals raised during the setup do not call the program about a
    // window still under construction.
    signal_handler<&gtk_window::OnClose>::Connect(Frame(), "delete-event", this);
    signal_handler<&gtk_window::OnFocus>::Connect(Frame(), "focus-in-event", this);
    signal_handler<&gtk_window::OnFocus>::Connect(Frame(), "focus-out-event", this);
    signal_handler<&gtk_window::OnKey>::Connect(Frame(), "key-press-event", this);
    signal_handler<&gtk_window::OnKey>::Connect(Frame(), "key-release-event", this);
    signal_handler<&gtk_window::OnDraw>::Connect(Canvas, "draw", this);
    signal_handler<&gtk_window::OnResize>::Connect(Canvas, "size-allocate", this);
    signal_handler<&gtk_window::OnMotion>::Connect(Canvas, "motion-notify-event", this);
    signal_handler<&gtk_window::OnLeave>::Connect(Canvas, "leave-notify-event", this);
    signal_handler<&gtk_window::OnButton>::Connect(Canvas, "button-press-event", this);
    signal_handler<&gtk_window::OnButton>::Connect(Canvas, "button-release-event", this);
    signal_handler<&gtk_window::OnScroll>::Connect(Canvas, "scroll-event", this);
    signal_handler<&gtk_window::OnDrop>::Connect(Canvas, "drag-data-received", this);
}

gtk_window::~gtk_window() {
    // Signals raised while the widgets go away must not reach an object that is being destroyed.
    // The match is by user data, the `this` given to Connect.
    g_signal_handlers_disconnect_by_data(Canvas, this);
    g_signal_handlers_disconnect_by_data(Frame(), this);
}

void gtk_window::RequestPaint(int X, int Y, int Width, int Height) {
    gtk_widget_queue_draw_area(Canvas, X, Y, Width, Height);
}

void gtk_window::ShowPointer(pointer_shape Shape) {
    if (std::exchange(ShownShape, Shape) == Shape)
        return;
    const object_owner<GdkCursor> Cursor(
        gdk_cursor_new_from_name(gtk_widget_get_display(Canvas), CursorNames[static_cast<int>(Shape)]));
    // The GDK window keeps its own reference, so the local owner may let go. A null cursor, as for
    // a name the theme lacks, leaves the canvas with the cursor of its parent.
    gdk_window_set_cursor(gtk_widget_get_window(Canvas), Cursor.get());
}

// An empty text takes the note away. The whole canvas is redrawn, as the band may have covered any
// part of its width.
void gtk_window::ShowNote(std::string Text) {
    Note = std::move(Text);
    gtk_widget_queue_draw(Canvas);
}

gboolean gtk_window::OnDraw(cairo_t* Context) {
    // This comes first because it may change the pixels that are read below.
    PaintWindow(Handle);
    const screen& Screen = ScreenOf(Handle);
    auto* Pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(Screen.Pixels.data()));
    // The surface uses the program's pixels in place, four bytes each, so a row of 640 takes 2560.
    // It serves just as a source, which is why casting away const does no harm.
    cairo_surface_t* Surface = cairo_image_surface_create_for_data(Pixels, CAIRO_FORMAT_RGB24, Screen.Width,
                                                                   Screen.Height, Screen.Width * 4);
    // The context is clipped to what is out of date, so only that is sent to the display. A window larger
    // than its pixels shows white beyond them.
    const int Width = gtk_widget_get_allocated_width(Canvas),
              Height = gtk_widget_get_allocated_height(Canvas);
    cairo_set_source_rgb(Context, 1, 1, 1);
    // For a canvas of 800 by 600 and a screen of 640 by 480, this strip is 160 by 600 at the right
    // and the next 640 by 120 at the bottom. The max keeps a smaller canvas from giving negative
    // sizes.
    cairo_rectangle(Context, Screen.Width, 0, std::max(Width - Screen.Width, 0), Height);
    cairo_rectangle(Context, 0, Screen.Height, Screen.Width, std::max(Height - Screen.Height, 0));
    cairo_fill(Context);
    cairo_set_source_surface(Context, Surface, 0, 0);
    cairo_paint(Context);
    // The context still refers to the surface as its source, so destroying it would not yet end
    // its use of the pixels; finishing does. Whatever is drawn afterwards must set a new source,
    // as DrawNote does.
    cairo_surface_finish(Surface);
    cairo_surface_destroy(Surface);
    if (!Note.empty())
        DrawNote(Context, Width, Height);
    return TRUE;
}

/// White text on a dark band across the middle of the window.
void gtk_window::DrawNote(cairo_t* Context, int Width, int Height) const {
    constexpr double FontSize = 16;
    constexpr double Margin = 12;
    cairo_select_font_face(Context, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(Context, FontSize);
    cairo_text_extents_t Extents{};
    cairo_text_extents(Context, Note.c_str(), &Extents);
    // At a height of 480 the band starts at 240 - 8 - 12 = 220 and is 40 high, so it ends at 260.
    const double Top = Height / 2.0 - FontSize / 2 - Margin;
    cairo_set_source_rgba(Context, 0.15, 0.15, 0.15, 0.9);
    cairo_rectangle(Context, 0, Top, Width, FontSize + 2 * Margin);
    cairo_fill(Context);
    cairo_set_source_rgb(Context, 1, 1, 1);
    // The bearings lead from the text's origin to the corner of its ink, so subtracting them
    // centres the ink itself. With Top 220 and a y_bearing of -12, the baseline lies at 244 and
    // the ink begins at 232.
    cairo_move_to(Context, (Width - Extents.width) / 2 - Extents.x_bearing, Top + Margin - Extents.y_bearing);
    cairo_show_text(Context, Note.c_str());
}

void gtk_window::OnResize(GdkRectangle* Area) {
    WindowResized(Handle, Area->width, Area->height);
}

gboolean gtk_window::OnClose(GdkEvent*) {
    CloseRequested(Handle);
    // TRUE keeps GTK from destroying the frame; whether the window closes is left to the program.
    return TRUE;
}

gboolean gtk_window::OnFocus(GdkEventFocus* Event) {
    WindowActivated(Handle, Event->in);
    // FALSE lets GTK go on with its own handling of the focus.
    return FALSE;
}

gboolean gtk_window::OnKey(GdkEventKey* Event) {
    // The state is from just before this event, so it must be applied before the key itself. It
    // also makes up for modifiers that changed while another window had the focus.
    CorrectModifiers(ReadModifiers(Event->state));
    if (const std::optional<int> Key = ToVirtualKey(*Event))
        KeyChanged(Handle, *Key, Event->type == GDK_KEY_PRESS);
    return TRUE;
}

gboolean gtk_window::OnMotion(GdkEventMotion* Event) {
    CorrectModifiers(ReadModifiers(Event->state));
    PointerMoved(Handle, ToPixel(Event->x), ToPixel(Event->y));
    return TRUE;
}

gboolean gtk_window::OnLeave(GdkEventCrossing* Event) {
    // A window manager's grab for a click also counts as leaving, though the pointer stays.
    if (Event->mode == GDK_CROSSING_NORMAL)
        PointerLeft();
    return TRUE;
}

gboolean gtk_window::OnButton(GdkEventButton* Event) {
    const std::optional<button> Button = ToButton(Event->button);
    // GTK reports a double click in addition to its second press; Windows does so in its place.
    if (!Button || (Event->type != GDK_BUTTON_PRESS && Event->type != GDK_BUTTON_RELEASE))
        return TRUE;
    button_change Change = button_change::Up;
    // A double click reaches the program as Down, Up, DoubleClick, Up. The call also records the
    // press, so it must run exactly once for each.
    if (Event->type == GDK_BUTTON_PRESS)
        Change = CompletesDoubleClick(*Event) ? button_change::DoubleClick : button_change::Down;
    CorrectModifiers(ReadModifiers(Event->state));
    ButtonChanged(Handle, ToPixel(Event->x), ToPixel(Event->y), *Button, Change);
    return TRUE;
}

bool gtk_window::CompletesDoubleClick(const GdkEventButton& Press) {
    gint LongestPause = 0, LongestWay = 0;
    g_object_get(gtk_widget_get_settings(Canvas), "gtk-double-click-time", &LongestPause,
                 "gtk-double-click-distance", &LongestWay, nullptr);
    // With limits of 400 ms and 5 pixels, a second press 300 ms later and 3 pixels away completes
    // the pair. The times are unsigned, so their difference stays right when the clock wraps
    // around.
    const bool Completes = FirstPress && FirstPress->button == Press.button &&
                           Press.time - FirstPress->time <= static_cast<guint32>(LongestPause) &&
                           std::hypot(Press.x - FirstPress->x, Press.y - FirstPress->y) <= LongestWay;
    // Forgetting a completed pair makes a third quick press a new Down. A press that completes
    // nothing, even of another button, becomes the first of a possible pair.
    FirstPress = Completes ? std::nullopt : std::optional(Press);
    return Completes;
}

gboolean gtk_window::OnScroll(GdkEventScroll* Event) {
    CorrectModifiers(ReadModifiers(Event->state));
    // Sideways steps are dropped, though their modifiers have been taken over.
    if (Event->direction == GDK_SCROLL_UP || Event->direction == GDK_SCROLL_DOWN)
        WheelTurned(Handle, ToPixel(Event->x), ToPixel(Event->y), Event->direction == GDK_SCROLL_UP ? 1 : -1);
    return TRUE;
}

void gtk_window::OnDrop(GdkDragContext*, gint X, gint Y, GtkSelectionData* Data, guint, guint) {
    std::vector<std::string> Paths;
    // Null when the data holds no addresses; the program is then told of a drop with no paths.
    // Addresses that are not local files are skipped, and escapes are decoded, so a%20b.txt
    // becomes "a b.txt".
    gchar** Addresses = gtk_selection_data_get_uris(Data);
    for (gchar** Address = Addresses; Address && *Address; ++Address)
        if (const text_owner Path{g_filename_from_uri(*Address, nullptr, nullptr)})
            Paths.emplace_back(Path.get());
    g_strfreev(Addresses);
    FilesDropped(Handle, X, Y, std::move(Paths));
}

} // namespace win32
