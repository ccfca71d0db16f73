/*
 * Runs the client against a loopback web service and looks at both ends: what the caller gets and
 * what request the service received. Blocking calls return the reply or raise an error. Threaded
 * transfers are started, waited for with `Finish`, and then asked for their status, data or error
 * text. The service can hold answers back, add headers or misbehave, which lets the tests catch a
 * transfer halfway and check aborts and size limits.
 */
#include "zuvo_net/zuvo_net.h"

#include "support/base/errors.h"
#include "support/base/waiting.h"
#include "support/net/loopback_service.h"
#include "support/zqp/largest_document.h"
#include "zuvo_lib/document_limits.h"

using testing::HasSubstr;

namespace {

/// Every byte value, often enough to arrive in several pieces.
std::string MakeBinaryDocument() {
    // Multiplying by the odd number 7 goes through all 256 values in each block of 256 bytes, and
    // adding `I / 256` makes neighbouring blocks differ, so a piece lost or swapped shows. The
    // zero bytes catch code that treats the document as a C string.
    std::string Bytes(300'000, '\0');
    for (std::size_t I = 0; I < Bytes.size(); ++I)
        Bytes[I] = static_cast<char>(I * 7 + I / 256);
    return Bytes;
}

// Each test gets its own service and a client that already points at it, with document "42" ready
// to download and a fixed reply to uploads.
class zuvo_net_test : public testing::Test {
protected:
    zuvo_net_test() {
        Net.SetBaseURL(Service.GetURL().c_str());
        Service.Serve("42", Document);
        Service.SetUploadReply("stored");
    }

    // Waits for the transfer's end before asking for the status. A timeout is recorded as a
    // failure but does not stop the test, since a fatal assertion cannot be used in a function
    // that returns a value.
    static transfer_status Finish(const zuvo_threaded_transfer& Transfer) {
        EXPECT_TRUE(WaitUntil([&] { return Transfer.GetTransferDone(); }));
        return Transfer.GetStatus();
    }

    /// A download that has got half of the document and waits for the rest.
    ownership_pointer<zuvo_threaded_transfer> StartStalledDownload() {
        // This must come before the start, or the whole answer could arrive before the test looks.
        // Answers stay held until a test releases them.
        Service.HoldAnswers(true);
        auto Transfer = Net.StartDownload("42");
        EXPECT_TRUE(WaitUntil([&] { return Transfer->GetBytesDone() == std::ssize(Document) / 2; }));
        return Transfer;
    }

    const std::string Document = MakeBinaryDocument();
    // Declared before `Net` so that the client is destroyed first, while the service still exists.
    loopback_service Service;
    zuvo_net Net;
};

} // namespace

TEST(zuvo_net, BaseURLEndsWithOneSlash) {
    zuvo_net Net;
    EXPECT_EQ(Net.GetBaseURL(), "http://localhost/");
    for (const auto& [Given, Kept] :
         {std::pair{"http://a/b", "http://a/b/"}, {"http://a/", "http://a/"}, {"", "/"}}) {
        Net.SetBaseURL(Given);
        EXPECT_EQ(Net.GetBaseURL(), Kept);
    }
    // An @ after the question mark is part of the query, not the end of a login, so this address
    // is accepted.
    Net.SetBaseURL("http://a/b?c=d@e");
    // A login is found without a scheme, without a password and without a user name.
    for (const char* Login :
         {"http://user:password@a/", "http://user@a", "user:password@a/b", "https://:x@a?b"})
        EXPECT_ERROR(Net.SetBaseURL(Login), "must not hold a user name or a password");
    // The refused addresses have left the last good one in place.
    EXPECT_EQ(Net.GetBaseURL(), "http://a/b?c=d@e/");
}

TEST_F(zuvo_net_test, DownloadSendsTheCookieOnlyWhenThereIsASession) {
    // Compared inside `EXPECT_TRUE` so that a failure does not print 300,000 bytes.
    EXPECT_TRUE(Net.DownloadZuvo("42").View() == Document);
    Net.SetSessionID("abc");
    Net.DownloadZuvo("42");

    const auto Requests = Service.GetRequests();
    ASSERT_EQ(Requests.size(), 2u);
    EXPECT_EQ(Requests[0].Cookie, "");
    EXPECT_EQ(Requests[1].Method + " " + Requests[1].Target, "GET /plugin/get_zuvo?zuvoid=42");
    EXPECT_EQ(Requests[1].Cookie, "_session_id=abc;");
}

TEST_F(zuvo_net_test, AnyBodyIsTheResult) {
    // An empty reply counts as a result, not as a failure. The service's message about an unknown
    // document is likewise returned as if it were the document, so callers must check the content
    // themselves.
    Service.Serve("empty", "");
    EXPECT_EQ(Net.DownloadZuvo("empty"), "");
    EXPECT_EQ(Net.DownloadZuvo("unknown"), "no such zuvo");
}

TEST_F(zuvo_net_test, UploadsCarryTheDocumentIntact) {
    Net.SetSessionID("abc");
    EXPECT_EQ(Net.UploadZuvo("42", tqv_string(Document)), "stored");
    const auto Transfer = Net.StartUpload("42", tqv_string(Document));
    ASSERT_EQ(Finish(*Transfer), transfer_status::TransferSuccess);
    EXPECT_EQ(Transfer->TakeReceivedData(), "stored");
    // Progress counts the form around the document too, so it exceeds the document's size; at the
    // end it equals the total.
    EXPECT_GT(Transfer->GetBytesDone(), std::ssize(Document));
    EXPECT_EQ(Transfer->GetBytesDone(), Transfer->GetBytesTotal());

    const std::map<std::string, form_field> Form = {{"zuvoID", {"42"}},
                                                    {"zuvo", {Document, "application/zuvo"}}};
    // One request came from the blocking call and one from the thread, and both must look the same
    // to the service.
    ASSERT_EQ(Service.GetRequests().size(), 2u);
    for (const received_request& Request : Service.GetRequests()) {
        EXPECT_EQ(Request.Method + " " + Request.Target, "POST /plugin/set_zuvo");
        EXPECT_EQ(Request.Cookie, "_session_id=abc;");
        EXPECT_TRUE(Request.Fields == Form);
    }
}

TEST_F(zuvo_net_test, APageCannotRewriteTheRequest) {
    Net.DownloadZuvo("1&admin=1 #\xE9");
    // Everything with a meaning in an address is escaped, so the id stays one value: & becomes
    // %26, = becomes %3D and # becomes %23. The byte E9 is escaped as it is, without conversion to
    // UTF-8.
    EXPECT_EQ(Service.GetRequests().at(0).Target, "/plugin/get_zuvo?zuvoid=1%26admin%3D1%20%23%E9");

    // A line break would start another header and a semicolon another cookie. The error names the
    // session id but must not repeat its value.
    for (const char* SessionID : {"secret\r\nHost: evil", "secret; admin=1"}) {
        const std::string Error = ErrorOf([&] { Net.SetSessionID(SessionID); });
        EXPECT_THAT(Error, testing::AllOf(HasSubstr("session id"), testing::Not(HasSubstr("secret"))));
    }
    EXPECT_EQ(Net.GetSessionID(), "");

    // The # turns the path that the client appends into a fragment. The address is accepted here,
    // and the download then fails with curl's error 1, an unsupported protocol.
    Net.SetBaseURL("file:///etc/passwd#");
    EXPECT_THAT(ErrorOf([&] { Net.DownloadZuvo("42"); }), testing::EndsWith("Error Number: 1"));
}

TEST_F(zuvo_net_test, AReplyTellsItsCodingAndAHeaderTooLargeIsSaidToBeThat) {
    Service.SetAnswerHeader("Content-Encoding", "gzip");
    auto Transfer = Net.StartDownload("42");
    ASSERT_EQ(Finish(*Transfer), transfer_status::TransferSuccess);
    EXPECT_EQ(Transfer->GetReplyEncoding(), "gzip");

    // "Identity" means no coding, so it is reported as an empty string, whatever its case.
    Service.SetAnswerHeader("Content-Encoding", "Identity");
    Transfer = Net.StartUpload("42", "data");
    ASSERT_EQ(Finish(*Transfer), transfer_status::TransferSuccess);
    EXPECT_EQ(Transfer->GetReplyEncoding(), "");

    // One mebibyte in a single header makes the transfer fail with a text of its own, not a
    // general network error.
    Service.SetAnswerHeader("X-Padding", std::string(1 << 20, 'p'));
    Transfer = Net.StartDownload("42");
    ASSERT_EQ(Finish(*Transfer), transfer_status::TransferFailed);
    EXPECT_EQ(Transfer->GetErrorText(), "The reply of the web service had a header too large to take.");
}

TEST_F(zuvo_net_test, ARefusedConnectionFails) {
    Net.SetBaseURL(loopback_service::GetDeadURL().c_str());
    // 7 is curl's number for a connection that could not be made.
    EXPECT_EQ(ErrorOf([&] { Net.DownloadZuvo("42"); }),
              "Download request failed. Could not contact server\nor server failed to return any bytes. "
              "Error Number: 7");
    EXPECT_ERROR(Net.UploadZuvo("42", "data"), "Result==CURLE_OK");

    const auto Transfer = Net.StartDownload("42");
    EXPECT_EQ(Finish(*Transfer), transfer_status::TransferFailed);
    EXPECT_THAT(Transfer->GetErrorText().GetCString(), HasSubstr("connect to server"));
    // Data may be taken only after success; the error text is what a failed transfer offers.
    EXPECT_ERROR(Transfer->TakeReceivedData(), "Status==TransferSuccess");
}

TEST_F(zuvo_net_test, ADownloadReportsProgressAndHandsItsBytesOverOnce) {
    const auto Transfer = StartStalledDownload();
    EXPECT_TRUE(WaitUntil([&] { return Transfer->GetBytesTotal() == std::ssize(Document); }));
    // The error text may not be asked for while the transfer runs.
    EXPECT_ERROR(Transfer->GetErrorText(), "GetTransferDone()");

    Service.HoldAnswers(false);
    ASSERT_EQ(Finish(*Transfer), transfer_status::TransferSuccess);
    EXPECT_TRUE(Transfer->TakeReceivedData().View() == Document);
    // Taking moves the data out, so a second call gets an empty string.
    EXPECT_EQ(Transfer->TakeReceivedData(), "");
}

TEST_F(zuvo_net_test, AStalledTransferCanBeAbortedOrDeleted) {
    const auto Aborted = StartStalledDownload();
    auto Deleted = StartStalledDownload();
    Aborted->RequestAbort();
    // Destroys a transfer that is still waiting. The service goes on holding its answers, so
    // neither transfer could end by itself.
    Deleted = nullptr;
    EXPECT_EQ(Finish(*Aborted), transfer_status::TransferAborted);
    EXPECT_EQ(Aborted->GetErrorText(), "Transfer aborted.");
}

TEST_F(zuvo_net_test, TheLargestDocumentThatASaveWritesDownloads) {
    // Ties the download limit to what a save can produce: if documents may grow, the limit must
    // grow with them.
    const tqv_string Largest = MakeLargestDocument()->GetTQVXMLv1String();
    Service.Serve("largest", std::string(Largest.View()));
    const auto Transfer = Net.StartDownload("largest");
    ASSERT_EQ(Finish(*Transfer), transfer_status::TransferSuccess);
    EXPECT_TRUE(Transfer->TakeReceivedData() == Largest);
}

TEST_F(zuvo_net_test, AReplyLargerThanAnyDocumentIsCutOffAtOnce) {
    for (const answer_fault Fault : {answer_fault::HugeLength, answer_fault::Flood}) {
        // Adds the number of the fault to failure messages, as both rounds run the same lines.
        SCOPED_TRACE(static_cast<int>(Fault));
        Service.SetAnswerFault(Fault);
        EXPECT_ERROR(Net.DownloadZuvo("42"), "Error Number: ");

        const auto Transfer = Net.StartDownload("42");
        EXPECT_EQ(Finish(*Transfer), transfer_status::TransferFailed);
        EXPECT_EQ(Transfer->GetErrorText(), "The reply is too large to be a Zuvo.");
        // No more than the largest document may be taken in before the transfer gives up.
        EXPECT_LE(Transfer->GetBytesDone(), LargestDocumentFile);
        // The service must see the connection close and stop answering, not go on sending to
        // nobody.
        EXPECT_TRUE(WaitUntil([&] { return Service.GetAnswersInProgress() == 0; }));
    }
}
