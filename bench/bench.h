#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// Each case of the table compares our work with a peer's, on the same work in the same run. A case is made of
// figures: the median over the turns of the ratio of two timed sides' repetitions, or a measured ratio. The
// worst figure is the case's. A case's checks make sure that both sides did the same work: one beyond its
// tolerance fails the case and the run, whatever the figures.

using timed_work = std::function<void(benchmark::State&)>;

/// Declares a case, in the order of the table, with the figure that it must not exceed.
void AddCase(const std::string& Case, double Target);
/// A figure of the case: the median over the turns of the time of Ours over that of Peer in the same turn.
/// Their repetitions take turns, so that a change in the machine's load reaches both. Each repetition runs
/// the work anew, preparation included.
void AddTimedPair(const std::string& Case, const std::string& Label, timed_work Ours, timed_work Peer);
/// A figure of the case that is measured once, after the case's timed pairs.
void AddFigure(const std::string& Case, const std::string& Label, std::function<double()> Measure);
/// A check of the case, run once after the case's timed pairs: what Measure returns (a difference between the
/// sides' results) must not exceed Tolerance.
void AddCheck(const std::string& Case, const std::string& Label, double Tolerance,
              std::function<double()> Measure);

class editor_driver;
/// The one editor of the benchmarks (a desktop can have only one), started afresh with an empty document.
editor_driver& RestartBenchEditor();
/// Lines of words, as a text from another program would come.
std::string Prose(int Characters);

// The cases, by the group that registers them.
void AddRasterCases();
void AddSceneCase();
void AddEditorCases();
void AddGifCase();
void AddPasteCase();
void AddPhotoCase();
void AddAlbumCase();
/// Once, as ./test runs every case, the big text is a hundredth of its size.
void AddBigTextCase(bool Once);
