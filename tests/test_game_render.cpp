// What each screen draws on top of what: the rider among the lanes by his depth, the kinds within a lane,
// the settings overlay's size buttons, the settings button over everything, the typed name, and the end of a run
// recorded whole before its backdrop.
// Plain one-colour pictures stand in for the rider, the rock, the tree and the buttons so pixels tell them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameHarness.h"
#include "TextPixels.h"
#include "media/DrawRecording.h"

namespace {

const SDL_Color RIDER{0, 0, 255, 255};
const SDL_Color ROCK{0, 200, 0, 255};
const SDL_Color TREE{255, 0, 0, 255};
const SDL_Color SELECTED{255, 255, 0, 255};
const SDL_Color UNSELECTED{255, 0, 255, 255};
const SDL_Color SETTINGS{10, 120, 200, 255};

bool sameRgb(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string describe(SDL_Color c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

enum Kind { Rock, Tree };

class GameRender : public ::testing::Test {
protected:
    GameRender()
        : h({"snowboarder.png", "rock.png", "tree.png", "small_size_button.png", "medium_size_button.png",
             "large_size_button.png", "settings_button.png"})
    {
        writeFramePicture(h.assets.path("assets/snowboarder.png"), 512, 384, {RIDER}, SDL_PIXELFORMAT_RGBA32);
        writeFramePicture(h.assets.path("assets/rock.png"), 300, 300, {ROCK}, SDL_PIXELFORMAT_RGBA32);
        writeFramePicture(h.assets.path("assets/tree.png"), 300, 300, {TREE}, SDL_PIXELFORMAT_RGBA32);
        for (const char* name : {"small_size_button.png", "medium_size_button.png", "large_size_button.png"})
            writeFramePicture(h.assets.path(std::string("assets/") + name), 400, 90, {SELECTED, UNSELECTED},
                              SDL_PIXELFORMAT_RGBA32);
        writeFramePicture(h.assets.path("assets/settings_button.png"), 300, 300, {SETTINGS}, SDL_PIXELFORMAT_RGBA32);
    }

    void SetUp() override
    {
        ASSERT_TRUE(h.load()) << h.loadOutput;
        srand(21);
    }

    UGame& game() { return h.game; }
    GPlayer& rider() { return *h.game.getPlayer(); }

    // Spawns until an object of the kind stands in the lane, hides every other object, and puts it at the
    // rider's projected spot, so the two overlap on screen.
    void placeAtRider(Kind kind, Uint8 lane)
    {
        for (int i = 0; i < 400 && findObject(kind, lane) == nullptr; ++i) startSpawnPeriod(clock, game());
        ASSERT_NE(findObject(kind, lane), nullptr);
        hideAll();
        const Vec3 spot = rider().getScreenPos();
        if (kind == Rock) {
            GRock* rock = static_cast<GRock*>(findObject(kind, lane, true));
            rock->mAlive = true;
            rock->mScreenPos = spot;
        } else {
            GTree* tree = static_cast<GTree*>(findObject(kind, lane, true));
            tree->mAlive = true;
            tree->mScreenPos = spot;
        }
    }

    void* findObject(Kind kind, Uint8 lane, bool evenHidden = false)
    {
        if (kind == Rock) {
            for (GRock* r : game().getRocks())
                if (r->mLane == lane && (r->mAlive || evenHidden)) return r;
        } else {
            for (GTree* t : game().getTrees())
                if (t->mLane == lane && (t->mAlive || evenHidden)) return t;
        }
        return nullptr;
    }

    void hideAll()
    {
        for (GRock* o : game().getRocks()) o->mAlive = false;
        for (GTree* o : game().getTrees()) o->mAlive = false;
        for (GRail* o : game().getRails()) o->mAlive = false;
        for (GRamp* o : game().getRamps()) o->mAlive = false;
        for (GStream* o : game().getStreams()) o->mAlive = false;
    }

    // A point inside the rider's sprite, a little above his feet.
    SDL_Color atRider()
    {
        const Vec3 p = canvasToWindow(rider().getScreenPos(), h.window.getSize());
        return h.pixel(static_cast<int>(p.x), static_cast<int>(p.y) - 15);
    }

    SDL_Color atCanvas(const Vec3& canvasPoint)
    {
        const Vec3 p = canvasToWindow(canvasPoint, h.window.getSize());
        return h.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    FakeClock clock{CLOCK_START};
    GameHarness h;
};

struct DepthCase {
    const char* name;
    GameState state;
    double upTime; // seconds of an upward lane change from the middle lane before drawing
    Kind kind;
    Uint8 lane;
    bool riderOnTop;
};

TEST_F(GameRender, TheRiderAmongTheLanes)
{
    const double toY470 = (665.0 - 470.0) / 1170.0;
    const DepthCase cases[] = {
        {"run, middle lane: a tree of his lane is behind him", Playing, 0, Tree, 1, true},
        {"run, middle lane: a bottom-lane rock is in front", Playing, 0, Rock, 2, false},
        {"run, middle lane: a top-lane rock is behind", Playing, 0, Rock, 0, true},
        {"run, y 470: a top-lane tree is behind", Playing, toY470, Tree, 0, true},
        {"run, y 470: a middle-lane tree is in front", Playing, toY470, Tree, 1, false},
        {"run, top lane: a top-lane rock is behind", Playing, 0.4, Rock, 0, true},
        {"run, top lane: a middle-lane tree is in front", Playing, 0.4, Tree, 1, false},
        {"overlay over a run keeps the run's order", PlayingSettings, 0, Rock, 2, false},
        {"after a run, top lane: a middle-lane tree is behind", GameOver, 0.4, Tree, 1, true},
        {"after a run, top lane: a bottom-lane rock is in front", GameOver, 0.4, Rock, 2, false},
        {"after a run, middle lane: a bottom-lane rock is behind", GameOver, 0, Rock, 2, true},
        {"name entry, middle lane: a bottom-lane rock is behind", NameEntry, 0, Rock, 2, true},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        game().reset();
        game().setState(Playing);
        if (c.upTime > 0) {
            h.send(keyDown(SDLK_UP));
            game().update(c.upTime);
        }
        placeAtRider(c.kind, c.lane);
        game().setState(c.state);
        h.renderFrame();
        const SDL_Color objectColor = c.kind == Rock ? ROCK : TREE;
        const SDL_Color seen = atRider();
        EXPECT_TRUE(sameRgb(seen, c.riderOnTop ? RIDER : objectColor)) << describe(seen);
    }
}

// Within a lane a tree covers a rock, whichever was placed first.
TEST_F(GameRender, ATreeCoversARockOfItsLane)
{
    game().setState(Playing);
    rider().crash();
    placeAtRider(Rock, 2);
    for (int i = 0; i < 400 && findObject(Tree, 2) == nullptr; ++i) startSpawnPeriod(clock, game());
    GTree* tree = static_cast<GTree*>(findObject(Tree, 2));
    ASSERT_NE(tree, nullptr);
    hideAll();
    tree->mAlive = true;
    static_cast<GRock*>(findObject(Rock, 2, true))->mAlive = true;
    tree->mScreenPos = rider().getScreenPos();
    h.renderFrame();
    EXPECT_TRUE(sameRgb(atRider(), TREE)) << describe(atRider());
}

TEST_F(GameRender, TheOverlayMarksTheChosenSize)
{
    // The left half of a two-frame sheet is the selected frame; each button is 400 units wide.
    const Vec3 centres[] = {SMALL_BUTTON_CENTRE, MEDIUM_BUTTON_CENTRE, LARGE_BUTTON_CENTRE};
    const SizeChoice choices[] = {Small, Medium, Large};
    for (SizeChoice chosen : choices) {
        for (GameState state : {MenuSettings, PlayingSettings, GameOverSettings}) {
            SCOPED_TRACE(std::to_string(chosen) + " in state " + std::to_string(state));
            game().setWindowSize(chosen);
            game().setState(state);
            h.renderFrame();
            for (int i = 0; i < 3; ++i) {
                const SDL_Color seen = atCanvas(Vec3(centres[i].x - 100, centres[i].y, 0));
                EXPECT_TRUE(sameRgb(seen, choices[i] == chosen ? SELECTED : UNSELECTED)) << i << describe(seen);
            }
        }
    }
    // An unknown choice draws none of them.
    game().setWindowSize(Medium);
    game().setWindowSize(static_cast<SizeChoice>(5));
    h.renderFrame();
    for (const Vec3& c : centres) {
        const SDL_Color seen = atCanvas(Vec3(c.x - 100, c.y, 0));
        EXPECT_FALSE(sameRgb(seen, SELECTED) || sameRgb(seen, UNSELECTED)) << describe(seen);
    }
}

TEST_F(GameRender, TheSettingsButtonIsOnEveryScreen)
{
    const int states[] = {Menu, Playing, GameOver, MenuSettings, PlayingSettings, GameOverSettings, NameEntry, 12};
    for (int state : states) {
        game().setState(static_cast<GameState>(state));
        h.renderFrame();
        EXPECT_TRUE(sameRgb(atCanvas(SETTINGS_BUTTON_CENTRE), SETTINGS)) << "state " << state;
    }
    // An unknown state draws that button and nothing else.
    game().setState(static_cast<GameState>(12));
    h.renderFrame();
    EXPECT_TRUE(sameRgb(h.pixel(5, 5), SDL_Color{211, 211, 211, 255}));
    EXPECT_TRUE(sameRgb(atCanvas(Vec3(750, 545, 0)), SDL_Color{211, 211, 211, 255}));
}

// The name line sits three fifths of the way down and follows the typing.
TEST_F(GameRender, TheTypedNameIsDrawnAgainAfterEachEdit)
{
    const Vec3 size = h.window.getSize();
    const SDL_Rect band{0, static_cast<int>(size.y * 0.55), static_cast<int>(size.x), static_cast<int>(size.y * 0.12)};
    const auto readBand = [&] {
        std::vector<Uint32> pixels(band.w * band.h);
        SDL_RenderReadPixels(h.window.getRenderer(), &band, SDL_PIXELFORMAT_ARGB8888, pixels.data(), band.w * 4);
        return pixels;
    };
    // The lines are told by their pixels, in the game's font at its size and the text colour.
    TTF_Font* font = TTF_OpenFont("assets/font.ttf", 64);
    ASSERT_NE(font, nullptr);
    const auto shows = [&](const UTexture* texture, const std::string& text) -> std::string {
        if (texture == nullptr) return "no texture";
        return textDifference(h.window.getRenderer(), *texture, font, text, TEXT_COLOR);
    };
    game().setState(NameEntry);
    h.renderFrame();
    const std::vector<Uint32> empty = readBand();
    EXPECT_EQ(shows(game().getNameEntryHeader(), "New Hi-Score! Enter name."), "");
    EXPECT_EQ(shows(game().getNameEntryLine(), "_ _ _"), "");
    h.send(textInput("w"));
    h.renderFrame();
    const std::vector<Uint32> one = readBand();
    EXPECT_NE(empty, one);
    EXPECT_EQ(shows(game().getNameEntryLine(), "W _ _"), "");
    EXPECT_NE(shows(game().getNameEntryLine(), "M _ _"), "") << "another letter must not pass for the typed one";
    h.send(keyDown(SDLK_BACKSPACE));
    h.renderFrame();
    EXPECT_EQ(readBand(), empty) << "back to the empty name's underscores";
    EXPECT_EQ(shows(game().getNameEntryLine(), "_ _ _"), "");
    TTF_CloseFont(font);
}

// The end of a run is recorded before its backdrop is drawn, so a picture drawn straight to the window while
// it is recorded would end up under the backdrop: nothing may reach the window then, and the replay shows it
// all. The first frame also writes the final line and shows the high score once; the name entry draws its
// line again after each edit.
TEST_F(GameRender, TheEndOfARunDrawsNothingUntilItsRecordingIsReplayed)
{
    game().setState(Playing);
    placeAtRider(Rock, 2);
    rider().crash();
    game().update(0.016);
    ASSERT_EQ(game().getState(), GameOver);
    const UScore& score = *rider().getScore();
    struct Step {
        const char* what;
        std::vector<SDL_Event> typed;
        std::vector<const UTexture*> recorded;
    };
    const Step steps[] = {
        {"the first frame", {}, {score.getBackToTheTop(), score.getFinalText(), score.getHighScoreText()}},
        {"a later frame", {}, {score.getBackToTheTop(), score.getFinalText()}},
        {"the name entry, a letter typed", {textInput("q")}, {game().getNameEntryHeader(), game().getNameEntryLine()}},
    };
    SDL_Renderer* renderer = h.window.getRenderer();
    const auto readWindow = [&] {
        const auto [w, hgt] = h.pixelSize();
        std::vector<Uint32> pixels(static_cast<size_t>(w) * hgt);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        return pixels;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.typed.empty()) game().setState(NameEntry);
        for (const SDL_Event& e : step.typed) h.send(e);
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        const std::vector<Uint32> cleared = readWindow();
        DrawRecording still(renderer);
        game().recordEndOfRun(still);
        EXPECT_TRUE(readWindow() == cleared) << "a picture reached the window while the end of the run was recorded";
        for (const UTexture* text : step.recorded) {
            ASSERT_NE(text, nullptr);
            const bool found = std::any_of(still.calls().begin(), still.calls().end(),
                                           [&](const DrawCall& call) { return call.texture == text->currentUpload(); });
            EXPECT_TRUE(found) << "a line missing from the recording: \"" << text->getText() << "\"";
        }
        still.replay();
        EXPECT_TRUE(sameRgb(atRider(), RIDER)) << describe(atRider());
        EXPECT_TRUE(sameRgb(atCanvas(SETTINGS_BUTTON_CENTRE), SETTINGS)) << describe(atCanvas(SETTINGS_BUTTON_CENTRE));
    }
}

} // namespace
