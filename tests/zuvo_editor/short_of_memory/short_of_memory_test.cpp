#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/decoder_process.h"
#include "failing_allocations.h"
#include "support/editor/editor_test.h"
#include "support/raster/image_magick.h"
#include "zuvo_editor/canvas_tools/art_resize_handle.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/files.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <new>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// What a command may change, as far as the user could tell.
struct editor_state {
    std::string Document;
    int UndoCount = 0;
    int RedoCount = 0;
    bool Changed = false;
    std::string Name;
    std::string Folder;
    std::string Selection;
    bool Shown = false;
    /// The names and contents of the files in the current folder.
    std::string Files;

    bool operator==(const editor_state&) const = default;
};

std::string Describe(const editor_state& State) {
    std::ostringstream Text;
    Text << State.Document.size() << " bytes, " << State.UndoCount << " undo, " << State.RedoCount
         << " redo, changed " << State.Changed << ", name '" << State.Name << "', folder '" << State.Folder
         << "', selection " << State.Selection << ", shown " << State.Shown << ", files "
         << State.Files.size() << " bytes";
    return Text.str();
}

/// A message box as the user reads it.
struct box {
    std::vector<std::string> Titles;
    std::string Text;

    bool operator==(const box&) const = default;
};

struct short_of_memory_test : editor_test {
    void SetUp() override {
        editor_test::SetUp();
        if (!failing_allocations::AreAvailable())
            GTEST_SKIP() << "the sanitizer's allocator cannot be replaced";
        WriteWholeFile("photo.png", MakeImageFile("-size 40x30 gradient:red-blue", "png"));
        // Some work that is not saved, with a step to undo and one to redo.
        Open(DocumentXML(ObjectXML({10, 10, 60, 40}, StencilXML() + FillXML("00ff00ff"), "name='first'") +
                             ObjectXML({90, 30, 50, 50}, StencilXML("<art_ellipse/>") + FillXML("0000ffff")),
                         {320, 240}),
             "earlier.zuvo");
        AddRectangle({40, 100, 80, 60});
        AddRectangle({150, 120, 60, 60}, "ffff00ff");
        Press("Ctrl+Z");
        Editor().SelectArtObject(Document().FindChildByName("first", false));
        Tick();
        ASSERT_EQ(Editor().GetUndoCount(), 1);
        ASSERT_EQ(Editor().GetRedoCount(), 1);
    }

    editor_state State() const {
        editor_state State{.Document = DocumentBytes(),
                           .UndoCount = Editor().GetUndoCount(),
                           .RedoCount = Editor().GetRedoCount(),
                           .Changed = Editor().HasUnsavedChanges(),
                           .Name = std::string(Editor().GetOpenArtFileName().View()),
                           .Folder = std::string(Editor().GetDocumentFolder().View()),
                           .Selection = {},
                           .Shown = Editor().GetArtFile()->GetParent() == Editor().GetViewer(),
                           .Files = {}};
        State.Selection = DescribeSelection();
        std::vector<std::string> Names;
        for (const auto& Entry : std::filesystem::directory_iterator("."))
            if (Entry.is_regular_file())
                Names.push_back(Entry.path().filename().string());
        std::ranges::sort(Names);
        for (const std::string& Name : Names)
            State.Files += Name + ":" + std::string(ReadWholeFile(Name.c_str()).View()) + ";";
        return State;
    }

    /// Each selected object by its path from the root, the edit mode, the selected points and characters.
    std::string DescribeSelection() const {
        std::string Text;
        for (const auto& Chosen : Editor().CurrentOpenArtFile->GetSelection()) {
            std::string Path;
            for (auto Object = Chosen; Object.IsSet() && Object->GetParent().IsSet();
                 Object = Object->GetParent())
                Path = std::to_string(Object->GetParent()->GetChildIndex(Object)) + "/" + Path;
            Text += Path + " ";
        }
        Text += "in mode " + std::to_string(static_cast<int>(Editor().EditMode)) + "." +
                std::to_string(static_cast<int>(Editor().EditSubMode)) + ", points";
        std::vector<int> Points;
        for (auto Point = Editor().GetSelectedPointsIterator(); Point.NotDone(); Point.Next())
            Points.push_back(Point.GetKey());
        std::ranges::sort(Points);
        for (const int Point : Points)
            Text += " " + std::to_string(Point);
        const auto& Caret = Editor().Caret;
        return Text + ", segment " + std::to_string(Editor().PointSelection.SelectedSegment) +
               ", characters " + std::to_string(Caret.TextSelectionStart) + "-" +
               std::to_string(Caret.TextSelectionEnd);
    }

