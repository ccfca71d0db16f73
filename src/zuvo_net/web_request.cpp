/*
 * Carries out one HTTP request with libcurl on the calling thread. PerformRequest sets up a
 * handle, and while curl_easy_perform runs, libcurl calls back into this code: ReceiveHeader notes
 * the coding, ReceiveData gathers the body, and TransferProgressCallback publishes the counts and
 * passes on a wish to abort. The first two share a receiver on PerformRequest's stack, and a
 * web_progress links the request to whoever watches it. Afterwards the result code and what the
 * receiver noted make up the answer.
 */
#include "zuvo_net/web_request.h"

#include "tqv_basics/ascii.h"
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
    /// As the last header block named it: an answer to go on with comes before the reply itself.
    tqv_string Encoding = {};
    /// The last header block has ended.
    bool HasAllHeaders = false;
};

// curl_easy_setopt is variadic and converts nothing, so Value must already have the type that the
// option expects: a long as in 1L, or a curl_off_t.
template <class T>
void SetOption(const easy_handle& Handle, CURLoption Option, T Value) {
    const CURLcode Result = curl_easy_setopt(Handle.get(), Option, Value);
    TQV_CHECK(Result==CURLE_OK);
}

// Called once for every piece of the body. Any result other than the size of the piece makes
// libcurl end the transfer.
std::size_t ReceiveData(char* Bytes, std::size_t Size, std::size_t Count, void* UserData) {
    auto& Receiver = *static_cast<receiver*>(UserData);
    // The buffer never passes the limit, so the difference cannot be negative before the cast. A
    // piece that would cross the limit is refused whole.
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

// The length is tested first because std::equal reads as many characters of Text as Start has.
bool StartsWithIgnoringCase(std::string_view Text, std::string_view Start) {
    return Text.size() >= Start.size() &&
           std::equal(Start.begin(), Start.end(), Text.begin(),
                      [](char A, char B) { return ToAsciiLower(A) == ToAsciiLower(B); });
}

// libcurl hands over one whole line at a time, without a terminating zero, hence the view with a
// length. A status line begins a new block and forgets what the block before it said.
std::size_t ReceiveHeader(char* Bytes, std::size_t Size, std::size_t Count, void* UserData) {
    auto& Receiver = *static_cast<receiver*>(UserData);
    const std::string_view Line(Bytes, Size * Count);
    constexpr std::string_view EncodingName = "content-encoding:";
    try {
        if (Line.starts_with("HTTP/")) {
            Receiver.Encoding = {};
            Receiver.HasAllHeaders = false;
        } else if (Line == "\r\n" || Line == "\n") {
            Receiver.HasAllHeaders = true;
        } else if (StartsWithIgnoringCase(Line, EncodingName))
            Receiver.Encoding = tqv_string(Line.substr(EncodingName.size())).Trim();
        // The coding that changes nothing.
        if (StartsWithIgnoringCase(Receiver.Encoding.View(), "identity"))
            Receiver.Encoding = {};
    } catch (...) {
        // No exception may pass through libcurl.
        return 0;
    }
    return Line.size();
}

// A result other than 0 makes libcurl abort the transfer. libcurl passes 0 for a total that it
// does not know.
int TransferProgressCallback(void* ClientData, curl_off_t DownloadTotal, curl_off_t DownloadNow,
                             curl_off_t UploadTotal, curl_off_t UploadNow) {
    auto& Progress = *static_cast<web_progress*>(ClientData);
    Progress.DownloadTotal = static_cast<double>(DownloadTotal);
    Progress.DownloadNow = static_cast<double>(DownloadNow);
    Progress.UploadTotal = static_cast<double>(UploadTotal);
    Progress.UploadNow = static_cast<double>(UploadNow);
    return Progress.AbortRequested ? 1 : 0;
}

// The same codes can also come up after the headers, where they mean something else; only an
// unfinished header block points to the header.
bool IsRefusedHeader(CURLcode Result, bool HasAllHeaders) {
#if LIBCURL_VERSION_NUM >= 0x080600
    if (Result == CURLE_TOO_LARGE)
        return !HasAllHeaders;
#endif
    return Result == CURLE_OUT_OF_MEMORY && !HasAllHeaders;
}

// The length is passed along, so Content may hold zero bytes, and libcurl makes its own copy. A
// null ContentType sets none.
void AddField(const form& Form, const char* Name, const tqv_string& Content, const char* ContentType) {
    curl_mimepart* Field = curl_mime_addpart(Form.get());
    const bool FormResult = curl_mime_name(Field, Name) || curl_mime_type(Field, ContentType) ||
                            curl_mime_data(Field, Content.GetCString(), Content.GetLength());
    TQV_CHECK(FormResult==0);
}

} // namespace

