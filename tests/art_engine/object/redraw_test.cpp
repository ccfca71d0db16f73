#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "support/art/documents.h"
#include "support/art/test_screen.h"

#include <functional>
#include <optional>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

/// An effect that notes the size of every raster that its parent is composed in.
struct render_probe : art_layer_object {
    void Draw(const art_draw_parameters& Parameters) override {
        Renderings.push_back(Parameters.Bitmap->GetSize());
        if (const auto Reaction = std::exchange(OnNextDraw, {}))
            Reaction();
    }

    std::vector<point2d> Renderings;
    std::function<void()> OnNextDraw;
};

using edit_list = std::vector<std::pair<const char*, std::function<void()>>>;

/// Makes each edit in turn, and expects the tick after it, and the one after that, to show what a full redraw
/// does.
void ExpectEveryEditShows(test_screen& Screen, const edit_list& Edits) {
    for (const auto& [Name, Edit] : Edits) {
        Edit();
        EXPECT_TRUE(Screen.TickMatchesFullRedraw()) << Name;
        EXPECT_TRUE(Screen.TickMatchesFullRedraw()) << Name << ", a tick later";
    }
}

/// A red ellipse of 100 by 100 in the middle of a window of 200 by 200, drawn once.
class redraw : public testing::Test {
protected:
    redraw() {
        Object->AddColorFill({1, 0, 0, 1});
        Screen.Tick();
        Probe->Renderings.clear();
    }
    ~redraw() override { ClearGlobalDrawFlag(); }

    /// What the next tick composes of the object.
    std::vector<point2d> TickRenderings() {
        Probe->Renderings.clear();
        Screen.Tick();
        return Probe->Renderings;
    }

    const rectangle WholeWindow = {0, 0, 200, 200};
    test_screen Screen;
    reference_pointer<art_object> Object = Screen.Root.EmplaceChild<art_object>(
        point2df(100, 100), point2df(100, 100), MakeOwned<art_ellipse_shape>());
    reference_pointer<render_probe> Probe = Object->EmplaceChild<render_probe>();
};

TEST_F(redraw, NearRectanglesAreMergedAndFarOnesAreNot) {
    EXPECT_THAT(Screen.Tick(), IsEmpty());

    for (const rectanglef& Area :
         {rectanglef(10, 10, 5, 5), {16, 10, 5, 5}, {190.5, 195.5, 20, 2}, {300, 0, 9, 9}})
        Screen.Root.InvalidateRect(Area);
    EXPECT_THAT(Screen.Tick(), UnorderedElementsAre(rectangle(9, 9, 13, 7), rectangle(189, 194, 11, 5)));

    Screen.Root.InvalidateRect({10, 10, 5, 5});
    Screen.Root.Invalidate();
    EXPECT_THAT(Screen.Tick(), ElementsAre(WholeWindow));
    EXPECT_TRUE(PicturesMatch(Screen.GetPicture(), Screen.Root.GetBitmap()));
}

TEST_F(redraw, AFloodOfRectanglesLosesNone) {
    Object->SetColor({0, 0, 1, 1});
    for (int Count = 0; Count < 3000; ++Count)
        Screen.Root.InvalidateRect({1, 1, 1, 1});
    EXPECT_TRUE(Screen.TickMatchesFullRedraw());
}

TEST_F(redraw, ChangesBelowAHiddenObjectDoNotReachTheScreen) {
    Object->SetVisible(false);
    Screen.Tick();
    Object->SetColor({0, 0, 1, 1});
    EXPECT_THAT(Screen.Tick(), IsEmpty());
    Object->SetVisible(true);
    Screen.Tick();
    EXPECT_PIXEL(Screen.GetPicture(), 100, 100, pixel::Blue);
}

TEST_F(redraw, AChangeMadeWhileDrawingShowsAtTheNextTick) {
    Object->MoveChildToFront(Probe);
    Probe->OnNextDraw = [this] { Object->SetColor({0, 0, 1, 1}); };
    Screen.Tick();
    Screen.Tick();
    EXPECT_PIXEL(Screen.GetPicture(), 100, 100, pixel::Blue);
}

TEST_F(redraw, AFailedRedrawIsMadeUpForByTheNextOne) {
    Object->SetColor({0, 0, 1, 1});
    Probe->OnNextDraw = [] { throw tqv_error("broken"); };
    EXPECT_ERROR(Screen.Tick(), "broken");
    EXPECT_THAT(Screen.Tick(), IsEmpty());
    Screen.Root.InvalidateRect({0, 0, 1, 1});
    EXPECT_TRUE(Screen.TickMatchesFullRedraw());
}

