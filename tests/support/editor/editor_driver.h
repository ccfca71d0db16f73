#pragma once

#include "art_engine/document/art_file.h"
#include "art_engine/raster/art_bitmap.h"
#include "support/base/temporary_folder.h"
#include "win32/headless/headless_window.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/zuvo_web_browser_interface.h"

#include <filesystem>
#include <optional>

class art_message_box;

/// A page that notes the addresses that it is asked to open.
class test_browser final : public zuvo_web_browser_interface {
public:
    bool OpenURL(const char* URL, url_target) override {
        OpenedURLs.emplace_back(URL);
        return CanNavigate;
    }
    int GetNumberOfParameters() const override { return static_cast<int>(Attributes.size()); }
    const char* GetParameterName(int Index) const override { return Attributes[Index].first.c_str(); }
    const char* GetParameterValue(int Index) const override { return Attributes[Index].second.c_str(); }

    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<std::string> OpenedURLs;
    bool CanNavigate = true;
};

/// A user in front of the real engine, on a headless desktop and in an empty current folder. Every action is
/// sent as window messages and followed by a tick. Points are pixels of the window.
class editor_driver {
public:
    using button = win32::button;

    editor_driver();
    virtual ~editor_driver();

    /// Starts an engine, in place of the one that runs.
    void Start(const std::string& CommandLine = "", point2d WindowSize = {1000, 700});
    void Stop();

    // Time

    void Tick(int Count = 1);
    void Wait(double Seconds);
    /// Ticks until another thread has made the condition hold. The engine's clock stands still meanwhile, so
    /// a busy machine cannot make a transfer look slow.
    [[nodiscard]] bool TickUntil(const std::function<bool()>& Condition);

    // The pointer

    void MoveTo(point2df Point);
    void ButtonDown(button Button = button::Left);
    void ButtonUp(button Button = button::Left);
    void Click(point2df Point, button Button = button::Left);
    void DoubleClick(point2df Point);
    /// Presses at From and moves there in two steps; the button stays down.
    void BeginDrag(point2df From, point2df By, button Button = button::Left);
    void Drag(point2df From, point2df By, button Button = button::Left);
    /// Positive notches scroll up.
    void Wheel(int Notches);
    void Drop(const std::vector<std::string>& Paths);

    // The keyboard; see headless_window for the names.

    void Press(std::string_view Keys);
    void Hold(std::string_view Keys);
    void Release(std::string_view Keys);
    void Type(std::string_view Text);

    // What there is

    art_top_object& Root() const;
    zuvo_editor& Editor() const;
    art_file& Document() const { return *Editor().GetArtFile(); }
    reference_pointer<art_object> Selected() const { return Editor().GetSelectedArtObject(); }
    /// The objects of a class in the whole window, or below Parent, that can be seen; in drawing order.
    template <class T>
    std::vector<reference_pointer<T>> FindAll(const art_object* Parent = nullptr) const {
        std::vector<reference_pointer<T>> Found;
        VisitVisible(Parent, [&](art_object& Object) {
            if (auto* Match = dynamic_cast<T*>(&Object))
                Found.emplace_back(Match);
        });
        return Found;
    }
    /// The first object of that name that can be seen; the bars' buttons are named as their icons.
    reference_pointer<art_object> Find(const tqv_string& Name) const;

    /// Every text that can be seen, tool tips too.
    std::vector<std::string> Texts() const;
    /// The titles of the open message boxes, the oldest first.
    std::vector<std::string> Boxes() const;
    /// The text of the newest one.
    std::string BoxText() const;
    /// What the engine has written to its log.
    std::string DebugLog() const;

    /// Where a point of the document lies in the window.
    point2df OnCanvas(point2df Point) const;
    static point2df CentreOf(const reference_pointer<art_object>& Object);

    // Documents

    /// Opens XML text, or the bytes of a saved document, as a file of that name.
    void Open(const std::string& Data, const std::string& FileName = "opened.zuvo");
    /// Inserts and selects a filled rectangle, whose box is given in the document's units.
    reference_pointer<art_object> AddRectangle(const rectanglef& Box = {60, 60, 100, 50},
                                               const std::string& Color = "ff0000ff");
    /// The bytes that the document would be saved as.
    std::string DocumentBytes() const;

    // Pictures

    /// The document's pixels, drawn afresh and without any tools.
    std::vector<std::uint32_t> CanvasPixels() const;
    /// What the user sees.
    ownership_pointer<art_bitmap> WindowPicture();
    /// The window drawn afresh, without the cache.
    ownership_pointer<art_bitmap> FullRedraw();
    /// Keeps what the user sees where ZUVO_TEST_PICTURES says.
    void Screenshot(const tqv_string& Name);

    /// The current folder.
    temporary_folder Folder;
    win32::headless_desktop Desktop;
    std::optional<win32::headless_window> Window;
    test_browser Browser;

protected:
    virtual void AfterTick() {}

private:
    void VisitVisible(const art_object* Parent, const std::function<void(art_object&)>& Visit) const;

    std::filesystem::path EarlierFolder = std::filesystem::current_path();
    void* Engine = nullptr;
};
