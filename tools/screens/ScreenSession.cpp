#include "ScreenSession.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "InputEvents.h"
#include "Overlay.h"
#include "app/Constants.h"
#include "app/FrameDrawing.h"
#include "world/SlopeContact.h"

namespace {

// The game's clock is moved only by the script: one frame is 16 ms, as in the real frame loop.
const Uint32 CLOCK_START = 100000;
const Uint32 FRAME_MS = 16;
const double FRAME_SECONDS = FRAME_MS / 1000.0;

// A run that neither ends nor shows what we came for within a minute is given up.
const int MAX_RUN_FRAMES = 60 * 1000 / FRAME_MS;
const int MAX_RUNS = 4;
// After a crash the world runs down in a third of a second and the point announcements fade in 1.8 s.
const int SETTLE_FRAMES = 120;
const int MAX_NAME_ENTRIES = 3;

// A ramp jump is shown rising well clear of the ramp, while the ramp's middle is still in the picture:
// ramps in the bottom lane leave it before the rider is high enough.
const double RAMP_SHOT_HEIGHT = 60.0;
// Half-way up a ramp's incline.
const double ON_RAMP_SHOT_HEIGHT = 15.0;
// A stream is shown with the rider high over its water.
const double STREAM_SHOT_HEIGHT = 40.0;
// A grind is shown once the rider has slid past the middle of the bar.
const double GRIND_SHOT_FROM_X = 300.0;
const double GRIND_SHOT_TO_X = 440.0;
// An object counts for the busy-slope shot when its point lies this far inside the canvas.
const double VISIBLE_MARGIN = 80.0;

const Vec3 PLAY_AGAIN_BUTTON_CENTRE(750.0, 613.125, 0.0);

const std::vector<std::string> SHOT_NAMES = {
    "menu",  "settings-menu", "run",        "settings-run", "ramp-jump",
    "grind", "stream-jump",   "name-entry", "game-over",    "settings-game-over"};
const std::vector<std::string> RUN_SHOTS = {"run", "settings-run", "ramp-jump", "grind", "stream-jump"};

SDL_Keycode sizeKey(SizeChoice size)
{
    switch (size) {
    case Medium: return SDLK_2;
    case Large: return SDLK_3;
    default: return SDLK_1;
    }
}

bool visibleOnCanvas(const Vec3& p)
{
    return p.x > VISIBLE_MARGIN && p.x < BASE_SIZE.x - VISIBLE_MARGIN && p.y > VISIBLE_MARGIN &&
           p.y < BASE_SIZE.y - VISIBLE_MARGIN;
}

// Marks the lanes holding a visible object of one kind; true when there is any.
template <class T>
bool markLanes(const std::vector<T*>& list, bool busy[3])
{
    bool seen = false;
    for (const T* object : list) {
        if (object->mLane < 3 && visibleOnCanvas(object->mScreenPos)) {
            busy[object->mLane] = true;
            seen = true;
        }
    }
    return seen;
}

} // namespace

ScreenSession::ScreenSession(SizeChoice size, unsigned int seed, bool overlay)
    : mSize(size), mSeed(seed), mOverlay(overlay)
{
    mClock = std::make_unique<FakeClock>(CLOCK_START);
}

ScreenSession::~ScreenSession()
{
    if (mLoaded) mGame.close();
    mWindow.free();
    for (auto& shot : mShots) SDL_FreeSurface(shot.second);
    mClock.reset();
}

const std::vector<std::string>& ScreenSession::shotNames()
{
    return SHOT_NAMES;
}

std::vector<std::string> ScreenSession::missing() const
{
    std::vector<std::string> names;
    for (const std::string& name : SHOT_NAMES)
        if (!has(name)) names.push_back(name);
    return names;
}

bool ScreenSession::has(const std::string& name) const
{
    return mShots.count(name) != 0;
}

bool ScreenSession::runShotsTaken() const
{
    for (const std::string& name : RUN_SHOTS)
        if (!has(name)) return false;
    return true;
}

bool ScreenSession::run()
{
    if (!start()) return false;
    showMenu();
    for (int runs = 0; runs < MAX_RUNS && !runShotsTaken(); ++runs) {
        if (runs > 0) clickPlayAgain();
        press(SDLK_RETURN);
        if (!playRun()) break;
        finishRun();
    }
    return missing().empty();
}

bool ScreenSession::start()
{
    if (!mWindow.init("Kelvara", BASE_SIZE.x, BASE_SIZE.y) || mWindow.getRenderer() == nullptr) return false;
    mLoaded = mGame.load(mWindow.getRenderer(), &mWindow);
    if (!mLoaded) return false;
    // Loading seeds from the calendar; the session's own seed makes the slope the same every time.
    srand(mSeed);
    // On the menu the digit keys resize the window just as they do for a player.
    press(sizeKey(mSize));
    return true;
}

void ScreenSession::showMenu()
{
    capture("menu");
    press(SDLK_ESCAPE);
    capture("settings-menu");
    press(SDLK_ESCAPE);
}

// Rides until the run ends; false when it went on too long without an ending.
bool ScreenSession::playRun()
{
    for (int frame = 0; frame < MAX_RUN_FRAMES; ++frame) {
        mPilot.setGoals(!has("ramp-jump"), !has("grind"));
        mPilot.setPassive(runShotsTaken());
        for (SDL_Keycode key : mPilot.decide(mGame)) press(key);
        step();
        if (mGame.getState() != Playing) return true;
        lookForMoments();
    }
    return false;
}

