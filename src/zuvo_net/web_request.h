#pragma once

#include "tqv_basics/tqv_string.h"

#include <atomic>

/// All that one request needs. It refers to no other object, so any thread can carry it out.
struct web_request {
    tqv_string URL;
    /// Empty when none is sent.
    tqv_string Cookie = {};
    /// An upload posts the next two as a form.
    bool IsUpload = false;
    tqv_string ZuvoID = {};
    tqv_string UploadData = {};
};

struct web_answer {
    /// libcurl's code, and its text for it.
    int ResultCode;
    tqv_string ResultText;
    tqv_string Body;
    /// The coding of the body that the reply names, which is not undone; empty for none.
    tqv_string Encoding = {};

    bool IsComplete() const { return ResultCode == 0; }
};

/// What another thread may see and ask of a running request. A total is -1 until libcurl first reports it.
struct web_progress {
    std::atomic<double> UploadNow = 0;
    std::atomic<double> UploadTotal = -1;
    std::atomic<double> DownloadNow = 0;
    std::atomic<double> DownloadTotal = -1;
    /// The request ends within about a second.
    std::atomic<bool> AbortRequested = false;
};

/// Blocks until the request has ended. Throws only when it cannot be set up.
web_answer PerformRequest(const web_request& Request, web_progress& Progress);
web_answer PerformRequest(const web_request& Request);
