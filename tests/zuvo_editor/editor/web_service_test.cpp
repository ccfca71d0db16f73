/*
 * Runs the editor against a local web service and checks what the user sees when downloads and
 * uploads succeed, fail, stall or bring something that is no document. A test first tells the
 * service what to answer, then starts the editor on an ID, lets the transfer end and looks at the
 * message box, the document and the browser. Service answers and faults stay set until they are
 * changed, so their order relative to StartWith and the save matters. The last test checks the
 * wording of the progress notice with given times and byte counts, without an editor.
 */
#include "support/editor/editor_test.h"
#include "support/net/loopback_service.h"
#include "zuvo_editor/editor/overlay_logo.h"
#include "zuvo_editor/editor/transfer_progress.h"
#include "zuvo_lib/files.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

struct web_service_test : editor_test {
    // Starting the editor is left to each test, because the service has to know its answers before
    // the download begins.
    void SetUp() override { Service.Serve("42", DocumentXML("", {200, 100})); }
    // Service is a member of this class and is destroyed before the members of editor_test.
    // Stopping here ends the editor while the service still exists.
    void TearDown() override { Stop(); }

    // Points the editor at the loopback service. It can be called again within a test to start
    // over with other parameters, while the service keeps its settings and its list of requests.
    void StartWith(const std::string& Parameters) {
        Start("quorvelurl=" + Service.GetURL() + " " + Parameters);
    }
    void FinishTransfer() {
        // A failed ASSERT leaves just this helper and not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(TickUntil([this] { return !Editor().IsTransferRunning(); }));
    }
    // Waits for the upload to end by itself, so it can't be used with an answer that never ends.
    void SaveAndExit() {
        Click(CentreOf(Find("Save")));
        FinishTransfer();
    }

    loopback_service Service;
};

TEST_F(web_service_test, DownloadsUploadsAndLeavesForTheSavePage) {
    StartWith("zuvoid=42");
    FinishTransfer();
    EXPECT_EQ(Document().GetSize(), point2df(200, 100));
    EXPECT_FALSE(Find("New").IsSet());
    AddRectangle({10, 10, 50, 50});

    // The upload counts as done by what the reply says. "no" is quoted in a box and the browser
    // stays where it is, while "success!" leads on to the save page.
    Service.SetUploadReply("no");
    SaveAndExit();
    EXPECT_EQ(BoxText(), "There was an error uploading your Zuvo:\n\nno");
    EXPECT_THAT(Browser.OpenedURLs, IsEmpty());
    Press("Enter");

    Service.SetUploadReply("success!");
    SaveAndExit();
    EXPECT_THAT(Browser.OpenedURLs,
                ElementsAre(Service.GetURL() + "protected/save?zuvoid=42&installed_plugin_version=0.5.1"));
    // The last request is the upload. Its "zuvo" field must load as a document that looks like the
    // one in the editor, rectangle included.
    EXPECT_TRUE(PicturesMatch(Editor().RenderDocument(),
                              Render(*LoadDocument(Service.GetRequests().back().Fields.at("zuvo").Content))));

    // When the browser can't be sent to the next page, the address is shown in a box instead.
    Browser.CanNavigate = false;
    Editor().SaveDraftToWeb();
    FinishTransfer();
    EXPECT_THAT(BoxText(), HasSubstr("PluginModeDraft - user should be redirected to:\n   " +
                                     Service.GetURL() + "protected/draft?"));
}

TEST_F(web_service_test, AnIDIsNeitherAPathNorAQuery) {
    Service.Serve("../a&b", DocumentXML(""));
    // Together with the "success!" above, this shows that the case of the word doesn't matter.
    Service.SetUploadReply("SUCCESS");
    StartWith("zuvoid=../a&b");
    FinishTransfer();
    SaveAndExit();
    // The slash and the ampersand are escaped, so the ID can't add a path or a parameter of its
    // own to the address.
    EXPECT_THAT(Browser.OpenedURLs, ElementsAre(HasSubstr("?zuvoid=..%2Fa%26b&")));
    Press("Ctrl+S");
    // In the file name the slash becomes an underscore, and another one stands before the leading
    // dots.
    EXPECT_THAT(Folder.List(), ElementsAre("ZuvoID__.._a&b.zuvo"));
}

