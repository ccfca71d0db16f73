#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/image_codecs.h"
#include "support/art/documents.h"
#include "support/base/unopenable_files.h"
#include "support/base/waiting.h"
#include "support/desktop/virtual_display.h"
#include "support/net/loopback_service.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "support/raster/progressive_jpeg.h"
#include "zuvo_lib/files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// Where things are in a window of 1000 by 700 pixels, which shows a new document of 320 by 240 at full size.
constexpr point2d WindowSize = {1000, 700};
const rectangle CanvasArea = {{228, 223}, {320, 240}};
/// Grey ground beside the document: a click there selects nothing.
constexpr point2d Beside = {100, 550};
constexpr point2d GradientButton = {883, 73};
constexpr point2d ShadowButton = {946, 73};
constexpr point2d ColorFilterButton = {979, 73};
constexpr point2d StarButton = {947, 41};
constexpr point2d BubbleButton = {947, 105};
constexpr point2d WebSaveButton = {15, 14};
constexpr point2d ColorField = {900, 301};
constexpr point2d PresetListButton = {984, 352};
constexpr point2d SepiaPreset = {868, 457};

/// The real editor in a real window, used as a new user would.
class editor_road_test : public testing::Test {
protected:
    void SetUp() override {
        // Dialogs open in the current folder, and exports land there.
        std::filesystem::current_path(Folder.GetPath().GetCString());
    }

    void TearDown() override {
        std::filesystem::current_path(EarlierFolder);
        for (const auto& [Name, Value] : Environment)
            unsetenv(Name.c_str());
        if (!Zuvo)
            return;
        EXPECT_EQ(Zuvo->Terminate(), 0);
        // The codec library names each photo tag that the system's TIFF library does not know, and reads the
        // picture all the same.
        std::string Errors;
        std::istringstream Lines(Zuvo->GetErrors());
        for (std::string Line; std::getline(Lines, Line);)
            if (!ReadsTiff || !Line.starts_with("TIFFFieldWithTag: Internal error, unknown tag"))
                Errors += Line + '\n';
        EXPECT_EQ(Errors, "");
    }

    void Start(std::vector<std::string> Arguments) {
        Display.emplace();
        for (const auto& [Name, Value] : Environment)
            setenv(Name.c_str(), Value.c_str(), 1);
        Arguments.insert(Arguments.end(),
                         {"--size", std::to_string(WindowSize.X) + "x" + std::to_string(WindowSize.Y)});
        std::vector<std::string> Command = virtual_display::ZuvoCommand(Arguments);
        if (MostMemoryKiB > 0)
            Command.insert(
                Command.begin(),
                {"sh", "-c", "ulimit -v " + std::to_string(MostMemoryKiB) + " && exec \"$0\" \"$@\""});
        // Root reads every file, whatever its permissions say.
        if (PermissionsHold && geteuid() == 0)
            Command.insert(Command.begin(), {"setpriv", "--bounding-set=-dac_override,-dac_read_search"});
        Zuvo.emplace(Command);
        Window = Display->WaitForWindow("Zuvo");
        ASSERT_TRUE(Settled());
    }

    /// A single pixel while the window cannot be seen whole, as when a dialog has just closed over it.
    ownership_pointer<art_bitmap> WindowPicture() const {
        try {
            return Display->TakeScreenshot(Window);
        } catch (const tqv_error&) {
            return MakeOwned<art_bitmap>(1, 1);
        }
    }

    /// Empty while the window cannot be seen whole.
    ownership_pointer<art_bitmap> Canvas() const {
        auto Part = MakeOwned<art_bitmap>(CanvasArea.Size);
        const auto Screen = WindowPicture();
        if (Screen->GetSize() != WindowSize)
            return Part;
        for (int Y = 0; Y < CanvasArea.Size.Y; ++Y) {
            const auto From = Screen->GetRow(CanvasArea.Location.Y + Y).subspan(CanvasArea.Location.X);
            std::copy_n(From.begin(), CanvasArea.Size.X, Part->GetRow(Y).begin());
        }
        return Part;
    }

    [[nodiscard]] bool CanvasLooksLike(const art_bitmap& Expected) const {
        return WaitUntil([&] { return CountDifferentPixels(*Canvas(), Expected) < MostDifferentPixels; });
    }
    /// Does something and waits until the canvas shows it.
    [[nodiscard]] bool Changes(const std::function<void()>& Action) const {
        const auto Before = Canvas();
        Action();
        return WaitUntil([&] { return MaxDifference(*Canvas(), *Before) > 0; });
    }

    /// Does something and waits until the window shows it and the editor has settled, so that the next step
    /// finds the buttons and handles that it brought.
    [[nodiscard]] bool Does(const std::function<void()>& Action) const {
        const auto Before = WindowPicture();
        Action();
        return WaitUntil([&] { return MaxDifference(*WindowPicture(), *Before) > 0; }) && Settled();
    }

    /// Waits until the editor has taken all that was sent to it and gone round its loop a few times with it,
    /// and the whole window shows. Since the editor takes its input at the start of a tick, keys before
    /// clicks, what is sent next then meets the buttons and handles that this brought. A still window would
    /// not tell it: an outline being cropped never stands still, and on a busy machine the editor may not
    /// run at all between two pictures.
    /// Nor is the editor settled while the window says that it reads a picture, though its loop runs.
    [[nodiscard]] bool Settled() const {
        return WaitUntil([&] { return !ShowsPictureBeingRead(); }) && Zuvo->WaitForRounds(RoundsToSettle) &&
               WaitUntil([&] { return WindowPicture()->GetSize() == WindowSize; });
    }

