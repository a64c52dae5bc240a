// The world's frame: the rider, the backdrop and the slope objects move, and new objects are placed.
#include "game/UGame.h"

#include <cstdlib>

#include "media/OwnedList.h"

namespace {

// A new period begins when the timer's phase in it wraps round.
const Uint32 SPAWN_PERIOD_MS = 600;

} // namespace

void UGame::update(double dt)
{
    keepChangedValues();
    if (!isReady()) return;
    // The menu and the settings overlays freeze the world.
    const Screen screen = screenOf(mState);
    if (screen.update != nullptr) (this->*screen.update)(dt);
}

void UGame::updateRun(double dt)
{
    if (mPlayer->isCrashed()) mState = GameOver;
    // Also in the frame that found the crash.
    spawn();
    advanceWorld(dt);
}

void UGame::advanceWorld(double dt)
{
    mPlayer->update(dt);
    if (mState == GameOver && mPlayer->checkNewHighScore()) mState = NameEntry;
    mBackground->update(dt);

    mSlope.update(dt);
}

void UGame::spawn()
{
    const Uint32 phase = mTimer.getTicks() % SPAWN_PERIOD_MS;
    // The order of the rand calls is part of the game: a seed gives the same slope every time.
    if (mLastSpawnPhase > phase && rand() % 3 == 0) {
        if (rand() % 8 != 0) {
            for (Uint8 lane = 0; lane < 3; ++lane) mSlope.spawnInLane(mPlayer.get(), lane);
        } else {
            // A stream spans all three lanes, so nothing else comes in its period.
            mSlope.spawnAcrossLanes(mPlayer.get());
        }
    }
    mLastSpawnPhase = phase;
}