    box Box() const { return {Boxes(), BoxText()}; }

    /// The outline of the selected object, in the mode that edits it, with one of its points selected.
    void SelectAPoint() {
        Editor().SetEditMode(edit_mode::Shape);
        Editor().SelectPoint(1);
        Tick();
        ASSERT_EQ(Editor().PointSelection.SelectedPoints.GetNumberOfElements(), 1);
    }
    const box PasteFailure = {{"Paste Failure"}, "There is not enough memory to paste this."};

    /// Runs the command in a child process once for each allocation that it makes, with that allocation
    /// failing. Each run must leave the editor exactly as it was, with the box that says that memory ran
    /// short, or exactly as a run without a failure does, with its box.
    void Sweep(const std::function<void()>& Command, const box& ShortOfMemory) {
        SweepFailures(
            [&] {
                Command();
                return failing_allocations::Disarm();
            },
            ShortOfMemory);
    }

    /// As Sweep, for a drag over By from From, whose allocations fail in the move that starts it. The drag
    /// then goes on to its release, as the user's would.
    void SweepDragStart(point2df From, point2df By) {
        // A failure after the step, in the tip that follows the pointer or in a redraw, is said, and the drag
        // goes on.
        GoesOnAfterItsStep = true;
        SweepFailures(
            [&] {
                failing_allocations::Disarm();
                MoveTo(From);
                ButtonDown();
                failing_allocations::Arm(FailingNow);
                try {
                    MoveTo(From + By / 3);
                } catch (const std::bad_alloc&) {
                    // The engine lets nothing through to its host: this came from the stand-in for the
                    // system, whose painting of the window failed.
                }
                const long Count = failing_allocations::Disarm();
                MoveTo(From + By * 2 / 3);
                MoveTo(From + By);
                ButtonUp();
                return Count;
            },
            {{"Not Enough Memory"}, "There is not enough memory to do this."});
    }

    /// Runs Command, which answers the allocations counted, in a child process once for each allocation
    /// that it makes, with that allocation failing.
    void SweepFailures(const std::function<long()>& Command, const box& ShortOfMemory) {
        const editor_state Before = State();
        ASSERT_EQ(Box(), box());
        // So that a command which decodes a picture starts the decoder program, as after the program's end.
        StopDecoderProgram();
        // Each child works in a folder of its own, with the files that there were, so that children can run
        // side by side and none sees what another wrote.
        const auto Run = [&](long Failing) {
            ExpectsErrors = true;
            FailingNow = Failing;
            failing_allocations::Arm(Failing);
            const long Count = Command();
            Document().UpdateLayouts();
            return std::pair(Count, std::pair(State(), Box()));
        };

        // The run without a failure tells how many allocations there are, and what success looks like.
        child First = Launch([&] { return Run(0); }, 0);
        std::optional<std::pair<editor_state, box>> Success;
        long Count = 0;
        ASSERT_NO_FATAL_FAILURE(Collect(First, Count, Success));
        ASSERT_TRUE(Success) << Ending;
        ASSERT_NE(Success->first, Before) << "the command does nothing";
        ASSERT_NE(Success->second, ShortOfMemory);

        if (const char* Point = std::getenv("ZUVO_FAILING_ALLOCATION")) {
            // For a debugger: that one point, in this process.
            Run(std::atol(Point));
            return;
        }
        int Wrong = 0;
        std::deque<std::pair<long, child>> Running;
        const auto Judge = [&] {
            auto [Failing, Child] = std::move(Running.front());
            Running.pop_front();
            std::optional<std::pair<editor_state, box>> Outcome;
            long Ignored = 0;
            Collect(Child, Ignored, Outcome);
            if (!Outcome) {
                ADD_FAILURE() << "the failure of allocation " << Failing << " of " << Count << " " << Ending;
                ++Wrong;
                return;
            }
            const auto& [After, Shown] = *Outcome;
            const bool AsBefore = After == Before && Shown == ShortOfMemory;
            const bool AsSuccess =
                After == Success->first &&
                (Shown == Success->second || (GoesOnAfterItsStep && Shown == ShortOfMemory));
            if (!AsBefore && !AsSuccess) {
                ADD_FAILURE() << "allocation " << Failing << " of " << Count << " leaves\n  "
                              << Describe(After) << "\nwith the boxes "
                              << testing::PrintToString(Shown.Titles) << " saying '" << Shown.Text
                              << "', where it was\n  " << Describe(Before) << "\nand would have been\n  "
                              << Describe(Success->first);
                ++Wrong;
            }
        };
        for (long Failing = 1; Failing <= Count && Wrong < MostReportedPoints; ++Failing) {
            Running.emplace_back(Failing, Launch([&] { return Run(Failing); }, Failing));
            if (Running.size() >= ChildrenAtOnce)
                Judge();
        }
        while (!Running.empty())
            Judge();
        RecordProperty("allocations", std::to_string(Count));
    }

