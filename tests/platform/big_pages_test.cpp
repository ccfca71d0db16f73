#include "big_pages.h"
#include "win32/headless/headless_window.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// A mapping of this process, and whether it is marked for big pages.
struct mapping {
    std::uintptr_t Start = 0, End = 0;
    bool Marked = false;
};

std::vector<mapping> ReadMappings() {
    std::vector<mapping> Mappings;
    std::ifstream Maps("/proc/self/smaps");
    for (std::string Line; std::getline(Maps, Line);) {
        std::istringstream Fields(Line);
        std::string First;
        Fields >> First;
        if (const std::size_t Dash = First.find('-'); Dash != std::string::npos && First.back() != ':') {
            Mappings.push_back({std::stoull(First.substr(0, Dash), nullptr, 16),
                                std::stoull(First.substr(Dash + 1), nullptr, 16)});
        } else if (First == "VmFlags:" && !Mappings.empty()) {
            for (std::string Flag; Fields >> Flag;)
                Mappings.back().Marked |= Flag == "hg";
        }
    }
    return Mappings;
}

/// The bytes of [Block, Block + Bytes) that lie in mappings marked for big pages.
std::size_t CountMarkedBytes(const void* Block, std::size_t Bytes) {
    const auto Start = reinterpret_cast<std::uintptr_t>(Block);
    std::size_t Marked = 0;
    for (const mapping& Mapping : ReadMappings())
        if (Mapping.Marked && Mapping.End > Start && Mapping.Start < Start + Bytes)
            Marked += std::min(Mapping.End, Start + Bytes) - std::max(Mapping.Start, Start);
    return Marked;
}

bool StartsOnBigPage(const void* Block) {
    return reinterpret_cast<std::uintptr_t>(Block) % BigPageSize == 0;
}

class big_pages_test : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
            GTEST_SKIP() << "the system keeps no big pages";
    }
};

} // namespace

TEST_F(big_pages_test, ALargeBlockLiesOnBigPagesAndASmallOneIsOrdinary) {
    struct size_case {
        std::size_t Bytes;
        bool OnBigPages;
    };
    const size_case Cases[] = {{64, false},
                               {256 << 10, false},
                               {LeastBlockOnBigPages - 1, false},
                               {LeastBlockOnBigPages, true},
                               {1400 * 1000 * 4, true}};
    for (const size_case& Case : Cases) {
        void* Block = AllocateOnBigPages(Case.Bytes);
        ASSERT_NE(Block, nullptr);
        static_cast<char*>(Block)[Case.Bytes - 1] = 1;
        if (Case.OnBigPages) {
            EXPECT_TRUE(StartsOnBigPage(Block)) << Case.Bytes;
            EXPECT_EQ(CountMarkedBytes(Block, Case.Bytes), Case.Bytes / BigPageSize * BigPageSize)
                << Case.Bytes;
        } else {
            EXPECT_EQ(CountMarkedBytes(Block, Case.Bytes), 0U) << Case.Bytes;
        }
        FreeOnBigPages(Block);
    }
}

TEST_F(big_pages_test, AWindowsPixelsLieOnBigPagesToTheirLastRowAfterEveryResize) {
    win32::headless_desktop Desktop;
    win32::headless_window Window{Desktop, 1400, 1000};
    for (const auto& [Width, Height] : {std::pair(1400, 1000), std::pair(1900, 1100), std::pair(300, 200)}) {
        Window.Resize(Width, Height);
        const win32::screen& Screen = Window.Screen();
        ASSERT_EQ(Screen.Pixels.size(), static_cast<std::size_t>(Width) * Height);
        const std::size_t Bytes = Screen.Pixels.size() * sizeof(std::uint32_t);
        const bool Large = Bytes >= LeastBlockOnBigPages;
        EXPECT_EQ(StartsOnBigPage(Screen.Pixels.data()), Large) << Width << "x" << Height;
        EXPECT_EQ(CountMarkedBytes(Screen.Pixels.data(), Bytes), Large ? Bytes : 0) << Width << "x" << Height;
    }
}