TEST_F(web_service_test, ASaveUnderANameFromAnIDStaysAPlainFileInTheFolder) {
    // The characters "/", ":", "*" and "|" each turn into an underscore. The two dots of "x/.."
    // stay and meet the dot of the extension, which gives three in a row.
    for (const auto& [ID, Name] :
         {std::pair("x/..", "ZuvoID_x_...zuvo"), {"a:b*c|d", "ZuvoID_a_b_c_d.zuvo"}}) {
        SCOPED_TRACE(ID);
        Service.Serve(ID, DocumentXML(""));
        StartWith(std::string("zuvoid=") + ID);
        FinishTransfer();
        EXPECT_THAT(Boxes(), IsEmpty());
        Press("Ctrl+S");
        // Contains is used because the file of the round before may still be in the folder.
        EXPECT_THAT(Folder.List(), testing::Contains(Name));
    }
}

TEST_F(web_service_test, ARefusalIsShownAndTheEditorStaysUsable) {
    // An answer with show_user is a refusal in the service's own words, which are shown to the
    // user. Any other page is quoted, but cut: of the 100000 letters the box holds fewer than
    // 2200.
    Service.Serve("gone", "<get_zuvo_error show_user='It was deleted.'/>");
    Service.Serve("long", "<html>" + std::string(100000, 'x') + "</html>");
    for (const auto& [ID, Ending] : {std::pair("gone", "\n\nIt was deleted."), {"long", "xxx"}}) {
        StartWith(std::string("zuvoid=") + ID);
        FinishTransfer();
        EXPECT_THAT(BoxText(), EndsWith(Ending));
        EXPECT_LT(BoxText().size(), 2200U);
        // This is the size of the blank document that the editor starts with, so nothing of the
        // answer was taken over.
        EXPECT_EQ(Document().GetSize(), point2df(320, 240));
    }
    // The refusal's own text is not cut by the download; the box shows what the window holds of it.
    Service.Serve("huge", "<get_zuvo_error show_user='" + std::string(1 << 20, 'y') + "'/>");
    StartWith("zuvoid=huge");
    FinishTransfer();
    EXPECT_THAT(BoxText(), EndsWith("yyy..."));
    EXPECT_LT(BoxText().size(), 20000U);

    // Start is called directly because StartWith would put in the address of the running service.
    Start("zuvoid=42 quorvelurl=" + loopback_service::GetDeadURL());
    FinishTransfer();
    EXPECT_THAT(Boxes(), ElementsAre("Transfer Failed"));
}

/// A way in which the service fails, and the box that the user is shown for it.
struct broken_answer {
    // Names the case in the trace of a failing check.
    const char* Fault;
    std::string Body;
    answer_fault How = answer_fault::None;
    int Status = 200;
    // The title for a download. For an upload it holds where the transfer itself breaks, but a
    // reply that arrives whole has the title "Zuvo Upload Failure" instead.
    const char* Box = "Zuvo Download Failure";
};

// Shared by the download test and the upload test, so a new row has to make sense as the answer to
// both.
const broken_answer BrokenAnswers[] = {
    {"reset in mid-body", DocumentXML("", {200, 100}), answer_fault::ResetInMidBody, 200, "Transfer Failed"},
    {"an HTML error page", "<html><body><h1>500 Internal Server Error</h1></body></html>", answer_fault::None,
     500},
    {"garbage", std::string("\x89\0garbage\xff\xfe<", 12)},
    {"a damaged binary document", std::string("TQVXML\x01\0\xff\xff\xff\x7f", 12)},
    {"an endless body", "<art_file>", answer_fault::EndlessBody, 200, "Slow Transfer"},
};

/// Lets the transfer end by itself, or else asks for the box that a stalled one brings.
void AwaitTheEnd(web_service_test& Test, const broken_answer& Answer) {
    // The box for a stalled transfer comes between 29 and 31 seconds, as the test with held
    // answers shows, so 31 is enough to see it.
    if (Answer.How == answer_fault::EndlessBody)
        Test.Wait(31);
    else
        Test.FinishTransfer();
}

