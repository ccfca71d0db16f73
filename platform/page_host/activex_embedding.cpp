/*
 * Runs the ActiveX control as a web page would embed it, behind the embedding interface. The
 * constructor registers and creates the control, gives it a control_site, loads the tag's
 * attributes through the site's property bag as one command line, and activates the control in the
 * parent window. Later calls ask the control afresh for the interface they need. A step checked by
 * Require throws, so no embedding comes into being around a control that refused to activate.
 */
#include "ole/com/com_pointer.h"
#include "page_host/control_site.h"
#include "page_host/library.h"

#include <objsafe.h>

namespace page_host {
namespace {

using ole::com_pointer;

constexpr OLECHAR ProgID[] = u"QUORVELACTIVEXPLUGIN.QuorvelactivexpluginCtrl.1";

// Joins the attributes with spaces and quotes a value that holds white space: a=1 and b=x y become
// a=1 b="x y". The format has no escape for a quote, and a backslash just before the closing quote
// could be read as one, so both are refused.
std::string MakeCommandLine(const std::vector<attribute>& Attributes) {
    std::string Line;
    for (const auto& [Name, Value] : Attributes) {
        const bool NeedsQuotes = Value.find_first_of(" \t\n\v\f\r") != std::string::npos;
        Require(Value.find('"') == std::string::npos && !(NeedsQuotes && Value.ends_with('\\')),
                "the value of " + Name + " cannot be written into the control's command line");
        Line += (Line.empty() ? "" : " ") + Name + '=' + (NeedsQuotes ? '"' + Value + '"' : Value);
    }
    return Line;
}

/// Registers the control, as an installer would, and makes one.
com_pointer<IOleObject> CreateControl(const std::filesystem::path& Folder) {
    // Needed only until the function returns; COM loads the control's library for itself in
    // CoCreateInstance.
    const library Library(Folder / "quorvel_activex_plugin.dll");
    Require(SUCCEEDED(Library.Find<decltype(DllRegisterServer)>("DllRegisterServer")()),
            "the control does not register");
    CLSID Class;
    void* Control = nullptr;
    Require(SUCCEEDED(CLSIDFromProgID(ProgID, &Class)) &&
                SUCCEEDED(CoCreateInstance(Class, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, &Control)),
            "the control cannot be created");
    return com_pointer<IOleObject>(static_cast<IOleObject*>(Control));
}

class activex_embedding final : public embedding {
public:
    explicit activex_embedding(const embedding_request& Request)
        : Site(new control_site(Request.Navigate)), Control(CreateControl(Request.LibraryFolder)) {
        // The control must know its site before it loads parameters or activates, since it may
        // turn to the site during either.
        Control->SetClientSite(Site.get());
        LoadParameters(MakeCommandLine(Request.Attributes));
        Require(SUCCEEDED(Control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, Site.get(), 0, Request.Parent,
                                          &Request.Place)),
                "the control does not activate");
    }

    ~activex_embedding() override {
        Control->Close(OLECLOSE_NOSAVE);
        // Makes the control let go of the site. The control itself is then released before
        // CoFreeUnusedLibraries, which unloads only libraries that report no objects left.
        Control->SetClientSite(nullptr);
        Control.reset();
        CoFreeUnusedLibraries();
    }

    HWND Window() const override {
        HWND Child = nullptr;
        Interface<IOleInPlaceObject>(IID_IOleInPlaceObject)->GetWindow(&Child);
        return Child;
    }

    void MoveTo(const RECT& Place) override {
        Interface<IOleInPlaceObject>(IID_IOleInPlaceObject)->SetObjectRects(&Place, &Place);
    }

    bool TranslateKey(MSG& Message) override {
        return Interface<IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject)
                   ->TranslateAccelerator(&Message) == S_OK;
    }

private:
    template <typename type>
    com_pointer<type> Interface(REFIID ID) const {
        com_pointer<type> Found = ole::Query<type>(*Control, ID);
        Require(Found != nullptr, "the control lacks an interface");
        return Found;
    }

    void LoadParameters(std::string CommandLine) {
        constexpr DWORD Untrusted = INTERFACESAFE_FOR_UNTRUSTED_DATA;
        // Must come before Load: a control that refuses to treat its parameters as untrusted data
        // never receives them.
        Require(SUCCEEDED(Interface<IObjectSafety>(IID_IObjectSafety)
                              ->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, Untrusted, Untrusted)),
                "the control is not safe for a page's parameters");
        // The site is itself the bag that Load receives, so the entry has to be there first.
        Site->Parameters["commandline"] = std::move(CommandLine);
        Interface<IPersistPropertyBag>(IID_IPersistPropertyBag)->Load(Site.get(), nullptr);
    }

    // Declared before Control so that it is destroyed after it, even when the constructor throws.
    com_pointer<control_site> Site;
    com_pointer<IOleObject> Control;
};

} // namespace

std::unique_ptr<embedding> EmbedActiveXControl(const embedding_request& Request) {
    return std::make_unique<activex_embedding>(Request);
}

} // namespace page_host