TEST_F(redraw, ARenderingIsReusedOnlyForWholePixelMoves) {
    Object->SetLocationSimple({103, 98});
    Object->SetOpacity(0.5);
    EXPECT_THAT(TickRenderings(), IsEmpty());
    EXPECT_TRUE(Screen.TickMatchesFullRedraw());

    Object->SetLocationSimple({103.5, 98});
    EXPECT_THAT(TickRenderings(), ElementsAre(point2d(101, 100)));

    SetGlobalDrawFlag();
    Object->SetLocationSimple({110.25, 98});
    EXPECT_THAT(TickRenderings(), IsEmpty());
    // When the flag goes, what it let be drawn a fraction off is drawn exactly.
    ClearGlobalDrawFlag();
    EXPECT_THAT(TickRenderings(), ElementsAre(point2d(101, 100)));
    EXPECT_TRUE(Screen.TickMatchesFullRedraw());
}

// A document's history keeps versions of its objects, and an undo brings one back in place of the object. A
// version that neither it nor its source has changed since it was made shows what was kept for the source,
// moved; any other copy is drawn anew. A pixel put into the kept rendering tells which it was.
TEST(redraw_versions, OnlyAnUnchangedVersionShowsWhatWasKeptForItsSource) {
    struct version_case {
        const char* Name;
        bool AsVersion;
        /// What is done to the source before it is copied, and to the source and its copy after.
        std::function<void(art_object& Source)> BeforeCopy;
        std::function<void(art_object& Source, art_object& Copy)> AfterCopy;
        bool ShowsKept;
    };
    const auto Recolor = [](art_object& Object) { Object.SetColor({0, 0, 1, 1}); };
    const version_case Cases[] = {
        {"unchanged", true, {}, {}, true},
        {"copied otherwise", false, {}, {}, false},
        {"the source changed and drawn since",
         true,
         {},
         [&](art_object& Source, art_object&) { Recolor(Source); },
         false},
        {"the copy changed", true, {}, [&](art_object&, art_object& Copy) { Recolor(Copy); }, false},
        // Every copy is visible, so a hidden part would show in it.
        {"a hidden part",
         true,
         [](art_object& Source) {
             Source.AddColorFill({0, 0, 1, 1})->SetVisible(false);
         },
         {},
         false},
    };
    for (const auto& [Name, AsVersion, BeforeCopy, AfterCopy, ShowsKept] : Cases) {
        // The version is of the whole canvas, as the history keeps it, and takes the canvas's place.
        test_screen Screen;
        const auto Canvas = Screen.Root.EmplaceChild<art_object>(point2df(100, 100), point2df(200, 200));
        const auto Object = Canvas->EmplaceChild<art_object>(point2df(100, 100), point2df(100, 100),
                                                             MakeOwned<art_ellipse_shape>());
        Object->AddColorFill({1, 0, 0, 1});
        if (BeforeCopy)
            BeforeCopy(*Object);
        Screen.Tick();
        std::optional<art_object::version_copies> Versions;
        if (AsVersion)
            Versions.emplace();
        ownership_pointer<art_object> Copy = Canvas->Clone();
        Versions.reset();
        if (AfterCopy)
            AfterCopy(*Object, *Copy->GetChild(0));
        Screen.Tick();
        Screen.Root.GetArtCache()->GetCachedBitmap(Object)->Bitmap->GetRow(50)[50] = pixel::Green;

        const auto Source = Screen.Root.RemoveChild(Canvas);
        const auto Shown = Screen.Root.AddChild(std::move(Copy));
        Shown->SetLocationSimple({103, 98});
        Screen.Tick();
        EXPECT_EQ(Screen.GetPicture()->GetRow(98)[103] == pixel::Green, ShowsKept) << Name;
        if (!ShowsKept) {
            EXPECT_TRUE(Screen.TickMatchesFullRedraw()) << Name;
        }
    }
}