TEST_F(web_service_test, ABrokenDownloadIsOneBoxAndTheEditorStaysUsable) {
    for (const auto& Answer : BrokenAnswers) {
        SCOPED_TRACE(Answer.Fault);
        Service.Serve("42", Answer.Body);
        Service.SetAnswerFault(Answer.How);
        Service.SetAnswerStatus(Answer.Status);
        StartWith("zuvoid=42");
        AwaitTheEnd(*this, Answer);
        EXPECT_THAT(Boxes(), ElementsAre(Answer.Box)) << BoxText();
        Press("Enter");
        // Checked after Enter, because an endless transfer goes on behind its box until the box is
        // answered.
        EXPECT_FALSE(Editor().IsTransferRunning());
        EXPECT_EQ(Document().GetSize(), point2df(320, 240));
        // Editing has to work after the failure, and must not bring up a further box.
        EXPECT_TRUE(AddRectangle().IsSet());
        EXPECT_THAT(Boxes(), IsEmpty());
    }
}

TEST_F(web_service_test, AReplyThatIsNoDocumentIsSaidSo) {
    const std::string Whole =
        SaveDocument(*LoadDocument(DocumentXML(ObjectXML({10, 10, 20, 20}, FillXML("ff0000ff")))));
    // A reply that the service compressed, which is not unpacked.
    WriteWholeFile("whole.zuvo", tqv_string(Whole));
    // gzip puts whole.zuvo.gz in the place of the file. With -n it stores neither name nor time,
    // so the bytes are the same on every run.
    ASSERT_EQ(std::system("gzip -n whole.zuvo"), 0);
    const std::string Compressed(ReadWholeFile("whole.zuvo.gz").View());
    // Each way of not being a document has its own sentence: empty, with status 200 as with 302,
    // cut off halfway, compressed, or plain text. Text is quoted after the sentence, with its
    // "\r\n" shown as "\n".
    const struct {
        std::string Body;
        int Status;
        const char* Reason;
    } Replies[] = {
        {"", 200, "The reply of the web service was empty."},
        {"", 302, "The reply of the web service was empty."},
        {Whole.substr(0, Whole.size() / 2), 200, "The reply of the web service is damaged or cut off."},
        {Compressed, 200,
         "The reply of the web service was compressed (gzip), which the editor cannot read."},
        {"Not here.\r\n", 404, "The reply of the web service was not a Zuvo.\n\nNot here.\n"},
    };
    for (const auto& Reply : Replies) {
        Service.Serve("42", Reply.Body);
        Service.SetAnswerStatus(Reply.Status);
        StartWith("zuvoid=42");
        FinishTransfer();
        EXPECT_THAT(BoxText(), EndsWith(std::string("\n\nError: ") + Reply.Reason));
    }
}

/// Bytes that gzip makes of many zeros, whose runs of one letter would pass for text.
std::string CompressZeros() {
    WriteWholeFile("zeros", tqv_string(std::string(100000, '\0')));
    // EXPECT is used since ASSERT can't stand in a function that returns a value.
    EXPECT_EQ(std::system("gzip -n zeros"), 0);
    return std::string(ReadWholeFile("zeros.gz").View());
}

