/*
 * Turns repeated looks at a running game into a set of named things it showed. Each watch compares
 * the state, size choice and mute flag with those kept from the look before, then keeps the new
 * ones for the next; what shows within one frame is tested directly. Names are only added, so a
 * feature seen once stays seen.
 */
#include "SessionFeatures.h"

#include "game/UGame.h"

namespace {

// The rider must be above z 0 and strictly within the half span around the stream's x: at x 1000
// with a half span of 200, 801 counts and 800 does not. His y plays no part.
bool streamUnderAirborneRider(const UGame& game, const GPlayer& rider)
{
    const Vec3 pos = rider.getPos();
    if (pos.z <= 0.0 || rider.isCrashed()) return false;
    for (const GStream* stream : game.getStreams()) {
        const double half = stream->halfSpan();
        if (pos.x > stream->mPos.x - half && pos.x < stream->mPos.x + half) return true;
    }
    return false;
}

bool anyGrinding(const UGame& game)
{
    for (const GRail* rail : game.getRails())
        if (rail->mGrinding) return true;
    return false;
}

} // namespace

void SessionFeatures::watch(const UGame& game)
{
    const GPlayer* rider = game.getPlayer();
    const UAudio* audio = game.getAudio();
    if (rider == nullptr || audio == nullptr) return;
    const int state = game.getState();
    const int size = game.getSizeChoice();
    const bool muted = audio->isMuted();
    // The first look has nothing to compare with; without this, a game that is already muted would
    // count as "mute".
    if (mWatched) {
        if (size != mSize && (state == Menu || state == MenuSettings)) mSeen.insert("size on the menu");
        if (size != mSize && (state == Playing || state == PlayingSettings)) mSeen.insert("size in a run");
        if (mState == PlayingSettings && state == Playing) mSeen.insert("settings in a run");
        if (mState == NameEntry && state == GameOver) mSeen.insert("name entered");
        if (mState == GameOver && state == Menu) mSeen.insert("play again");
        if (muted && !mMuted) mSeen.insert("mute");
        if (!muted && mMuted) mSeen.insert("unmute");
    }
    if (state == NameEntry) mSeen.insert("new high score");
    if (rider->isCrashed()) mSeen.insert("crash");
    if (rider->isRampJumping()) mSeen.insert("ramp jump");
    if (anyGrinding(game)) mSeen.insert("grind");
    if (streamUnderAirborneRider(game, *rider)) mSeen.insert("stream jump");
    if (game.isFullscreen()) mSeen.insert("fullscreen");
    mWatched = true;
    mState = state;
    mSize = size;
    mMuted = muted;
}

std::string SessionFeatures::list() const
{
    std::string names;
    for (const std::string& name : mSeen) names += (names.empty() ? "" : ", ") + name;
    return names;
}