// Where many children lie is kept from one tick to the next; every kind of change to one of them must still
// show, and nothing that has gone may linger.
TEST(redraw_many, EveryChangeToOneOfManyOverlappingChildrenShows) {
    test_screen Screen;
    std::vector<reference_pointer<art_object>> Shapes;
    for (int I = 0; I < 12; ++I) {
        Shapes.push_back(Screen.Root.EmplaceChild<art_object>(
            point2df(20 + 12 * I, 40 + 8 * (I % 3)), point2df(40, 40), MakeOwned<art_ellipse_shape>()));
        Shapes.back()->AddColorFill({I % 2 ? 1.0 : 0.0, 0.5, I % 3 / 2.0, 1});
    }
    ASSERT_TRUE(Screen.TickMatchesFullRedraw());
    const edit_list Edits = {
        {"move",
         [&] {
             Shapes[5]->SetLocationSimple({60, 120});
         }},
        {"move again",
         [&] {
             Shapes[5]->SetLocationSimple({64, 124});
         }},
        {"fade", [&] { Shapes[6]->SetOpacity(0.4); }},
        {"hide", [&] { Shapes[7]->SetVisible(false); }},
        {"show", [&] { Shapes[7]->SetVisible(true); }},
        {"raise", [&] { Screen.Root.MoveChild(Shapes[2], 20); }},
        {"add",
         [&] {
             Shapes.push_back(Screen.Root.EmplaceChild<art_object>(point2df(90, 50), point2df(50, 30),
                                                                   MakeOwned<art_ellipse_shape>()));
             Shapes.back()->AddColorFill({0, 0, 0, 1});
         }},
        {"mark for deletion", [&] { Shapes[8]->MarkForDeletion(); }},
        {"remove", [&] { Screen.Root.RemoveChild(Shapes[9]); }},
        {"move the last",
         [&] {
             Shapes.back()->SetLocationSimple({40, 140});
         }},
    };
    ExpectEveryEditShows(Screen, Edits);
}

// What lies below an opaque child is not looked at where that child hides the whole area being drawn; a child
// that changes there must still show once it comes out, wherever that is.
TEST(redraw_many, AChildThatChangesUnderACoverShowsWhenItComesOut) {
    test_screen Screen({400, 200});
    const auto AddShape = [&](point2df Location, point2df Size, const agg::rgba& Color) {
        auto Shape = Screen.Root.EmplaceChild<art_object>(Location, Size, MakeOwned<art_rectangle_shape>());
        Shape->AddColorFill(Color);
        return Shape;
    };
    for (int I = 0; I < 8; ++I)
        AddShape({70 + 8.0 * I, 80 + 5.0 * (I % 3)}, {30, 30}, {I % 2 ? 1.0 : 0.0, 0.6, I % 3 / 2.0, 1});
    // A group composes nothing of its own, and so is drawn whatever lies over it.
    const auto Group = Screen.Root.EmplaceChild<art_object>(point2df(50, 40), point2df(60, 60));
    Group->AddChild(MakeOwned<art_object>(point2df(30, 30), point2df(40, 40), MakeOwned<art_ellipse_shape>()))
        ->AddColorFill({0.2, 0.2, 0.9, 1});
    const auto Hidden = AddShape({100, 100}, {30, 30}, {0.9, 0.8, 0, 1});
    const auto LeftCover = AddShape({100, 100}, {120, 120}, {0, 0.5, 0, 1});
    const auto RightCover = AddShape({300, 100}, {120, 120}, {0.5, 0, 0.5, 1});
    ASSERT_TRUE(Screen.TickMatchesFullRedraw());
    const auto Move = [](const reference_pointer<art_object>& Object, point2df To) {
        return [=] { Object->SetLocationSimple(To); };
    };
    const edit_list Edits = {
        {"move from one cover to the other", Move(Hidden, {310, 90})},
        {"move within the cover", Move(Hidden, {290, 110})},
        {"recolour under the cover",
         [&] {
             Hidden->SetColor({0, 0.9, 0.9, 1});
         }},
        {"take the cover away", Move(RightCover, {300, 260})},
        {"move the group", Move(Group, {60, 44})},
        {"move the other cover", Move(LeftCover, {112, 96})},
    };
    ExpectEveryEditShows(Screen, Edits);
}

/// A child whose drawing is its own, and changes a sibling once as it draws.
struct sibling_editor : art_object {
    using art_object::art_object;
    bool DrawsOnlyItsChildren() const override { return false; }
    void Draw(const art_draw_parameters& Parameters) override {
        art_object::Draw(Parameters);
        if (const auto Edit = std::exchange(OnDraw, {}))
            Edit();
    }

    std::function<void()> OnDraw;
};

