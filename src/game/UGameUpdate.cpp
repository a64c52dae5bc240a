// The world's frame: the rider, the backdrop and the slope objects move, and new objects are placed.
#include "UGame.h"

#include <cstdlib>

#include "OwnedList.h"

namespace {

// A new period begins when the timer's phase in it wraps round.
const Uint32 SPAWN_PERIOD_MS = 600;

// Updates every object of one kind, then drops the dead ones, keeping the order of the rest.
template <class T>
void updateKind(OwnedList<T>& list, double dt)
{
    for (const std::unique_ptr<T>& object : list) object->update(dt);
    removeDead(list, [](const T* object) { return !object->mAlive; });
}

template <class T>
void placeInLane(OwnedList<T>& list, UTexture* texture, GPlayer* player, Uint8 lane)
{
    auto object = std::make_unique<T>();
    object->init(texture, player, lane);
    list.push_back(std::move(object));
}

} // namespace

void UGame::update(double dt)
{
    keepChangedValues();
    if (!isReady()) return;
    switch (mState) {
    case Playing:
        if (mPlayer->isCrashed()) mState = GameOver;
        // Also in the frame that found the crash.
        spawn();
        break;
    case GameOver:
    case NameEntry: break;
    default: return; // the menu and the settings overlays freeze the world
    }

    mPlayer->update(dt);
    if (mState == GameOver && mPlayer->checkNewHighScore()) mState = NameEntry;
    mBackground->update(dt);

    // Each kind is cleaned up before the next moves, so later contact tests see the rider as left by earlier ones.
    updateKind(mRocks, dt);
    updateKind(mRamps, dt);
    updateKind(mRails, dt);
    updateKind(mTrees, dt);
    updateKind(mStreams, dt);
}

void UGame::spawn()
{
    const Uint32 phase = mTimer.getTicks() % SPAWN_PERIOD_MS;
    // The order of the rand calls is part of the game: a seed gives the same slope every time.
    if (mLastSpawnPhase > phase && rand() % 3 == 0) {
        if (rand() % 8 != 0) {
            for (Uint8 lane = 0; lane < 3; ++lane) spawnInLane(lane);
        } else {
            // A stream spans all three lanes, so nothing else comes in its period.
            auto stream = std::make_unique<GStream>();
            stream->init(mStreamTexture.get(), mPlayer.get());
            mStreams.push_back(std::move(stream));
        }
    }
    mLastSpawnPhase = phase;
}

void UGame::spawnInLane(Uint8 lane)
{
    // An occupied lane holds a rock 16/64, a tree 12/64, a rail 27/64 and a ramp 9/64 of the time.
    if (rand() % 3 != 0) return;
    if (rand() % 4 == 0) {
        placeInLane(mRocks, mRockTexture.get(), mPlayer.get(), lane);
    } else if (rand() % 4 == 0) {
        placeInLane(mTrees, mTreeTexture.get(), mPlayer.get(), lane);
    } else if (rand() % 4 != 0) {
        placeInLane(mRails, mRailTexture.get(), mPlayer.get(), lane);
    } else {
        placeInLane(mRamps, mRampTexture.get(), mPlayer.get(), lane);
    }
}
