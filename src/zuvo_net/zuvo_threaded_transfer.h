#pragma once

#include "zuvo_lib/threads.h"
#include "zuvo_net/web_request.h"

enum class transfer_status { TransferInProgress = 0, TransferAborted = 2, TransferFailed, TransferSuccess };

/// One download or upload on a thread of its own, which its owner polls from the GUI thread.
class zuvo_threaded_transfer : public base_object {
public:
    /// The worker is running when this returns.
    explicit zuvo_threaded_transfer(web_request WebRequest);
    /// Aborts a running transfer and waits for its worker.
    ~zuvo_threaded_transfer() override;

    bool IsUpload() const { return Request.IsUpload; }
    transfer_status GetStatus() const { return Status; }
    bool GetTransferDone() const { return Status != transfer_status::TransferInProgress; }

    // The bytes sent by an upload or received by a download. The total is -1 or 0 while it is unknown.
    int GetBytesDone() const;
    int GetBytesTotal() const;

    /// Asks the worker to stop, without waiting for it.
    void RequestAbort() { Progress.AbortRequested = true; }

    /// Hands over the answer of a transfer that has succeeded.
    tqv_string TakeReceivedData();
    /// The coding that the answer names and that was not undone, such as "gzip"; empty for none.
    const tqv_string& GetReplyEncoding() const;
    /// Why a transfer that is done did not succeed.
    const tqv_string& GetErrorText() const;

private:
    static void ThreadEntry(void* Transfer);
    transfer_status ThreadRoot();
    transfer_status PerformTransfer();

    const web_request Request;
    web_progress Progress;
    // These three belong to the worker until it has set the status, which is the last thing that it writes.
    tqv_string ReceivedData;
    tqv_string ReplyEncoding;
    tqv_string ErrorText;
    std::atomic<transfer_status> Status = transfer_status::TransferInProgress;
    /// The last member, so that the thread has ended before any other is destroyed.
    ownership_pointer<tqv_thread> Thread = CreateThreadObject();
};
