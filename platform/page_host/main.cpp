/*
 * Opens one page in a desktop window, as the command line asks, and runs until the desktop quits.
 * Exceptions derived from std::exception end up in main, which prints the message and returns a
 * failure code.
 */
#include "page_host/page.h"
#include "win32/gtk/gtk_desktop.h"

#include <iostream>

namespace {

/// The program lies in bin/, beside lib/.
std::filesystem::path FindLibraryFolder() {
    char Program[4096];
    GetModuleFileNameA(nullptr, Program, sizeof Program);
    // Goes up two levels: /opt/zuvo/bin/zuvo gives /opt/zuvo/lib.
    return std::filesystem::path(Program).parent_path().parent_path() / "lib";
}

void ShowPage(page_host::options Options) {
    Options.LibraryFolder = FindLibraryFolder();
    const std::unique_ptr<win32::gtk_desktop> Desktop = win32::gtk_desktop::Connect();
    const auto Navigate = [&](const std::string& Address, const std::string&) {
        std::cout << Address << std::endl;
        return Desktop->OpenAddress(Address);
    };
    // Declared after Desktop, so the page is destroyed first, while the desktop that its callbacks
    // use still exists.
    const page_host::page Page(Options, Navigate, [&] { Desktop->Quit(); });
    Desktop->Run();
}

} // namespace

int main(int Count, char** Arguments) {
    try {
        const page_host::options Options = page_host::ParseOptions({Arguments + 1, Arguments + Count});
        if (Options.ShowHelp)
            std::cout << page_host::Usage;
        else
            ShowPage(Options);
        return EXIT_SUCCESS;
    } catch (const std::exception& Error) {
        std::cerr << "zuvo: " << Error.what() << '\n';
        return EXIT_FAILURE;
    }
}
