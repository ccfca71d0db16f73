#pragma once

#include "tqv_basics/tqv_string.h"

#include <optional>

/// Follows one transfer and words the notices about it. Times are clock readings, in seconds.
class transfer_progress {
public:
    struct notice {
        tqv_string Title;
        tqv_string Text;
    };

    transfer_progress(bool Upload, double Now);

    /// What to show now, if the notice is due to change. Total is not positive while it is unknown, which
    /// may be to the end.
    std::optional<notice> Report(double Now, int BytesDone, int BytesTotal);

    /// Whether it is time to ask if the user wants to go on waiting.
    bool IsSlow(double Now) const;
    void RestartSlowTransferWait(double Now) { SlowTransferCheckTime = Now; }

private:
    tqv_string Title;
    double TransferStartTime;
    double SlowTransferCheckTime;
    double LastProgressTime;
    int LastProgressBytes = -1;
    double LastRateTime;
    /// Bytes a second; negative until it is known.
    double TransferRate = -1;
    int SecondsLeft = 0;
};
