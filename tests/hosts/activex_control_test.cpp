/*
 * Tests an ActiveX control from a plugin library through its COM interfaces, as a page's host
 * would, on a headless desktop. The fixture loads the library, registers its classes and creates a
 * control by class ID; at the end it requires that the library can be unloaded, so a test that
 * leaks a reference to the control fails there. GetParameters saves a control into the site's
 * property bag, which lets the tests compare its state after it has passed through other media.
 */
#include "ole/com/com_pointer.h"
#include "ole/com/texts.h"
#include "page_host/control_site.h"
#include "page_host/library.h"
#include "support/platform/screens.h"
#include "support/platform/stand_in_engine.h"
#include "support/raster/pixels.h"
#include "win32/headless/headless_window.h"

#include <objsafe.h>
#include <sstream>

using ole::com_pointer;
using ole::ReadClassesValue;

namespace {

const std::string ControlProgID = "QUORVELACTIVEXPLUGIN.QuorvelactivexpluginCtrl.1";
const std::string PageProgID = "QUORVELACTIVEXPLUGIN.QuorvelactivexpluginPropPage.1";

/// A storage that is its own one stream. It lives on the stack.
struct memory_storage final : IStorage, IStream {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The counts are fixed and nothing is ever deleted, so the object must outlive whoever holds a
    // pointer to it.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT CreateStream(LPCOLESTR Name, DWORD Mode, DWORD, DWORD, IStream** Stream) override {
        return OpenStream(Name, nullptr, Mode, 0, Stream);
    }
    // Whatever name is asked for, the same content is opened. The string stream keeps separate
    // places for reading and writing, so a Load after a Save reads from the start without a seek.
    HRESULT OpenStream(LPCOLESTR, void*, DWORD, DWORD, IStream** Stream) override {
        *Stream = this;
        return S_OK;
    }
    // A short read still answers S_OK; only Done tells how many bytes came. Done must not be null,
    // here and in Write.
    HRESULT Read(void* Bytes, ULONG Size, ULONG* Done) override {
        *Done = Content.read(static_cast<char*>(Bytes), Size).gcount();
        return S_OK;
    }
    HRESULT Write(const void* Bytes, ULONG Size, ULONG* Done) override {
        Content.write(static_cast<const char*>(Bytes), *Done = Size);
        return S_OK;
    }

    std::stringstream Content;
};

class activex_control_test : public testing::Test {
protected:
    // Registration comes first, because the class ID is looked up from the registered name, and
    // Create needs the class ID.
    void SetUp() override {
        ASSERT_EQ(Library.Find<HRESULT()>("DllRegisterServer")(), S_OK);
        ASSERT_EQ(CLSIDFromProgID(ole::ToWide(ControlProgID).c_str(), &Class), S_OK);
        Control = Create();
        ASSERT_NE(Control, nullptr);
    }

    // The control must be released before the question, since the library answers S_FALSE while
    // one is alive.
    void TearDown() override {
        Control.reset();
        EXPECT_EQ(Library.Find<HRESULT()>("DllCanUnloadNow")(), S_OK);
        CoFreeUnusedLibraries();
    }

    // The result code is not looked at: Object stays null when creation fails, so callers test the
    // pointer.
    com_pointer<IOleObject> Create() const {
        void* Object = nullptr;
        CoCreateInstance(Class, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, &Object);
        return com_pointer<IOleObject>(static_cast<IOleObject*>(Object));
    }

    std::map<std::string, std::string> GetParameters(IOleObject& Object) const {
        // Cleared so that values from an earlier Load or Save cannot pass for what this control
        // writes. The second TRUE below asks for all properties, those still at their defaults
        // included.
        Site->Parameters.clear();
        ole::Query<IPersistPropertyBag>(Object, IID_IPersistPropertyBag)->Save(Site.get(), TRUE, TRUE);
        return Site->Parameters;
    }

    // Members are destroyed in reverse order, so the control and the site go while the library's
    // code is still loaded, and the desktop goes last.
    win32::headless_desktop Desktop;
    const page_host::library Library{GetLibraryFolder() + "/quorvel_activex_plugin.dll"};
    const com_pointer<page_host::control_site> Site{new page_host::control_site(nullptr)};
    CLSID Class{};
    com_pointer<IOleObject> Control;
};

} // namespace