    /// The dark band across the middle of the window that says that a picture is being read: over the
    /// document's view and over the light tool column alike.
    bool ShowsPictureBeingRead() const {
        const auto Screen = WindowPicture();
        if (Screen->GetSize() != WindowSize)
            return false;
        return std::ranges::all_of(std::initializer_list<int>{Beside.X, ColorField.X}, [&](int X) {
            const agg::rgba8 Pixel = Screen->GetPixel(X, WindowSize.Y / 2);
            return Pixel.r < 64 && Pixel.g < 64 && Pixel.b < 64;
        });
    }

    /// Clicks beside the canvas and waits until the editor shows that nothing is selected any more; its
    /// panels change whatever was selected before. Answers the canvas then.
    ownership_pointer<art_bitmap> SelectNothing() const {
        EXPECT_TRUE(Does([&] { ClickAt(Beside); }));
        return Canvas();
    }

    void ClickAt(point2d Position) const {
        Display->MoveMouse(Window, Position);
        Display->Click();
    }

    /// Drags with the left button in a few steps, each of which the window shows and the editor has settled
    /// before the next, since the editor takes a drag that ends within one tick of its start for a click.
    [[nodiscard]] bool Drag(point2d From, point2d To) const {
        Display->MoveMouse(Window, From);
        Display->PressButton();
        for (int Step = 1; Step <= 4; ++Step) {
            const auto Before = WindowPicture();
            Display->MoveMouse(Window, From + (To - From) * Step / 4);
            if (!WaitUntil([&] { return MaxDifference(*WindowPicture(), *Before) > 0; }) || !Settled())
                return false;
        }
        Display->ReleaseButton();
        return true;
    }

    /// Answers a file dialog with a path, which needs no folder of its own.
    void ChooseInDialog(const std::string& Title, const std::string& Path) const {
        Display->WaitForWindow(Title);
        Display->Press("ctrl+l");
        Display->Type(Path);
        ASSERT_TRUE(Display->PressUntilGone("Return", Title));
        Display->WaitForWindow("Zuvo");
    }

    /// Waits until the message box shows, and closes it with the Enter key.
    void AcknowledgeMessage() const {
        ASSERT_TRUE(Settled());
        ASSERT_TRUE(Does([&] { Display->Press("Return"); }));
    }

    /// Saves a document that has no file yet under a name in the test's folder, and answers what it says;
    /// the file's bytes.
    tqv_string SaveAsNew(const std::string& Name) const {
        Display->Press("ctrl+s");
        Display->WaitForWindow("Save Zuvo...");
        Display->Press("ctrl+a");
        Display->Type(Name);
        EXPECT_TRUE(Display->PressUntilGone("Return", "Save Zuvo..."));
        Display->WaitForWindow("Zuvo");
        const tqv_string FileName = Folder / tqv_string(Name + ".zuvo");
        EXPECT_TRUE(WaitUntil([&] { return FileExists(FileName); }));
        AcknowledgeMessage();
        return FileExists(FileName) ? ReadWholeFile(FileName) : tqv_string();
    }

    static int CountDifferentPixels(const art_bitmap& A, const art_bitmap& B) {
        if (A.GetSize() != B.GetSize())
            return A.GetPixelDataSize();
        int Count = 0;
        for (int Y = 0; Y < A.GetSize().Y; ++Y)
            for (int X = 0; X < A.GetSize().X; ++X)
                Count += MaxDifference(A.GetRow(Y)[X], B.GetRow(Y)[X]) > 8;
        return Count;
    }

    /// A document drawn afresh may differ from one built up by edits at a few edge pixels.
    static constexpr int MostDifferentPixels = 100;
    /// An idle editor sleeps once a tick, a painting one a little more often; an action may take a tick to
    /// show and another to lay out what it brought.
    static constexpr int RoundsToSettle = 6;

    bool ReadsTiff = false;
    /// The editor's address space, as `ulimit -v` sets it; none when 0.
    int MostMemoryKiB = 0;
    /// The editor is held to the permissions of files, as it is when it runs as root too.
    bool PermissionsHold = false;
    /// For the editor, over what the display sets.
    std::map<std::string, std::string> Environment;
    temporary_folder Folder;
    std::filesystem::path EarlierFolder = std::filesystem::current_path();
    std::optional<virtual_display> Display;
    std::optional<child_process> Zuvo;
    std::string Window;
};

/// The gold of the large pictures below.
const agg::rgba8 Gold(255, 215, 0, 255);

/// A PNG of 8000 by 8000 gold pixels, which is small as a file and large once decoded.
tqv_string MakeLargeGoldPng() {
    tqv_string Bytes;
    SaveImageToString(Bytes, MakeOwned<art_bitmap>(8000, 8000, Gold), image_format::PNG, DefaultImageQuality);
    return Bytes;
}

} // namespace

