/*
 * Hosts the NPAPI plug-in the way a browser does. A plugin_module loads and starts the library and
 * is shared by the embeddings; an npapi_embedding makes a child window, creates an instance with
 * the tag's attributes and hands it the window. Requests to show an address come back through
 * GetURL, which finds the embedding's navigator by way of the instance. On the way out the
 * instance is destroyed first, then its window, and the library is shut down when its last
 * embedding goes.
 */
#include "page_host/embedding.h"
#include "page_host/library.h"
#include "page_host/owned_window.h"

#include <npfunctions.h>

namespace page_host {
namespace {

constexpr char MIMEType[] = "application/quorvel-plugin";

/// A browser learns what a plug-in is for from its version resource.
bool HandlesOurType(const std::filesystem::path& Path) {
    // The size is 0 when there is no version information; GetFileVersionInfoA then fails and the
    // answer is false.
    std::string Block(GetFileVersionInfoSizeA(Path.c_str(), nullptr), '\0');
    void* Type = nullptr;
    UINT Length = 0;
    return GetFileVersionInfoA(Path.c_str(), 0, Block.size(), Block.data()) &&
           VerQueryValueA(Block.data(), R"(\StringFileInfo\040904e4\MIMEType)", &Type, &Length) &&
           std::string_view(static_cast<const char*>(Type)) == MIMEType;
}

NPError GetURL(NPP Instance, const char* Address, const char* Target) {
    // Works because npapi_embedding points ndata at its own navigator, which outlives the
    // instance. A null Target is passed on as an empty name.
    const auto& Navigate = *static_cast<const navigator*>(Instance->ndata);
    return Navigate(Address, Target ? Target : "") ? NPERR_NO_ERROR : NPERR_GENERIC_ERROR;
}

/// The plug-in's library, initialised once for all of its instances.
class plugin_module {
public:
    explicit plugin_module(const std::filesystem::path& Path)
        : Library(Path), Shutdown(Library.Find<decltype(NP_Shutdown)>("NP_Shutdown")) {
        // Comes before the plug-in is started. If this or a later check throws, the destructor
        // does not run, so NP_Shutdown is called only after a complete start.
        Require(HandlesOurType(Path), std::string("the plug-in is not for ") + MIMEType);
        // Tells the plug-in how large the table is that it may fill, so it must be set before
        // NP_GetEntryPoints.
        Functions.size = sizeof Functions;
        NPNetscapeFuncs Browser{sizeof Browser, NP_VERSION_MAJOR << 8 | NP_VERSION_MINOR, GetURL, {}};
        Require(Library.Find<decltype(NP_GetEntryPoints)>("NP_GetEntryPoints")(&Functions) ==
                        NPERR_NO_ERROR &&
                    Library.Find<decltype(NP_Initialize)>("NP_Initialize")(&Browser) == NPERR_NO_ERROR,
                "the plug-in refuses to start");
    }
    // Runs before the Library member is destroyed, while the plug-in's code is still loaded.
    ~plugin_module() { Shutdown(); }

    static std::shared_ptr<plugin_module> Share(const std::filesystem::path& Path) {
        // Weak, so that this cache does not keep the library loaded by itself; after the last
        // embedding has gone, the next call loads it afresh. While a module is alive, Path is not
        // looked at.
        static std::weak_ptr<plugin_module> Loaded;
        std::shared_ptr<plugin_module> Module = Loaded.lock();
        if (!Module)
            Loaded = Module = std::make_shared<plugin_module>(Path);
        return Module;
    }

    NPPluginFuncs Functions{};

private:
    library Library;
    // Looked up at construction, so that a missing function throws there and not in the
    // destructor.
    decltype(&NP_Shutdown) Shutdown;
};

class npapi_embedding final : public embedding {
public:
    explicit npapi_embedding(const embedding_request& Request)
        : Module(plugin_module::Share(Request.LibraryFolder / "npzuvo.dll")), Navigate(Request.Navigate),
          Child(MakeWindow("plug-in", DefWindowProcA, Request.Parent, Request.Place)) {
        CreateInstance(Request);
        PassWindow(Request.Place);
    }

    ~npapi_embedding() override { Module->Functions.destroy(&Instance, nullptr); }

    HWND Window() const override { return Child.get(); }

    void MoveTo(const RECT& Place) override {
        MoveWindow(Window(), Place.left, Place.top, Place.right - Place.left, Place.bottom - Place.top, TRUE);
        PassWindow(Place);
    }

private:
    void CreateInstance(const embedding_request& Request) {
        // The type must stay first, because Values[0] is passed to newp as the MIME type.
        std::vector<attribute> Tag{{"type", MIMEType},
                                   {"width", std::to_string(Request.Place.right - Request.Place.left)},
                                   {"height", std::to_string(Request.Place.bottom - Request.Place.top)}};
        Tag.insert(Tag.end(), Request.Attributes.begin(), Request.Attributes.end());
        // These will point into the strings of Tag, so Tag must not change from here until newp
        // returns.
        std::vector<char*> Names, Values;
        for (attribute& Attribute : Tag) {
            Names.push_back(Attribute.Name.data());
            // Browsers pass an attribute without a value like this.
            Values.push_back(Attribute.Value.empty() ? nullptr : Attribute.Value.data());
        }
        const NPError Result =
            Module->Functions.newp(Values[0], &Instance, NP_EMBED, static_cast<std::int16_t>(Tag.size()),
                                   Names.data(), Values.data(), nullptr);
        Require(Result == NPERR_NO_ERROR, "the plug-in makes no instance");
    }

    void PassWindow(const RECT& Place) {
        // NPAPI holds a window's size in 16 bits, so a side must not exceed 65535.
        const auto Width = static_cast<std::uint16_t>(Place.right - Place.left);
        const auto Height = static_cast<std::uint16_t>(Place.bottom - Place.top);
        // The clip rectangle is ordered top, left, bottom, right: 1000 by 700 gives {0, 0, 700,
        // 1000}. Description is a member so that the pointer stays valid after setwindow returns.
        Description = {Window(),          Place.left, Place.top, Width, Height, {0, 0, Height, Width},
                       NPWindowTypeWindow};
        Module->Functions.setwindow(&Instance, &Description);
    }

    std::shared_ptr<plugin_module> Module;
    navigator Navigate;
    owned_window Child;
    // The first field is for the plug-in's own data; the second is ndata, which GetURL reads.
    NPP_t Instance{nullptr, &Navigate};
    NPWindow Description{};
};

} // namespace

std::unique_ptr<embedding> EmbedNetscapePlugin(const embedding_request& Request) {
    auto Plugin = std::make_unique<npapi_embedding>(Request);
    // The window had its size before the plug-in was listening.
    RECT Area;
    GetClientRect(Plugin->Window(), &Area);
    // WM_SIZE carries the width in the low word and the height in the high word. The client area
    // starts at 0, so right and bottom are the sizes.
    SendMessageA(Plugin->Window(), WM_SIZE, 0, MAKELPARAM(Area.right, Area.bottom));
    return Plugin;
}

} // namespace page_host
