#include "BenchRig.h"

#include <SDL_mixer.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <tuple>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "DrawRecorder.h"
#include "FakeClock.h"
#include "InputEvents.h"
#include "app/Constants.h"
#include "app/FrameDrawing.h"
#include "app/MediaStart.h"

extern "C" int __real_rand();

namespace fs = std::filesystem;

namespace {

// Where the game's timer started: the rig knows the spawn phase from it.
const Uint32 CLOCK_START = 100000;
const Uint32 SPAWN_PERIOD_MS = 600;
const double FRAME_DT = 1.0 / 60.0;
const unsigned SEED = 20240611;

int laneKindCount()
{
    return std::apply([](const auto&... row) { return ((row.odds.rank != ACROSS_LANES ? 1 : 0) + ...); }, SLOPE_KINDS);
}

// spawn()'s draws, in the order it asks them, that place the lane kind of this odds rank in a lane: the lane is
// occupied, each kind tried before it fails its draw, and its own draw holds unless it is placed without one.
std::vector<int> placeDraws(int rank)
{
    std::vector<LaneOdds> tried(static_cast<size_t>(laneKindCount()));
    std::apply(
        [&](const auto&... row) {
            ((row.odds.rank != ACROSS_LANES ? void(tried[row.odds.rank] = row.odds) : void()), ...);
        },
        SLOPE_KINDS);
    std::vector<int> draws = {0};
    for (int earlier = 0; earlier < rank; ++earlier) draws.push_back(tried[earlier].onZero ? 1 : 0);
    const LaneOdds& own = tried[rank];
    if (own.modulus != OTHERWISE) draws.push_back(own.onZero ? 0 : 1);
    return draws;
}

int silenceStdout()
{
    fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    return saved;
}

void restoreStdout(int saved)
{
    fflush(stdout);
    if (saved < 0) return;
    dup2(saved, STDOUT_FILENO);
    close(saved);
}

} // namespace

std::deque<int>& scriptedRand()
{
    static std::deque<int> values;
    return values;
}

extern "C" int __wrap_rand()
{
    std::deque<int>& values = scriptedRand();
    if (values.empty()) return __real_rand();
    const int value = values.front();
    values.pop_front();
    return value;
}

BenchRig::BenchRig()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);

    // The game writes its save file next to its pictures: give it a folder of its own.
    mAssets = std::make_unique<AssetDir>((fs::path(KELVARA_SOURCE_DIR) / "assets").string(), "kelvara-bench");
    if (!mAssets->ok()) {
        mError = mAssets->error();
        return;
    }

    mClock = std::make_unique<FakeClock>(CLOCK_START);

    MediaStart start;
    start.window = &mWindow;
    if (!startMedia(start) && mWindow.getRenderer() == nullptr) {
        mError = std::string("SDL: ") + SDL_GetError();
        return;
    }

    // The game prints its save-file notices; they are not wanted between benchmark lines.
    const int saved = silenceStdout();
    mReady = mGame.load(mWindow.getRenderer(), &mWindow);
    restoreStdout(saved);
    if (!mReady) mError = "the game did not load";
    srand(SEED);
}

BenchRig::~BenchRig()
{
    // Also after a failed load, so what it did make goes before the libraries stop.
    const int saved = silenceStdout();
    mGame.close();
    restoreStdout(saved);
    if (mediaAudioOpen()) Mix_CloseAudio();
    stopMedia(&mWindow);
    mClock.reset();
    mAssets.reset();
}

void BenchRig::showMenu(SizeChoice size)
{
    mGame.setWindowSize(size);
    mGame.setState(Menu);
}

void BenchRig::ensureClouds()
{
    if (mCloudsMade) return;
    mCloudsMade = true;
    // Clouds come in far right of the canvas and drift slowly: let six of them drift in.
    UBackground* background = mGame.getBackground();
    for (int i = 0; i < 6; ++i) {
        background->spawnCloud();
        background->update(7.0);
    }
}

void BenchRig::nextPlacement(Uint32 phase)
{
    // Into the next period at a phase below the last one, so spawn() sees a new period begin.
    const Uint32 current = (mClock->now() - CLOCK_START) % SPAWN_PERIOD_MS;
    mClock->advance(SPAWN_PERIOD_MS - current + phase);
}

