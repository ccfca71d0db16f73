#include "bench.h"
#include "heap.h"
#include "pictures.h"
#include "scene.h"

#include "art_engine/images/image_codecs.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "support/art/documents.h"
#include "support/editor/editor_driver.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr point2d WindowSize = {1400, 1000};

/// One editor serves every case; each opens the document that it needs.
class bench_editor : public editor_driver {
public:
    static bench_editor& Get() {
        static bench_editor Editor;
        return Editor;
    }

    /// Opens a document of that many shapes, unless it is open already, and has it drawn.
    void OpenScene(int Shapes, bool Shadowed = false) {
        const std::string Key = std::to_string(Shapes) + (Shadowed ? "s" : "");
        if (Key == OpenKey)
            return;
        Stop();
        Start("", WindowSize);
        Open(SceneXML(MakeScene(Shapes, Shadowed)));
        Tick(3);
        OpenKey = Key;
    }

    /// Starts afresh, with an empty document.
    void Restart() {
        Start("", WindowSize);
        OpenKey.clear();
    }

    /// Draws the whole window again, without what the cache holds, and presents it.
    void RedrawUncached() {
        Root().GetArtCache()->Clear();
        Root().Invalidate();
        Root().Redraw();
    }

    /// The heap that an uncached full redraw needs, beyond what was in use before it.
    std::int64_t RedrawMemory() {
        Root().GetArtCache()->Clear();
        const std::int64_t Before = HeapInUse();
        ResetHeapPeak();
        Root().Invalidate();
        Root().Redraw();
        return HeapPeak() - Before;
    }

private:
    bench_editor() { Start("", WindowSize); }

    std::string OpenKey;
};

// drag: one tick of dragging a shadowed object, against the window's uncached full redraw.

void AddDrag() {
    AddCase("drag", 0.1);
    AddTimedPair(
        "drag", "one tick",
        [](benchmark::State& State) {
            auto& Editor = bench_editor::Get();
            Editor.OpenScene(SceneShapes, true);
            const scene_shape Shadowed = MakeScene(SceneShapes, true).back();
            const point2df From = Editor.OnCanvas(Shadowed.Box.GetCenter());
            Editor.BeginDrag(From, {5, 5});
            int Step = 0;
            for (auto _ : State) {
                ++Step;
                Editor.MoveTo(From + point2df(5 + Step % 40, 5 + Step % 30));
            }
            Editor.ButtonUp();
            Editor.Press("Ctrl+Z");
        },
        [](benchmark::State& State) {
            auto& Editor = bench_editor::Get();
            Editor.OpenScene(SceneShapes, true);
            for (auto _ : State)
                Editor.RedrawUncached();
        });
}

// depth: one move of a drag over objects nested as deep as a document may hold them, against half as deep.
// Each object there takes dropped ones, so that every move looks for the one under the pointer.

/// Objects inside one another, each filling the one it lies in; Depth is that of the innermost.
std::string NestedXML(int Depth) {
    std::string Inner;
    for (int Level = Depth; Level > 0; --Level)
        Inner = ObjectXML({0, 0, 300, 300}, StencilXML("<art_ellipse/>") +
                                                FillXML(Level % 2 ? "ff0000ff" : "0000ffff") + Inner);
    return DocumentXML(Inner, {400, 400});
}

timed_work DragOverNested(int Depth) {
    return [Depth](benchmark::State& State) {
        auto& Editor = bench_editor::Get();
        Editor.Restart();
        Editor.Open(NestedXML(Depth));
        const auto Holder = [](const art_object& Object) {
            return !Object.IsStencilObject() && Object.GetNumberOfChildren() > 0;
        };
        for (auto Object = FindChild(Editor.Document(), Holder); Object.IsSet();
             Object = FindChild(*Object, Holder))
            Object->DropInEnabled = true;
        const point2df From = Editor.CentreOf(Editor.AddRectangle({330, 20, 40, 40}));
        Editor.BeginDrag(From, {-150, 150});
        int Step = 0;
        for (auto _ : State) {
            ++Step;
            Editor.MoveTo(From + point2df(-150 - Step % 40, 150 + Step % 30));
        }
        Editor.ButtonUp();
        Editor.Restart();
    };
}

void AddDepth() {
    AddCase("depth", 3.0);
    AddTimedPair("depth", "drag move", DragOverNested(MaxObjectDepth - 2),
                 DragOverNested(MaxObjectDepth / 2));
}

// zoom: full redraws at great zooms, against the one at 100 %.

