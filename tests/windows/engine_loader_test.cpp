// The loader as a host runs it on the system: the engine's folder comes from the registry, the engine is a
// library of its own, and its errors stay inside it, since a host built by another compiler could not catch
// them.

#include "support/base/errors.h"
#include "support/base/temporary_folder.h"
#include "windows/desktop.h"
#include "zuvo_lib/files.h"
#include "zuvo_win32_sal/loader/windows_registry_key.h"
#include "zuvo_win32_sal/loader/zuvo_app_dll_proxy_client.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

/// The colour that the stand-in engine fills its window with.
constexpr std::uint32_t StandInColor = 0x2080C0;

class engine_loader_test : public testing::Test {
protected:
    engine_loader_test() {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, R"(Software\quorvel)");
        Window.SetHandler([this](HWND Handle, UINT Message, WPARAM wParam, LPARAM lParam) {
            gui_message Record = {Handle, Message, wParam, lParam, true};
            return Loader.IsEngineLoaded() ? Loader.ProcessGUIMessage(&Record)
                                           : DefWindowProcA(Handle, Message, wParam, lParam);
        });
    }

    ~engine_loader_test() override {
        Window.SetHandler(nullptr);
        Loader.ReleaseInstance();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, R"(Software\quorvel)");
    }

    static void SetEnginePath(const std::string& Bytes, DWORD Type = REG_SZ) {
        RegSetKeyValueA(HKEY_LOCAL_MACHINE, R"(Software\quorvel)", "zuvo_app_path", Type, Bytes.data(),
                        static_cast<DWORD>(Bytes.size()));
    }

    static std::string GetStandInFolder() { return GetProgramFolder() + "stand_in_engine"; }

    static constexpr int Width = 200, Height = 100;
    test_window Window{Width, Height};
    zuvo_app_dll_proxy_client Loader;
};

} // namespace

TEST_F(engine_loader_test, FindsTheEngineThroughTheRegistryAndShowsItsFrame) {
    SetEnginePath(GetStandInFolder() + "\\\\ ");
    Loader.LoadEngine(false);
    Loader.CreateInstance(Width, Height, Window.Handle(), nullptr, "zuvoid=1");
    ASSERT_TRUE(Loader.IsEngineLoaded());
    Window.Update();
    EXPECT_EQ(Window.ReadPixels(), std::vector<std::uint32_t>(Width * Height, StandInColor));
}

TEST_F(engine_loader_test, AnErrorOfTheEngineStaysInTheEngine) {
    const auto DebugLog = [] {
        return FileExists(GetDebugLogFileName()) ? std::string(ReadWholeFile(GetDebugLogFileName()).View())
                                                 : "";
    };
    SetEnginePath(GetStandInFolder());
    Loader.LoadEngine(false);
    Loader.CreateInstance(Width, Height, Window.Handle(), nullptr, "guarded");
    SendMessageA(Window.Handle(), WM_KEYDOWN, VK_F5, 1);
    gui_message Tick = {Window.Handle(), WM_TIMER, 0, 0, true};
    EXPECT_EQ(ErrorOf([&] { Loader.ProcessGUIMessage(&Tick); }), "(nothing was thrown)");
    EXPECT_THAT(DebugLog(), HasSubstr("ZuvoAppProcessGUIMessage_v2: The stand-in failed."));
    ASSERT_TRUE(Loader.IsEngineLoaded());
    Window.Update();
    EXPECT_EQ(Window.ReadPixels(), std::vector<std::uint32_t>(Width * Height, StandInColor));

    // A start that fails gives no instance, and the engine's reason, which the loader passes on.
    Loader.ReleaseInstance();
    EXPECT_EQ(ErrorOf([&] {
                  Loader.CreateInstance(Width, Height, Window.Handle(), nullptr, "guarded start=error");
              }),
              "The stand-in does not start.");
    EXPECT_THAT(DebugLog(), HasSubstr("ZuvoAppCreateNewInstance_v2: The stand-in does not start."));
}

TEST_F(engine_loader_test, FailuresExplainThemselves) {
    const auto Helps =
        HasSubstr("\n\nIf you see this page, the Quorvel plugin is not installed correctly.\n");
    const auto GetLoadError = [&] { return ErrorOf([&] { Loader.LoadEngine(false); }); };
    EXPECT_THAT(GetLoadError(),
                testing::AllOf(StartsWith("Could not read the Registry String-Value:\n"), Helps));

    // A value that is set but empty is read, and no engine is found by it.
    SetEnginePath(" \\");
    EXPECT_EQ(zuvo_app_dll_proxy_client::ReadEnginePath(), "");
    EXPECT_THAT(GetLoadError(), testing::AllOf(StartsWith("Could not load zuvo_app.dll.\n"),
                                               HasSubstr("=\n          \n"), Helps));

    const temporary_folder Empty;
    SetEnginePath(Empty.GetPath().GetCString());
    EXPECT_THAT(GetLoadError(), testing::AllOf(StartsWith("Could not load zuvo_app.dll.\n"),
                                               HasSubstr(Empty.GetPath().GetCString()), Helps));
    EXPECT_FALSE(Loader.IsEngineLoaded());

    EXPECT_ERROR(windows_registry_key::GetKey("HKEY_USERS")->GetSubKey("x"),
                 "sub-key: 'x' of key: 'HKEY_USERS'. Error=");
}
