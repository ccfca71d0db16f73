/*
 * Builds the requests of the web service's client and hands them on, either to PerformRequest,
 * which blocks, or to a transfer object. Both ways share the two Make functions, so they send the
 * same address, form and cookie. The base address and the session id are checked when they are
 * set, and the requests are put together from them without another check.
 */
#include "zuvo_net/zuvo_net.h"

#include "tqv_basics/ascii.h"
#include "tqv_basics/debug.h"

#include <algorithm>

namespace {

// Without the cast, a byte from 0x80 up could be negative where char is signed, and would count as
// a control character.
bool WouldEndCookie(char Character) {
    return static_cast<unsigned char>(Character) < ' ' || Character == '\x7F' || Character == ';';
}

/// Whether the address names a user or a password before its host, which libcurl would send as a login.
bool HoldsALogin(std::string_view URL) {
    const std::size_t SchemeEnd = URL.find("://");
    const std::size_t HostStart = SchemeEnd == std::string_view::npos ? 0 : SchemeEnd + 3;
    const std::string_view Authority = URL.substr(HostStart, URL.find_first_of("/?#", HostStart) - HostStart);
    return Authority.find('@') != std::string_view::npos;
}

} // namespace

// Works byte by byte, so each byte of a UTF-8 character gets its own escape: "a b" becomes
// "a%20b", and the bytes C3 A9 become "%C3%A9".
tqv_string PercentEncode(const tqv_string& Text) {
    constexpr std::string_view HarmlessMarks = "-._~";
    tqv_string Encoded;
    for (const char Character : Text) {
        const bool IsLetter = ToAsciiLower(Character) != ToAsciiUpper(Character);
        if (IsLetter || IsAsciiDigit(Character) || HarmlessMarks.find(Character) != std::string_view::npos)
            Encoded += Character;
        else
            Encoded += "%" + tqv_string::Format("%02X", static_cast<unsigned char>(Character));
    }
    return Encoded;
}

// A refused address leaves the former one in place.
void zuvo_net::SetBaseURL(const tqv_string& URL) {
    if (HoldsALogin(URL.View()))
        throw tqv_error("The address of the web service must not hold a user name or a password: only the "
                        "session cookie is sent.");
    BaseURL = URL.EndsWith("/") ? URL : URL + "/";
}

void zuvo_net::SetSessionID(const tqv_string& ID) {
    if (std::ranges::any_of(ID, WouldEndCookie))
        throw tqv_error("The session id must not contain a control character or a semicolon.");
    SessionID = ID;
}

tqv_string zuvo_net::DownloadZuvo(const tqv_string& ZuvoID) const {
    web_answer Answer = PerformRequest(MakeDownloadRequest(ZuvoID));
    if (!Answer.IsComplete())
        throw tqv_error(tqv_string("Download request failed. Could not contact server\n"
                                   "or server failed to return any bytes. Error Number: ") +
                        Answer.ResultCode);
    return std::move(Answer.Body);
}

// Data is copied into the request here, whereas StartUpload can take over a string that its caller
// moves in.
tqv_string zuvo_net::UploadZuvo(const tqv_string& ZuvoID, const tqv_string& Data) const {
    web_answer Answer = PerformRequest(MakeUploadRequest(ZuvoID, Data));
    TQV_CHECK_AS(Answer.IsComplete(), "Result==CURLE_OK");
    return std::move(Answer.Body);
}

// The request is complete before the transfer gets it, so a later change of the address or the
// session id does not affect a transfer already made.
ownership_pointer<zuvo_threaded_transfer> zuvo_net::StartDownload(const tqv_string& ZuvoID) const {
    return MakeOwned<zuvo_threaded_transfer>(MakeDownloadRequest(ZuvoID));
}

ownership_pointer<zuvo_threaded_transfer> zuvo_net::StartUpload(const tqv_string& ZuvoID,
                                                                tqv_string Data) const {
    return MakeOwned<zuvo_threaded_transfer>(MakeUploadRequest(ZuvoID, std::move(Data)));
}

// The id becomes part of the address and must be encoded; an upload sends it as a form field, as
// it is.
web_request zuvo_net::MakeDownloadRequest(const tqv_string& ZuvoID) const {
    web_request Request{.URL = BaseURL + "plugin/get_zuvo?zuvoid=" + PercentEncode(ZuvoID)};
    AddSessionCookie(Request);
    return Request;
}

web_request zuvo_net::MakeUploadRequest(const tqv_string& ZuvoID, tqv_string Data) const {
    web_request Request{.URL = BaseURL + "plugin/set_zuvo",
                        .IsUpload = true,
                        .ZuvoID = ZuvoID,
                        .UploadData = std::move(Data)};
    AddSessionCookie(Request);
    return Request;
}

// With no session id the request carries no cookie at all. The id "abc" gives "_session_id=abc;",
// and since SetSessionID refuses semicolons, the id cannot add a second cookie.
void zuvo_net::AddSessionCookie(web_request& Request) const {
    if (!SessionID.IsEmpty())
        Request.Cookie = "_session_id=" + SessionID + ";";
}
