#include "ole/com/texts.h"
#include "ole/controls/module.h"
#include "win32/resources.h"

using namespace ole;

namespace {

struct entry {
    entry(std::string Key, std::string Text, LPCSTR ValueName = nullptr)
        : Key(std::move(Key)), Text(std::move(Text)), ValueName(ValueName) {}

    std::string Key;
    std::string Text;
    /// Null for the key's default value.
    LPCSTR ValueName;
};

bool Write(const std::vector<entry>& Entries) {
    for (const entry& Entry : Entries)
        if (RegSetKeyValueA(HKEY_CLASSES_ROOT, Entry.Key.c_str(), Entry.ValueName, REG_SZ, Entry.Text.c_str(),
                            Entry.Text.size() + 1) != ERROR_SUCCESS)
            return false;
    return true;
}

/// A key that was never there is as good as deleted.
bool Delete(const std::string& Key) {
    const LONG Result = RegDeleteTreeA(HKEY_CLASSES_ROOT, Key.c_str());
    return Result == ERROR_SUCCESS || Result == ERROR_FILE_NOT_FOUND;
}

std::string PathOf(HINSTANCE Module) {
    char Path[4096];
    GetModuleFileNameA(Module, Path, sizeof Path);
    return Path;
}

std::string ClassKey(REFCLSID Class) {
    return "CLSID\\" + GUIDText(Class);
}

std::string VersionText(WORD Major, WORD Minor) {
    return std::to_string(Major) + '.' + std::to_string(Minor);
}

bool RegisterServer(HINSTANCE Module, REFCLSID Class, const std::string& ProgID, UINT NameID) {
    const std::string Name = LoadText(Module, NameID);
    return !Name.empty() && Write({{ClassKey(Class), Name},
                                   {ClassKey(Class) + "\\InprocServer32", PathOf(Module)},
                                   {ClassKey(Class) + "\\ProgID", ProgID},
                                   {ProgID, Name},
                                   {ProgID + "\\CLSID", GUIDText(Class)}});
}

} // namespace

BOOL AfxOleRegisterTypeLib(HINSTANCE Module, REFGUID Library) {
    const auto& Resources = win32::module_resources::Of(Module);
    const auto Found = Resources.find("TYPELIB/" + GUIDText(Library));
    if (Found == Resources.end())
        return FALSE;
    // The resource holds the version and the name, with a blank between them.
    const std::size_t Blank = Found->second.find(' ');
    const std::string Key = "TypeLib\\" + GUIDText(Library) + '\\' + Found->second.substr(0, Blank);
    return Write({{Key, Found->second.substr(Blank + 1)}, {Key + "\\0\\win32", PathOf(Module)}});
}

BOOL AfxOleUnregisterTypeLib(REFGUID Library, WORD Major, WORD Minor) {
    return Delete("TypeLib\\" + GUIDText(Library) + '\\' + VersionText(Major, Minor));
}

BOOL AfxOleRegisterControlClass(HINSTANCE Module, REFCLSID Class, LPCSTR ProgID, UINT NameID, UINT BitmapID,
                                int Flags, DWORD MiscStatus, REFGUID Library, WORD Major, WORD Minor) {
    const std::string Key = ClassKey(Class);
    if (Flags & afxRegApartmentThreading &&
        !Write({{Key + "\\InprocServer32", "Apartment", "ThreadingModel"}}))
        return FALSE;
    return RegisterServer(Module, Class, ProgID, NameID) &&
           Write({{Key + "\\Control", ""},
                  {Key + "\\ToolboxBitmap32", PathOf(Module) + ", " + std::to_string(BitmapID)},
                  {Key + "\\MiscStatus", "0"},
                  {Key + "\\MiscStatus\\1", std::to_string(MiscStatus)},
                  {Key + "\\TypeLib", GUIDText(Library)},
                  {Key + "\\Version", VersionText(Major, Minor)}});
}

BOOL AfxOleRegisterPropertyPageClass(HINSTANCE Module, REFCLSID Class, UINT NameID) {
    const COleObjectFactoryEx* Factory = FindFactory(Class);
    return Factory && RegisterServer(Module, Class, Factory->m_lpszProgID, NameID);
}

BOOL AfxOleUnregisterClass(REFCLSID Class, LPCSTR ProgID) {
    return Delete(ClassKey(Class)) && (!ProgID || Delete(ProgID));
}