TEST_F(web_service_test, AnUploadsReplyIsShownOnlyWhereItIsText) {
    const std::string Zeros = CompressZeros();
    const std::string Compressed =
        "The reply of the web service was compressed (gzip), which the editor cannot read.";
    // A reply is quoted if it is text and otherwise described. The 20 bytes that begin like a PNG
    // are given with their length because of the zeros among them. The 3000 letters would pass for
    // text, so there it is the announced "deflate" that decides.
    const struct {
        std::string Body;
        int Status;
        const char* Encoding;
        std::string Reason;
    } Replies[] = {
        {"", 302, "", "The reply of the web service was empty."},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20), 200, "",
         "The reply of the web service was not text."},
        {"Not allowed.\r\n", 403, "", "Not allowed.\n"},
        {Zeros, 200, "", Compressed},
        {std::string(3000, 'U'), 200, "deflate",
         "The reply of the web service was compressed (deflate), which the editor cannot read."},
    };
    // One start serves every row, since a refused upload leaves the editor open for the next
    // attempt.
    StartWith("zuvoid=42");
    FinishTransfer();
    for (const auto& Reply : Replies) {
        Service.SetUploadReply(Reply.Body);
        Service.SetAnswerStatus(Reply.Status);
        Service.SetAnswerHeader("Content-Encoding", Reply.Encoding);
        SaveAndExit();
        EXPECT_EQ(BoxText(), "There was an error uploading your Zuvo:\n\n" + Reply.Reason);
        // The box has to go before Save can be clicked again.
        Press("Enter");
    }

    // The same for a download, which is announced compressed.
    Service.Serve("42", Zeros);
    Service.SetAnswerHeader("Content-Encoding", "gzip");
    Service.SetAnswerStatus(200);
    StartWith("zuvoid=42");
    FinishTransfer();
    EXPECT_THAT(BoxText(), EndsWith("\n\nError: " + Compressed));
}

TEST_F(web_service_test, AHeaderTooLargeToTakeIsSaidToBeThat) {
    StartWith("zuvoid=42");
    FinishTransfer();
    // Set after the download has ended, so that it is the upload's reply that carries the header
    // of 1048576 letters.
    Service.SetAnswerHeader("X-Padding", std::string(1 << 20, 'p'));
    SaveAndExit();
    EXPECT_THAT(Boxes(), ElementsAre("Transfer Failed"));
    EXPECT_THAT(BoxText(), HasSubstr("The reply of the web service had a header too large to take."));
}

TEST_F(web_service_test, ABrokenUploadReplyLeavesTheDocumentAsItWas) {
    StartWith("zuvoid=42");
    FinishTransfer();
    AddRectangle({10, 10, 50, 50});
    // Taken with the rectangle in place, so the comparison in the loop shows that no failed upload
    // drops or changes it.
    const auto Before = CanvasPixels();
    for (const auto& Answer : BrokenAnswers) {
        SCOPED_TRACE(Answer.Fault);
        Service.SetUploadReply(Answer.Body);
        Service.SetAnswerFault(Answer.How);
        Service.SetAnswerStatus(Answer.Status);
        // SaveAndExit would wait for the transfer to end, which the endless body doesn't do, so
        // the wait is left to AwaitTheEnd.
        Click(CentreOf(Find("Save")));
        AwaitTheEnd(*this, Answer);
        const bool Quoted = Answer.How == answer_fault::None;
        EXPECT_THAT(Boxes(), ElementsAre(Quoted ? "Zuvo Upload Failure" : Answer.Box)) << BoxText();
        Press("Enter");
        EXPECT_FALSE(Editor().IsTransferRunning());
        EXPECT_EQ(CanvasPixels(), Before);
        EXPECT_TRUE(Editor().HasUnsavedChanges());
    }
    EXPECT_THAT(Browser.OpenedURLs, IsEmpty());
    // The undo history has to outlive the failures too: this takes back the rectangle that was
    // added before them.
    Press("Ctrl+Z");
    EXPECT_NE(CanvasPixels(), Before);
}

TEST_F(web_service_test, ClosingTheWindowInMidTransferEndsIt) {
    Service.SetAnswerFault(answer_fault::EndlessBody);
    StartWith("zuvoid=42");
    ASSERT_TRUE(TickUntil([this] { return Service.GetRequests().size() == 1; }));
    // Some ticks after the request has arrived, the transfer is under way and not just about to
    // start.
    Tick(5);
    EXPECT_TRUE(Editor().IsTransferRunning());
    // TearDown calls Stop again after this, so a second call must do no harm.
    Stop();
}

