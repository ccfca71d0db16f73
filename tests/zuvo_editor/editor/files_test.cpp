/*
 * Drives the editor with keys, clicks, dropped files and file dialogs, and checks what saving,
 * opening, exporting and playing leave on disk, on the canvas and in the message boxes. Relative
 * paths start out in Folder, so listing Folder also shows what a failed write leaves behind. A box
 * stays open until a key answers it, so a save or load is usually followed by Answer, which checks
 * the title before it presses the key. The answer to a file dialog has to be set before the step
 * that opens the dialog.
 */
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/image_codecs.h"
#include "support/base/file_permissions.h"
#include "support/base/file_size_limit.h"
#include "support/base/unopenable_files.h"
#include "support/editor/editor_test.h"
#include "support/raster/image_magick.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/bar_controls.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_lib/document_limits.h"
#include "zuvo_lib/files.h"

#include <cstdlib>
#include <malloc.h>
#include <sys/stat.h>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct editor_files_test : editor_test {
    /// Answers the one open box, which must have that title.
    void Answer(const std::string& Title, std::string_view Key = "Enter") {
        // ElementsAre with one title also fails when a second box is open. A mismatch is reported
        // with the box's text, but the key is pressed all the same and the test runs on.
        EXPECT_THAT(Boxes(), ElementsAre(Title)) << BoxText();
        Press(Key);
    }
    // Saves under a path given through the file dialog. The box that reports the result, or asks
    // about an existing file, is left open for the caller to answer.
    void SaveAs(const std::string& Path) {
        Desktop.AnswerFileDialog(Path);
        Editor().SaveToDisk({}, true);
        Tick();
    }
};

TEST_F(editor_files_test, ASavedTextOpensToTheSamePixelsInANewEngine) {
    Press("T");
    Type("Hello");
    // The name has no extension here; the box and the file below show that the save adds ".zuvo".
    Desktop.AnswerFileDialog("card");
    Press("Ctrl+S");
    EXPECT_EQ(BoxText(), "Your Zuvo was saved as: card.zuvo");
    EXPECT_TRUE(ReadWholeFile("card.zuvo").StartsWith("TQVXML"));
    const auto Saved = Editor().RenderDocument();

    // The picture was rendered before this restart, so the comparison below covers only what went
    // through the file.
    Start();
    Drop({(Folder / "card.zuvo").GetCString()});
    EXPECT_TRUE(PicturesMatch(Saved, Editor().RenderDocument(), 1));
    EXPECT_FALSE(Editor().HasUnsavedChanges());
}

TEST_F(editor_files_test, AFailedSaveKeepsTheOldFileAndTheChanges) {
    SaveAs("card.zuvo");
    Answer("Zuvo Saved");
    const tqv_string Old = ReadWholeFile("card.zuvo");
    AddRectangle();
    {
        // The limit ends with this block, so the save into the missing folder further down fails
        // for its own reason and not for the file size.
        const file_size_limit FullDisk(20);
        Press("Ctrl+S");
    }
    EXPECT_THAT(BoxText(), HasSubstr("File too large"));
    Answer("Zuvo Save Failure");
    SaveAs("missing/other.zuvo");
    Answer("Zuvo Save Failure");

    // The old bytes must survive whole, and the listing must show no half-written or temporary
    // file beside them. The two failed saves also leave the changes marked as unsaved and the
    // document under its old name, "card".
    EXPECT_EQ(ReadWholeFile("card.zuvo"), Old);
    EXPECT_THAT(Folder.List(), ElementsAre("card.zuvo"));
    EXPECT_TRUE(Editor().HasUnsavedChanges());
    EXPECT_EQ(Editor().GetOpenArtFileName(), "card");
}

TEST_F(editor_files_test, APipeOrADeviceIsNeverTakenForTheSavedFile) {
    SaveAs("card.zuvo");
    Answer("Zuvo Saved");
    // Nothing reads the pipe, so a save that opened it would wait for ever.
    ASSERT_EQ(mkfifo("fifo.zuvo", 0600), 0);
    // The device is reached through a link, so the check has to look at what the link leads to and
    // not at the link itself.
    std::filesystem::create_symlink("/dev/null", "null.zuvo");
    for (const auto& [Target, Kind] : {std::pair("fifo.zuvo", "a pipe"), {"null.zuvo", "a device"}}) {
        SaveAs(Target);
        // Two boxes come in turn: first the question about replacing, as for any existing name,
        // and after Enter the failure that names the kind of file.
        Answer("Zuvo Already Exists");
        EXPECT_THAT(BoxText(), HasSubstr(Kind));
        Answer("Zuvo Save Failure");
    }
    EXPECT_EQ(Editor().GetOpenArtFileName(), "card");
    // A save that replaced the pipe by renaming a new file over it would pass the checks above,
    // but would leave an ordinary file here.
    EXPECT_TRUE(std::filesystem::is_fifo("fifo.zuvo"));
}

