#pragma once

#include "tqv_basics/pointers.h"
#include "zuvo_lib/site_settings.h"
#include "zuvo_net/zuvo_threaded_transfer.h"

/// The client of the web service. It speaks only http and https, follows no redirect, sets no time limit, and
/// takes the body of any answer for the result, whatever its status.
class zuvo_net : public base_object {
public:
    /// Appends "/" unless the address ends with one. Throws when the address holds a login ("user:pass@").
    void SetBaseURL(const tqv_string& URL);
    const tqv_string& GetBaseURL() const { return BaseURL; }

    /// Every request carries the id as a cookie. Throws when it holds a control character or ";".
    void SetSessionID(const tqv_string& ID);
    const tqv_string& GetSessionID() const { return SessionID; }

    // These block until the answer has arrived, and throw when none does.
    tqv_string DownloadZuvo(const tqv_string& ZuvoID) const;
    tqv_string UploadZuvo(const tqv_string& ZuvoID, const tqv_string& Data) const;

    // These run on a thread of their own. Deleting the transfer aborts it.
    ownership_pointer<zuvo_threaded_transfer> StartDownload(const tqv_string& ZuvoID) const;
    ownership_pointer<zuvo_threaded_transfer> StartUpload(const tqv_string& ZuvoID, tqv_string Data) const;

private:
    web_request MakeDownloadRequest(const tqv_string& ZuvoID) const;
    web_request MakeUploadRequest(const tqv_string& ZuvoID, tqv_string Data) const;
    void AddSessionCookie(web_request& Request) const;

    tqv_string SessionID;
    tqv_string BaseURL = DefaultBaseURL;
};

/// The text as one value of an address's query.
tqv_string PercentEncode(const tqv_string& Text);