TEST_F(web_service_test, AStalledTransferTakesNoInputAndCanBeAborted) {
    Service.HoldAnswers(true);
    StartWith("zuvoid=42");
    // Input during a transfer is dropped and not kept for later: no text is selected once the
    // transfer has been aborted.
    Press("T");
    Wait(29);
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_THAT(Texts(), testing::Contains(testing::StartsWith("Downloading Zuvo")));
    Wait(2);
    EXPECT_THAT(Boxes(), ElementsAre("Slow Transfer"));
    // Enter accepts the box, which aborts the transfer although the service is still holding its
    // answer.
    Press("Enter");
    EXPECT_FALSE(Editor().IsTransferRunning() || Selected().IsSet());
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(web_service_test, ASignatureBecomesASecondLogoOrNothing) {
    StartWith("zuvoid=42 signature_zuvo=42");
    // The ID and the signature are fetched separately. One logo is there without a signature, and
    // the signature adds the second.
    EXPECT_TRUE(TickUntil([this] { return FindAll<overlay_logo>().size() == 2; }));

    StartWith("zuvoid=42 signature_zuvo=unknown");
    // The service goes on counting across starts: two requests from the first start and two from
    // this one.
    ASSERT_TRUE(
        TickUntil([this] { return Service.GetRequests().size() == 4 && !Editor().IsTransferRunning(); }));
    // A signature that can't be had is passed over in silence. The further ticks give a late box
    // the time to appear.
    Tick(50);
    EXPECT_THAT(Boxes(), IsEmpty());

    // With original_zuvo=0 no transfer is running right after the start.
    StartWith("zuvoid=42 signature_zuvo=42 original_zuvo=0");
    EXPECT_FALSE(Editor().IsTransferRunning());
}

TEST_F(web_service_test, NoReplyGrowsPastWhatADocumentHolds) {
    for (const answer_fault Fault : {answer_fault::HugeLength, answer_fault::Flood}) {
        SCOPED_TRACE(static_cast<int>(Fault));
        Service.SetAnswerFault(Fault);
        // The signature is fetched without a notice, and must stop as well.
        StartWith("zuvoid=42 signature_zuvo=42");
        FinishTransfer();
        EXPECT_THAT(Boxes(), ElementsAre("Transfer Failed"));
        EXPECT_THAT(BoxText(), HasSubstr("The reply is too large to be a Zuvo."));
        // FinishTransfer waits for the document alone. That no answer is in progress shows that
        // the signature's download was cut short as well.
        EXPECT_TRUE(TickUntil([this] { return Service.GetAnswersInProgress() == 0; }));
        EXPECT_THAT(FindAll<overlay_logo>(), testing::SizeIs(1));
    }
}

TEST_F(web_service_test, AReplyOfUnknownLengthShowsWhatHasCome) {
    // Without a known length there can be no percentage, so the notice counts the kilobytes
    // received.
    Service.SetAnswerFault(answer_fault::EndlessBody);
    StartWith("zuvoid=42");
    // The clock must move for the notice to change.
    EXPECT_TRUE(TickUntil([this] {
        Wait(0.1);
        return std::ranges::any_of(
            Texts(), [](const std::string& Text) { return Text.find(" kB received") != std::string::npos; });
    }));
}

TEST(transfer_progress, WordsTheNotice) {
    transfer_progress Progress(true, 100);
    // Four seconds after the start at 100, 1200000000 of 2000000000 bytes are through, which is
    // 60%. A kB is 1024 bytes, so that is 1171875 kB, at 292968.75 per second. The remaining
    // 781250 kB need 2.67 seconds. Rate and time are both cut to whole numbers.
    const auto Notice = Progress.Report(104, 1'200'000'000, 2'000'000'000);
    EXPECT_EQ(Notice->Title + Notice->Text,
              "Uploading Zuvo 60%\n\n1171875 / 1953125 kB\n\n292968 kB/sec (2 seconds left)");
    // Half a second after the last notice there is no new one, although the rate has changed.
    EXPECT_FALSE(Progress.Report(104.5, 1'200'000'000, 2'000'000'000));

    transfer_progress Download(false, 100);
    // A total of -1 stands for an unknown length. The title then has no percentage and the text no
    // remaining time: 20480 bytes in two seconds read as 20 kB at 10 kB/sec.
    EXPECT_EQ(Download.Report(101, 0, -1)->Text, "\n\nWaiting for transfer to start...");
    const auto Unknown = Download.Report(102, 20480, -1);
    EXPECT_EQ(Unknown->Title + Unknown->Text, "Downloading Zuvo\n\n20 kB received\n\n10 kB/sec");
}

} // namespace