// A folder shared by a group: the file's other name, and its owner's right to write it, outlive a save.
TEST_F(editor_files_test, SaveKeepsTheFilesOtherNameOwnerAndGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    SaveAs("card.zuvo");
    Answer("Zuvo Saved");
    // A hard link gives the same file a second name. A save that put a new file in place of
    // "card.zuvo" would leave "album.zuvo" with the old content, which the comparison below would
    // show.
    ASSERT_EQ(link("card.zuvo", "album.zuvo"), 0);
    ASSERT_EQ(chown("card.zuvo", 4242, 4343), 0);
    ASSERT_EQ(chmod("card.zuvo", 0664), 0);
    AddRectangle();
    Press("Ctrl+S");
    Answer("Zuvo Saved");

    const tqv_string Saved = ReadWholeFile("card.zuvo");
    EXPECT_EQ(Saved, Editor().SerializeDocument()->GetTQVXMLv1String());
    EXPECT_EQ(ReadWholeFile("album.zuvo"), Saved);
    struct stat Status = {};
    ASSERT_EQ(stat("card.zuvo", &Status), 0);
    EXPECT_EQ(Status.st_uid, 4242U);
    EXPECT_EQ(Status.st_gid, 4343U);
    // The mask drops the file type, which st_mode holds together with the permission bits.
    EXPECT_EQ(Status.st_mode & ALLPERMS, 0664U);
    EXPECT_THAT(Folder.List(), ElementsAre("album.zuvo", "card.zuvo"));
}

TEST_F(editor_files_test, AFailedOpenDoesNotRedirectTheNextSave) {
    std::filesystem::create_directories("a");
    std::filesystem::create_directories("b");
    // The two folders tell apart where a save goes: "a" holds the document that is open, and "b"
    // the files that fail to open.
    Open(DocumentXML(ObjectXML({10, 10, 20, 20}, StencilXML() + FillXML("ff0000ff"))), "a/card.zuvo");
    const auto Card = CanvasPixels();

    // The first text fails while it is parsed, the others only when a document is built from the
    // parsed tags, hence the two titles. Version 1.0.0 is refused outright, while 0.1.0 in a later
    // test loads with a warning.
    for (const auto& [Data, Title] : {std::pair("TQVXML damaged", "Zuvo Loading Error"),
                                      {"<a/><b/>", "Zuvo Load Failure"},
                                      {"<art_file art_engine_version='1.0.0'/>", "Zuvo Load Failure"}}) {
        Open(Data, "b/x.zuvo");
        Answer(Title);
    }
    // The document that was open stays on the canvas through the three failures, and Ctrl+S still
    // writes it to its own path without a file dialog.
    EXPECT_EQ(CanvasPixels(), Card);
    Press("Ctrl+S");
    Answer("Zuvo Saved");
    EXPECT_TRUE(ReadWholeFile("a/card.zuvo").StartsWith("TQVXML"));
    // This file would appear if a failed open had changed the folder but left the name "card" as
    // it was.
    EXPECT_FALSE(FileExists("b/card.zuvo"));
}

TEST_F(editor_files_test, NoOtherFileIsReplacedUnasked) {
    WriteWholeFile("card.xml.zuvo", "other");
    // The extension is not ".zuvo", so it stays part of the name: "card.xml" would be saved as
    // "card.xml.zuvo". That file exists and is not the one that was opened, so the save has to
    // ask.
    Open("<?xml version='1.0'?>" + DocumentXML(""), "card.xml");
    Press("Ctrl+S");
    Answer("Zuvo Already Exists", "Escape");

    WriteWholeFile("a.zuvo", "other");
    WriteWholeFile("a.zuvo.zuvo", "replaced");
    // Only the last ".zuvo" is the extension. Taking off both would aim the save at "a.zuvo",
    // which must keep its content.
    SaveAs("a.zuvo.zuvo");
    Answer("Zuvo Already Exists", "Escape");
    // Declining the question also leaves the document's name as it was.
    EXPECT_EQ(Editor().GetOpenArtFileName(), "card.xml");
    SaveAs("a.zuvo.zuvo");
    Answer("Zuvo Already Exists");
    Answer("Zuvo Saved");
    // After the confirmed save this file is the document's own, so saving again goes straight
    // through without a question.
    Press("Ctrl+S");
    Answer("Zuvo Saved");

    EXPECT_TRUE(ReadWholeFile("a.zuvo.zuvo").StartsWith("TQVXML"));
    EXPECT_EQ(ReadWholeFile("a.zuvo") + ReadWholeFile("card.xml.zuvo"), "otherother");
}

