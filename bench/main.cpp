#include "bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <regex>
#include <vector>

namespace {

struct figure {
    std::string Label;
    /// The benchmarks of a timed pair.
    std::string Ours;
    std::string Peer;
    /// A measured figure, and the name by which a filter picks it.
    std::function<double()> Measure;
    std::string Name;
};

struct table_case {
    std::string Name;
    double Target = 0;
    std::vector<figure> Figures;
};

std::vector<table_case>& Cases() {
    static std::vector<table_case> All;
    return All;
}

table_case& FindCase(const std::string& Name) {
    for (table_case& Case : Cases())
        if (Case.Name == Name)
            return Case;
    std::fprintf(stderr, "No case %s\n", Name.c_str());
    std::abort();
}

/// Keeps the median time of every benchmark, and shows the runs as the console reporter would, on stderr.
class median_reporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& Each : Runs)
            if (Each.error_occurred)
                Failed = true;
            else if (Each.run_type == Run::RT_Aggregate && Each.aggregate_name == "median")
                Medians[Each.run_name.function_name] = Each.GetAdjustedRealTime();
            else if (Each.run_type == Run::RT_Iteration && !Medians.contains(Each.run_name.function_name))
                Medians[Each.run_name.function_name] = Each.GetAdjustedRealTime();
    }

    std::map<std::string, double> Medians;
    bool Failed = false;
};

/// Whether --benchmark_filter picks the measured figure of that name, as it would a benchmark.
bool IsPicked(const std::string& Name) {
    const std::string Filter = benchmark::GetBenchmarkFilter();
    if (Filter.empty() || Filter == "all" || Filter == ".")
        return true;
    const bool Negated = Filter.front() == '-';
    return std::regex_search(Name, std::regex(Negated ? Filter.substr(1) : Filter)) != Negated;
}

} // namespace

void AddCase(const std::string& Case, double Target) {
    Cases().push_back({Case, Target, {}});
}

void AddTimedPair(const std::string& Case, const std::string& Label, timed_work Ours, timed_work Peer) {
    const std::string Name = Case + "/" + Label;
    benchmark::RegisterBenchmark((Name + "/ours").c_str(), std::move(Ours))->UseRealTime();
    benchmark::RegisterBenchmark((Name + "/peer").c_str(), std::move(Peer))->UseRealTime();
    FindCase(Case).Figures.push_back({Label, Name + "/ours", Name + "/peer", {}, Name});
}

void AddFigure(const std::string& Case, const std::string& Label, std::function<double()> Measure) {
    FindCase(Case).Figures.push_back({Label, "", "", std::move(Measure), Case + "/" + Label});
}

// bench/run passes its arguments on. A case whose figures are not all measured, as when a filter leaves some
// out, is left out of the table. The program fails when a benchmark does.
int main(int argc, char** argv) {
    std::vector<char*> Arguments(argv, argv + argc);
    std::string Repetitions = "--benchmark_repetitions=5";
    if (std::none_of(Arguments.begin(), Arguments.end(),
                     [](const char* Argument) { return std::strstr(Argument, "repetitions"); }))
        Arguments.insert(Arguments.begin() + 1, Repetitions.data());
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

    median_reporter Reporter;
    Reporter.SetOutputStream(&std::cerr);
    Reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&Reporter);

    for (const table_case& Case : Cases()) {
        double Worst = -HUGE_VAL;
        bool Complete = true;
        std::string Details;
        for (const figure& Figure : Case.Figures) {
            double Value = 0;
            if (Figure.Measure && IsPicked(Figure.Name)) {
                Value = Figure.Measure();
            } else if (Reporter.Medians.contains(Figure.Ours) && Reporter.Medians.contains(Figure.Peer)) {
                Value = Reporter.Medians[Figure.Ours] / Reporter.Medians[Figure.Peer];
            } else {
                Complete = false;
                continue;
            }
            Worst = std::max(Worst, Value);
            char Text[64];
            std::snprintf(Text, sizeof Text, " %s %.3g", Figure.Label.c_str(), Value);
            Details += Text;
        }
        if (!Complete)
            continue;
        std::printf("%s %.3g %.3g %s\n", Case.Name.c_str(), Worst, Case.Target,
                    Worst <= Case.Target ? "ok" : "SHORT");
        std::fprintf(stderr, "%s:%s\n", Case.Name.c_str(), Details.c_str());
    }
    std::fflush(stdout);
    return Reporter.Failed ? 1 : 0;
}