TEST_F(editor_road_test, AGreetingCardIsMadeUndoneRedoneSavedReopenedAndExported) {
    const std::string Photo = (Folder / "photo.png").GetCString();
    WriteWholeFile(Photo.c_str(), MakeImageFile("-size 200x150 gradient:skyblue-seagreen -fill gold "
                                                "-draw 'circle 50,40 50,15'",
                                                "png"));
    Start({"--host", "npapi"});
    const auto Blank = Canvas();

    ASSERT_TRUE(Changes([&] { ClickAt(GradientButton); }));
    ASSERT_TRUE(Changes([&] {
        Display->Press("ctrl+l");
        ChooseInDialog("Open Image File...", Photo);
    }));
    // The photo stands in the middle, with its object buttons to its right.
    ASSERT_TRUE(Does([&] { ClickAt({524, 342}); }));
    ASSERT_TRUE(Drag({505, 350}, {445, 350}));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Does([&] { ClickAt({464, 313}); }));
    ASSERT_TRUE(Does([&] { ClickAt(ShadowButton); }));
    ASSERT_TRUE(Drag({370, 355}, {382, 367}));
    ASSERT_TRUE(Settled());

    SelectNothing();
    ASSERT_TRUE(Does([&] { ClickAt(StarButton); }));
    ASSERT_TRUE(Does([&] { ClickAt({505, 313}); }));
    ASSERT_TRUE(Drag({485, 440}, {405, 360}));
    ASSERT_TRUE(Drag({355, 310}, {294, 288}));
    ASSERT_TRUE(Settled());
    // The field must have the keyboard before the keys come, or the editor takes them for its commands.
    ASSERT_TRUE(Does([&] { ClickAt(ColorField); }));
    ASSERT_TRUE(Does([&] {
        Display->Press("ctrl+a");
        Display->Type("#FFD700FF");
        Display->Press("Return");
    }));

    SelectNothing();
    ASSERT_TRUE(Does([&] { ClickAt(BubbleButton); }));
    ASSERT_TRUE(Drag({286, 269}, {340, 301}));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Does([&] {
        for (int Step = 0; Step < 3; ++Step)
            Display->Press("shift+Right");
    }));
    // A second click on the bubble goes down to its text, whose placeholder the typing replaces.
    ASSERT_TRUE(Does([&] { ClickAt({452, 353}); }));
    ASSERT_TRUE(Does([&] {
        Display->Press("Return");
        Display->Press("ctrl+a");
        Display->Type("Hello Mia");
    }));
    ASSERT_TRUE(Does([&] {
        Display->Press("shift+Home");
        Display->Press("ctrl+b");
    }));

    SelectNothing();
    ASSERT_TRUE(Does([&] { ClickAt(ColorFilterButton); }));
    ASSERT_TRUE(Does([&] { ClickAt(PresetListButton); }));
    ASSERT_TRUE(Does([&] { ClickAt(SepiaPreset); }));
    const auto Card = SelectNothing();
    KeepPicture("road_card", Card);

    ASSERT_TRUE(Changes([&] { Display->Press("ctrl+z"); }));
    Display->Press("ctrl+y");
    ASSERT_TRUE(CanvasLooksLike(*Card));

    Display->Press("ctrl+s");
    Display->WaitForWindow("Save Zuvo...");
    Display->Press("ctrl+a");
    Display->Type("card");
    KeepPicture("road_save_dialog", Display->TakeScreenshot());
    ASSERT_TRUE(Display->PressUntilGone("Return", "Save Zuvo..."));
    Display->WaitForWindow("Zuvo");
    ASSERT_TRUE(WaitUntil([&] { return FileExists(Folder / "card.zuvo"); }));
    AcknowledgeMessage();

    Display->Press("ctrl+n");
    ASSERT_TRUE(CanvasLooksLike(*Blank));
    Display->Press("ctrl+o");
    ChooseInDialog("Open Zuvo...", (Folder / "card.zuvo").GetCString());
    ASSERT_TRUE(CanvasLooksLike(*Card));

    Display->Press("ctrl+i");
    const tqv_string Exported = Folder / "ZuvoImage-0001.gif";
    ASSERT_TRUE(WaitUntil([&] { return FileExists(Exported); }));
    AcknowledgeMessage();
    // The file is written whole before it is named, so it can be read at once.
    const auto Picture = LoadImageFromMemory(ReadWholeFile(Exported));
    EXPECT_EQ(Picture->GetSize(), CanvasArea.Size);
    EXPECT_LT(CountDifferentPixels(*Picture, *Card), CanvasArea.Size.X * CanvasArea.Size.Y / 5);
}

TEST_F(editor_road_test, PhotosTakenHoweverTheCameraWasHeldShowUprightWhenTheirDocumentIsReopened) {
    // Four blocks of colour, which no turn or mirror leaves as they are, once in each of the eight ways in
    // which a camera stores a photo, imported as the editor imports a file and saved.
    const tqv_string Upright = "-size 8x4 xc: -sparse-color voronoi '0,0 red 4,0 lime 0,2 blue 4,2 yellow' "
                               "-scale 800% -depth 8";
    const auto UprightPixels = std::move(DecodeElsewhere(MakeImageFile(Upright, "png")).at(0));
    Start({"--host", "npapi"});
    // What a new document shows, logo and all.
    const auto Expected = Canvas();
    const auto Document = LoadDocument(DocumentXML("", CanvasArea.Size));
    for (int Index = 0; Index < 8; ++Index) {
        const tqv_string FileName = Folder / (tqv_string(ExifOrientations[Index]) + ".jpg");
        WriteWholeFile(FileName, MakeOrientedJpeg(Upright, ExifOrientations[Index]));
        const point2d Corner(16 + Index % 4 * 76, 40 + Index / 4 * 120);
        Document->EmplaceChild<art_bitmap_object>(point2df(Corner.X + 32, Corner.Y + 16),
                                                  Document->GetBitmapManager()->AddImageFile(FileName));
        Expected->CopyBitmapAt(Corner.X, Corner.Y, UprightPixels);
    }
    const std::string Saved = (Folder / "photos.zuvo").GetCString();
    WriteWholeFile(Saved.c_str(), tqv_string(SaveDocument(*Document)));

    Display->Press("ctrl+o");
    ChooseInDialog("Open Zuvo...", Saved);
    EXPECT_TRUE(CanvasLooksLike(*Expected));
    KeepPicture("road_upright_photos", Canvas());
}