// A child whose drawing moves, hides, fades, recolours, lowers or deletes a later sibling: the change shows
// in that very frame, as when each child is drawn in turn, in a crowded list that plans where its children
// show and in a short one that works out its covers first; whether the child is in the list itself or inside
// a plain group in it, one deep or two. Below the editor lie shapes that the sibling hid.
TEST(redraw_many, AChangeThatADrawingMakesToALaterSiblingShowsInTheSameFrame) {
    struct scene {
        explicit scene(art_object& Root, int Under, int Depth) {
            const auto AddShape = [&](point2df Centre, point2df Size, const agg::rgba& Color) {
                auto Shape = Root.EmplaceChild<art_object>(Centre, Size, MakeOwned<art_ellipse_shape>());
                Shape->AddColorFill(Color);
                return Shape;
            };
            for (int I = 0; I < Under; ++I)
                AddShape({40 + 24.0 * I, 90 + 6.0 * (I % 3)}, {36, 30},
                         {I % 2 ? 1.0 : 0.1, 0.6, I % 3 / 2.0, 1});
            // Groups that cover the window and compose nothing of their own, so that their space is the
            // root's.
            art_object* Holder = &Root;
            for (int Level = 0; Level < Depth; ++Level)
                Holder = Holder->EmplaceChild<art_object>(point2df(100, 100), point2df(200, 200)).Access();
            Editor = Holder->EmplaceChild<sibling_editor>(point2df(100, 100), point2df(20, 20));
            Sibling = Root.EmplaceChild<art_object>(point2df(100, 100), point2df(200, 80),
                                                    MakeOwned<art_rectangle_shape>());
            Sibling->AddColorFill({0.2, 0.3, 0.8, 1});
            AddShape({150, 60}, {20, 20}, {0, 0, 0, 1});
            AddShape({50, 140}, {20, 20}, {1, 1, 0, 1});
        }
        reference_pointer<sibling_editor> Editor;
        reference_pointer<art_object> Sibling;
    };
    const std::vector<std::pair<const char*, std::function<void(art_object&, art_object&)>>> Edits = {
        {"move",
         [](art_object&, art_object& Sibling) {
             Sibling.SetLocationSimple({100, 160});
         }},
        {"hide", [](art_object&, art_object& Sibling) { Sibling.SetVisible(false); }},
        {"fade", [](art_object&, art_object& Sibling) { Sibling.SetOpacity(0.5); }},
        {"recolour",
         [](art_object&, art_object& Sibling) {
             Sibling.SetColor({0.9, 0.8, 0.1, 0.6});
         }},
        {"lower", [](art_object& Root, art_object& Sibling) { Root.MoveChild(&Sibling, -20); }},
        {"delete", [](art_object& Root, art_object& Sibling) { Root.RemoveChild(&Sibling); }},
    };
    // Within the band that the sibling paints over, so that it hides all of what lies below it there.
    const rectangle Redrawn = {20, 66, 160, 68};
    for (const auto& [Lists, Under] : {std::pair("crowded", 7), std::pair("short", 2)})
        for (const int Depth : {0, 1, 2})
            for (const auto& [Name, Edit] : Edits) {
                const std::string Case = std::string(Lists) + ", " + std::to_string(Depth) + " deep, " + Name;
                test_screen Screen;
                scene Cached(Screen.Root, Under, Depth);
                Screen.Tick();
                Cached.Editor->OnDraw = [&, Edit = Edit] { Edit(Screen.Root, *Cached.Sibling); };
                Screen.Root.InvalidateRect(rectanglef(Redrawn));
                const std::vector<rectangle> Presented = Screen.Tick();

                test_screen Plain;
                scene Drawn(Plain.Root, Under, Depth);
                Plain.Tick();
                Drawn.Editor->OnDraw = [&, Edit = Edit] { Edit(Plain.Root, *Drawn.Sibling); };
                const auto Expected = DrawAfresh(Plain.Root);
                ASSERT_EQ(Presented.size(), 1U) << Case;
                const auto Crop = [&](const reference_pointer<art_bitmap>& Picture) {
                    auto Part = MakeOwned<art_bitmap>(Presented[0].Size);
                    Part->CopyFrom(0, 0, Picture, Presented[0]);
                    return Part;
                };
                EXPECT_TRUE(PicturesMatch(Crop(Expected), Crop(Screen.GetPicture()), 0)) << Case;
            }
}