    struct child {
        pid_t ID = -1;
        int Reply = -1;
        std::filesystem::path Place;
    };

    /// Starts Step in a forked child, in a copy of the current folder.
    child Launch(const std::function<std::pair<long, std::pair<editor_state, box>>()>& Step, long Number) {
        child Child{.Place = std::filesystem::path(Folder.GetPath().GetCString()) /
                             ("run-" + std::to_string(Number))};
        std::filesystem::create_directory(Child.Place);
        for (const auto& Entry : std::filesystem::directory_iterator(Folder.GetPath().GetCString()))
            if (Entry.is_regular_file())
                std::filesystem::copy_file(Entry.path(), Child.Place / Entry.path().filename());
        int Pipe[2];
        if (pipe(Pipe) != 0)
            throw std::runtime_error("no pipe");
        Child.ID = fork();
        if (Child.ID == 0) {
            close(Pipe[0]);
            std::string Message;
            try {
                std::filesystem::current_path(Child.Place);
                const auto [Allocations, Result] = Step();
                Message = Serialize(Allocations, Result.first, Result.second);
            } catch (...) {
                _exit(EscapedException);
            }
            for (std::size_t Sent = 0; Sent < Message.size();) {
                const ssize_t Written = write(Pipe[1], Message.data() + Sent, Message.size() - Sent);
                if (Written <= 0)
                    _exit(1);
                Sent += static_cast<std::size_t>(Written);
            }
            _exit(0);
        }
        close(Pipe[1]);
        Child.Reply = Pipe[0];
        return Child;
    }

    /// Waits for the child, and hands back what it found, or nothing when it did not end well.
    void Collect(const child& Child, long& Count, std::optional<std::pair<editor_state, box>>& Outcome) {
        std::string Message;
        char Buffer[65536];
        for (ssize_t Read; (Read = read(Child.Reply, Buffer, sizeof Buffer)) > 0;)
            Message.append(Buffer, static_cast<std::size_t>(Read));
        close(Child.Reply);
        int Status = 0;
        ASSERT_EQ(waitpid(Child.ID, &Status, 0), Child.ID);
        std::filesystem::remove_all(Child.Place);
        if (WIFEXITED(Status) && WEXITSTATUS(Status) == 0)
            Outcome = Deserialize(Message, Count);
        else
            Ending = WIFEXITED(Status) && WEXITSTATUS(Status) == EscapedException
                         ? "lets an exception escape the command"
                         : "ends the process";
    }

    static std::string Serialize(long Count, const editor_state& State, const box& Shown) {
        std::string Text;
        const auto Add = [&](const std::string& Field) {
            Text += std::to_string(Field.size()) + ":" + Field;
        };
        for (const std::string& Field :
             {std::to_string(Count), State.Document, std::to_string(State.UndoCount),
              std::to_string(State.RedoCount), std::to_string(State.Changed), State.Name, State.Folder,
              State.Selection, std::to_string(State.Shown), State.Files, Shown.Text})
            Add(Field);
        for (const std::string& Title : Shown.Titles)
            Add(Title);
        return Text;
    }

    static std::pair<editor_state, box> Deserialize(const std::string& Text, long& Count) {
        std::vector<std::string> Fields;
        for (std::size_t At = 0; At < Text.size();) {
            const std::size_t Colon = Text.find(':', At);
            const std::size_t Length = std::stoul(Text.substr(At, Colon - At));
            Fields.push_back(Text.substr(Colon + 1, Length));
            At = Colon + 1 + Length;
        }
        Count = std::stol(Fields.at(0));
        editor_state State{.Document = Fields.at(1),
                           .UndoCount = std::stoi(Fields.at(2)),
                           .RedoCount = std::stoi(Fields.at(3)),
                           .Changed = Fields.at(4) == "1",
                           .Name = Fields.at(5),
                           .Folder = Fields.at(6),
                           .Selection = Fields.at(7),
                           .Shown = Fields.at(8) == "1",
                           .Files = Fields.at(9)};
        return {State, box{{Fields.begin() + 11, Fields.end()}, Fields.at(10)}};
    }

