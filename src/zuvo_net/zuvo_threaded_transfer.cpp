#include "zuvo_net/zuvo_threaded_transfer.h"

#include "tqv_basics/debug.h"
#include "tqv_basics/numbers.h"

using enum transfer_status;

zuvo_threaded_transfer::zuvo_threaded_transfer(web_request WebRequest) : Request(std::move(WebRequest)) {
    Thread->StartThread(ThreadEntry, this);
}

zuvo_threaded_transfer::~zuvo_threaded_transfer() {
    constexpr int PollingMilliseconds = 50;
    RequestAbort();
    while (!GetTransferDone())
        SleepMilliseconds(PollingMilliseconds);
}

int zuvo_threaded_transfer::GetBytesDone() const {
    return SaturateToInt(IsUpload() ? Progress.UploadNow : Progress.DownloadNow);
}

int zuvo_threaded_transfer::GetBytesTotal() const {
    return SaturateToInt(IsUpload() ? Progress.UploadTotal : Progress.DownloadTotal);
}

tqv_string zuvo_threaded_transfer::TakeReceivedData() {
    TQV_CHECK(Status==TransferSuccess);
    return std::exchange(ReceivedData, {});
}

const tqv_string& zuvo_threaded_transfer::GetReplyEncoding() const {
    TQV_CHECK(Status==TransferSuccess);
    return ReplyEncoding;
}

const tqv_string& zuvo_threaded_transfer::GetErrorText() const {
    TQV_CHECK(GetTransferDone());
    return ErrorText;
}

void zuvo_threaded_transfer::ThreadEntry(void* Transfer) {
    auto& Self = *static_cast<zuvo_threaded_transfer*>(Transfer);
    Self.Status = Self.ThreadRoot();
}

transfer_status zuvo_threaded_transfer::ThreadRoot() {
    const char* Place = IsUpload() ? "zuvo_threaded_transfer::UploadThreadRoot()"
                                   : "zuvo_threaded_transfer::DownloadThreadRoot()";
    try {
        return PerformTransfer();
    } catch (const tqv_error& Error) {
        ErrorText = tqv_string(Place) + " tqv_error SE=" + Error.GetMessage();
    } catch (...) {
        ErrorText = tqv_string(Place) + " UNKNOWN error";
    }
    return TransferFailed;
}

transfer_status zuvo_threaded_transfer::PerformTransfer() {
    web_answer Answer = PerformRequest(Request, Progress);
    if (Progress.AbortRequested) {
        ErrorText = "Transfer aborted.";
        return TransferAborted;
    }
    if (!Answer.IsComplete()) {
        ErrorText = std::move(Answer.ResultText);
        return TransferFailed;
    }
    ReceivedData = std::move(Answer.Body);
    ReplyEncoding = std::move(Answer.Encoding);
    return TransferSuccess;
}