// The same for an effect drawn after the mask that deletes the outline after it.
TEST(redraw_many, AnEffectThatDeletesALaterOneAsItDrawsLeavesTheFrameWhole) {
    struct outline_remover : art_layer_object {
        bool DrawsOnlyItsChildren() const override { return false; }
        void Draw(const art_draw_parameters&) override {
            if (Outline.IsSet())
                GetParent()->RemoveChild(Outline);
        }
        reference_pointer<art_object> Outline;
    };
    const auto Build = [](art_object& Root) {
        const auto Shape = Root.EmplaceChild<art_object>(point2df(100, 100), point2df(80, 60),
                                                         MakeOwned<art_ellipse_shape>());
        Shape->AddColorFill({0.9, 0.4, 0.1, 1});
        const auto Remover = Shape->EmplaceChild<outline_remover>();
        Remover->SetStackMode(stack_mode::Post);
        Remover->Outline = Shape->EmplaceChild<art_outline>(6, agg::rgba(0, 0, 1, 1), line_cap::Butt);
        Remover->Outline->SetStackMode(stack_mode::Post);
    };
    test_screen Screen;
    Build(Screen.Root);
    Screen.Tick();
    test_screen Plain;
    Build(Plain.Root);
    Plain.Root.UpdateLayouts();
    EXPECT_TRUE(PicturesMatch(DrawAfresh(Plain.Root), Screen.GetPicture()));
}

/// An effect whose drawing, once armed, deletes the object that draws it.
struct owner_remover : art_layer_object {
    bool DrawsOnlyItsChildren() const override { return false; }
    void Draw(const art_draw_parameters&) override {
        // The owner takes this effect with it, so nothing of it may be touched after.
        if (const auto Remove = std::exchange(OnDraw, {}))
            Remove();
    }

    std::function<void()> OnDraw;
};

// A child whose drawing deletes the object that is drawing it: a composed one in each of its passes, or a
// plain group whose short list is planned around a later cover, or whose crowded one is; through the cache
// and without it. The frame ends without touching what is gone, and the next one shows the tree without it.
TEST(redraw_many, AnObjectThatAChildDeletesAsItDrawsIsLeftAlone) {
    struct kind {
        const char* Name;
        bool Composed;
        stack_mode Mode;
        int Under;
    };
    const kind Kinds[] = {
        {"stencil pass", true, stack_mode::Stencil, 0},
        {"normal pass", true, stack_mode::Normal, 0},
        {"post pass", true, stack_mode::Post, 0},
        {"group, short list", false, stack_mode::Normal, 2},
        {"group, crowded list", false, stack_mode::Normal, 9},
    };
    for (const kind& Kind : Kinds)
        for (const bool Cached : {true, false}) {
            const std::string Name = std::string(Kind.Name) + (Cached ? ", cached" : ", without the cache");
            test_screen Screen;
            Screen.Root
                .EmplaceChild<art_object>(point2df(60, 60), point2df(80, 80), MakeOwned<art_ellipse_shape>())
                ->AddColorFill({0.1, 0.7, 0.2, 1});
            reference_pointer<art_object> Doomed =
                Kind.Composed ? Screen.Root.EmplaceChild<art_object>(point2df(100, 100), point2df(80, 60),
                                                                     MakeOwned<art_ellipse_shape>())
                              : Screen.Root.EmplaceChild<art_object>(point2df(100, 100), point2df(160, 160));
            if (Kind.Composed)
                Doomed->AddColorFill({0.9, 0.4, 0.1, 1});
            for (int I = 0; I < Kind.Under; ++I)
                Doomed
                    ->EmplaceChild<art_object>(point2df(40 + 10 * I, 70), point2df(30, 30),
                                               MakeOwned<art_ellipse_shape>())
                    ->AddColorFill({0.2, 0.2, I % 2 ? 0.9 : 0.4, 1});
            const auto Remover = Doomed->EmplaceChild<owner_remover>();
            Remover->SetStackMode(Kind.Mode);
            if (!Kind.Composed) {
                // A cover above the remover, which a short list plans around once it is kept.
                Doomed
                    ->EmplaceChild<art_object>(point2df(80, 80), point2df(100, 100),
                                               MakeOwned<art_rectangle_shape>())
                    ->AddColorFill({0.3, 0.3, 0.8, 1});
            }
            Screen.Tick();
            Remover->OnDraw = [&Screen, Doomed] { Screen.Root.RemoveChild(Doomed); };
            if (Cached) {
                Doomed->Invalidate();
                Screen.Tick();
            } else {
                DrawAfresh(Screen.Root);
            }
            EXPECT_FALSE(Doomed.IsSet()) << Name;
            EXPECT_TRUE(Screen.TickMatchesFullRedraw()) << Name;
        }
}