void BenchRig::placeRow(Uint32 phase, int row)
{
    nextPlacement(phase);
    std::deque<int>& values = scriptedRand();
    values = {0, 1}; // something this period, and lane objects rather than a stream
    const int kinds = laneKindCount();
    for (int lane = 0; lane < 3; ++lane) {
        const int rank = (row + lane) % kinds;
        const std::vector<int> draws = placeDraws(rank);
        values.insert(values.end(), draws.begin(), draws.end());
        ++mPlaced[static_cast<size_t>(rank)][static_cast<size_t>(lane)];
    }
    mGame.spawn();
    values.clear();
}

void BenchRig::placeStream(Uint32 phase)
{
    nextPlacement(phase);
    scriptedRand() = {0, 0};
    mGame.spawn();
    scriptedRand().clear();
}

void BenchRig::runFrames(double seconds)
{
    // The clock stays put so no other period begins; only the world moves.
    const SDL_Event space = keyDown(SDLK_SPACE);
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
        GPlayer* rider = mGame.getPlayer();
        if (!rider->isJumping() && !rider->isRampJumping()) mGame.handleEvent(space);
        mGame.update(FRAME_DT);
    }
}

bool BenchRig::buildBusyRun(SizeChoice size)
{
    mGame.setWindowSize(size);
    ensureClouds();
    // Back to an empty slope with the rider in the middle lane, then straight into a run.
    mGame.reset();
    mGame.setState(Playing);
    // Phase 599 first: no period can begin there, and every placement below comes at a lower phase.
    mClock->advance(SPAWN_PERIOD_MS - (mClock->now() - CLOCK_START) % SPAWN_PERIOD_MS - 1);
    mGame.spawn();

    // Four rows, the lane kinds in turn across them (with four kinds, each once per lane), and a stream among
    // them; they slide 800 units a second from x 2100, so after the last frames the front row stands at about
    // x 800, ahead of the rider.
    mPlaced.assign(static_cast<size_t>(laneKindCount()), {});
    placeRow(500, 0);
    runFrames(0.30);
    placeRow(400, 1);
    runFrames(0.1875);
    placeStream(300);
    runFrames(0.1625);
    placeRow(200, 2);
    runFrames(0.3125);
    placeRow(100, 3);
    runFrames(0.7125);
    return mGame.getState() == Playing && !mGame.getPlayer()->isCrashed() && everyPlacedObjectIsThere();
}

bool BenchRig::everyPlacedObjectIsThere() const
{
    bool there = true;
    mGame.getSlope().forEachKind([&](const auto& kind, const auto& row) {
        if constexpr (isLaneKind<typename std::decay_t<decltype(row)>::Kind>) {
            std::array<int, 3> found{};
            for (const auto& object : kind.objects) ++found[object->mLane % 3];
            there = there && found == mPlaced[static_cast<size_t>(row.odds.rank)];
        } else {
            there = there && !kind.objects.empty();
        }
    });
    return there;
}

void BenchRig::step()
{
    // 16, 17, 17 ms: sixty frames a second on a millisecond clock.
    mClock->advance((mFramePart++ % 3 == 0) ? 16 : 17);
    mGame.update(FRAME_DT);
}

void BenchRig::render()
{
    drawFrame(mWindow.getRenderer(), mGame);
}

void BenchRig::frame()
{
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) mGame.handleEvent(e);
    step();
    render();
    SDL_RenderPresent(mWindow.getRenderer());
}

int BenchRig::width() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mWindow.getRenderer(), &w, &h);
    return w;
}

int BenchRig::height() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mWindow.getRenderer(), &w, &h);
    return h;
}

const char* sizeName(SizeChoice size)
{
    switch (size) {
    case Small: return "small";
    case Medium: return "medium";
    default: return "large";
    }
}

DrawList recordScenes(BenchRig& rig)
{
    DrawList list;
    list.icon = "assets/snowboarder_icon.png";
    recorder::addPictures(list);
    for (SizeChoice size : WINDOW_SIZES) {
        rig.showMenu(size);
        recorder::beginScene(list, "menu", rig.width(), rig.height());
        rig.render();
        recorder::endScene();

        rig.buildBusyRun(size);
        recorder::beginScene(list, "run", rig.width(), rig.height());
        rig.render();
        recorder::endScene();
    }
    return list;
}
