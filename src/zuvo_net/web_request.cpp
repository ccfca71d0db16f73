#include "zuvo_net/web_request.h"

#include "tqv_basics/tqv_string_buffer.h"
#include "zuvo_lib/document_limits.h"

#include <curl/curl.h>
#include <memory>

namespace {

using easy_handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using form = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

/// Keeps libcurl initialised from the first request until the engine is unloaded.
struct curl_library {
    curl_library() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~curl_library() { curl_global_cleanup(); }
};

struct receiver {
    tqv_string_buffer Buffer;
    web_progress& Progress;
    /// The reply went past what any document may hold, and was cut off there.
    bool IsTooLarge = false;
};

template <class T>
void SetOption(const easy_handle& Handle, CURLoption Option, T Value) {
    const CURLcode Result = curl_easy_setopt(Handle.get(), Option, Value);
    TQV_CHECK(Result==CURLE_OK);
}

std::size_t ReceiveData(char* Bytes, std::size_t Size, std::size_t Count, void* UserData) {
    auto& Receiver = *static_cast<receiver*>(UserData);
    if (Size * Count > static_cast<std::size_t>(LargestDocumentFile - Receiver.Buffer.GetLength())) {
        // A short count ends the request with a write error.
        Receiver.IsTooLarge = true;
        return 0;
    }
    try {
        Receiver.Buffer.AddData(Bytes, tqv_string::CheckLength(static_cast<std::int64_t>(Size * Count)));
    } catch (...) {
        // No exception may pass through libcurl.
        return 0;
    }
    Receiver.Progress.DownloadNow = Receiver.Buffer.GetLength();
    return Size * Count;
}

int TransferProgressCallback(void* ClientData, curl_off_t DownloadTotal, curl_off_t DownloadNow,
                             curl_off_t UploadTotal, curl_off_t UploadNow) {
    auto& Progress = *static_cast<web_progress*>(ClientData);
    Progress.DownloadTotal = static_cast<double>(DownloadTotal);
    Progress.DownloadNow = static_cast<double>(DownloadNow);
    Progress.UploadTotal = static_cast<double>(UploadTotal);
    Progress.UploadNow = static_cast<double>(UploadNow);
    return Progress.AbortRequested ? 1 : 0;
}

void AddField(const form& Form, const char* Name, const tqv_string& Content, const char* ContentType) {
    curl_mimepart* Field = curl_mime_addpart(Form.get());
    const bool FormResult = curl_mime_name(Field, Name) || curl_mime_type(Field, ContentType) ||
                            curl_mime_data(Field, Content.GetCString(), Content.GetLength());
    TQV_CHECK(FormResult==0);
}

} // namespace

web_answer PerformRequest(const web_request& Request, web_progress& Progress) {
    static const curl_library Library;
    const easy_handle CurlEasyHandle(curl_easy_init(), curl_easy_cleanup);
    TQV_CHECK(CurlEasyHandle);

    SetOption(CurlEasyHandle, CURLOPT_URL, Request.URL.GetCString());
    SetOption(CurlEasyHandle, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(CurlEasyHandle, CURLOPT_NOSIGNAL, 1L);
    if (!Request.Cookie.IsEmpty())
        SetOption(CurlEasyHandle, CURLOPT_COOKIE, Request.Cookie.GetCString());

    const form Form(Request.IsUpload ? curl_mime_init(CurlEasyHandle.get()) : nullptr, curl_mime_free);
    if (Request.IsUpload) {
        AddField(Form, "zuvoID", Request.ZuvoID, nullptr);
        AddField(Form, "zuvo", Request.UploadData, "application/zuvo");
        SetOption(CurlEasyHandle, CURLOPT_MIMEPOST, Form.get());
    }

    receiver Receiver{{}, Progress};
    SetOption(CurlEasyHandle, CURLOPT_WRITEFUNCTION, ReceiveData);
    SetOption(CurlEasyHandle, CURLOPT_WRITEDATA, &Receiver);
    SetOption(CurlEasyHandle, CURLOPT_XFERINFOFUNCTION, TransferProgressCallback);
    SetOption(CurlEasyHandle, CURLOPT_XFERINFODATA, &Progress);
    SetOption(CurlEasyHandle, CURLOPT_NOPROGRESS, 0L);
    // This ends a reply at once whose announced length is too large; one that announces none is stopped by
    // the receiver.
    SetOption(CurlEasyHandle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{LargestDocumentFile});

    const CURLcode Result = curl_easy_perform(CurlEasyHandle.get());
    web_answer Answer{Result, curl_easy_strerror(Result), {}};
    if (Result == CURLE_FILESIZE_EXCEEDED || (Result == CURLE_WRITE_ERROR && Receiver.IsTooLarge))
        Answer.ResultText = "The reply is too large to be a Zuvo.";
    if (Receiver.Buffer.GetLength() > 0)
        Receiver.Buffer.MoveToString(Answer.Body);
    return Answer;
}

web_answer PerformRequest(const web_request& Request) {
    web_progress Unwatched;
    return PerformRequest(Request, Unwatched);
}
