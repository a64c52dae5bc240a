#pragma once
// Rides a run by looking at the slope the way a player would, so the screenshots can show the ramp jump
// and the grind without a human at the keys.
#include <SDL.h>

#include <vector>

#include "game/UGame.h"

class Autopilot {
public:
    // What the pilot steers toward besides staying alive.
    void setGoals(bool wantRamp, bool wantRail);
    // A passive pilot presses nothing, so the run ends at the next hazard in his lane.
    void setPassive(bool passive);

    // The keys to press in this frame, in order, decided from what the game shows now.
    std::vector<SDL_Keycode> decide(const UGame& game) const;

private:
    // Distance along the fall line from the rider to an object; positive while it is still ahead.
    static double ahead(double objectX);
    bool jumpDue(const UGame& game, Uint8 lane) const;
    bool streamJumpDue(const UGame& game) const;
    bool treeBlocks(const UGame& game, Uint8 lane) const;
    bool safeOnArrival(const UGame& game, int lane, double slide) const;
    int escapeLane(const UGame& game, Uint8 lane) const;
    int goalLane(const UGame& game, Uint8 lane) const;
    static SDL_Keycode towards(int from, int to);

    bool mWantRamp = true;
    bool mWantRail = true;
    bool mPassive = false;
};
