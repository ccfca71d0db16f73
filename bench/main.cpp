#include "bench.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <vector>

namespace {

struct figure {
    std::string Label;
    /// The benchmarks of a timed pair, less the number of the repetition.
    std::string Ours;
    std::string Peer;
    /// A measured figure, and the name by which a filter picks it.
    std::function<double()> Measure;
    std::string Name;
};

struct check {
    std::string Label;
    double Tolerance;
    std::function<double()> Measure;
    std::string Name;
};

struct timed_pair {
    std::string Name;
    timed_work Ours;
    timed_work Peer;
};

struct table_case {
    std::string Name;
    double Target = 0;
    std::vector<figure> Figures;
    std::vector<check> Checks;
    /// The benchmarks of its timed pairs that the filter lets run and that have not yet reported.
    int PendingRuns = 0;
};

std::vector<table_case>& Cases() {
    static std::vector<table_case> All;
    return All;
}

std::vector<timed_pair>& Pairs() {
    static std::vector<timed_pair> All;
    return All;
}

table_case& FindCase(const std::string& Name) {
    for (table_case& Case : Cases())
        if (Case.Name == Name)
            return Case;
    std::fprintf(stderr, "No case %s\n", Name.c_str());
    std::abort();
}

/// Whether --benchmark_filter picks the measured figure of that name, or the benchmark of that full name, as
/// Google Benchmark does.
bool IsPicked(const std::string& Name) {
    const std::string Filter = benchmark::GetBenchmarkFilter();
    if (Filter.empty() || Filter == "all" || Filter == ".")
        return true;
    const bool Negated = Filter.front() == '-';
    return std::regex_search(Name, std::regex(Negated ? Filter.substr(1) : Filter)) != Negated;
}

/// The case that a timed pair's name begins with.
const std::string& CaseOf(const std::string& PairName) {
    return FindCase(PairName.substr(0, PairName.find('/'))).Name;
}

/// The repetitions of a pair are registered as benchmarks of their own, in turns, and ours and the peer's
/// swap places every other turn (ours, peer, peer, ours, …), so that neither side always runs on a cache that
/// the other has just left.
void RegisterPairs(int Repetitions) {
    for (const timed_pair& Pair : Pairs())
        for (int Repetition = 0; Repetition < Repetitions; ++Repetition) {
            const auto Register = [&](const char* Side, const timed_work& Work) {
                const std::string Name = Pair.Name + "/" + Side + "/" + std::to_string(Repetition + 1);
                benchmark::RegisterBenchmark(Name.c_str(), Work)->UseRealTime();
                // The name by which the filter picks it, as Google Benchmark shows it.
                if (IsPicked(Name + "/real_time"))
                    ++FindCase(CaseOf(Pair.Name)).PendingRuns;
            };
            if (Repetition % 2 == 0) {
                Register("ours", Pair.Ours);
                Register("peer", Pair.Peer);
            } else {
                Register("peer", Pair.Peer);
                Register("ours", Pair.Ours);
            }
        }
}

/// Keeps the time of every repetition by its side, and shows the runs as the console reporter would, on
/// stderr. After each run it calls AfterRun with the run's name, less the number of the repetition.
class turns_reporter final : public benchmark::ConsoleReporter {
public:
    turns_reporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& Each : Runs) {
            const std::string& Name = Each.run_name.function_name;
            const std::string Side = Name.substr(0, Name.rfind('/'));
            if (Each.error_occurred)
                Failed = true;
            else
                Times[Side].push_back(Each.GetAdjustedRealTime());
            if (AfterRun)
                AfterRun(Side);
        }
    }

    std::function<void(const std::string& Side)> AfterRun;

    /// The median time of a side, or nothing when it did not run.
    std::optional<double> Median(const std::string& Side) const {
        const auto Found = Times.find(Side);
        if (Found == Times.end())
            return std::nullopt;
        return MedianOf(Found->second);
    }

    /// The median over the turns of Ours's time in a turn over Peer's in the same turn, or nothing when a
    /// side did not run. The two repetitions of a turn run one after the other, so that a spell in which the
    /// machine runs slower reaches both of them, where it can reach the repetitions that decide one side's
    /// median and not those that decide the other's.
    std::optional<double> MedianRatio(const std::string& Ours, const std::string& Peer) const {
        const auto FoundOurs = Times.find(Ours);
        const auto FoundPeer = Times.find(Peer);
        if (FoundOurs == Times.end() || FoundPeer == Times.end())
            return std::nullopt;
        std::vector<double> Ratios;
        for (std::size_t Turn = 0; Turn < std::min(FoundOurs->second.size(), FoundPeer->second.size());
             ++Turn)
            Ratios.push_back(FoundOurs->second[Turn] / FoundPeer->second[Turn]);
        if (Ratios.empty())
            return std::nullopt;
        return MedianOf(std::move(Ratios));
    }

    /// Each side's times, in the order of the turns.
    std::map<std::string, std::vector<double>> Times;
    bool Failed = false;

private:
    static double MedianOf(std::vector<double> Values) {
        std::sort(Values.begin(), Values.end());
        const std::size_t Middle = Values.size() / 2;
        return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
    }
};