// A shadow cast from afar draws its object's other children once more, as the backdrop it is cast from; a
// child that deletes the shadow, or the object with it, on that second drawing ends the shadow's drawing
// there. An outer shadow reads the drawing up to itself, an inner one only the mask.
TEST(redraw_many, AShadowThatItsBackdropDeletesIsLeftAlone) {
    for (const bool Inner : {false, true})
        for (const bool TakesOwner : {false, true}) {
            const std::string Name = std::string(Inner ? "inner" : "outer") +
                                     (TakesOwner ? " shadow, its object deleted" : " shadow deleted");
            test_screen Screen;
            const reference_pointer<art_object> Owner = Screen.Root.EmplaceChild<art_object>(
                point2df(100, 100), point2df(80, 60), MakeOwned<art_ellipse_shape>());
            Owner->AddColorFill({0.9, 0.4, 0.1, 1});
            const auto Remover = Owner->EmplaceChild<owner_remover>();
            Remover->SetStackMode(Inner ? stack_mode::Stencil : stack_mode::Post);
            const reference_pointer<art_object> Shadow =
                Owner->EmplaceChild<art_shadow>(2, point2df(300, 0), 0, agg::rgba(0, 0, 0, 0.5));
            Shadow->SetStackMode(Inner ? stack_mode::Normal : stack_mode::Post);
            Screen.Tick();
            // The object's own composition draws the remover first; the backdrop draws it again.
            Remover->OnDraw = [&Screen, Owner, Remover, Shadow, TakesOwner] {
                Remover->OnDraw = [&Screen, Owner, Shadow, TakesOwner] {
                    if (TakesOwner)
                        Screen.Root.RemoveChild(Owner);
                    else
                        Owner->RemoveChild(Shadow);
                };
            };
            Owner->Invalidate();
            Screen.Tick();
            EXPECT_FALSE((TakesOwner ? Owner : Shadow).IsSet()) << Name;
            EXPECT_TRUE(Screen.TickMatchesFullRedraw()) << Name;
        }
}

// A page whose mask is open all over the window, under a child that paints the whole window opaque, shows
// only that child; it is then drawn without the page being composed. Whatever could let anything else show
// must have the page composed as before.
TEST(redraw_cover, AChildThatCoversTheWindowIsDrawnWithoutComposingWhatItHides) {
    struct page {
        test_screen Screen;
        reference_pointer<art_object> Page = Screen.Root.EmplaceChild<art_object>(
            point2df(100, 100), point2df(600, 600), MakeOwned<art_rectangle_shape>());
        reference_pointer<render_probe> Probe = Page->EmplaceChild<render_probe>();
        reference_pointer<art_object> Under;
        reference_pointer<art_object> Cover;

        page() {
            Page->AddColorFill({1, 1, 1, 1});
            for (int I = 0; I < 3; ++I) {
                Under = Page->EmplaceChild<art_object>(point2df(320 + 40 * I, 300), point2df(60, 60),
                                                       MakeOwned<art_ellipse_shape>());
                Under->AddColorFill({0, 0.3 * I, 1, 0.5});
            }
            Cover = Page->EmplaceChild<art_object>(point2df(300, 300), point2df(500, 500),
                                                   MakeOwned<art_rectangle_shape>());
            Cover->AddColorFill({0.2, 0.6, 0.4, 1});
        }
    };
    const std::vector<std::pair<const char*, std::function<void(page&)>>> Spoilers = {
        {"nothing", [](page&) {}},
        {"the page faded", [](page& P) { P.Page->SetOpacity(0.5); }},
        {"the cover faded", [](page& P) { P.Cover->SetOpacity(0.9); }},
        {"the cover see-through, and the page",
         [](page& P) {
             P.Cover->SetColor({0.2, 0.6, 0.4, 0.99});
             P.Page->SetColor({1, 1, 1, 0.5});
         }},
        {"a band left uncovered",
         [](page& P) {
             P.Cover->SetLocationSimple({460, 300});
         }},
        {"a shape above the cover",
         [](page& P) {
             P.Page
                 ->EmplaceChild<art_object>(point2df(230, 230), point2df(20, 20),
                                            MakeOwned<art_ellipse_shape>())
                 ->AddColorFill({1, 0, 0, 1});
         }},
        {"the page's corner in the window",
         [](page& P) {
             P.Page->SetLocationSimple({390, 390});
             P.Cover->SetLocationSimple({100, 100});
         }},
        {"the page's corner rounded into the window",
         [](page& P) { P.Page->SetShape(MakeOwned<art_rectangle_shape>(point2df(300, 300))); }},
        {"an outline over the page",
         [](page& P) {
             P.Page->EmplaceChild<art_outline>(900, agg::rgba(1, 0, 0, 1), line_cap::Butt)
                 ->SetStackMode(stack_mode::Post);
         }},
    };
    for (const auto& [Name, Spoil] : Spoilers) {
        page P;
        Spoil(P);
        ASSERT_TRUE(P.Screen.TickMatchesFullRedraw()) << Name;
        for (int Step = 1; Step <= 3; ++Step) {
            // Moved by whole pixels over a plain fill, the cover changes only a band at its edge; the whole
            // window is drawn again, as a cover that changes everywhere has it.
            P.Cover->SetLocationSimple(P.Cover->GetLocation() + point2df(1, 1));
            P.Screen.Root.InvalidateRect({0, 0, 200, 200});
            P.Probe->Renderings.clear();
            P.Screen.Tick();
            EXPECT_EQ(P.Probe->Renderings.empty(), std::string_view(Name) == "nothing")
                << Name << ", step " << Step;
            EXPECT_TRUE(P.Screen.TickMatchesFullRedraw()) << Name << ", step " << Step;
        }
        // Where the cover paints everything the background is not laid first: nothing of what the window
        // held before may show through. A change below the cover leaves its rendering as it was.
        P.Under->SetColor({1, 1, 0, 1});
        P.Screen.Root.GetBitmap()->Clear(pixel::Red);
        P.Screen.Root.InvalidateRect({0, 0, 200, 200});
        EXPECT_TRUE(P.Screen.TickMatchesFullRedraw()) << Name << ", over what was there";
    }
}