TEST_F(editor_road_test, ADocumentIsDownloadedChangedAndUploadedThroughTheOtherHost) {
    loopback_service Service;
    Service.Serve("card", DocumentXML("<art_gradient_fill><points><p loc='(0,0)' color='ffd27f'/>"
                                      "<p loc='(1,1)' color='c04a9a'/></points></art_gradient_fill>",
                                      CanvasArea.Size));
    Service.SetUploadReply("SUCCESS");
    Start({"--host", "activex", "quorvelurl=" + Service.GetURL(), "zuvoid=card", "sessionID=s3"});
    ASSERT_TRUE(WaitUntil([&] {
        const auto Shown = Canvas();
        return MaxDifference(Shown->GetRow(10)[10], agg::rgba8(0xff, 0xd2, 0x7f)) < 16;
    }));

    ASSERT_TRUE(Changes([&] { ClickAt(StarButton); }));
    ClickAt(WebSaveButton);
    ASSERT_TRUE(WaitUntil([&] { return Service.GetRequests().size() == 2; }));
    const received_request Upload = Service.GetRequests().back();
    EXPECT_EQ(Upload.Target, "/plugin/set_zuvo");
    EXPECT_EQ(Upload.Cookie, "_session_id=s3;");
    EXPECT_EQ(Upload.Fields.at("zuvoID").Content, "card");
    EXPECT_THAT(Upload.Fields.at("zuvo").Content, testing::HasSubstr("art_custom_radial_shape"));
    EXPECT_TRUE(
        WaitUntil([&] { return Zuvo->GetOutput().find("protected/save?zuvoid=card") != std::string::npos; }));

    EXPECT_EQ(Display->CloseWithKeys(*Zuvo), 0);
}

TEST_F(editor_road_test, APasteFromAClipboardOwnerThatHangsGivesUpAndSaysSo) {
    Start({"--host", "npapi"});
    // The paste button lights up once the editor has heard what the clipboard offers.
    ASSERT_TRUE(
        Does([&] { Display->SetClipboard("image/png", MakeImageFile("-size 64x48 xc:red", "png")); }));
    const auto Before = WindowPicture();
    Display->FreezeClipboardOwner(true);
    // The box must come while the owner still hangs; the wait before it must not end the test.
    ASSERT_TRUE(Does([&] { Display->Press("ctrl+v"); }));
    KeepPicture("road_clipboard_owner_hangs", WindowPicture());
    ASSERT_TRUE(Does([&] { Display->Press("Return"); }));
    EXPECT_EQ(MaxDifference(*WindowPicture(), *Before), 0);
    Display->FreezeClipboardOwner(false);
}

TEST_F(editor_road_test, ADamagedPictureIsRefusedAndTheDocumentItsHistoryAndItsSaveStayAsTheyWere) {
    // A coded TGA of 2 x 1 pixels whose runs hold 256, which FreeImage writes past the end of its bitmap.
    const std::string Tga = std::string("\0\0\x0A", 3) + std::string(9, '\0') +
                            std::string("\x02\0\x01\0\x18\0\xFF\x01\x02\x03\xFF\x04\x05\x06\0", 15);
    const std::string Picture = (Folder / "damaged.tga").GetCString();
    WriteWholeFile(Picture.c_str(), tqv_string(Tga));
    Start({"--host", "npapi"});
    const auto Blank = Canvas();
    ASSERT_TRUE(Changes([&] { ClickAt(StarButton); }));
    const auto WithStar = Canvas();

    Display->Press("ctrl+l");
    ChooseInDialog("Open Image File...", Picture);
    ASSERT_TRUE(Settled());
    KeepPicture("road_damaged_picture", WindowPicture());
    AcknowledgeMessage();
    EXPECT_TRUE(CanvasLooksLike(*WithStar));
    // The one step of the history is the star's.
    ASSERT_TRUE(Changes([&] { Display->Press("ctrl+z"); }));
    EXPECT_TRUE(CanvasLooksLike(*Blank));
    ASSERT_TRUE(Changes([&] { Display->Press("ctrl+y"); }));
    EXPECT_TRUE(CanvasLooksLike(*WithStar));

    const tqv_string Saved = SaveAsNew("kept");
    EXPECT_NE(Saved.View().find("art_custom_radial_shape"), std::string_view::npos);
    EXPECT_EQ(Saved.View().find("art_bitmap"), std::string_view::npos);
}

TEST_F(editor_road_test, FilesThatCannotBeReadAreRefusedAndTheEditorGoesOn) {
    const auto Unopenable = MakeUnopenableFiles(Folder, ".zuvo");
    PermissionsHold = true;
    Start({"--host", "activex"});
    ASSERT_TRUE(Changes([&] { ClickAt(StarButton); }));
    const auto WithStar = Canvas();
    // Unreadable, a pipe and a loop of links; the dialog itself refuses a folder and a missing file.
    for (const int Index : {0, 1, 4}) {
        SCOPED_TRACE(Unopenable[Index].Reason);
        Display->Press("ctrl+o");
        // The star is a change that the open would lose.
        ChooseInDialog("Open Zuvo...", Unopenable[Index].Path);
        AcknowledgeMessage();
        ASSERT_TRUE(Settled());
        if (Index == 0)
            KeepPicture("road_unreadable_document", WindowPicture());
        AcknowledgeMessage();
        EXPECT_TRUE(CanvasLooksLike(*WithStar));
    }
    const temporary_folder Pictures;
    Display->Press("ctrl+l");
    ChooseInDialog("Open Image File...", MakeUnopenableFiles(Pictures, ".png")[0].Path);
    ASSERT_TRUE(Settled());
    AcknowledgeMessage();
    EXPECT_TRUE(CanvasLooksLike(*WithStar));
    EXPECT_NE(SaveAsNew("kept").View().find("art_custom_radial_shape"), std::string_view::npos);
}

