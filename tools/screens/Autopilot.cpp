#include "Autopilot.h"

#include <cmath>

#include "app/Constants.h"
#include "world/SlopeContact.h"

namespace {

const double RIDER_X = PLAYER_LANE_1.x;

// How far the slope slides while one lane change runs (1/3 s at 800 units a second).
const double LANE_CHANGE_SLIDE = 800.0 / 3.0;
// A plain jump peaks 0.368 s after take-off: jumping when a rock or a stream is this far ahead puts the
// rider at the top of his arc right over it.
const double JUMP_PEAK_SLIDE = 0.368 * 800.0;
// A plain jump is above height 6 from 0.0154 s to 0.7209 s, i.e. while the slope slides 12 to 577 units.
// A rail whose near end has not yet reached the rider at take-off, and whose far end is still ahead of
// him 577 units later, arms while he is above it and catches him as he comes down: with a 300-unit bar
// that is any take-off distance from about 427 to 727. Jumping at 700 lands near the bar's near end,
// which leaves the longest grind.
const double RAIL_JUMP_DISTANCE = 700.0;
// Below this a jump still clears a rail whole (it must be above 6 before the bar reaches the rider).
const double RAIL_CLEAR_DISTANCE = 165.0;
// A tree this close in the rider's lane sends him looking for another lane.
const double TREE_LOOKOUT = 700.0;
// Launching from just under the ramp's lip gives the highest ramp jump.
const double RAMP_LAUNCH_HEIGHT = GRamp::TOP_HEIGHT - 2.0;

} // namespace

void Autopilot::setGoals(bool wantRamp, bool wantRail)
{
    mWantRamp = wantRamp;
    mWantRail = wantRail;
}

void Autopilot::setPassive(bool passive)
{
    mPassive = passive;
}

double Autopilot::ahead(double objectX)
{
    return objectX - RIDER_X;
}

std::vector<SDL_Keycode> Autopilot::decide(const UGame& game) const
{
    const GPlayer* rider = game.getPlayer();
    if (mPassive || rider == nullptr || rider->isCrashed() || game.getState() != Playing) return {};

    const std::vector<SDL_Keycode> jump = {SDLK_SPACE};
    const double z = rider->getPos().z;
    if (rider->onRamp()) return z >= RAMP_LAUNCH_HEIGHT ? jump : std::vector<SDL_Keycode>{};
    // In the air, on a rail or falling: the arrows are ignored and space would do the wrong thing.
    if (rider->isJumping() || rider->isRampJumping() || z != 0.0) return {};
    // Between lanes nothing lane-bound can hurt him; only a stream can.
    if (rider->isChangingLane()) return streamJumpDue(game) ? jump : std::vector<SDL_Keycode>{};

    const Uint8 lane = rider->getLane();
    if (treeBlocks(game, lane)) {
        const int escape = escapeLane(game, lane);
        if (escape >= 0) return {towards(lane, escape)};
    }
    if (jumpDue(game, lane)) return {SDLK_SPACE};

    const int goal = goalLane(game, lane);
    if (goal != lane) {
        const int next = goal > lane ? lane + 1 : lane - 1;
        if (safeOnArrival(game, next, LANE_CHANGE_SLIDE)) return {towards(lane, next)};
    }
    return {};
}

bool Autopilot::streamJumpDue(const UGame& game) const
{
    for (const GStream* stream : game.getStreams()) {
        const double d = ahead(stream->mPos.x);
        if (d <= JUMP_PEAK_SLIDE && d > -stream->halfSpan()) return true;
    }
    return false;
}

bool Autopilot::jumpDue(const UGame& game, Uint8 lane) const
{
    if (streamJumpDue(game)) return true;
    for (const GRock* rock : game.getRocks()) {
        const double d = ahead(rock->mPos.x);
        if (rock->mLane == lane && d <= JUMP_PEAK_SLIDE && d > -halfPictureWidth(rock->mTexture)) return true;
    }
    for (const GRail* rail : game.getRails()) {
        const double d = ahead(rail->mPos.x);
        if (rail->mLane == lane && d <= RAIL_JUMP_DISTANCE && d > RAIL_CLEAR_DISTANCE) return true;
    }
    return false;
}

bool Autopilot::treeBlocks(const UGame& game, Uint8 lane) const
{
    for (const GTree* tree : game.getTrees()) {
        const double d = ahead(tree->mPos.x);
        if (tree->mLane == lane && d < TREE_LOOKOUT && d > -halfPictureWidth(tree->mTexture)) return true;
    }
    return false;
}

// Whether the rider could ride on in `lane` after the slope has slid `slide` further: no tree he could not
// leave again in time, no rock or rail too close to jump.
bool Autopilot::safeOnArrival(const UGame& game, int lane, double slide) const
{
    if (lane < 0 || lane > 2) return false;
    for (const GTree* tree : game.getTrees()) {
        const double half = halfPictureWidth(tree->mTexture);
        const double d = ahead(tree->mPos.x) - slide;
        if (tree->mLane == lane && d > -half - 10 && d < half + LANE_CHANGE_SLIDE + 60) return false;
    }
    for (const GRock* rock : game.getRocks()) {
        const double half = halfPictureWidth(rock->mTexture);
        const double d = ahead(rock->mPos.x) - slide;
        if (rock->mLane == lane && d > -half - 10 && d < half + 40) return false;
    }
    for (const GRail* rail : game.getRails()) {
        const double half = halfPictureWidth(rail->mTexture);
        const double d = ahead(rail->mPos.x) - slide;
        if (rail->mLane == lane && d > -half - 10 && d < RAIL_CLEAR_DISTANCE + 10) return false;
    }
    return true;
}

int Autopilot::escapeLane(const UGame& game, Uint8 lane) const
{
    // Toward the goal first, then the middle, which leaves two ways out next time.
    const int goal = goalLane(game, lane);
    const int first = goal != lane ? (goal > lane ? lane + 1 : lane - 1) : (lane == 1 ? 0 : 1);
    const int second = lane == 1 ? (first == 0 ? 2 : 0) : -1;
    for (int candidate : {first, second}) {
        if (candidate >= 0 && safeOnArrival(game, candidate, LANE_CHANGE_SLIDE)) return candidate;
    }
    return -1;
}

// The lane of the nearest wanted ramp or rail that can still be reached in time, else the middle lane.
int Autopilot::goalLane(const UGame& game, Uint8 lane) const
{
    int best = 1;
    double bestDistance = 1e9;
    const auto consider = [&](int target, double d, double needed) {
        const double reach = needed + LANE_CHANGE_SLIDE * std::abs(target - lane) + 20.0;
        if (d > reach && d < bestDistance) {
            best = target;
            bestDistance = d;
        }
    };
    if (mWantRamp) {
        for (const GRamp* ramp : game.getRamps()) consider(ramp->mLane, ahead(ramp->mPos.x), ramp->length());
    }
    if (mWantRail) {
        for (const GRail* rail : game.getRails()) consider(rail->mLane, ahead(rail->mPos.x), RAIL_JUMP_DISTANCE);
    }
    return best;
}

SDL_Keycode Autopilot::towards(int from, int to)
{
    // Lane 0 is the top lane: up moves toward it.
    return to < from ? SDLK_UP : SDLK_DOWN;
}
