#include "zqp/zqp_file.h"
#include "zqp/zqp_readonly.h"
#include "zuvo_editor/editor/document_files.h"
#include "zuvo_editor/editor/editor_button_action.h"
#include "zuvo_editor/editor/plugin_version.h"
#include "zuvo_editor/editor/transfer_progress.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_editor/widgets/art_tool_tip.h"
#include "zuvo_lib/clock.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"
#include "zuvo_net/zuvo_net.h"
#include "zuvo_net/zuvo_threaded_transfer.h"

namespace {

/// So much of a reply that was not understood is shown.
constexpr int LongestQuotedReply = 2000;
/// A redirect, which is not followed, has no body either.
constexpr const char* EmptyReplyText = "The reply of the web service was empty.";

class abort_net_transfer_action final : public editor_button_action {
public:
    using editor_button_action::editor_button_action;

    void Execute() override { ZuvoEditor->AbortTransfer(); }
};

/// Where the browser goes after an upload, and what the user is told when it cannot.
struct landing_page {
    const char* Path;
    const char* Title;
    const char* Label;
};

constexpr landing_page SavePage = {"protected/save", "Save", "protected/publish"};
constexpr landing_page DraftPage = {"protected/draft", "Draft", "PluginModeDraft"};

/// The reply's printable ASCII and line breaks, which a box can show; empty for a reply of which much is
/// other bytes, as a compressed one is, which is no text at all.
tqv_string GetPrintableText(const tqv_string& Reply) {
    constexpr int MostOtherBytesInTwenty = 1;
    tqv_string Text;
    std::int64_t Others = 0;
    for (const char Character : Reply) {
        if ((Character >= ' ' && Character <= '~') || Character == '\n')
            Text += Character;
        else if (Character != '\r' && Character != '\t')
            ++Others;
    }
    return Others * 20 > std::int64_t{Reply.GetLength()} * MostOtherBytesInTwenty ? tqv_string() : Text;
}

tqv_string DescribeCompressedReply(const tqv_string& Encoding) {
    return "The reply of the web service was compressed (" + Encoding + "), which the editor cannot read.";
}

/// Whether the reply has the signature of gzip's bytes, which may pass for text, as its runs of a letter do.
bool IsGzipReply(const tqv_string& Reply) {
    return Reply.View().starts_with("\x1F\x8B");
}

/// A reply that holds no document: the service's own words, where it has any.
input_error MakeNotAZuvoError(const tqv_string& Reply) {
    const tqv_string Text = GetPrintableText(Reply);
    return input_error("The reply of the web service was not a Zuvo." +
                       (Text.IsEmpty() ? "" : "\n\n" + Text));
}

void ShowUploadFailure(zuvo_editor& Editor, const tqv_string& Reason) {
    Editor.ShowMessage("Zuvo Upload Failure", "There was an error uploading your Zuvo:\n\n" + Reason);
}

void ShowDownloadFailure(zuvo_editor& Editor, const tqv_string& Reason) {
    Editor.ShowMessage(
        "Zuvo Download Failure",
        "There was an error downloading your Zuvo.\nTo try again, Refresh your browser.\n\nError: " +
            Reason.Left(LongestQuotedReply));
}

/// What an upload's reply that is no success says to the user: the reply itself only where it is text.
tqv_string DescribeRefusal(const tqv_string& Reply) {
    if (Reply.IsEmpty())
        return EmptyReplyText;
    if (IsGzipReply(Reply))
        return DescribeCompressedReply("gzip");
    const tqv_string Text = GetPrintableText(Reply);
    if (Text.IsEmpty())
        return "The reply of the web service was not text.";
    return Text.Left(LongestQuotedReply);
}

} // namespace

void zuvo_editor::SaveToWeb() {
    try {
        StartTransfer(ZuvoNet->StartUpload(ZuvoID, SerializeDocument()->GetTQVXMLv1String()));
    } catch (const tqv_error& Error) {
        ShowUploadFailure(*this, Error.GetMessage());
    } catch (const std::bad_alloc&) {
        ShowMessage("Zuvo Upload Failure", "There is not enough memory to upload this Zuvo.");
    }
}

void zuvo_editor::SaveDraftToWeb() {
    UploadIsSaveAndExit = false;
    SaveToWeb();
}

void zuvo_editor::StartStartupDownloads() {
    if (GAL->GetEnvironmentVar("original_zuvo") == "0")
        return;
    try {
        StartTransfer(ZuvoNet->StartDownload(ZuvoID));
        if (GAL->EnvironmentVarExists("signature_zuvo"))
            SignatureTransfer = ZuvoNet->StartDownload(GAL->GetEnvironmentVar("signature_zuvo"));
    } catch (const tqv_error& Error) {
        ShowMessage("Zuvo Download Failure",
                    "There was an error downloading your Zuvo:\n\n" + Error.GetMessage());
    }
}

