/*
 * Loads the built engine library as a host program would, and checks its exported names, a short
 * run and its unloading. Functions are looked up by name at run time, so nothing here links
 * against the library, which would keep it loaded.
 */
#include "support/desktop/child_process.h"
#include "support/platform/stand_in_engine.h"
#include "win32/headless/headless_window.h"
#include "zuvo_lib/zuvo_app_exports.h"

#include <gmock/gmock.h>

#include <dlfcn.h>
#include <iterator>
#include <sstream>

namespace {

std::string GetEnginePath() {
    return GetLibraryFolder() + "/libzuvo_app.so";
}

// Takes the name and the pointer type from the same declaration, so a call through it is checked
// against the header.
#define BIND(Library, Function) reinterpret_cast<decltype(&Function)>(dlsym(Library, #Function))

TEST(engine_library_test, ExportsItsFiveFunctionsAndTheTypeOfItsErrors) {
    std::istringstream Names(RunProgram({"nm", "-D", "--defined-only", "--just-symbols", GetEnginePath()}));
    // The match is exact, so one more exported symbol fails it as well. The last two names are the
    // type information of tqv_error.
    EXPECT_THAT(std::vector(std::istream_iterator<std::string>(Names), {}),
                testing::UnorderedElementsAre("ZuvoAppCreateNewInstance_v2", "ZuvoAppProcessGUIMessage_v2",
                                              "ZuvoAppReleaseAppInstance_v2", "ZuvoAppGetVersionString",
                                              "ZuvoAppGetFailureText", "_ZTI9tqv_error", "_ZTS9tqv_error"));
}

TEST(engine_library_test, RunsAndThenReallyUnloads) {
    win32::headless_desktop Desktop;
    win32::headless_window Window(Desktop, 800, 600);
    void* Library = dlopen(GetEnginePath().c_str(), RTLD_NOW);
    ASSERT_NE(Library, nullptr) << dlerror();
    EXPECT_STREQ(BIND(Library, ZuvoAppGetVersionString)(), "0.5.1");
    EXPECT_EQ(BIND(Library, ZuvoAppProcessGUIMessage_v2)(nullptr, nullptr), 0);

    void* Engine = BIND(Library, ZuvoAppCreateNewInstance_v2)(800, 600, Window.Handle(), nullptr, nullptr);
    EXPECT_NE(Engine, nullptr);
    // The instance has to go before dlclose, while the library's code is still mapped.
    BIND(Library, ZuvoAppReleaseAppInstance_v2)(Engine);

    dlclose(Library);
    // RTLD_NOLOAD loads nothing and gives a handle only if the library is still in memory, so null
    // shows that it has gone.
    EXPECT_EQ(dlopen(GetEnginePath().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

} // namespace