TEST_F(editor_road_test, ManyDroppedFilesThatCannotBeLoadedBringOneBox) {
    Start({"--host", "npapi"});
    const auto Blank = Canvas();
    ASSERT_EQ(Zuvo->Terminate(), 0);

    std::vector<std::string> Arguments = {"--host", "npapi"};
    for (int Count = 0; Count < 200; ++Count) {
        Arguments.push_back((Folder / tqv_string("damaged-" + std::to_string(Count) + ".png")).GetCString());
        WriteWholeFile(Arguments.back().c_str(), "not a picture");
    }
    Start(Arguments);
    KeepPicture("road_many_damaged_pictures", WindowPicture());
    AcknowledgeMessage();
    // No other box is left over the canvas.
    EXPECT_TRUE(CanvasLooksLike(*Blank));
}

TEST_F(editor_road_test, ADocumentWithPointsTooFarForTheGeometryIsRefusedAndTheWindowPaints) {
    const std::string Document = (Folder / "far.zuvo").GetCString();
    WriteWholeFile(Document.c_str(),
                   "<art_file><children><pego><children><art_stencil_shape><art_custom_shape>"
                   "<points><point loc='(1e308,0)'/><point loc='(-1e308,0)'/><point loc='(0,1)'/>"
                   "</points></art_custom_shape></art_stencil_shape><art_solid_fill/></children>"
                   "</pego></children></art_file>");
    Start({});
    const auto Blank = Canvas();
    Display->Press("ctrl+o");
    ChooseInDialog("Open Zuvo...", Document);
    ASSERT_TRUE(Settled());
    KeepPicture("road_far_points", WindowPicture());
    AcknowledgeMessage();
    EXPECT_TRUE(CanvasLooksLike(*Blank));
    EXPECT_TRUE(Changes([&] { ClickAt(StarButton); }));
}

TEST_F(editor_road_test, TheInsertDialogListsCapitalExtensionsUnderATurkishLocale) {
    // Turkish folds the capital I to a dotless small one, which no ".gif" or ".tif" has. The locale is made
    // beside the pictures' folder, in which the dialog would list a folder first.
    const temporary_folder LocaleFolder;
    const tqv_string Locales = LocaleFolder.GetPath();
    const std::string Locale = (LocaleFolder / "tr_TR.UTF-8").GetCString();
    ASSERT_EQ(child_process({"localedef", "-i", "tr_TR", "-f", "UTF-8", Locale}).Wait(), 0);
    Environment = {{"LOCPATH", Locales.GetCString()}, {"LC_ALL", "tr_TR.UTF-8"}};
    std::map<std::string, tqv_string> Pictures;
    for (const auto& [Name, Arguments, Format] : {std::tuple{"PHOTO.GIF", "-size 60x40 xc:red", "gif"},
                                                  {"SCAN.TIF", "-size 60x40 xc:blue -strip", "tif"}})
        Pictures[Name] = MakeImageFile(Arguments, Format);
    ReadsTiff = true;
    Start({"--host", "npapi"});
    for (const auto& [Name, Bytes] : Pictures) {
        // Alone in the folder, the picture is the dialog's first entry, which it chooses at once.
        const tqv_string Picture = Folder / Name.c_str();
        WriteWholeFile(Picture, Bytes);
        ASSERT_TRUE(Changes([&] {
            Display->Press("ctrl+l");
            Display->WaitForWindow("Open Image File...");
            ASSERT_TRUE(Display->PressUntilGone("Return", "Open Image File..."));
        }));
        std::filesystem::remove(Picture.GetCString());
    }
}

TEST_F(editor_road_test, ADocumentWhoseNameIsNotUtf8IsListedOpenedAndSavedUnderItsOwnName) {
    const std::string Latin1Name = "caf\xe9.zuvo";
    const tqv_string Path = Folder / Latin1Name.c_str();
    WriteWholeFile(Path,
                   tqv_string(DocumentXML("<art_gradient_fill><points><p loc='(0,0)' color='ffd27f'/>"
                                          "<p loc='(1,1)' color='c04a9a'/></points></art_gradient_fill>",
                                          CanvasArea.Size)));
    Start({"--host", "npapi"});
    ASSERT_TRUE(Changes([&] {
        Display->Press("ctrl+o");
        Display->WaitForWindow("Open Zuvo...");
        KeepPicture("road_latin1_open_dialog", Display->TakeScreenshot());
        ASSERT_TRUE(Display->PressUntilGone("Return", "Open Zuvo..."));
    }));
    ASSERT_TRUE(Changes([&] { ClickAt(StarButton); }));

    Display->Press("ctrl+a");
    const std::string Dialog = Display->WaitForWindow("Save Zuvo...");
    // A click on the file, the first in the list, writes the name as the dialog shows it into the field.
    // A point of its line beside the name, whose letters turn white when it is chosen.
    constexpr point2d FirstFile = {600, 137};
    // The dialog fills its list after it shows, so the click is repeated until the entry is chosen.
    ASSERT_TRUE(WaitUntil([&] {
        Display->MoveMouse(Dialog, FirstFile);
        Display->Click();
        return WaitUntil(
            [&] {
                const auto Shown = Display->TakeScreenshot(Dialog);
                return MaxDifference(Shown->GetRow(FirstFile.Y)[FirstFile.X], agg::rgba8(255, 255, 255)) > 64;
            },
            std::chrono::seconds(1));
    }));
    KeepPicture("road_latin1_save_dialog", Display->TakeScreenshot());
    ASSERT_TRUE(Display->PressUntilGone("Return", "Save Zuvo..."));
    // The editor asks before it replaces a file.
    const auto HoldsTheStar = [&] {
        return ReadWholeFile(Path).View().find("art_custom_radial_shape") != std::string_view::npos;
    };
    AcknowledgeMessage();
    ASSERT_TRUE(WaitUntil(HoldsTheStar));
    AcknowledgeMessage();
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder.GetPath().GetCString()))
        Names.push_back(Entry.path().filename().string());
    EXPECT_THAT(Names, testing::ElementsAre(Latin1Name));
}