web_answer PerformRequest(const web_request& Request, web_progress& Progress) {
    // Initialised by the first call, even when several threads arrive at once, and before any
    // handle is made.
    static const curl_library Library;
    const easy_handle CurlEasyHandle(curl_easy_init(), curl_easy_cleanup);
    TQV_CHECK(CurlEasyHandle);

    SetOption(CurlEasyHandle, CURLOPT_URL, Request.URL.GetCString());
    SetOption(CurlEasyHandle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals, which would affect the whole process while requests run on
    // several threads.
    SetOption(CurlEasyHandle, CURLOPT_NOSIGNAL, 1L);
    if (!Request.Cookie.IsEmpty())
        SetOption(CurlEasyHandle, CURLOPT_COOKIE, Request.Cookie.GetCString());

    // The handle does not take over the form, so the form must last until the transfer has ended.
    const form Form(Request.IsUpload ? curl_mime_init(CurlEasyHandle.get()) : nullptr, curl_mime_free);
    if (Request.IsUpload) {
        AddField(Form, "zuvoID", Request.ZuvoID, nullptr);
        AddField(Form, "zuvo", Request.UploadData, "application/zuvo");
        SetOption(CurlEasyHandle, CURLOPT_MIMEPOST, Form.get());
    }

    receiver Receiver{{}, Progress};
    SetOption(CurlEasyHandle, CURLOPT_WRITEFUNCTION, ReceiveData);
    SetOption(CurlEasyHandle, CURLOPT_WRITEDATA, &Receiver);
    SetOption(CurlEasyHandle, CURLOPT_HEADERFUNCTION, ReceiveHeader);
    SetOption(CurlEasyHandle, CURLOPT_HEADERDATA, &Receiver);

    SetOption(CurlEasyHandle, CURLOPT_XFERINFOFUNCTION, TransferProgressCallback);
    SetOption(CurlEasyHandle, CURLOPT_XFERINFODATA, &Progress);
    // Progress reports are off by default; without this line the callback would not run and
    // AbortRequested would have no effect.
    SetOption(CurlEasyHandle, CURLOPT_NOPROGRESS, 0L);
    // This ends a reply at once whose announced length is too large; one that announces none is stopped by
    // the receiver.
    SetOption(CurlEasyHandle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{LargestDocumentFile});

    const CURLcode Result = curl_easy_perform(CurlEasyHandle.get());
    web_answer Answer{Result, curl_easy_strerror(Result), {}, std::move(Receiver.Encoding)};
    if (Result == CURLE_FILESIZE_EXCEEDED || (Result == CURLE_WRITE_ERROR && Receiver.IsTooLarge))
        Answer.ResultText = "The reply is too large to be a Zuvo.";
    // libcurl refuses a header longer than it takes as if it had run out of memory.
    if (IsRefusedHeader(Result, Receiver.HasAllHeaders))
        Answer.ResultText = "The reply of the web service had a header too large to take.";
    // What arrived before a failure is handed over too, so a body alone does not mean success:
    // IsComplete tells.
    if (Receiver.Buffer.GetLength() > 0)
        Receiver.Buffer.MoveToString(Answer.Body);
    return Answer;
}

// No one else can reach this progress object, so a request made this way cannot be aborted.
web_answer PerformRequest(const web_request& Request) {
    web_progress Unwatched;
    return PerformRequest(Request, Unwatched);
}
