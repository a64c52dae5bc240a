#pragma once
// One real game loaded on the dummy video driver with a software renderer, in a throw-away folder
// with a copy of the shipped assets, with its clock and its random draws in the benchmark's hands.
#include <SDL.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "DrawList.h"
#include "FakeClock.h"
#include "app/UWindow.h"
#include "game/UGame.h"

class BenchRig {
public:
    BenchRig();
    ~BenchRig();
    BenchRig(const BenchRig&) = delete;
    BenchRig& operator=(const BenchRig&) = delete;

    bool ready() const { return mReady; }
    const std::string& error() const { return mError; }

    // The title menu at a window size.
    void showMenu(SizeChoice size);
    // A run in the middle lane with the lane kinds in turn across four rows (with four kinds, every kind in
    // every lane), a stream, clouds drifting and point announcements in the air. The rider has not crashed.
    bool buildBusyRun(SizeChoice size);

    // Advances the clock by one 60 Hz frame and updates the game.
    void step();
    // What the frame loop does in one frame, without the sleep.
    void frame();
    void render();

    int width() const;
    int height() const;
    UGame& game() { return mGame; }
    SDL_Renderer* renderer() const { return mWindow.getRenderer(); }

    // Frames a busy run stays busy and crash-free after buildBusyRun.
    static const int BUSY_FRAMES = 10;

private:
    // Lane by lane, top first, the lane kinds from the odds rank row on, in turn.
    void placeRow(Uint32 phase, int row);
    void placeStream(Uint32 phase);
    void nextPlacement(Uint32 phase);
    void runFrames(double seconds);
    void ensureClouds();
    bool everyPlacedObjectIsThere() const;

    std::unique_ptr<AssetDir> mAssets;
    // The game's clock, moved only by the rig.
    std::unique_ptr<FakeClock> mClock;
    UWindow mWindow;
    UGame mGame{};
    bool mReady = false;
    bool mCloudsMade = false;
    std::string mError;
    Uint32 mFramePart = 0;
    // How many objects of each lane kind (by odds rank) the busy run placed in each lane.
    std::vector<std::array<int, 3>> mPlaced;
};

// Values served to rand() before the real generator is asked again.
std::deque<int>& scriptedRand();

// The menu and the busy run at each window size, as the game draws them, with every picture the game
// decoded, for the floor to load and replay.
DrawList recordScenes(BenchRig& rig);

const SizeChoice WINDOW_SIZES[] = {Small, Medium, Large};
const char* sizeName(SizeChoice size);
