#include "zuvo_editor/editor/transfer_progress.h"

#include "tqv_basics/numbers.h"

namespace {

constexpr int Kilobyte = 1024;

// In seconds.
constexpr double Patience = 30;
constexpr double FastestRefresh = 0.05;
constexpr double SlowestRefresh = 1;
/// Before this the estimate of the time left would jump about.
constexpr double SettlingTime = 3;

} // namespace

transfer_progress::transfer_progress(bool Upload, double Now)
    : Title(Upload ? "Uploading Zuvo" : "Downloading Zuvo"), TransferStartTime(Now),
      SlowTransferCheckTime(Now), LastProgressTime(Now), LastRateTime(Now) {}

bool transfer_progress::IsSlow(double Now) const {
    return Now - SlowTransferCheckTime > Patience;
}

std::optional<transfer_progress::notice> transfer_progress::Report(double Now, int BytesDone,
                                                                   int BytesTotal) {
    const double SinceLast = Now - LastProgressTime;
    if (SinceLast <= FastestRefresh)
        return std::nullopt;
    if (BytesTotal <= 0 || BytesDone <= 0)
        return notice{Title, "\n\nWaiting for transfer to start..."};
    if (BytesDone == LastProgressBytes && SinceLast <= SlowestRefresh)
        return std::nullopt;
    LastProgressTime = Now;
    LastProgressBytes = BytesDone;

    const double Elapsed = Now - TransferStartTime;
    if (TransferRate < 0 || Now - LastRateTime > SlowestRefresh) {
        TransferRate = BytesDone / Elapsed;
        SecondsLeft = SaturateToInt((BytesTotal - BytesDone) / TransferRate);
        LastRateTime = Now;
    }

    const int Percent = MinVal(SaturateToInt(100.0 * BytesDone / BytesTotal), 100);
    tqv_string Text = tqv_string("\n\n") + BytesDone / Kilobyte + " / " + BytesTotal / Kilobyte + " kB" +
                      "\n\n" + SaturateToInt(TransferRate / Kilobyte) + " kB/sec";
    if (Elapsed > SettlingTime)
        Text += tqv_string(" (") + SecondsLeft + " seconds left)";
    return notice{Title + " " + Percent + "%", Text};
}