void zuvo_editor::StartTransfer(ownership_pointer<zuvo_threaded_transfer> Transfer) {
    Progress = MakeOwned<transfer_progress>(Transfer->IsUpload(), GetTimeInSeconds());
    CurrentTransfer = std::move(Transfer);
}

void zuvo_editor::AbortTransfer() {
    CurrentTransfer = nullptr;
    art_tool_tip::HideActiveToolTip(GAL, tool_tip_group::Notice);
}

void zuvo_editor::UpdateSignatureTransfer() {
    if (!SignatureTransfer.IsSet() || !SignatureTransfer->GetTransferDone())
        return;
    const auto Transfer = std::move(SignatureTransfer);
    try {
        if (Transfer->GetStatus() == transfer_status::TransferSuccess)
            AddOverlayLogo(Transfer->TakeReceivedData(), false);
    } catch (const tqv_error&) {
        // The signature is an ornament, and its loss nothing that the user could mend.
    }
}

void zuvo_editor::UpdateCurrentTransfer() {
    if (!IsTransferRunning())
        return;
    if (CurrentTransfer->GetTransferDone())
        return FinishTransfer();

    const double Now = GetTimeInSeconds();
    if (!SlowTransferBox.IsSet() && Progress->IsSlow(Now))
        SlowTransferBox =
            ShowQuestion("Slow Transfer", "This transfer is taking a long time. Would you like to abort?",
                         MakeOwned<abort_net_transfer_action>(this));
    if (SlowTransferBox.IsSet())
        Progress->RestartSlowTransferWait(Now);
    if (const auto Notice =
            Progress->Report(Now, CurrentTransfer->GetBytesDone(), CurrentTransfer->GetBytesTotal()))
        ShowNoticeToolTip("", Notice->Title, Notice->Text);
}

void zuvo_editor::FinishTransfer() {
    const auto Transfer = std::move(CurrentTransfer);
    if (SlowTransferBox.IsSet())
        SlowTransferBox->MarkForDeletion();
    art_tool_tip::HideActiveToolTip(GAL, tool_tip_group::Notice);

    if (Transfer->GetStatus() != transfer_status::TransferSuccess)
        return ShowMessage("Transfer Failed",
                           "We're sorry, there was an error transferring your Zuvo:\n\n    " +
                               Transfer->GetErrorText() + "\n\nPlease try again in a few minutes.");
    // Its bytes would pass for text or for damage, so the reply is not read at all.
    if (const tqv_string& Encoding = Transfer->GetReplyEncoding(); !Encoding.IsEmpty()) {
        const tqv_string Reason = DescribeCompressedReply(Encoding);
        return Transfer->IsUpload() ? ShowUploadFailure(*this, Reason) : ShowDownloadFailure(*this, Reason);
    }
    if (Transfer->IsUpload())
        HandleUploadResult(Transfer->TakeReceivedData());
    else
        HandleDownloadResult(Transfer->TakeReceivedData());
}

void zuvo_editor::HandleUploadResult(const tqv_string& Reply) {
    const tqv_string Success = "SUCCESS";
    if (Reply.Left(Success.GetLength()).ToUpper() != Success)
        return ShowUploadFailure(*this, DescribeRefusal(Reply));

    const landing_page& Page = UploadIsSaveAndExit ? SavePage : DraftPage;
    const tqv_string Address = ZuvoNet->GetBaseURL() + Page.Path + "?zuvoid=" + PercentEncode(ZuvoID) +
                               "&installed_plugin_version=" + GetEngineVersionString();
    if (!GAL->OpenURL(Address, url_target::Top))
        ShowMessage(Page.Title, "ZuvoID=" + ZuvoID + " Uploaded\n\n" + Page.Label +
                                    " - user should be redirected to:\n   " + Address);
}

void zuvo_editor::HandleDownloadResult(const tqv_string& Bytes) {
    try {
        if (Bytes.IsEmpty())
            throw input_error(EmptyReplyText);
        if (IsGzipReply(Bytes))
            throw input_error(DescribeCompressedReply("gzip"));
        const bool IsBinary = IsBinaryZQPData(Bytes) || IsCutOffBinaryData(Bytes);
        if (!IsBinary && GetPrintableText(Bytes).IsEmpty())
            throw MakeNotAZuvoError(Bytes);
        const auto File = zqp_file::LoadZQPData(Bytes);
        const auto Root = File->GetRootTag();
        if (!Root->GetTag("art_file").IsSet() && !Root->GetTag("get_zuvo_error").IsSet())
            throw MakeNotAZuvoError(Bytes);
        // Save writes under the document's name, and the id is the page's.
        LoadFromTag(File, "ZuvoID_" + MakeSafeFileName(ZuvoID));
    } catch (const tqv_error& Error) {
        ShowDownloadFailure(*this,
                            DescribeInputError(Error, "The reply of the web service is damaged or cut off."));
    } catch (const std::bad_alloc&) {
        ShowMessage("Zuvo Download Failure", "There is not enough memory to open the downloaded Zuvo.");
    }
}