void AddZoom() {
    AddCase("zoom", 3.0);
    const auto RedrawAt = [](double Zoom) {
        return [Zoom](benchmark::State& State) {
            auto& Editor = bench_editor::Get();
            Editor.OpenScene(SceneShapes, true);
            Editor.Editor().SetZoom(Zoom);
            Editor.Tick();
            for (auto _ : State)
                Editor.RedrawUncached();
            Editor.Editor().SetZoom(1);
            Editor.Tick();
        };
    };
    AddTimedPair("zoom", "3200 % time", RedrawAt(32), RedrawAt(1));
    AddTimedPair("zoom", "100000 % time", RedrawAt(1000), RedrawAt(1));
    const auto MemoryAt = [](double Zoom) {
        auto& Editor = bench_editor::Get();
        Editor.OpenScene(SceneShapes, true);
        Editor.Editor().SetZoom(Zoom);
        Editor.Tick();
        const std::int64_t Memory = Editor.RedrawMemory();
        Editor.Editor().SetZoom(1);
        Editor.Tick();
        return double(Memory);
    };
    AddFigure("zoom", "3200 % memory", [=] { return MemoryAt(32) / MemoryAt(1); });
    AddFigure("zoom", "100000 % memory", [=] { return MemoryAt(1000) / MemoryAt(1); });
}

// growth: the same operations on a document ten times larger.

constexpr int FewShapes = 500;
constexpr int ManyShapes = 5000;

const std::string& SceneText(int Shapes) {
    static std::map<int, std::string> Texts;
    auto& Text = Texts[Shapes];
    if (Text.empty())
        Text = SceneXML(MakeScene(Shapes));
    return Text;
}

template <typename F>
void AddGrowth(const std::string& Label, F Work) {
    AddTimedPair(
        "growth", Label, [=](benchmark::State& State) { Work(State, ManyShapes); },
        [=](benchmark::State& State) { Work(State, FewShapes); });
}