void ScreenSession::lookForMoments()
{
    const GPlayer* rider = mGame.getPlayer();
    const Vec3 pos = rider->getPos();
    if (!has("run") && pos.z == 0.0 && !rider->isChangingLane() && !rider->onRamp() && allLanesBusy()) {
        capture("run");
        // The settings freeze the run, so opening and closing them here changes nothing that follows.
        press(SDLK_ESCAPE);
        capture("settings-run");
        press(SDLK_ESCAPE);
    }
    if (!has("ramp-jump") && rider->isRampJumping() && pos.z >= RAMP_SHOT_HEIGHT && rampInSight()) capture("ramp-jump");
    if (!has("stream-jump") && rider->isJumping() && pos.z >= STREAM_SHOT_HEIGHT && overStream())
        capture("stream-jump");
    // Close-ups for checking the art against the contact rules; only kept beside the overlay pictures.
    if (mOverlay && !has("on-ramp") && rider->onRamp() && pos.z >= ON_RAMP_SHOT_HEIGHT) capture("on-ramp");
    if (mOverlay && !has("rock-jump") && rider->isJumping() && overRock()) capture("rock-jump");
    if (!has("grind")) {
        for (const GRail* rail : mGame.getRails()) {
            if (rail->mGrinding && rail->mPos.x > GRIND_SHOT_FROM_X && rail->mPos.x <= GRIND_SHOT_TO_X) {
                capture("grind");
                break;
            }
        }
    }
}

// The ramp the rider has just left, in his lane and behind him, with its middle still on the canvas.
bool ScreenSession::rampInSight() const
{
    const Vec3 pos = mGame.getPlayer()->getPos();
    for (const GRamp* ramp : mGame.getRamps()) {
        if (ramp->mPos.y == pos.y && ramp->mPos.x < pos.x && ramp->mScreenPos.x > 0.0) return true;
    }
    return false;
}

// The rider is above a rock in his lane, within the span where it would stop him on the snow.
bool ScreenSession::overRock() const
{
    const Vec3 pos = mGame.getPlayer()->getPos();
    for (const GRock* rock : mGame.getRocks()) {
        if (rock->mPos.y == pos.y && std::fabs(rock->mPos.x - pos.x) < halfPictureWidth(rock->mTexture)) return true;
    }
    return false;
}

// The rider is above the stretch where a stream hurts a rider on the snow.
bool ScreenSession::overStream() const
{
    const Vec3 pos = mGame.getPlayer()->getPos();
    for (const GStream* stream : mGame.getStreams()) {
        if (std::fabs(stream->mPos.x - pos.x) < stream->halfSpan()) return true;
    }
    return false;
}

bool ScreenSession::allLanesBusy() const
{
    // Every lane taken, and by more than one kind of object, so the picture shows what a run holds.
    bool busy[3] = {false, false, false};
    const int kinds = markLanes(mGame.getRocks(), busy) + markLanes(mGame.getTrees(), busy) +
                      markLanes(mGame.getRails(), busy) + markLanes(mGame.getRamps(), busy);
    return busy[0] && busy[1] && busy[2] && kinds >= 2;
}

void ScreenSession::finishRun()
{
    step(SETTLE_FRAMES);
    const bool newHighScore = mGame.getState() == NameEntry;
    printf("  run ended: %d points%s\n", mGame.getPlayer()->getScore()->getScore(),
           newHighScore ? ", a new high score" : "");
    // A jump in the air at the crash may still land and beat the high score again after the name was
    // entered, which asks for the name once more.
    for (int entries = 0; entries < MAX_NAME_ENTRIES && mGame.getState() == NameEntry; ++entries) {
        type("k");
        type("e");
        if (entries == 0) capture("name-entry");
        type("l");
        press(SDLK_RETURN);
        step(SETTLE_FRAMES / 4);
    }
    // The end of the run that set the high score shows its own line; another run's end only stands in.
    if (has("game-over") && !newHighScore) return;
    capture("game-over");
    press(SDLK_ESCAPE);
    capture("settings-game-over");
    press(SDLK_ESCAPE);
}

void ScreenSession::clickPlayAgain()
{
    const Vec3 p = canvasToWindow(PLAY_AGAIN_BUTTON_CENTRE, mWindow.getSize());
    SDL_WarpMouseInWindow(SDL_RenderGetWindow(mWindow.getRenderer()), static_cast<int>(p.x), static_cast<int>(p.y));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(p.x), static_cast<int>(p.y)));
    send(mouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(p.x), static_cast<int>(p.y)));
}

void ScreenSession::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        mClock->advance(FRAME_MS);
        mGame.update(FRAME_SECONDS);
    }
}

void ScreenSession::send(const SDL_Event& e)
{
    mGame.handleEvent(e);
}

void ScreenSession::press(SDL_Keycode key)
{
    send(keyDown(key));
    send(keyUp(key));
}

void ScreenSession::type(const char* text)
{
    send(textInput(text));
}

// Draws the frame as the frame loop does (light grey, then the game) and keeps what the renderer holds.
void ScreenSession::capture(const std::string& name)
{
    SDL_Renderer* renderer = mWindow.getRenderer();
    drawFrame(renderer, mGame);
    if (has(name)) SDL_FreeSurface(mShots[name]);
    mShots[name] = readFrame();
    if (!mOverlay) return;
    drawContactOverlay(renderer, mGame, mWindow.getSize());
    const std::string twin = name + "-overlay";
    if (has(twin)) SDL_FreeSurface(mShots[twin]);
    mShots[twin] = readFrame();
}

SDL_Surface* ScreenSession::readFrame() const
{
    SDL_Renderer* renderer = mWindow.getRenderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}
