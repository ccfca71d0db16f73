/*
 * Turns the command line into an options value, or throws a message for the user. ParseOptions
 * walks the arguments once and handles the known options itself. An argument that does not begin
 * with a dash goes to AddFileOrAttribute, which takes it as an attribute of the tag or as a file
 * that must be readable now. The file system has the first say in that choice, so the same text
 * can mean different things in different folders.
 */
#include "page_host/options.h"

#include "win32/core/text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace page_host {

// The default host and size named here repeat those in the options struct, so change both
// together.
const char* const Usage =
    R"(Usage: zuvo [options] [name=value ...] [file ...]

Opens the Zuvo editor in a window, embedded as a web page would embed it.

  --host npapi|activex  the plug-in that loads the editor (default: npapi)
  --size WxH            the size of the window (default: 1000x700)
  --engine-dir DIR      the folder of the engine library (default: that of the plug-ins)
  --no-ultra            keep the web site's limits on canvas size and off-canvas objects
  --help                show this text

Each name=value pair is an attribute of the plug-in's tag, such as quorvelurl, zuvoid or sessionID.
A document among the files is opened; pictures are inserted.
)";

namespace {

host_kind ParseHost(const std::string& Text) {
    if (Text != "npapi" && Text != "activex")
        throw std::runtime_error("--host takes npapi or activex, not '" + Text + "'");
    return Text == "npapi" ? host_kind::NPAPI : host_kind::ActiveX;
}

/// 0 unless the whole text is a length that a window can have.
int ParseSide(std::string_view Text) {
    constexpr int LongestSide = 16384;
    // Stays 0 when from_chars fails. A number too large for an int is still read to its end, so it
    // is the test for Side > 0 that turns it down; 12px stops at the p and fails the first test.
    int Side = 0;
    const bool IsNumber = std::from_chars(Text.begin(), Text.end(), Side).ptr == Text.end();
    return IsNumber && Side > 0 && Side <= LongestSide ? Side : 0;
}

void ParseSize(const std::string& Text, options& Options) {
    const std::size_t Cross = Text.find('x');
    // Without an x, substr takes the whole text and the height becomes 0, which throws. 800x600x2
    // fails as well, since 600x2 is not a whole number.
    Options.Width = ParseSide(Text.substr(0, Cross));
    Options.Height = Cross == std::string::npos ? 0 : ParseSide(Text.substr(Cross + 1));
    if (Options.Width == 0 || Options.Height == 0)
        throw std::runtime_error("--size takes a width and a height such as 800x600, not '" + Text + "'");
}

bool IsAttribute(const std::string& Argument) {
    const std::size_t Equals = Argument.find('=');
    // The = must come before any slash, dot, blank or quote: zuvoid=a/b is an attribute, ./a=b is
    // not. With none of these characters both searches give npos, hence the separate test for it.
    return Equals > 0 && Equals != std::string::npos && Equals == Argument.find_first_of("=/. \t\"");
}

/// Why the file cannot be read, in the editor's words; empty when it can.
std::string FindWhyUnreadable(const std::string& Name) {
    struct stat Status = {};
    // stat follows links, so a link is judged by its target.
    int Error = stat(Name.c_str(), &Status) == 0 ? 0 : errno;
    if (Error == 0 && S_ISDIR(Status.st_mode))
        return "it is a folder, not a file";
    if (Error == 0 && S_ISFIFO(Status.st_mode))
        return "it is a pipe, not a file";
    if (Error == 0 && (S_ISCHR(Status.st_mode) || S_ISBLK(Status.st_mode)))
        return "it is a device, not a file";
    if (Error == 0 && !S_ISREG(Status.st_mode))
        return "it is not a file";
    // Opened only once it is known to be a regular file, since opening a pipe for reading could
    // wait for a writer.
    if (Error == 0) {
        const int File = open(Name.c_str(), O_RDONLY | O_CLOEXEC);
        // Taken at once, before another call can change errno.
        Error = File < 0 ? errno : 0;
        if (File >= 0)
            close(File);
    }
    switch (Error) {
    case 0: return {};
    case ENOENT:
    case ENOTDIR: return "there is no such file";
    case EACCES:
    case EPERM: return "you have no permission to read it";
    case ELOOP: return "its links lead round in a loop";
    case ENAMETOOLONG: return "its name is too long";
    default: return std::string("the system says \"") + std::strerror(Error) + "\"";
    }
}

void AddFileOrAttribute(const std::string& Argument, options& Options) {
    std::error_code Ignored;
    // Does not follow links, so a broken link counts as existing and gets a file's error message.
    // An existing file named a=b wins over the attribute. The error_code keeps a path that the
    // system rejects, such as a very long attribute value, from throwing here.
    const bool Exists = std::filesystem::exists(std::filesystem::symlink_status(Argument, Ignored));
    if (!Exists && IsAttribute(Argument)) {
        // Split at the first =, so id=a=b gives the name id and the value a=b.
        Options.Attributes.push_back(
            {Argument.substr(0, Argument.find('=')), Argument.substr(Argument.find('=') + 1)});
        return;
    }
    if (const std::string Why = FindWhyUnreadable(Argument); !Why.empty())
        throw std::runtime_error("the file '" + Argument + "' cannot be opened: " + Why);
    Options.Files.push_back(std::filesystem::absolute(Argument));
}

} // namespace

options ParseOptions(const std::vector<std::string>& Arguments) {
    options Options;
    bool AllowUltraMode = true;
    // Next moves on inside the body, because TakeValue may use up a second argument.
    for (auto Next = Arguments.begin(); Next != Arguments.end();) {
        const std::string& Argument = *Next++;
        const auto TakeValue = [&]() -> const std::string& {
            if (Next == Arguments.end())
                throw std::runtime_error(Argument + " needs a value");
            return *Next++;
        };
        // --help does not end the loop, so a bad argument after it still throws. An option's value
        // is an argument of its own: --size=800x600 is reported as the unknown option --size.
        if (Argument == "--help")
            Options.ShowHelp = true;
        else if (Argument == "--host")
            Options.Host = ParseHost(TakeValue());
        else if (Argument == "--size")
            ParseSize(TakeValue(), Options);
        else if (Argument == "--engine-dir")
            Options.EngineFolder = std::filesystem::absolute(TakeValue());
        else if (Argument == "--no-ultra")
            AllowUltraMode = false;
        else if (Argument.starts_with('-'))
            throw std::runtime_error("unknown option " + Argument.substr(0, Argument.find('=')) +
                                     " (try --help)");
        else
            AddFileOrAttribute(Argument, Options);
    }

    // Local work is not bound by the limits of the web site.
    const auto NamesAZuvo = [](const attribute& Attribute) {
        return win32::EqualsIgnoringCase(Attribute.Name, "zuvoid");
    };
    // An attribute named zuvoid, in capitals or not, keeps the web site's limits just as
    // --no-ultra does.
    if (AllowUltraMode && std::ranges::none_of(Options.Attributes, NamesAZuvo))
        Options.Attributes.push_back({"UltraMode", ""});
    return Options;
}

} // namespace page_host