TEST_F(editor_road_test, AnOpenThatRunsOutOfMemorySaysSoAndLeavesTheEditorWorking) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized editor reserves more address space than the limit allows";
#endif
    // A picture of 8000 by 8000 pixels needs some 450 MB to be decoded, but little to be stored.
    const tqv_string Picture = Folder / "huge.png";
    WriteWholeFile(Picture, MakeLargeGoldPng());
    const auto Huge = LoadDocument(DocumentXML("", CanvasArea.Size));
    Huge->EmplaceChild<art_bitmap_object>(point2df(160, 120),
                                          Huge->GetBitmapManager()->AddImageFile(Picture));
    const std::string HugePath = (Folder / "huge.zuvo").GetCString();
    WriteWholeFile(HugePath.c_str(), tqv_string(SaveDocument(*Huge)));

    MostMemoryKiB = 600'000;
    Start({"--host", "npapi"});
    ASSERT_TRUE(Changes([&] { ClickAt(StarButton); }));
    const auto WithStar = Canvas();
    Display->Press("ctrl+o");
    ChooseInDialog("Open Zuvo...", HugePath);
    // First the question whether the star may go, then the answer that there is not enough memory.
    AcknowledgeMessage();
    ASSERT_TRUE(Settled());
    KeepPicture("road_out_of_memory", WindowPicture());
    AcknowledgeMessage();
    EXPECT_TRUE(CanvasLooksLike(*WithStar));
    // The same picture, inserted.
    Display->Press("ctrl+l");
    ChooseInDialog("Open Image File...", Picture.GetCString());
    ASSERT_TRUE(Settled());
    KeepPicture("road_out_of_memory_insert", WindowPicture());
    AcknowledgeMessage();
    EXPECT_TRUE(CanvasLooksLike(*WithStar));

    // The editor still answers a click and saves.
    SelectNothing();
    EXPECT_NE(SaveAsNew("kept").View().find("art_custom_radial_shape"), std::string_view::npos);
}

TEST_F(editor_road_test, AnExportThatRunsOutOfMemorySaysSoAndWritesNothing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized editor reserves more address space than the limit allows";
#endif
    // A canvas of 16000 by 16000 pixels is drawn at a fraction of its size, but exported whole, in a
    // gigabyte.
    const std::string Path = (Folder / "wide.zuvo").GetCString();
    WriteWholeFile(Path.c_str(), tqv_string(DocumentXML("", {16000, 16000})));
    // An internal error, unlike a sentence for the user, is written to the log.
    const temporary_folder State;
    Environment = {{"XDG_STATE_HOME", State.GetPath().GetCString()}};
    MostMemoryKiB = 600'000;
    Start({"--host", "npapi", Path});
    Display->Press("ctrl+i");
    ASSERT_TRUE(Settled());
    KeepPicture("road_out_of_memory_export", WindowPicture());
    AcknowledgeMessage();
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder.GetPath().GetCString()))
        Names.push_back(Entry.path().filename().string());
    EXPECT_THAT(Names, testing::ElementsAre("wide.zuvo"));
    EXPECT_FALSE(FileExists(State / "quorvel/debug_quorvel.log"));
}

TEST_F(editor_road_test, APasteTakesLittleMoreThanTwiceThePicture) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized editor reserves more address space than the limit allows";
#endif
    // 256 MB of pixels, which the decoder hands over in a copy of its own.
    const tqv_string Picture = MakeLargeGoldPng();
    MostMemoryKiB = 600'000;
    Start({"--host", "npapi"});
    ASSERT_TRUE(Does([&] { Display->SetClipboard("image/png", Picture); }));
    ASSERT_TRUE(Changes([&] { Display->Press("ctrl+v"); }));
    ASSERT_TRUE(Settled());
    // Gold, and no box over it.
    EXPECT_THAT(Canvas()->GetPixel(160, 120), IsNearPixel(Gold, 0));
}

TEST_F(editor_road_test, APasteThatRunsOutOfMemorySaysSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized editor reserves more address space than the limit allows";
#endif
    const tqv_string Picture = MakeLargeGoldPng();
    const temporary_folder State;
    Environment = {{"XDG_STATE_HOME", State.GetPath().GetCString()}};
    MostMemoryKiB = 420'000;
    Start({"--host", "npapi"});
    ASSERT_TRUE(Does([&] { Display->SetClipboard("image/png", Picture); }));
    const auto Before = WindowPicture();
    ASSERT_TRUE(Does([&] { Display->Press("ctrl+v"); }));
    KeepPicture("road_out_of_memory_paste", WindowPicture());
    ASSERT_TRUE(Does([&] { Display->Press("Return"); }));
    EXPECT_EQ(MaxDifference(*WindowPicture(), *Before), 0);
    // A sentence for the user, not an internal error, which would be logged.
    EXPECT_FALSE(FileExists(State / "quorvel/debug_quorvel.log"));
}

TEST_F(editor_road_test, AWindowTooLargeForTheMemoryLeavesTheEditorAsItWas) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized editor reserves more address space than the limit allows";
#endif
    // A window manager lets the window grow far beyond what the memory holds: 30000 by 30000 pixels take
    // 3.6 gigabytes wherever they are kept.
    MostMemoryKiB = 2'500'000;
    Start({"--host", "npapi"});
    const auto Blank = Canvas();
    Display->Resize(Window, {30000, 30000});
    ASSERT_TRUE(Zuvo->WaitForRounds(RoundsToSettle));
    Display->Resize(Window, WindowSize);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(CanvasLooksLike(*Blank));
    KeepPicture("road_window_too_large", WindowPicture());
    EXPECT_TRUE(Changes([&] { ClickAt(StarButton); }));
}

