#include "support/base/errors.h"
#include "support/platform/stand_in_engine.h"
#include "win32/headless/headless_window.h"
#include "zuvo_win32_sal/loader/windows_registry_key.h"
#include "zuvo_win32_sal/loader/zuvo_app_dll_proxy_client.h"

#include <filesystem>

using namespace std::string_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class engine_loader_test : public testing::Test {
protected:
    engine_loader_test() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software"); }

    static void SetEnginePath(const std::string& Bytes, DWORD Type = REG_SZ) {
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, R"(Software\quorvel)", "zuvo_app_path", Type, Bytes.data(),
                        Bytes.size());
    }

    std::string GetLoadError() {
        return ErrorOf([&] { Loader.LoadEngine(false); });
    }

    stand_in_log Log;
    win32::headless_desktop Desktop;
    win32::headless_window Window{Desktop, 30, 20};
    zuvo_app_dll_proxy_client Loader;
};

} // namespace

TEST_F(engine_loader_test, RegistryValuesAreReadByTheirType) {
    const auto Read = [](const std::string& Bytes, DWORD Type) {
        SetEnginePath(Bytes, Type);
        const auto Key = windows_registry_key::GetKey(R"(hkey_local_machine\SOFTWARE\quorvel\)");
        return std::string(Key->GetValue("zuvo_app_path").View());
    };
    EXPECT_EQ(Read("%a%\0b"s, REG_EXPAND_SZ), "%a%");
    EXPECT_EQ(Read("a\0b\0"s, REG_MULTI_SZ), "a\0b\0"s);
    EXPECT_EQ(Read("\xFE\xFF\xFF\xFF", REG_DWORD), "-2");
    EXPECT_EQ(Read(std::string(2048, 'x'), REG_SZ), std::string(2048, 'x'));
    EXPECT_ERROR(Read(std::string(2049, 'x'), REG_SZ),
                 R"(in key: 'HKEY_LOCAL_MACHINE\SOFTWARE\quorvel'. Error(234)=)");
    EXPECT_ERROR(Read("", REG_NONE), "ValueType=0");
    EXPECT_ERROR(windows_registry_key::GetKey("hkey_current_config"),
                 "Invalid Root Key Name: HKEY_CURRENT_CONFIG");
    EXPECT_ERROR(windows_registry_key::GetKey("HKEY_USERS")->GetSubKey("x"),
                 "sub-key: 'x' of key: 'HKEY_USERS'. Error=");
}

TEST_F(engine_loader_test, TheFolderLosesBlanksAndBackslashesButNoLetters) {
    SetEnginePath(" /caf\xC3\xA9\\\\ \r\n");
    EXPECT_EQ(zuvo_app_dll_proxy_client::ReadEnginePath(), "/caf\xC3\xA9");
    SetEnginePath("/caf\xC3\xA9");
    EXPECT_EQ(zuvo_app_dll_proxy_client::ReadEnginePath(), "/caf\xC3\xA9");
}

TEST_F(engine_loader_test, FailuresExplainThemselvesAndCanBeRetried) {
    const auto Helps =
        HasSubstr("\n\nIf you see this page, the Quorvel plugin is not installed correctly.\n");
    const auto CannotRead = AllOf(StartsWith("Could not read the Registry String-Value:\n"), Helps);
    EXPECT_THAT(GetLoadError(), CannotRead);
    // A value that is set but empty is read, and no engine is found by it.
    SetEnginePath(" \\");
    EXPECT_EQ(zuvo_app_dll_proxy_client::ReadEnginePath(), "");
    EXPECT_THAT(GetLoadError(),
                AllOf(StartsWith("Could not load zuvo_app.dll.\n"), HasSubstr("=\n          \n"), Helps));

    const temporary_folder Folder;
    SetEnginePath(Folder.GetPath().GetCString());
    const auto CannotLoad =
        AllOf(StartsWith("Could not load zuvo_app.dll.\n"), HasSubstr(Folder.GetPath().GetCString()), Helps);
    EXPECT_THAT(GetLoadError(), CannotLoad);
    std::filesystem::create_symlink(GetLibraryFolder() + "/libnpzuvo.so",
                                    (Folder / "libzuvo_app.so").GetCString());
    EXPECT_THAT(GetLoadError(), CannotLoad) << "a library without the entry points";
    EXPECT_ERROR(Loader.CreateInstance(30, 20, Window.Handle(), nullptr, nullptr), "ZuvoCreateInstance");

    SetEnginePath(GetStandInEngineFolder());
    Loader.LoadEngine(true);
    Loader.CreateInstance(30, 20, Window.Handle(), nullptr, nullptr);
    EXPECT_TRUE(Loader.IsEngineLoaded());
    EXPECT_EQ(Log.Take().at(0), "line  startup_path=\"" + GetStandInEngineFolder() + "\"");
}

TEST_F(engine_loader_test, APageCannotNameTheEnginesFolder) {
    SetEnginePath(GetStandInEngineFolder());
    Loader.LoadEngine(false);
    for (const char* Line : {"zuvoid=1 startup_path=/evil", "zuvoid=1 startup_path=/evil x=\"",
                             "zuvoid=1 startup_path=\"/evil\\\""}) {
        Loader.CreateInstance(30, 20, Window.Handle(), nullptr, Line);
        Loader.ReleaseInstance();
        EXPECT_THAT(Log.Take(),
                    testing::IsSupersetOf({"startup_path=" + GetStandInEngineFolder(), "zuvoid=1"s}))
            << Line;
    }
}