// Panels drawn after a canvas paint their part of the window opaque, so the canvas is composed only for what
// they leave; whatever lets the canvas show there again must have it drawn there again.
TEST(redraw_cover, WhatLaterOpaquePanelsPaintOverIsNotDrawnBelowThem) {
    test_screen Screen({400, 200});
    const auto Canvas = Screen.Root.EmplaceChild<art_object>(point2df(200, 100), point2df(400, 200));
    const auto Shape = Canvas->EmplaceChild<art_object>(point2df(200, 100), point2df(600, 400),
                                                        MakeOwned<art_rectangle_shape>());
    Shape->AddColorFill({0.2, 0.6, 0.4, 1});
    const auto Probe = Shape->EmplaceChild<render_probe>();
    const auto AddPanel = [&](point2df Centre, point2df Size, const agg::rgba& Color) {
        auto Panel = Screen.Root.EmplaceChild<art_object>(Centre, Size, MakeOwned<art_rectangle_shape>());
        Panel->AddColorFill(Color);
        return Panel;
    };
    const auto Right = AddPanel({350, 100}, {100, 200}, {0.8, 0.8, 0.8, 1});
    const auto Top = AddPanel({150, 20}, {300, 40}, {0.3, 0.3, 0.3, 1});
    ASSERT_TRUE(Screen.TickMatchesFullRedraw());
    // Once the panels' renderings are kept, the shape is composed anew for what they leave alone.
    Shape->SetColor({0.2, 0.5, 0.4, 1});
    Probe->Renderings.clear();
    Screen.Tick();
    EXPECT_THAT(Probe->Renderings, ElementsAre(point2d(300, 160)));
    ASSERT_TRUE(Screen.TickMatchesFullRedraw());

    const edit_list Edits = {
        {"move the shape under the panels",
         [&] {
             Shape->SetLocationSimple({203, 102});
         }},
        {"fade a panel", [&] { Right->SetOpacity(0.5); }},
        {"make it opaque again", [&] { Right->SetOpacity(1); }},
        {"make a panel see-through",
         [&] {
             Top->SetColor({0.3, 0.3, 0.3, 0.99});
         }},
        {"make it opaque again",
         [&] {
             Top->SetColor({0.3, 0.3, 0.3, 1});
         }},
        {"move a panel in",
         [&] {
             Right->SetLocationSimple({340, 100});
         }},
        {"shorten a panel",
         [&] {
             Right->SetSizeSimple({100, 150});
         }},
        {"hide a panel", [&] { Top->SetVisible(false); }},
        {"show it again", [&] { Top->SetVisible(true); }},
    };
    ExpectEveryEditShows(Screen, Edits);
    Screen.Root.GetBitmap()->Clear(pixel::Red);
    Screen.Root.InvalidateRect({0, 0, 400, 200});
    EXPECT_TRUE(Screen.TickMatchesFullRedraw()) << "over what was there";
}