void AddGrowthCases() {
    AddCase("growth", 12.0);
    AddGrowth("load XML", [](benchmark::State& State, int Shapes) {
        const std::string& Text = SceneText(Shapes);
        for (auto _ : State)
            benchmark::DoNotOptimize(LoadDocument(Text));
    });
    // Saved documents are binary, and read by another reader.
    AddGrowth("load binary", [](benchmark::State& State, int Shapes) {
        const std::string Bytes = SaveDocument(*LoadDocument(SceneText(Shapes)));
        for (auto _ : State)
            benchmark::DoNotOptimize(LoadDocument(Bytes));
    });
    AddGrowth("save", [](benchmark::State& State, int Shapes) {
        const auto Document = LoadDocument(SceneText(Shapes));
        for (auto _ : State)
            benchmark::DoNotOptimize(SaveDocument(*Document));
    });
    AddGrowth("undo snapshot", [](benchmark::State& State, int Shapes) {
        auto& Editor = bench_editor::Get();
        Editor.OpenScene(Shapes);
        for (auto _ : State)
            Editor.Editor().PushUndoState();
    });
    AddGrowth("full redraw", [](benchmark::State& State, int Shapes) {
        const auto Document = LoadDocument(SceneText(Shapes));
        for (auto _ : State)
            benchmark::DoNotOptimize(Render(*Document));
    });
    AddGrowth("text layout", [](benchmark::State& State, int Shapes) {
        // Ten characters for every shape: 50,000 against 5,000.
        bench_editor::Get().OpenScene(0);
        const tqv_string Text(Prose(10 * Shapes));
        for (auto _ : State) {
            art_text_object Box(false);
            Box.SetSizeSimple({600, 100'000});
            Box.SetFormattedText(MakeFontSizedParagraph(Text, 12));
            Box.UpdateLayout();
        }
    });
    AddGrowth("message box", [](benchmark::State& State, int Shapes) {
        // A word of 80 characters for every shape, as a damaged file can bring: 400,000 against 40,000.
        auto& Editor = bench_editor::Get();
        Editor.OpenScene(0);
        const tqv_string Word('W', 80 * Shapes);
        for (auto _ : State) {
            ShowAlert(Editor.Editor().GetParent(), Word)->OnCancel();
            State.PauseTiming();
            Editor.Tick();
            State.ResumeTiming();
        }
    });
}

// undo: the memory that 49 steps add to a document with a large photograph.

double UndoMemory() {
    constexpr int PhotoWidth = 4000;
    constexpr int PhotoHeight = 3000;
    constexpr int UndoSteps = 49;
    auto& Editor = bench_editor::Get();
    Editor.Restart();
    {
        tqv_string Bytes;
        SaveImageToString(Bytes, MakePhoto(PhotoWidth, PhotoHeight), image_format::JPEG);
        WriteWholeFile("photo.jpg", Bytes);
    }
    Editor.MoveTo(Editor.OnCanvas({200, 200}));
    Editor.Drop({"photo.jpg"});
    Editor.Tick(50);
    // The drop is the first step, and every drag of the photo makes one more.
    const point2df Centre = editor_driver::CentreOf(Editor.Selected());
    const std::int64_t Before = HeapInUse();
    for (int Step = Editor.Editor().GetUndoCount(); Step < UndoSteps; ++Step)
        Editor.Drag(Centre + point2df(Step % 2 * 10, 0), {Step % 2 ? -10.0 : 10.0, 0});
    Editor.Tick(5);
    if (Editor.Editor().GetUndoCount() != UndoSteps)
        return HUGE_VAL;
    const std::int64_t Added = HeapInUse() - Before;
    return double(Added) / (double(PhotoWidth) * PhotoHeight * sizeof(agg::rgba8));
}

// idle: what the window presents while nothing happens.

double IdlePixels() {
    auto& Editor = bench_editor::Get();
    Editor.Restart();
    Editor.Tick(10);
    Editor.Desktop.TakePaintedPixels();
    Editor.Tick(100);
    return double(Editor.Desktop.TakePaintedPixels());
}

// zoomdrag, bigidle and bigdrag: what users feel, a tick of the editor while they drag at a great zoom, and
// while a large document is open, idle or dragged.

/// The window's timer; a tick that takes longer than this makes the editor lag behind the pointer.
constexpr double TickBudget = 0.022;
constexpr int FewObjects = 1000;
constexpr int ManyObjects = 10'000;
constexpr double GreatZoom = 32;

/// Runs the ticks that it is given a step for.
using tick_loop = std::function<void(const std::function<void()>& Tick)>;

/// Where the shape that casts the shadow has its centre in the window.
point2df ShadowedCentre(int Shapes) {
    return bench_editor::Get().OnCanvas(MakeScene(Shapes, true).back().Box.GetCenter());
}

/// Opens the document with its topmost shape shadowed, at that zoom about the shape, which stays where it was
/// in the window.
void OpenZoomed(int Shapes, double Zoom) {
    auto& Editor = bench_editor::Get();
    Editor.OpenScene(Shapes, true);
    Editor.Editor().ZoomAbout(Zoom, ShadowedCentre(Shapes), true);
    Editor.Tick(3);
}

/// Presses on the shadowed shape, and hands Ticks a step that drags it one tick further; then puts it back.
void DragShadowed(int Shapes, const tick_loop& Ticks) {
    auto& Editor = bench_editor::Get();
    const point2df From = ShadowedCentre(Shapes);
    Editor.BeginDrag(From, {5, 5});
    int Step = 0;
    Ticks([&] {
        ++Step;
        Editor.MoveTo(From + point2df(5 + Step % 40, 5 + Step % 30));
    });
    Editor.ButtonUp();
    Editor.Press("Ctrl+Z");
}

timed_work DragTicks(int Shapes, double Zoom) {
    return [=](benchmark::State& State) {
        OpenZoomed(Shapes, Zoom);
        DragShadowed(Shapes, [&](const auto& Tick) {
            for (auto _ : State)
                Tick();
        });
        OpenZoomed(Shapes, 1);
    };
}

timed_work IdleTicks(int Shapes) {
    return [=](benchmark::State& State) {
        OpenZoomed(Shapes, 1);
        for (auto _ : State)
            bench_editor::Get().Tick();
    };
}

/// What an idle tick has selected: the same ellipse in either document (the last shape of the smaller one),
/// or the document itself, whose layers list then shows every shape.
enum class idle_selection { Ellipse, Canvas };

/// Opens the document at 100 % with that selected, and has the tools built for it.
void SelectForIdle(int Shapes, idle_selection Selection) {
    auto& Editor = bench_editor::Get();
    OpenZoomed(Shapes, 1);
    art_file& Document = Editor.Document();
    Editor.Editor().SelectArtObject(Selection == idle_selection::Canvas
                                        ? reference_pointer<art_object>(&Document)
                                        // The canvas's fill comes first.
                                        : Document.GetChild(FewObjects));
    Editor.Tick(3);
}

/// Leaves the document as the other cases expect it, with nothing selected.
void EndSelectedIdle() {
    auto& Editor = bench_editor::Get();
    Editor.Editor().ResetSelection();
    Editor.Tick(3);
}

timed_work SelectedIdleTicks(int Shapes, idle_selection Selection) {
    return [=](benchmark::State& State) {
        SelectForIdle(Shapes, Selection);
        for (auto _ : State)
            bench_editor::Get().Tick();
        EndSelectedIdle();
    };
}

/// The median of many ticks, as a share of the budget of one. Run measures with the loop that it is given.
/// A shared machine can run a core several times slower for a tenth of a second, which is all that 60 quick
/// ticks take; the median of 600 stays with the tick's own cost through such a spell.
double ShareOfBudget(const std::function<void(const tick_loop& Ticks)>& Run) {
    constexpr int Ticks = 600;
    std::vector<double> Seconds;
    Run([&](const std::function<void()>& Tick) {
        for (int I = 0; I < Ticks; ++I) {
            const auto Start = std::chrono::steady_clock::now();
            Tick();
            Seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
        }
    });
    std::ranges::nth_element(Seconds, Seconds.begin() + Ticks / 2);
    return Seconds[Ticks / 2] / TickBudget;
}

void AddFeelCases() {
    AddCase("zoomdrag", 3);
    AddTimedPair("zoomdrag", "3200 % tick", DragTicks(SceneShapes, GreatZoom), DragTicks(SceneShapes, 1));

    AddCase("bigidle", 10);
    AddTimedPair("bigidle", "10000 over 1000", IdleTicks(ManyObjects), IdleTicks(FewObjects));
    AddCase("bigidle-budget", 0.01);
    AddFigure("bigidle-budget", "tick share", [] {
        return ShareOfBudget([](const auto& Ticks) {
            OpenZoomed(ManyObjects, 1);
            Ticks([] { bench_editor::Get().Tick(); });
        });
    });

    // A selection at rest: its handles and frame, and with the canvas selected, the layers list of every
    // shape.
    const std::pair<const char*, idle_selection> Selections[] = {{"bigselidle", idle_selection::Ellipse},
                                                                 {"biglayers", idle_selection::Canvas}};
    for (const auto& [Name, Selection] : Selections) {
        AddCase(Name, 10);
        AddTimedPair(Name, "10000 over 1000", SelectedIdleTicks(ManyObjects, Selection),
                     SelectedIdleTicks(FewObjects, Selection));
        const std::string Budget = std::string(Name) + "-budget";
        AddCase(Budget, 0.02);
        AddFigure(Budget, "tick share", [Selection] {
            return ShareOfBudget([=](const auto& Ticks) {
                SelectForIdle(ManyObjects, Selection);
                Ticks([] { bench_editor::Get().Tick(); });
                EndSelectedIdle();
            });
        });
    }

    AddCase("bigdrag", 10);
    AddTimedPair("bigdrag", "10000 over 1000", DragTicks(ManyObjects, 1), DragTicks(FewObjects, 1));
    // What is hidden is skipped, and only where it is hidden: the dragged tick shows what a full redraw does.
    AddCheck("bigdrag", "pixels unlike a full redraw", 0, [] {
        auto& Editor = bench_editor::Get();
        OpenZoomed(ManyObjects, 1);
        double Share = 0;
        DragShadowed(ManyObjects, [&](const auto& Tick) {
            for (int Step = 0; Step < 20; ++Step)
                Tick();
            const auto Ticked = Editor.WindowPicture();
            Share = DifferingShare(*Ticked, *Editor.FullRedraw(), 0);
        });
        return Share;
    });
    AddCase("bigdrag-budget", 0.5);
    AddFigure("bigdrag-budget", "tick share", [] {
        return ShareOfBudget([](const auto& Ticks) {
            OpenZoomed(ManyObjects, 1);
            DragShadowed(ManyObjects, Ticks);
        });
    });
}

// squeezed text: a long artistic text in a short box, its glyphs far narrower than a pixel, drawn against
// its layout.

/// Artistic text of that many characters of words on one line, in a box of 300 by 100.
ownership_pointer<art_text_object> MakeSqueezedText(int Characters) {
    std::string Words = Prose(Characters);
    std::replace(Words.begin(), Words.end(), '\n', ' ');
    auto Text = MakeOwned<art_text_object>(true);
    Text->SetFormattedText(MakeFontSizedParagraph(tqv_string(Words), 12));
    Text->UpdateLayout();
    Text->SetSizeSimple({300, 100});
    Text->UpdateLayout();
    return Text;
}

void AddSqueezedText() {
    AddCase("squeezed text", 8);
    const auto MakeText = [] {
        bench_editor::Get().OpenScene(0);
        return MakeSqueezedText(1'000'000);
    };
    AddTimedPair(
        "squeezed text", "drawing over layout",
        [=](benchmark::State& State) {
            const auto Text = MakeText();
            for (auto _ : State) {
                art_bitmap Stencil(300, 100, {0, 0, 0, 255});
                Text->DrawContent(&Stencil, {});
            }
        },
        [=](benchmark::State& State) {
            const auto Text = MakeText();
            // A new alignment has the lines set anew; a new size would only scale the ones set last.
            bool Centred = false;
            for (auto _ : State) {
                Centred = !Centred;
                Text->SetAlignment(0, Text->GetTextLength(),
                                   Centred ? text_alignment::Center : text_alignment::Left);
                Text->UpdateLayout();
            }
        });
}

// open squeezed text: a document of 9 MiB of words in one artistic text, squeezed into a short box, opened
// from disk as Ctrl+O does, to its first painted frame, and saved to disk; a second's share.

/// The saved document, made once.
const std::string& SqueezedTextDocument() {
    static const std::string Bytes = [] {
        auto& Editor = bench_editor::Get();
        Editor.Restart();
        Editor.Editor().InsertObject(MakeSqueezedText(9 * 1024 * 1024), {.Pasted = true});
        return Editor.DocumentBytes();
    }();
    return Bytes;
}

/// The median of three runs of Work, in seconds, each after its own Prepare.
double MedianSeconds(const std::function<void()>& Prepare, const std::function<void()>& Work) {
    std::vector<double> Seconds;
    for (int Run = 0; Run < 3; ++Run) {
        Prepare();
        const auto Start = std::chrono::steady_clock::now();
        Work();
        Seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    }
    std::ranges::sort(Seconds);
    return Seconds[1];
}

void OpenSqueezedText() {
    auto& Editor = bench_editor::Get();
    Editor.Editor().OpenFromDisk("squeezed.zuvo", false);
    Editor.Tick(2);
}

void AddSqueezedTextDocument() {
    AddCase("open squeezed text", 1);
    AddFigure("open squeezed text", "open seconds", [] {
        const std::string& Bytes = SqueezedTextDocument();
        return MedianSeconds(
            [&] {
                bench_editor::Get().Restart();
                WriteWholeFile("squeezed.zuvo", tqv_string(Bytes));
            },
            OpenSqueezedText);
    });
    AddFigure("open squeezed text", "save seconds", [] {
        return MedianSeconds([] {},
                             [] {
                                 bench_editor::Get().Editor().SaveToDisk("saved.zuvo", false);
                                 bench_editor::Get().Tick();
                             });
    });
    // The last run left the document open: it must show its text, without a box but the saves' own.
    AddCheck("open squeezed text", "boxes and missing texts", 0, [] {
        const auto& Editor = bench_editor::Get();
        const auto Texts = Editor.FindAll<art_text_object>(&Editor.Document());
        const bool Shown = Texts.size() == 1 && Texts[0]->GetTextLength() == 9 * 1024 * 1024;
        const auto Boxes = Editor.Boxes();
        const auto Unasked =
            std::ranges::count_if(Boxes, [](const auto& Title) { return Title != "Zuvo Saved"; });
        return static_cast<double>(Unasked) + (Shown ? 0 : 1);
    });
}

} // namespace

std::string Prose(int Characters) {
    const std::string Words = "The quick brown fox jumps over the lazy dog, and then rests a while. ";
    std::string Text;
    Text.reserve(Characters + Words.size());
    while (static_cast<int>(Text.size()) < Characters)
        Text += Text.size() % 700 == 0 ? std::string("\n") : Words;
    Text.resize(Characters);
    return Text;
}

editor_driver& RestartBenchEditor() {
    bench_editor::Get().Restart();
    return bench_editor::Get();
}

void AddEditorCases() {
    AddDrag();
    AddDepth();
    AddZoom();
    AddFeelCases();
    AddGrowthCases();
    AddSqueezedText();
    AddSqueezedTextDocument();
    AddCase("undo", 0.1);
    AddFigure("undo", "photo pixels", UndoMemory);
    AddCase("idle", 0);
    AddFigure("idle", "pixels presented", IdlePixels);
}