/// Takes --benchmark_repetitions out of the arguments, for the turns are ours to take; 7 when it is not
/// given.
int TakeRepetitions(std::vector<char*>& Arguments) {
    constexpr std::string_view Option = "--benchmark_repetitions=";
    int Repetitions = 7;
    std::erase_if(Arguments, [&](const char* Argument) {
        const std::string_view Text(Argument);
        if (!Text.starts_with(Option))
            return false;
        std::from_chars(Text.data() + Option.size(), Text.data() + Text.size(), Repetitions);
        return true;
    });
    return std::max(Repetitions, 1);
}

/// Prints the line of a case, and its figures on stderr, unless the filter left some of its figures out.
/// False when a check fails.
bool PrintCase(const table_case& Case, const turns_reporter& Reporter) {
    double Worst = -HUGE_VAL;
    std::string Details;
    for (const figure& Figure : Case.Figures) {
        double Value = 0;
        const auto Ours = Reporter.Median(Figure.Ours);
        const auto Peer = Reporter.Median(Figure.Peer);
        const auto Ratio = Reporter.MedianRatio(Figure.Ours, Figure.Peer);
        if (Figure.Measure && IsPicked(Figure.Name))
            Value = Figure.Measure();
        else if (Ratio)
            Value = *Ratio;
        else
            return true;
        Worst = std::max(Worst, Value);
        char Text[128];
        if (Ours && Peer)
            std::snprintf(Text, sizeof Text, " %s %.3g (%.4g / %.4g ms)", Figure.Label.c_str(), Value,
                          *Ours / 1e6, *Peer / 1e6);
        else
            std::snprintf(Text, sizeof Text, " %s %.3g", Figure.Label.c_str(), Value);
        Details += Text;
    }
    bool Same = true;
    for (const check& Check : Case.Checks) {
        const double Difference = Check.Measure();
        const bool Within = Difference <= Check.Tolerance;
        Same = Same && Within;
        char Text[128];
        std::snprintf(Text, sizeof Text, "; %s %.3g of at most %.3g%s", Check.Label.c_str(), Difference,
                      Check.Tolerance, Within ? "" : ", TOO MUCH");
        Details += Text;
    }
    std::printf("%s %.3g %.3g %s\n", Case.Name.c_str(), Worst, Case.Target,
                !Same                  ? "DIFFERS"
                : Worst <= Case.Target ? "ok"
                                       : "SHORT");
    std::fflush(stdout);
    std::fprintf(stderr, "%s:%s\n", Case.Name.c_str(), Details.c_str());
    return Same;
}

} // namespace

void AddCase(const std::string& Case, double Target) {
    Cases().push_back({Case, Target, {}, {}, 0});
}

void AddTimedPair(const std::string& Case, const std::string& Label, timed_work Ours, timed_work Peer) {
    const std::string Name = Case + "/" + Label;
    Pairs().push_back({Name, std::move(Ours), std::move(Peer)});
    FindCase(Case).Figures.push_back({Label, Name + "/ours", Name + "/peer", {}, Name});
}

void AddFigure(const std::string& Case, const std::string& Label, std::function<double()> Measure) {
    FindCase(Case).Figures.push_back({Label, "", "", std::move(Measure), Case + "/" + Label});
}

void AddCheck(const std::string& Case, const std::string& Label, double Tolerance,
              std::function<double()> Measure) {
    FindCase(Case).Checks.push_back({Label, Tolerance, std::move(Measure), Case + "/" + Label});
}

// bench/run passes its arguments on. A case whose figures are not all measured, as when a filter leaves some
// out, is left out of the table. The program fails when a benchmark does, or a check.
int main(int argc, char** argv) {
    std::vector<char*> Arguments(argv, argv + argc);
    const int Repetitions = TakeRepetitions(Arguments);
    int Count = static_cast<int>(Arguments.size());
    benchmark::Initialize(&Count, Arguments.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Arguments.data()))
        return 1;

    AddRasterCases();
    AddSceneCase();
    AddEditorCases();
    AddGifCase();
    AddPasteCase();
    AddPhotoCase();
    AddAlbumCase();
    AddBigTextCase(Repetitions == 1);
    RegisterPairs(Repetitions);

    turns_reporter Reporter;
    Reporter.SetOutputStream(&std::cerr);
    Reporter.SetErrorStream(&std::cerr);
    // A case's line is printed as soon as the benchmarks of its timed pairs have all run, in the order of the
    // table: its measured figures and its checks are taken then.
    bool Failed = false;
    std::size_t NextCase = 0;
    const auto PrintFinishedCases = [&] {
        for (; NextCase < Cases().size() && Cases()[NextCase].PendingRuns <= 0; ++NextCase)
            Failed = !PrintCase(Cases()[NextCase], Reporter) || Failed;
    };
    Reporter.AfterRun = [&](const std::string& Side) {
        --FindCase(CaseOf(Side)).PendingRuns;
        PrintFinishedCases();
    };
    PrintFinishedCases();
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    // Whatever the filter left out that was counted as picked.
    for (table_case& Case : Cases())
        Case.PendingRuns = 0;
    PrintFinishedCases();

    Failed = Failed || Reporter.Failed;
    return Failed ? 1 : 0;
}