TEST_F(editor_road_test, TextsShowWhenTheFontConfigurationNamesNoFonts) {
    const tqv_string Configuration = Folder / "fonts.conf";
    WriteWholeFile(Configuration, "<?xml version='1.0'?><fontconfig></fontconfig>");
    Environment = {{"FONTCONFIG_FILE", Configuration.GetCString()}};
    Start({"--host", "npapi"});
    // The title of the tool column's first panel is white on blue.
    const auto Picture = WindowPicture();
    int Lettering = 0;
    for (int Y = 4; Y < 19; ++Y)
        for (int X = 805; X < 990; ++X)
            Lettering += MaxDifference(Picture->GetRow(Y)[X], agg::rgba8(255, 255, 255)) < 64;
    KeepPicture("road_no_font_configuration", Picture);
    EXPECT_GT(Lettering, 100);
}

TEST_F(editor_road_test, TwoEditorsExportingIntoOneFolderAtOnceKeepBothAnimations) {
    // A large canvas takes a while to export, frame by frame.
    const tqv_string Lights = Folder / "lights.gif";
    WriteWholeFile(Lights, MakeImageFile("-size 40x40 -delay 50 xc:red xc:lime xc:blue", "gif"));
    const auto Animation = LoadDocument(DocumentXML("", {4000, 3000}));
    Animation->EmplaceChild<art_bitmap_object>(point2df(2000, 1500),
                                               Animation->GetBitmapManager()->AddImageFile(Lights));
    const std::string Path = (Folder / "lights.zuvo").GetCString();
    WriteWholeFile(Path.c_str(), tqv_string(SaveDocument(*Animation)));

    Start({"--host", "npapi", Path});
    child_process Other(virtual_display::ZuvoCommand({"--host", "npapi", "--size", "1000x700", Path}));
    std::vector<std::string> Windows;
    ASSERT_TRUE(WaitUntil([&] {
        std::istringstream Found(RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^Zuvo$"}));
        Windows.clear();
        for (std::string Line; std::getline(Found, Line);)
            Windows.push_back(Line);
        return Windows.size() == 2;
    }));
    ASSERT_TRUE(Other.WaitForRounds(RoundsToSettle) && Settled());
    for (const std::string& Editor : Windows) {
        RunProgram({"xdotool", "windowfocus", "--sync", Editor});
        Display->Press("ctrl+i");
    }
    const auto Exported = [&] {
        std::vector<std::string> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Folder.GetPath().GetCString()))
            if (Entry.path().extension() == ".gif" && Entry.path().filename() != "lights.gif")
                Names.push_back(Entry.path().filename().string());
        std::ranges::sort(Names);
        return Names;
    };
    ASSERT_TRUE(Zuvo->WaitForRounds(RoundsToSettle) && Other.WaitForRounds(RoundsToSettle));
    EXPECT_TRUE(WaitUntil([&] { return Exported().size() == 2; }, std::chrono::seconds(20)));
    EXPECT_THAT(Exported(), testing::ElementsAre("AniGif-0001.gif", "AniGif-0002.gif"));
    EXPECT_EQ(Other.Terminate(), 0);
    EXPECT_EQ(Other.GetErrors(), "");
}

TEST_F(editor_road_test, WhatIsDoneDuringASlowPasteFollowsItInTheOrderGiven) {
    const std::string Path = (Folder / "caption.zuvo").GetCString();
    WriteWholeFile(Path.c_str(),
                   tqv_string(DocumentXML("<art_text x_val='160' y_val='180' w_val='200' "
                                          "h_val='40'><p><text t='Hello there'/></p></art_text>",
                                          CanvasArea.Size)));
    Start({"--host", "npapi", Path});
    const auto Initial = Canvas();
    ASSERT_TRUE(
        Does([&] { Display->SetClipboard("image/png", MakeImageFile("-size 64x48 xc:red", "png")); }));
    // The owner answers a second after the request, as a busy program might.
    Display->FreezeClipboardOwner(true);
    Display->Press("ctrl+v");
    ASSERT_TRUE(Settled());
    Display->Press("Delete");
    ClickAt(CanvasArea.Location + point2d(90, 167));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Display->FreezeClipboardOwner(false);
    ASSERT_TRUE(Settled());
    KeepPicture("road_slow_paste", WindowPicture());
    // The picture came and was deleted; the click selected the caption, which is still there.
    SelectNothing();
    EXPECT_TRUE(CanvasLooksLike(*Initial));
}

TEST_F(editor_road_test, WhatIsTypedDuringASlowPasteIntoABoxGoesIntoThatBox) {
    // The name and the colour of the canvas.
    constexpr point2d NameBox = {880, 486};
    constexpr point2d ColorBox = {900, 301};
    const std::string Path = (Folder / "blank.zuvo").GetCString();
    WriteWholeFile(Path.c_str(), tqv_string(DocumentXML("", CanvasArea.Size)));
    Start({"--host", "npapi", Path});
    ASSERT_TRUE(Does([&] { ClickAt(CanvasArea.Location + point2d(160, 60)); }));
    ASSERT_TRUE(Does([&] { Display->SetClipboard("UTF8_STRING", "Party"); }));
    ASSERT_TRUE(Does([&] { ClickAt(NameBox); }));
    KeepPicture("road_slow_paste_box_chosen", WindowPicture());
    Display->FreezeClipboardOwner(true);
    Display->Press("ctrl+v");
    ASSERT_TRUE(Settled());
    Display->Type("7");
    ClickAt(ColorBox);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Display->FreezeClipboardOwner(false);
    ASSERT_TRUE(Settled());
    KeepPicture("road_slow_paste_into_box", WindowPicture());
    // The name was left for the colour with both the paste and the typing in it; the colour is kept.
    ASSERT_TRUE(Does([&] { Display->Press("Escape"); }));
    Display->Press("ctrl+s");
    const auto Named = [&] {
        return ReadWholeFile(Path.c_str()).View().find("Party") != std::string_view::npos;
    };
    ASSERT_TRUE(WaitUntil(Named));
    AcknowledgeMessage();
    EXPECT_THAT(std::string(ReadWholeFile(Path.c_str()).View()), testing::HasSubstr("Party7"));
}

