#include "fuzz/soak/editor_soak.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

/// The input chooses the document and the user's moves; a finding stops the run with that input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static editor_driver* Driver = [] {
        auto* Made = new editor_driver;
        Made->Start();
        return Made;
    }();
    std::uint32_t Seed = 2166136261U;
    for (std::size_t Index = 0; Index < Size; ++Index)
        Seed = (Seed ^ Data[Index]) * 16777619U;
    const auto Findings = SoakDocument(*Driver, MakeSoakDocument(Seed), Seed);
    for (const auto& Finding : Findings)
        std::fprintf(stderr, "seed %u: %s\n", Seed, Finding.c_str());
    if (!Findings.empty())
        std::abort();
    return 0;
}
