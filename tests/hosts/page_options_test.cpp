#include "page_host/options.h"

#include "support/base/temporary_folder.h"
#include "zuvo_lib/files.h"

#include <gmock/gmock.h>

using namespace page_host;
using testing::ElementsAre;

TEST(page_options, TellFilesFromAttributes) {
    const temporary_folder Folder;
    const std::string File = (Folder / "a=b.png").GetCString();
    WriteWholeFile(File.c_str(), "");
    const options Options = ParseOptions(
        {"--host", "activex", "url=http://a/?b=c", File, "--size", "800x600", "--engine-dir", "/e"});
    EXPECT_EQ(Options.Host, host_kind::ActiveX);
    EXPECT_EQ(std::pair(Options.Width, Options.Height), std::pair(800, 600));
    EXPECT_EQ(Options.EngineFolder, "/e");
    EXPECT_THAT(Options.Files, ElementsAre(File));
    EXPECT_THAT(Options.Attributes,
                ElementsAre(attribute{"url", "http://a/?b=c"}, attribute{"UltraMode", ""}));
}

TEST(page_options, UltraModeIsOnlyForLocalWork) {
    EXPECT_THAT(ParseOptions({"--no-ultra"}).Attributes, testing::IsEmpty());
    EXPECT_THAT(ParseOptions({"ZuvoID=1"}).Attributes, ElementsAre(attribute{"ZuvoID", "1"}));
}

TEST(page_options, MistakesAreNamed) {
    const std::pair<std::vector<std::string>, const char*> Cases[] = {
        {{"--host", "other"}, "npapi or activex"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "800"}, "such as 800x600"},
        {{"--size", "0x5"}, "such as 800x600"},
        {{"--size", "5x99999"}, "such as 800x600"},
        {{"--fast"}, "unknown option --fast"},
        {{"/missing/a=b.png"}, "no such file: /missing/a=b.png"}};
    for (const auto& Case : Cases)
        EXPECT_THAT([&] { ParseOptions(Case.first); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(Case.second)));
}