TEST_F(activex_control_test, RegistersAndUnregistersItsClassesAndTypeLibrary) {
    const std::string Key = "CLSID\\" + ole::GUIDText(Class);
    // Read while the class is still registered, since the path is needed again after its key is
    // gone.
    const std::string TypeLibrary = "TypeLib\\" + ReadClassesValue(Key + "\\TypeLib").value_or("") + "\\1.0";
    EXPECT_EQ(ReadClassesValue(Key), "Quorvel_activex_plugin Control");
    // The registry holds the number as decimal text, here "131473".
    EXPECT_EQ(ReadClassesValue(Key + "\\MiscStatus\\1"), std::to_string(0x20191));
    EXPECT_EQ(ReadClassesValue(PageProgID), "Quorvel_activex_plugin Property Page");
    EXPECT_EQ(ReadClassesValue(TypeLibrary), "QUORVEL_ACTIVEX_PLUGINLib");
    // The fixture's control is alive, so the library must refuse to be unloaded.
    EXPECT_EQ(Library.Find<HRESULT()>("DllCanUnloadNow")(), S_FALSE);

    EXPECT_EQ(Library.Find<HRESULT()>("DllUnregisterServer")(), S_OK);
    for (const std::string& Gone : {Key, ControlProgID, PageProgID, TypeLibrary})
        EXPECT_EQ(ReadClassesValue(Gone), std::nullopt) << Gone;
    // The control made earlier still lives; only new ones can no longer be created.
    EXPECT_EQ(Create(), nullptr);
}

TEST_F(activex_control_test, TheCommandLinePersistsInEveryMedium) {
    EXPECT_EQ(GetParameters(*Control).at("commandline"), "");
    // The quotes and the two UTF-8 bytes of the accented letter would show a medium that damages
    // either.
    Site->Parameters = {{"commandline", "zuvoid=42 title=\"caf\xC3\xA9\""}};
    ole::Query<IPersistPropertyBag>(*Control, IID_IPersistPropertyBag)->Load(Site.get(), nullptr);
    const auto Saved = GetParameters(*Control);
    EXPECT_EQ(Saved.at("commandline"), "zuvoid=42 title=\"caf\xC3\xA9\"");
    EXPECT_EQ(Saved.at("_Version"), "65536");

    memory_storage Storage;
    // Each medium is loaded into a fresh control, so that equal parameters can only have come
    // through that medium.
    const auto FromStorage = Create();
    EXPECT_EQ(ole::Query<IPersistStorage>(*Control, IID_IPersistStorage)->Save(&Storage, TRUE), S_OK);
    EXPECT_EQ(ole::Query<IPersistStorage>(*FromStorage, IID_IPersistStorage)->Load(&Storage), S_OK);
    EXPECT_EQ(GetParameters(*FromStorage), Saved);

    char Memory[100];
    const auto FromMemory = Create();
    EXPECT_EQ(ole::Query<IPersistMemory>(*Control, IID_IPersistMemory)->Save(Memory, TRUE, sizeof Memory),
              S_OK);
    // Twelve bytes cut the saved state short, which must fail. The same control then loads the
    // full buffer, so a failed load must not keep it from a later one.
    EXPECT_EQ(ole::Query<IPersistMemory>(*FromMemory, IID_IPersistMemory)->Load(Memory, 12), E_FAIL);
    // Passes the whole buffer's size rather than the saved length, so Load must accept unused
    // bytes after its data.
    EXPECT_EQ(ole::Query<IPersistMemory>(*FromMemory, IID_IPersistMemory)->Load(Memory, sizeof Memory), S_OK);
    EXPECT_EQ(GetParameters(*FromMemory), Saved);
}

