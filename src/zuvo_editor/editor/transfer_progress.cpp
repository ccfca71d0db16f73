/*
 * Turns byte counts into texts for a progress display. The caller passes the current time to each
 * call, and Report returns nothing when the display need not change. Rate and time left are
 * measured at longer intervals than the byte count, so that they stay readable.
 */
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
    // This returns before LastProgressTime is set, so the waiting text is not held back by the
    // slower refresh.
    if (BytesDone <= 0)
        return notice{Title, "\n\nWaiting for transfer to start..."};
    // An unchanged count is reported again only after more than a second, so a stalled transfer
    // still shows its falling rate.
    if (BytesDone == LastProgressBytes && SinceLast <= SlowestRefresh)
        return std::nullopt;
    LastProgressTime = Now;
    LastProgressBytes = BytesDone;

    const bool IsTotalKnown = BytesTotal > 0;
    const double Elapsed = Now - TransferStartTime;
    // The rate is the average since the start, not the momentary speed. The checks above leave
    // BytesDone positive and some time elapsed, so neither division is by zero.
    if (TransferRate < 0 || Now - LastRateTime > SlowestRefresh) {
        TransferRate = BytesDone / Elapsed;
        // With 204800 of 1024000 bytes after 4 seconds, the rate is 51200, shown as 50 kB/sec, and
        // 16 seconds are left. Without a known total this value means nothing, and the early
        // return below keeps it from being shown.
        SecondsLeft = SaturateToInt((BytesTotal - BytesDone) / TransferRate);
        LastRateTime = Now;
    }

    // A reply whose length is not announced shows what has come so far.
    const tqv_string Amount = IsTotalKnown
                                  ? tqv_string(BytesDone / Kilobyte) + " / " + BytesTotal / Kilobyte + " kB"
                                  : tqv_string(BytesDone / Kilobyte) + " kB received";
    tqv_string Text = "\n\n" + Amount + "\n\n" + SaturateToInt(TransferRate / Kilobyte) + " kB/sec";
    if (!IsTotalKnown)
        return notice{Title, Text};
    if (Elapsed > SettlingTime)
        Text += tqv_string(" (") + SecondsLeft + " seconds left)";
    // Multiplying by 100.0 computes in double, where an int product could overflow. The cap holds
    // when more bytes arrive than were announced.
    const int Percent = MinVal(SaturateToInt(100.0 * BytesDone / BytesTotal), 100);
    return notice{Title + " " + Percent + "%", Text};
}