TEST_F(redraw, ZoomingAnAncestorRendersAnewButNeverBeyondTheWindow) {
    const auto Viewer = Screen.Root.EmplaceChild<art_object>(point2df(100, 100), point2df(200, 200));
    Viewer->AddChild(Screen.Root.RemoveChild(Object));
    Screen.Tick();
    Viewer->SetScale({1.01, 1.01});
    EXPECT_THAT(TickRenderings(), ElementsAre(point2d(102, 102)));
    Viewer->SetScale({1e6, 1e6});
    EXPECT_THAT(TickRenderings(), ElementsAre(WholeWindow.Size));
    EXPECT_PIXEL(Screen.GetPicture(), 0, 0, pixel::Red);
}

TEST_F(redraw, ScrollingRendersOnlyTheNewStrips) {
    Object->SetSizeSimple({1000, 1e6});
    Screen.Tick();
    const std::pair<point2df, std::vector<point2d>> Steps[] = {
        {{100, 80}, {{200, 20}}},
        {{100, 90}, {}},
        {{110, 110}, {{210, 10}, {10, 220}}},
        {{110, 400000}, {{210, 250}}},
    };
    for (const auto& [Location, Renderings] : Steps) {
        Object->SetLocationSimple(Location);
        EXPECT_EQ(TickRenderings(), Renderings);
        EXPECT_TRUE(Screen.TickMatchesFullRedraw());
    }
}

TEST_F(redraw, AStripThatAShadowReadsAroundIsRenderedAsThickAsTheShadowReaches) {
    // Eight pixels: two of blur around the shadow and six of offset, which it reads to the left.
    Object->EmplaceChild<art_shadow>(2, point2df(6, 0), 0, agg::rgba(0, 0, 1, 0.5));
    Object->SetColor({1, 0, 0, 0.5});
    Object->SetSizeSimple({150, 1e6});
    Screen.Tick();
    const std::vector<point2d> OneStrip = {{170, 12}};
    for (int Step = 1; Step <= 9; ++Step) {
        Object->SetLocationSimple({100, 100 - Step});
        EXPECT_EQ(TickRenderings(), Step % 8 == 1 ? OneStrip : std::vector<point2d>()) << Step;
        EXPECT_TRUE(Screen.TickMatchesFullRedraw()) << Step;
    }
}

TEST_F(redraw, ARenderingThatWouldGrowByMoreThanHalfIsMadeAnew) {
    Object->SetLocationSimple({230.5, 100});
    EXPECT_THAT(TickRenderings(), ElementsAre(point2d(20, 100)));
    Object->SetLocationSimple({200.5, 100});
    EXPECT_THAT(TickRenderings(), ElementsAre(point2d(50, 100)));
}

TEST_F(redraw, TheCacheDropsIdleAndOrphanedEntries) {
    const auto Redraw = [this](int Times) {
        for (; Times > 0; --Times) {
            Screen.Root.InvalidateRect({0, 0, 1, 1});
            Screen.Tick();
        }
    };
    const auto Entry = Screen.Root.GetArtCache()->GetCachedBitmap(Object);
    // Each use starts the count again.
    for (int Use = 0; Use < 3; ++Use) {
        Redraw(100);
        Screen.Root.InvalidateChildArea(Object);
        Screen.Tick();
    }
    Redraw(110);
    EXPECT_TRUE(Entry.IsSet());
    Redraw(1);
    EXPECT_FALSE(Entry.IsSet());

    Screen.Root.Invalidate();
    Screen.Tick();
    const auto NewEntry = Screen.Root.GetArtCache()->GetCachedBitmap(Object);
    EXPECT_TRUE(NewEntry.IsSet());
    Object->MarkForDeletion();
    Screen.Tick();
    EXPECT_FALSE(NewEntry.IsSet());
}

TEST(screen_root, KeepsItsSizeAndIsAloneOnItsLayer) {
    test_window Window({100, 100});
    {
        art_gal_top_object Root({100, 100}, &Window);
        Root.Tick();
        EXPECT_EQ(Root.GetSize(), point2df(100, 100));
        EXPECT_PIXEL(&Window.Frame, 99, 99, {191, 191, 191});
        EXPECT_ERROR(art_gal_top_object({10, 10}, &Window), "!SAL->GetGlobalReference(Key).IsSet()");

        Root.SetSizeSimple({60.9, 40});
        Root.Tick();
        EXPECT_EQ(Window.Presented.back(), rectangle(0, 0, 60, 40));
    }
    EXPECT_NO_THROW(art_gal_top_object({10, 10}, &Window));
}

} // namespace