TEST_F(activex_control_test, ScriptsReadAndWriteTheZuvoID) {
    const auto Dispatch = ole::Query<IDispatch>(*Control, IID_IDispatch);
    const auto Persistence = ole::Query<IPersistStreamInit>(*Control, IID_IPersistStreamInit);
    OLECHAR Name[] = u"ZuvoID", Hidden[] = u"commandline";
    LPOLESTR Names[] = {Name, Hidden};
    DISPID Member = 0;
    // The command line is persisted, yet scripts must not find it by name.
    EXPECT_EQ(Dispatch->GetIDsOfNames(IID_NULL, Names + 1, 1, 0, &Member), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(Dispatch->GetIDsOfNames(IID_NULL, Names, 1, 0, &Member), S_OK);
    EXPECT_EQ(Member, 1);
    // S_FALSE means unchanged since the last save or load; it is an answer, not a failure.
    EXPECT_EQ(Persistence->IsDirty(), S_FALSE);

    VARIANT Value = ole::MakeTextVariant("42");
    DISPPARAMS Arguments{&Value, nullptr, 1, 0};
    EXPECT_EQ(
        Dispatch->Invoke(Member, IID_NULL, 0, DISPATCH_PROPERTYPUT, &Arguments, nullptr, nullptr, nullptr),
        S_OK);
    // Frees the text that was passed in and empties the variant for the result below. The control
    // must therefore have kept its own copy.
    VariantClear(&Value);
    EXPECT_EQ(Dispatch->Invoke(Member, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, &Value, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(ole::ToNarrow(Value.bstrVal), "42");
    VariantClear(&Value);
    EXPECT_EQ(Persistence->IsDirty(), S_OK);
}

TEST_F(activex_control_test, IsSafeForScriptsAndDataOnly) {
    const auto Safety = ole::Query<IObjectSafety>(*Control, IID_IObjectSafety);
    // Each interface is paired with the one option it may have enabled: 1 for untrusted callers, 2
    // for untrusted data, 0 for none.
    const std::pair<IID, DWORD> Cases[] = {{IID_IDispatch, 1},          {IID_IPersistPropertyBag, 2},
                                           {IID_IPersistStreamInit, 2}, {IID_IPersistStorage, 2},
                                           {IID_IPersistMemory, 2},     {IID_IOleObject, 0},
                                           {IID_IPropertyBag, 0}};
    for (const auto& [Interface, Option] : Cases) {
        SCOPED_TRACE(ole::GUIDText(Interface));
        // Started at 9, which no answer uses, so a value left unwritten shows. Both must be
        // written even when the call answers E_NOINTERFACE.
        DWORD Supported = 9, Enabled = 9;
        EXPECT_EQ(Safety->GetInterfaceSafetyOptions(Interface, &Supported, &Enabled),
                  Option ? S_OK : E_NOINTERFACE);
        EXPECT_EQ(std::pair(Supported, Enabled), std::pair(DWORD{3}, Option));
        EXPECT_EQ(Safety->GetInterfaceSafetyOptions(Interface, &Supported, nullptr), E_POINTER);
        // For IDispatch, whose option is 1, masks 0 and 1 succeed while 2 and 3 fail; for
        // IOleObject only mask 0 succeeds.
        for (DWORD Mask = 0; Mask <= 3; ++Mask) {
            EXPECT_EQ(Safety->SetInterfaceSafetyOptions(Interface, Mask, Mask),
                      Mask == 0 || Mask == Option ? S_OK : E_FAIL);
            // An option cannot be switched off: clearing any bit fails, and only the empty mask
            // passes.
            EXPECT_EQ(Safety->SetInterfaceSafetyOptions(Interface, Mask, 0), Mask == 0 ? S_OK : E_FAIL);
        }
    }
}

TEST_F(activex_control_test, KeepsKeysButNotCharactersFromTheBrowser) {
    const auto Active = ole::Query<IOleInPlaceActiveObject>(*Control, IID_IOleInPlaceActiveObject);
    // S_OK tells the host that the message was dealt with, so a Tab press stays with the control;
    // S_FALSE leaves the character message to the host.
    for (const auto& [Message, Result] :
         {std::pair{WM_KEYDOWN, S_OK}, {WM_KEYUP, S_OK}, {WM_CHAR, S_FALSE}}) {
        MSG Record{nullptr, Message, VK_TAB, 1, 0, {}};
        EXPECT_EQ(Active->TranslateAccelerator(&Record), Result);
    }
}

TEST_F(activex_control_test, DrawsAnEllipseWithoutItsWindow) {
    win32::headless_window Window(Desktop, 60, 40);
    Desktop.Paint();
    HDC Context = GetDC(Window.Handle());
    const RECT Bounds = {0, 0, 60, 40};
    // Black beforehand, so that the white corner checked below proves that the control painted its
    // background.
    FillRect(Context, &Bounds, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ole::Query<IViewObject>(*Control, IID_IViewObject)
        ->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, Context, &Bounds, nullptr, nullptr, 0);
    ReleaseDC(Window.Handle(), Context);

    const win32::screen& Screen = Window.Screen();
    EXPECT_THAT((std::array{Screen.At(0, 0), Screen.At(30, 20)}), testing::Each(0xFFFFFFu));
    // The outline touches the middle of each side of the 60 by 40 area: columns 0 and 59, rows 0
    // and 39.
    EXPECT_THAT((std::array{Screen.At(0, 20), Screen.At(59, 20), Screen.At(30, 0), Screen.At(30, 39)}),
                testing::Each(0u));
}

TEST_F(activex_control_test, ThePropertiesVerbOpensASheetThatEndsWithTheControl) {
    EXPECT_EQ(Control->DoVerb(OLEIVERB_PROPERTIES, nullptr, Site.get(), 0, nullptr, nullptr), S_OK);
    // An assertion that ends the test, because the next step takes the first window of the list.
    ASSERT_THAT(Desktop.Windows(),
                testing::ElementsAre(testing::Pair(testing::_, "Quorvel_activex_plugin Control Properties")));
    win32::headless_window Sheet(Desktop, Desktop.Windows().begin()->first);
    EXPECT_GT(Sheet.Screen().Width, 500) << "the page's dialog sets the size";
    KeepPicture("activex_property_sheet", ToBitmap(Sheet.Screen()));
    // Released while the sheet is still open, which must close it. TearDown's own reset then finds
    // nothing left to release.
    Control.reset();
    EXPECT_TRUE(Desktop.Windows().empty());
}