    /// The allocation that fails in this run.
    long FailingNow = 0;
    /// Whether the command may end as it does without a failure, but with the box that says memory ran short.
    bool GoesOnAfterItsStep = false;
    static constexpr int MostReportedPoints = 5;
    static constexpr std::size_t ChildrenAtOnce = 4;
    static constexpr int EscapedException = 3;
    /// How the last child that did not report ended.
    std::string Ending;
};

// The commands are called with what they take made beforehand, since only their own allocations count.

TEST_F(short_of_memory_test, Open) {
    WriteWholeFile(
        "card.zuvo",
        tqv_string(DocumentXML(ObjectXML({20, 20, 80, 80}, StencilXML() + FillXML("ff00ffff")), {200, 150})));
    Sweep([&Zuvo = Editor(),
           Name = tqv_string("card.zuvo")]() mutable { Zuvo.OpenFromDisk(std::move(Name), false); },
          {{"Zuvo Loading Error"}, "There is not enough memory to open this Zuvo."});
}

TEST_F(short_of_memory_test, New) {
    Sweep([&Zuvo = Editor()] { Zuvo.New(false); },
          {{"New Zuvo"}, "There is not enough memory to start a new Zuvo."});
}

TEST_F(short_of_memory_test, Download) {
    const tqv_string Bytes(DocumentXML(ObjectXML({20, 20, 80, 80}, StencilXML() + FillXML("ff00ffff"))));
    Sweep([&, &Zuvo = Editor()] { Zuvo.HandleDownloadResult(Bytes); },
          {{"Zuvo Download Failure"}, "There is not enough memory to open the downloaded Zuvo."});
}

// Each once with an object selected, and once with a point of its outline, which the undo step does not keep.

TEST_F(short_of_memory_test, Insert) {
    const auto Insert = [&Zuvo = Editor(), Name = tqv_string("photo.png")]() mutable {
        Zuvo.OpenImageFile(std::move(Name));
    };
    const box ShortOfMemory = {{"Error Loading Image"},
                               "There is not enough memory to insert this picture:\n\n   photo.png"};
    Sweep(Insert, ShortOfMemory);
    SelectAPoint();
    Sweep(Insert, ShortOfMemory);
}

TEST_F(short_of_memory_test, PasteAPicture) {
    Desktop.SetClipboardPicture({30, 20, win32::screen_pixels(600, 0x3366cc)});
    Sweep([&Zuvo = Editor()] { Zuvo.PasteFromClipboard(); }, PasteFailure);
    SelectAPoint();
    Sweep([&Zuvo = Editor()] { Zuvo.PasteFromClipboard(); }, PasteFailure);
}

TEST_F(short_of_memory_test, PasteObjects) {
    Press("Ctrl+C");
    Sweep([&Zuvo = Editor()] { Zuvo.PasteFromClipboard(); }, PasteFailure);
    SelectAPoint();
    Sweep([&Zuvo = Editor()] { Zuvo.PasteFromClipboard(); }, PasteFailure);
}

// Outside a text a new one is made for it, which a failure must take away again.
TEST_F(short_of_memory_test, PasteText) {
    Desktop.SetClipboardText("pasted\nwords");
    Sweep([&Zuvo = Editor()] { Zuvo.PasteFromClipboard(); }, PasteFailure);
    SelectAPoint();
    Sweep([&Zuvo = Editor()] { Zuvo.PasteFromClipboard(); }, PasteFailure);
}

// The first move of a drag makes its undo step; without it, the drag must not change what it holds.
TEST_F(short_of_memory_test, DragAnObject) {
    SweepDragStart(CentreOf(Selected()), {40, 30});
}

TEST_F(short_of_memory_test, DragAResizeHandle) {
    const reference_pointer<art_object> Corner = FindAll<art_resize_handle>().back();
    SweepDragStart(CentreOf(Corner), {40, 30});
}

TEST_F(short_of_memory_test, Export) {
    const tqv_string Name = "ZuvoImage";
    Sweep([&, &Zuvo = Editor()] { Zuvo.ExportImage(Name); },
          {{"Image Save Failure"}, "There is not enough memory to export this picture."});
}

TEST_F(short_of_memory_test, Save) {
    Sweep([&Zuvo = Editor(),
           Name = Editor().GetOpenArtFileName()]() mutable { Zuvo.SaveToDisk(std::move(Name), false); },
          {{"Zuvo Save Failure"}, "There is not enough memory to save this Zuvo."});
}

} // namespace