TEST_F(editor_files_test, EveryUnsavedChangeIsAskedAbout) {
    // Clicking New with unsaved changes brings up the question, and Escape declines it, so the
    // document stays for the next step.
    const auto ExpectQuestion = [this] {
        Click(CentreOf(Find("New")));
        Answer("New Zuvo", "Escape");
    };
    // Writes straight to the path, without a dialog or a question about the existing file, and so
    // sets a new saved state.
    const auto Save = [this] {
        Editor().WriteDocument("card.zuvo");
        Answer("Zuvo Saved");
    };
    Press("T");
    Type("ab");
    Save();
    // The number of undo steps stays the same here, so counting steps alone would miss this
    // change.
    Type("c"); // Merges with the step before the save.
    ExpectQuestion();

    Press("Escape");
    AddRectangle();
    Save();
    Press("]");
    ExpectQuestion();

    Save();
    Press("Right");
    Save();
    // Undo takes the document back to its state before the last save, which now differs from the
    // file. Going backwards counts as a change too.
    Press("Ctrl+Z");
    ExpectQuestion();

    Click(CentreOf(Find("New")));
    // Enter accepts this time, so the document is replaced: nothing is selected and nothing is
    // left to save.
    Answer("New Zuvo");
    Tick(3);
    EXPECT_FALSE(Selected().IsSet() || Editor().HasUnsavedChanges());
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(editor_files_test, ObjectsOffTheCanvasAreLeftOutButCanBeHadBack) {
    // The canvas is 320 wide, so an object that starts at x = 400 lies wholly beside it.
    const auto Outside = AddRectangle({400, 0, 50, 50});
    const int Children = Document().GetNumberOfChildren();
    SaveAs("card.zuvo");
    Answer("Zuvo Saved");
    // The save takes the object out of the open document as well, and the pointer is no longer
    // set. Undo is therefore checked by the number of children, counted before the save.
    EXPECT_FALSE(Outside.IsSet());
    Press("Ctrl+Z");
    EXPECT_EQ(Document().GetNumberOfChildren(), Children);
}

TEST_F(editor_files_test, ADocumentTooLargeForTheFormatIsNotWritten) {
    // One name of 11 MiB, 11,534,336 characters, passes the limit of 10,485,760 bytes by itself,
    // so no picture is needed.
    AddRectangle()->SetName(tqv_string('x', 11 << 20));
    SaveAs("card.zuvo");
    EXPECT_EQ(BoxText(),
              "There was an error saving your Zuvo:\n\nThe document is too large: its pictures and texts "
              "must stay below 10 MiB.");
    EXPECT_THAT(DebugLog(), HasSubstr("'TotalSize<10*1024*1024' is false"));
    // The size is refused before a file is left behind, not even an empty one.
    EXPECT_THAT(Folder.List(), IsEmpty());
}

TEST_F(editor_files_test, ADamagedDocumentIsNamedInASentenceAndItsCheckIsLogged) {
    WriteWholeFile("photo.png", MakeImageFile("-size 64x48 gradient:red-none", "png"));
    Drop({"photo.png"});
    const std::string Saved = DocumentBytes();
    // Deep inside the picture's compressed pixels, where only their check can tell.
    std::string DamagedPicture = Saved;
    // The search finds the start of the picture's pixel data inside the saved document. Were it
    // missing, npos + 40 would wrap round to a small index and other bytes would be damaged, so
    // the test stops here instead.
    const std::size_t Pixels = DamagedPicture.find("IDAT");
    ASSERT_NE(Pixels, std::string::npos);
    // Inverting changes every one of the 20 bytes, whatever it held, and leaves the length of the
    // document as it was.
    for (std::size_t Byte = Pixels + 40; Byte < Pixels + 60; ++Byte)
        DamagedPicture[Byte] = static_cast<char>(~DamagedPicture[Byte]);
    // The tags are never closed, so the text is also cut off. The box must still report the
    // nesting, which is met first.
    std::string TooDeep = "<art_file>";
    for (int Depth = 0; Depth < 1000; ++Depth)
        TooDeep += "<a>";
    // A glyph with a point that is not a number, in a face that no installed font stands in for.
    Press("T");
    Type("Hi");
    Press("Escape");
    // The saved bytes are parsed into tags, changed there and written out again, so the document
    // stays well formed and only the glyph is wrong.
    const auto WithText = zqp_file::LoadZQPData(tqv_string(DocumentBytes()));
    const auto Font = WithText->GetRootTag()->GetFirstTag()->GetTag("embedded_fonts")->GetFirstTag();
    Font->SetAttribute("name", "Nowhere Sans");
    // The s suffix makes a string with its full length; as a plain character array it would end at
    // the first zero byte.
    Font->GetFirstTag()->SetAttribute("path", tqv_string("\1\1\1\1\0\0\x80\x3F\0\0\xC0\x7F"s));
    const std::string DamagedGlyph(WithText->GetTQVXMLv1String().View());

    // Text is only the beginning of the expected message. Logged is a part of the debug log, and
    // an empty one matches any log.
    const struct {
        std::string Bytes;
        const char* Name;
        const char* Title;
        const char* Text;
        const char* Logged;
    } Cases[] = {
        {Saved.substr(0, Saved.size() / 2), "cut.zuvo", "Zuvo Loading Error",
         "There was an error loading your Zuvo:\n\nThe file 'cut.zuvo' is damaged or cut off.",
         "ASSERTION FAILED"},
        {DamagedPicture, "photo.zuvo", "Damaged Input",
         "A picture of this Zuvo is damaged, and shows as a red box.", "Error loading image file."},
        {TooDeep, "deep.zuvo", "Zuvo Loading Error",
         "There was an error loading your Zuvo:\n\nTags are nested more than", ""},
        {DamagedGlyph, "glyph.zuvo", "Zuvo Load Failure",
         "There was an error loading your Zuvo:\n\n"
         "The Zuvo 'glyph' is damaged: it holds an object that cannot be read.",
         "isfinite"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Open(Case.Bytes, Case.Name);
        Tick();
        EXPECT_THAT(Boxes(), ElementsAre(Case.Title));
        EXPECT_THAT(BoxText(), testing::StartsWith(Case.Text));
        // The wording of a failed check belongs in the log alone; the user gets a sentence.
        EXPECT_THAT(BoxText(), testing::Not(HasSubstr("ASSERTION")));
        EXPECT_THAT(DebugLog(), HasSubstr(Case.Logged));
        Screenshot(tqv_string("damaged_") + Case.Name);
        Press("Enter");
    }
}

TEST_F(editor_files_test, NumbersTooLargeForTheGeometryRefuseTheDocument) {
    // These three helpers build whole documents around one part, so a case below differs from a
    // good document only in the number it tests.
    const auto InShape = [](const std::string& Shape) {
        return "<art_file><children><pego><children><art_stencil_shape>" + Shape +
               "</art_stencil_shape></children></pego></children></art_file>";
    };
    const auto Points = [](const std::string& Tag, const std::vector<std::string>& Locations) {
        std::string Text = "<" + Tag + "><points>";
        for (const auto& Location : Locations)
            Text += "<point loc='" + Location + "'/>";
        return Text + "</points></" + Tag + ">";
    };
    const auto Text = [](const std::string& Attributes, const std::string& Run) {
        return "<art_file><children><art_text " + Attributes + "><p><text " + Run +
               " t='Hi'/></p></art_text></children></art_file>";
    };
    // The bound is 1e15 in size, with either sign, as the accepted document further down shows.
    // Some cases lie just beyond it, such as -1.5e15, and others so far that squaring them
    // overflows a double, such as 1e200. They cover points, curves, corners, sizes, angles,
    // handles, shadows, margins and fonts, since each is read as a number of its own.
    const std::string Refused[] = {
        InShape(Points("art_custom_shape", {"(1e308,0)", "(-1e308,0)", "(0,1)"})),
        InShape(Points("art_custom_radial_shape", {"(0,-1)", "(1e200,1e200)"})),
        InShape("<art_custom_shape><points><point loc='(0,0)' curve_after='(0,-1.5e15)'/><point loc='(1,1)'/>"
                "</points></art_custom_shape>"),
        InShape("<art_rectangle rounded='(2e15,0)'/>"),
        "<art_file><children><pego w_val='1e300'/></children></art_file>",
        "<art_file><children><pego angle='-1e100' handle='(0.5,1e16)'/></children></art_file>",
        "<art_file><children><pego><children><art_shadow offset='(2e15,0)'/></children></pego></children>"
        "</art_file>",
        Text("tlmargins='(1e16,0)'", ""),
        Text("", "font_size='1e300'"),
    };
    // Inside this loop Document is the text of the case and hides the fixture's method of that
    // name.
    for (const auto& Document : Refused) {
        SCOPED_TRACE(Document);
        Open(Document, "far.zuvo");
        Tick();
        EXPECT_THAT(Boxes(), ElementsAre("Zuvo Load Failure"));
        EXPECT_THAT(BoxText(),
                    HasSubstr("The Zuvo 'far' is damaged: it holds an object that cannot be read."));
        // The log must name the bound, which shows that the document was refused for its number
        // and not for some other mistake in the text.
        EXPECT_THAT(DebugLog(), HasSubstr("LargestDocumentNumber"));
        Press("Enter");
        EXPECT_TRUE(WindowIsUpToDate());
    }
    // The bound itself is a number of the document.
    Open(InShape(Points("art_custom_shape", {"(1e15,0)", "(-1e15,0)", "(0,1)"})));
    Tick();
    EXPECT_THAT(Boxes(), IsEmpty());
    // Editing may take a number beyond the bound, and it is saved at the bound: the document opens again.
    AddRectangle()->SetLocationSimple({-3e15, 0});
    Open(DocumentBytes(), "again.zuvo");
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(editor_files_test, ANewerFormatLoadsWithAWarning) {
    Open("<art_file art_engine_version='0.1.0' w_val='77' h_val='50'/>");
    EXPECT_THAT(BoxText(), HasSubstr("Zuvo Format Version: 0.1.0\nLatest Zuvo-Format supported: 0.0.2"));
    // The width comes from the file, so the document was loaded although the box is open.
    EXPECT_EQ(Document().GetSize().X, 77);
}

TEST_F(editor_files_test, ExportsTheCanvasAloneUnderAFreeName) {
    // The highest number in use is 9, in a name with other capitals and another extension, so the
    // next is 0010. The name without an extension and the one with the overlong number do not
    // count, or the export would not get that number.
    for (const char* Name : {"zuvoimage-0009.png", "ZuvoImage-0050", "ZuvoImage-99999999999999.gif"})
        WriteWholeFile(Name, "");
    Press("Ctrl+I");
    Answer("Image Saved");
    EXPECT_TRUE(PicturesMatch(MakeOwned<art_bitmap>(320, 240, pixel::White),
                              DecodeElsewhere(ReadWholeFile("ZuvoImage-0010.gif"))[0]));

    Press("Ctrl+P");
    Answer("Image Saved");
    // Ctrl+P takes the whole window of 1000x700, not the canvas of 320x240, and numbers its files
    // apart from the other export, starting at 0001.
    EXPECT_EQ(IdentifyImage(ReadWholeFile("QuorvelScreenShot-0001.png"), "%m %wx%h"), "PNG 1000x700");
    KeepPicture("export_window", DecodeElsewhere(ReadWholeFile("QuorvelScreenShot-0001.png"))[0]);

    {
        const file_size_limit FullDisk(20);
        Press("Ctrl+I");
    }
    EXPECT_EQ(BoxText(),
              "There was an error saving your image:\n\nThe file 'ZuvoImage-0011.gif' could not be "
              "written: File too large.");
    Answer("Image Save Failure");
    // The size comes from the file, and no such picture fits in memory.
    Open("<art_file w_val='2000000' h_val='2000000'/>");
    Press("Ctrl+I");
    Answer("Image Save Failure");
}

TEST_F(editor_files_test, NoExportOntoAFullDiskLeavesAFileOrLosesTheChanges) {
    AddRectangle();
    WriteWholeFile("lights.gif", MakeImageFile("-size 8x8 -delay 50 xc:red xc:lime", "gif"));
    const struct {
        const char* Key;
        bool Animated;
    } Exports[] = {{"Ctrl+I", false}, {"Ctrl+P", false}, {"Ctrl+I", true}};
    for (const auto& Export : Exports) {
        // With an animated picture in the document the same key exports an animation, so the last
        // pass covers the third kind of export. The picture is dropped before the limit begins.
        if (Export.Animated)
            Drop({"lights.gif"});
        const file_size_limit FullDisk(20);
        Press(Export.Key);
        Answer("Image Save Failure");
    }
    // Only the file that the test wrote itself is left, so none of the three exports kept a part
    // of its output.
    EXPECT_THAT(Folder.List(), ElementsAre("lights.gif"));
    EXPECT_TRUE(Editor().HasUnsavedChanges());
}

TEST_F(editor_files_test, AnAnimatedPicturePlaysAndExportsItsFrames) {
    // Three stripes that change places, so that the first frame brings every colour of the animation.
    const auto Frame = [](const char* Colors) {
        return tqv_string("\\( -size 20x40 ") + Colors + " +append \\) ";
    };
    WriteWholeFile("lights.gif", MakeImageFile("-delay 50 " + Frame("xc:red xc:lime xc:blue") +
                                                   Frame("xc:lime xc:blue xc:red") + "-delay 100 " +
                                                   Frame("xc:blue xc:red xc:lime"),
                                               "gif"));
    Drop({"lights.gif"});
    // The picture is 60 wide, three stripes of 20, so 20 left of its centre is the middle of the
    // left stripe.
    const point2d LeftStripe = (CentreOf(Selected()) - point2df(20, 0)).ToInt();
    // The first frame lasts 0.5 s and the second runs from 0.5 s to 1 s, so at 0.7 s the left
    // stripe is green.
    Wait(0.7);
    EXPECT_PIXEL(WindowPicture(), LeftStripe.X, LeftStripe.Y, pixel::Green);

    Press("Ctrl+I");
    EXPECT_THAT(BoxText(), HasSubstr("AnimationDuration=2\nDone T=2\nFileSize: "));
    const tqv_string Gif = ReadWholeFile("AniGif-0001.gif");
    // The delays are in hundredths of a second: 0.5 + 0.5 + 1 gives the duration of 2 reported
    // above.
    EXPECT_EQ(IdentifyImage(Gif, "%T "), "50 50 100 ");
    const auto Frames = DecodeElsewhere(Gif);
    ASSERT_EQ(Frames.size(), 3U);
    // The exported frames hold the canvas without the window, so the same stripe is now looked up
    // in document coordinates: 10 to the right of the picture's corner and 20 down.
    const point2d InDocument = (Selected()->GetBoundsInParent().Location + point2df(10, 20)).ToInt();
    const agg::rgba8 LeftStripes[] = {pixel::Red, pixel::Green, pixel::Blue};
    for (std::size_t Index = 0; Index < Frames.size(); ++Index) {
        KeepPicture(tqv_string("export_frame_") + int(Index), Frames[Index]);
        EXPECT_PIXEL(Frames[Index], InDocument.X, InDocument.Y, LeftStripes[Index], 8) << Index;
    }
    EXPECT_LT(Document().CurrentTime, 0);

    // Four seconds go well beyond the length of 2 s; by then nothing plays and the time is back at
    // the start.
    Wait(4);
    EXPECT_FALSE(Editor().Playback.AnimationPlaying);
    EXPECT_EQ(Editor().GetCurrentTime(), 0);
}

TEST_F(editor_files_test, PagingTheTimelineGoesRoundTheAnimation) {
    WriteWholeFile("lights.gif", MakeImageFile("-size 20x20 -delay 100 xc:red xc:lime", "gif"));
    Drop({"lights.gif"});
    Tick();
    playback& Playback = Editor().Playback;
    ASSERT_EQ(Playback.AnimationLength, 2);
    // The time must stand still, or the ticks below would add to the values under test.
    Playback.AnimationPlaying = false;
    const auto Timeline = FindAll<ze_timeline>().at(0);
    // Clicks at that fraction of the timeline's width, halfway down. Near the right end this pages
    // forward, near the left end backward.
    const auto PageAt = [&](double Fraction) {
        Click(ObjectToTop(*Timeline, Timeline->GetSize() * point2df(Fraction, 0.5)));
    };
    // A page is a tenth of the timeline: 0.2 s here.
    Playback.AnimationTime = 1.9;
    Tick();
    // 1.9 + 0.2 is 2.1, which goes round the length of 2 to 0.1. Paging back gives -0.1, which
    // goes round to 1.9, and once more gives 1.7 without going round.
    PageAt(0.99);
    EXPECT_NEAR(Playback.AnimationTime, 0.1, 1e-9);
    PageAt(0.01);
    EXPECT_NEAR(Playback.AnimationTime, 1.9, 1e-9);
    PageAt(0.01);
    EXPECT_NEAR(Playback.AnimationTime, 1.7, 1e-9);
}

TEST_F(editor_files_test, AnAnimatedPictureShowsEachFrameInTheTickThatItBegins) {
    WriteWholeFile("lights.gif", MakeImageFile("-size 20x20 -delay 5 xc:red xc:lime", "gif"));
    Drop({"lights.gif"});
    Press("Escape");
    // A frame lasts 0.05 s. Checking after every single tick catches a frame that reaches the
    // window one tick late, and the loop stops at the first failure.
    for (int Frame = 0; Frame < 8 && !HasFailure(); ++Frame) {
        Tick();
        EXPECT_TRUE(WindowIsUpToDate()) << "tick " << Frame;
    }
}

TEST_F(editor_files_test, OpeningDocumentAfterDocumentKeepsNothingOfTheEarlierOnes) {
    WriteWholeFile("photo.png", MakeImageFile("-size 200x200 gradient:blue-yellow", "png"));
    Drop({"photo.png"});
    Press("T");
    Type("Hello");
    Press("Escape");
    AddRectangle();
    const std::string Bytes = DocumentBytes();
    const std::size_t Objects = FindAll<art_object>(&Document()).size();

    // The sanitizers' leak check sees what is lost; the heap shows what is kept but no longer used.
    const char* Asked = std::getenv("ZUVO_LONG_LIFE_CYCLES");
    // The environment variable replaces the 20 cycles for a longer run.
    const int Cycles = Asked ? std::atoi(Asked) : 20;
    std::size_t HeapAfterFirst = 0;
    for (int Cycle = 0; Cycle < Cycles && !HasFailure(); ++Cycle) {
        Open(Bytes, "card.zuvo");
        EXPECT_EQ(FindAll<art_object>(&Document()).size(), Objects);
        // The heap is measured after the first opening, so that what is set up once and stays is
        // part of the baseline.
        if (Cycle == 0)
            HeapAfterFirst = mallinfo2().uordblks;
    }
    // One photo kept for every document would be 160 KB each.
    EXPECT_LT(mallinfo2().uordblks, HeapAfterFirst + 512 * 1024);
}

/// A GIF of that size whose frames are single pixels.
std::string MakeFramesGif(int Width, int Height, int Frames) {
    // GIF stores its sizes as two bytes, the low one first: 260 is 1 * 256 + 4 and gives the bytes
    // 4 and 1.
    const auto Word = [](int Value) { return std::string{char(Value & 0xFF), char(Value >> 8)}; };
    // The explicit lengths here and in the loop keep the zero bytes, at which a plain C string
    // would end.
    std::string Gif = "GIF89a" + Word(Width) + Word(Height) + std::string("\x80\0\0\xFF\0\0\0\0\0", 9);
    for (int Frame = 0; Frame < Frames; ++Frame)
        Gif += std::string("\x21\xF9\x04\0\x05\0\0\0\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0", 23);
    return Gif + ";";
}

TEST_F(editor_files_test, APictureThatCannotBeInsertedSaysWhyAndLeavesNothingBehind) {
    WriteWholeFile("notes.txt", "no picture");
    // All the frames together have more pixels than may be imported, though each is small.
    WriteWholeFile("frames.gif", tqv_string(MakeFramesGif(260, 260, 2000)));
    WriteWholeFile("huge.png", "\x89PNG\r\n\x1A\n");
    // One byte over the limit is the smallest size that has to be refused.
    std::filesystem::resize_file("huge.png", LargestPictureFile + 1); // Sparse: it takes no room.
    for (const auto& [Name, Reason] : {std::pair("notes.txt", ""),
                                       {"frames.gif", "\n\nThe picture is too large."},
                                       {"huge.png", "\n\nThe picture is too large."}}) {
        Drop({Name});
        EXPECT_EQ(BoxText(), std::string("This image file could not be loaded:\n\n   ") + Name + Reason);
        Answer("Error Loading Image");
        // A refused picture must not stay behind in the document's bitmap store, where no object
        // would use it.
        EXPECT_TRUE(Document().GetBitmapManager()->IsEmpty()) << Name;
    }
    EXPECT_FALSE(Editor().HasUnsavedChanges());
}

TEST_F(editor_files_test, AFileTooLargeToBeAZuvoIsRefusedByItsSize) {
    WriteWholeFile("x.zuvo", "");
    std::filesystem::resize_file("x.zuvo", LargestDocumentFile + 1);
    Drop({"x.zuvo"});
    // The message speaks of the size and not of damage, although the file holds nothing but zero
    // bytes.
    EXPECT_EQ(BoxText(),
              "There was an error loading your Zuvo:\n\nThe file 'x.zuvo' is too large to be a Zuvo.");
}

TEST_F(editor_files_test, AFileThatCannotBeOpenedSaysWhy) {
    const file_permissions_hold Held;
    for (const auto& [Path, Reason] : MakeUnopenableFiles(Folder, ".zuvo")) {
        Desktop.AnswerFileDialog(Path);
        Press("Ctrl+O");
        EXPECT_EQ(BoxText(), "There was an error loading your Zuvo:\n\nThe file '" + Path +
                                 "' cannot be opened: " + Reason + ".");
        Answer("Zuvo Loading Error");
    }
    // The pictures get a folder of their own, apart from the files made for the first loop.
    const temporary_folder Pictures;
    for (const auto& [Path, Reason] : MakeUnopenableFiles(Pictures, ".png")) {
        Desktop.AnswerFileDialog(Path);
        Press("Ctrl+L");
        EXPECT_EQ(BoxText(), "This image file could not be loaded:\n\n   " + Path +
                                 "\n\nIt cannot be opened: " + Reason + ".");
        Answer("Error Loading Image");
    }
}

TEST_F(editor_files_test, ManyDroppedFilesThatCannotBeLoadedShareOneBox) {
    const file_permissions_hold Held;
    WriteWholeFile("photo.png", MakeImageFile("-size 64x48 gradient:red-none", "png"));
    WriteWholeFile("damaged.png", "not a picture");
    std::vector<std::string> Paths = {"photo.png", "damaged.png"};
    // Lists the failures in the order in which the files are dropped; the loop adds to both lists
    // together to keep them in step.
    std::string Listed = "damaged.png\n";
    for (const auto& [Path, Reason] : MakeUnopenableFiles(Folder, ".png")) {
        Paths.push_back(Path);
        Listed += Path + " (" + Reason + ")\n";
    }
    for (int Count = 0; Count < 1000; ++Count)
        Paths.push_back("gone-" + std::to_string(Count) + ".png");
    Listed +=
        "gone-0.png (there is no such file)\ngone-1.png (there is no such file)\ngone-2.png (there is no "
        "such file)\n";
    Drop(Paths);
    // Ten failures are named and the rest counted: 10 + 997 = 1007. The photo loads and is not
    // part of that number.
    EXPECT_EQ(BoxText(),
              "The following files couldn't be loaded:\n\n" + Listed + "and 997 more, 1007 in all.\n");
    Answer("Some Files Couldn't Be Loaded");
    EXPECT_NE(DocumentBytes().find("art_bitmap"), std::string::npos) << "the photo among them is inserted";
}

TEST_F(editor_files_test, AFolderThatCanBeWrittenButNotListedTakesSavesAndExports) {
    std::filesystem::create_directory("closed");
    // Without the read right the folder's names cannot be listed, but files in it can be created
    // and opened by name.
    std::filesystem::permissions("closed",
                                 std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
    const file_permissions_hold Held;
    SaveAs("closed/card.zuvo");
    Answer("Zuvo Saved");
    SaveAs("closed/card.zuvo");
    // The existing file has to be noticed without a listing of the folder.
    Answer("Zuvo Already Exists");
    Answer("Zuvo Saved");
    EXPECT_TRUE(ReadWholeFile("closed/card.zuvo").StartsWith("TQVXML"));

    std::filesystem::current_path("closed");
    // The second export must see that 0001 is taken, though it cannot learn that from a listing.
    for (const char* Exported : {"ZuvoImage-0001.gif", "ZuvoImage-0002.gif"}) {
        Press("Ctrl+I");
        EXPECT_EQ(BoxText(), std::string("You image was saved as: ") + Exported);
        Answer("Image Saved");
    }
    // Relative paths lead to Folder again from here on.
    std::filesystem::current_path("..");
}

TEST_F(editor_files_test, AFileThatIsNoPictureIsNamed) {
    WriteWholeFile("notes.txt", "no picture");
    Drop({"notes.txt"});
    EXPECT_EQ(BoxText(), "This image file could not be loaded:\n\n   notes.txt");
    EXPECT_FALSE(Editor().HasUnsavedChanges());
    // An expected failure, not a fault of the program, and the log says why.
    EXPECT_THAT(DebugLog(),
                testing::AllOf(testing::HasSubstr("Error Loading Image notes.txt"),
                               testing::HasSubstr("Error loading image file. Byte-Size=10 Error=The "
                                                  "file is not a picture of a known format.")));
}

} // namespace