namespace {

/// The most memory that the editor's process has held, in kilobytes.
long GetPeakKilobytes(const std::string& Window) {
    const std::string Process = RunProgram({"xdotool", "getwindowpid", Window});
    std::ifstream Status("/proc/" + Process.substr(0, Process.find('\n')) + "/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.starts_with("VmHWM:"))
            return std::stol(Line.substr(6));
    return -1;
}

void PutLittleEndian(std::string& Bytes, std::size_t At, std::uint32_t Value) {
    for (int Index = 0; Index < 4; ++Index)
        Bytes[At + Index] = static_cast<char>(Value >> 8 * Index & 0xFF);
}

} // namespace

TEST_F(editor_road_test, APictureOfferedInAnyTypeIsDecodedByTheDecoderAndAVastOneRefusedByItsHeader) {
    constexpr long MostMoreKilobytes = 100'000;
    // Headers of 11000 x 11000 pixels, with a hundred bytes or so of them.
    std::string Bmp(354, '\0');
    Bmp.replace(0, 2, "BM");
    PutLittleEndian(Bmp, 2, 354);
    PutLittleEndian(Bmp, 10, 54);
    PutLittleEndian(Bmp, 14, 40);
    PutLittleEndian(Bmp, 18, 11000);
    PutLittleEndian(Bmp, 22, 11000);
    Bmp[26] = 1;
    Bmp[28] = 24;
    const std::string Ppm = "P6\n11000 11000\n255\n" + std::string(100, '\x7F');
    // No decoder of this program reads drawings.
    const std::string Svg = "<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'/>";
    Start({"--host", "npapi"});
    const auto Blank = Canvas();
    const long Before = GetPeakKilobytes(Window);
    for (const auto& [Type, Bytes] : {std::pair{"image/bmp", Bmp}, std::pair{"image/x-portable-pixmap", Ppm},
                                      std::pair{"image/svg+xml", Svg}}) {
        SCOPED_TRACE(Type);
        // The paste button lights up at the first offer; the editor hears of each within a few rounds.
        Display->SetClipboard(Type, tqv_string(Bytes));
        ASSERT_TRUE(Settled());
        // The decoder refuses it, and nothing is pasted.
        Display->Press("ctrl+v");
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(CanvasLooksLike(*Blank));
    }
    EXPECT_LT(GetPeakKilobytes(Window), Before + MostMoreKilobytes);

    Display->SetClipboard("image/bmp", MakeImageFile("-size 320x240 xc:blue", "bmp"));
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Changes([&] { Display->Press("ctrl+v"); }));
    ASSERT_TRUE(Settled());
    EXPECT_THAT(Canvas()->GetPixel(160, 120), IsNearPixel(agg::rgba8(0, 0, 255), 0));
}

TEST_F(editor_road_test, APictureThatTakesLongLeavesTheWindowPaintingAndEscapeGivesItUp) {
    // Each of its 820 scans goes over every block of its 64 million pixels, for many seconds.
    const std::string Picture = (Folder / "slow.jpg").GetCString();
    WriteWholeFile(Picture.c_str(), MakeManyScanJpeg(8000));
    Start({"--host", "npapi"});
    const auto Blank = Canvas();
    ASSERT_FALSE(ShowsPictureBeingRead());
    Display->Press("ctrl+l");
    ChooseInDialog("Open Image File...", Picture);
    // After a second the window says so, which it can only while it paints.
    ASSERT_TRUE(WaitUntil([&] { return ShowsPictureBeingRead(); }));
    KeepPicture("road_slow_picture", WindowPicture());
    // Escape gives up on the picture, which a box says.
    ASSERT_TRUE(Does([&] { Display->Press("Escape"); }));
    EXPECT_FALSE(ShowsPictureBeingRead());
    KeepPicture("road_slow_picture_given_up", WindowPicture());
    AcknowledgeMessage();
    EXPECT_TRUE(CanvasLooksLike(*Blank));
    // So does a paste of the same picture from another program.
    ASSERT_TRUE(Does([&] { Display->SetClipboard("image/jpeg", ReadWholeFile(Picture.c_str())); }));
    Display->Press("ctrl+v");
    ASSERT_TRUE(WaitUntil([&] { return ShowsPictureBeingRead(); }));
    ASSERT_TRUE(Does([&] { Display->Press("Escape"); }));
    KeepPicture("road_slow_paste_given_up", WindowPicture());
    AcknowledgeMessage();
    EXPECT_TRUE(CanvasLooksLike(*Blank));
    // The next picture finds a decoder that waits for it.
    const std::string Next = (Folder / "next.png").GetCString();
    WriteWholeFile(Next.c_str(), MakeImageFile("-size 320x240 xc:lime", "png"));
    ASSERT_TRUE(Changes([&] {
        Display->Press("ctrl+l");
        ChooseInDialog("Open Image File...", Next);
    }));
    ASSERT_TRUE(Settled());
    EXPECT_THAT(Canvas()->GetPixel(160, 120), IsNearPixel(agg::rgba8(0, 255, 0), 0));
}
