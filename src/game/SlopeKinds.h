#pragma once
// The family of slope objects, one row per kind: a new kind is its class and its row here.
#include <ostream>
#include <tuple>

#include "game/SlopeKindRow.h"
#include "game/StateDigest.h"
#include "world/GRail.h"
#include "world/GRamp.h"
#include "world/GRock.h"
#include "world/GStream.h"
#include "world/GTree.h"

// The rows are in the order the kinds move and are released. Each kind is updated and cleaned up before the
// next moves, so later contact tests see the rider as the earlier kinds left him.
//
// Loading: rock, ramp, rail, then the backdrop, then tree and stream. Fitting to a window: the stream after
// the menu buttons; rock, ramp, tree and rail after the size buttons. An occupied lane holds a rock 16/64, a
// tree 12/64, a rail 27/64 and a ramp 9/64 of the time. In a lane a tree covers a rail, a rail a rock and a
// rock a ramp. A digest lists rocks, trees, ramps, rails, then streams.
inline constexpr auto SLOPE_KINDS = std::make_tuple(
    SlopeKindRow<GRock>{
        "rock",
        {"assets/rock.png", 1.0, "Failed to load rock texture!\n", nullptr},
        {LoadStep::BeforeBackdrop, 0},
        {ScaleStep::AfterSizeButtons, 1},
        LaneOdds{0, 4, true},
        LaneDraw{1},
        DigestPlace{0},
        [](std::ostream& out, const GRock& rock) { out << int(rock.mLane) << ' ' << StateDigest::point(rock.mPos); }},
    SlopeKindRow<GRamp>{"ramp",
                        {"assets/ramp.png", 1.0, "Failed to load ramp texture!\n", nullptr},
                        {LoadStep::BeforeBackdrop, 1},
                        {ScaleStep::AfterSizeButtons, 2},
                        LaneOdds{3, OTHERWISE, true},
                        LaneDraw{0},
                        DigestPlace{2},
                        [](std::ostream& out, const GRamp& ramp) {
                            out << int(ramp.mLane) << ' ' << StateDigest::point(ramp.mPos) << ' ' << ramp.mRiding;
                        }},
    SlopeKindRow<GRail>{"rail",
                        {"assets/rail.png", 0.6, "Failed to load rail texture!\n", nullptr},
                        {LoadStep::BeforeBackdrop, 2},
                        {ScaleStep::AfterSizeButtons, 4},
                        LaneOdds{2, 4, false},
                        LaneDraw{2},
                        DigestPlace{3},
                        [](std::ostream& out, const GRail& rail) {
                            out << int(rail.mLane) << ' ' << StateDigest::point(rail.mPos) << ' ' << rail.mGrinding
                                << rail.mArmed << ' ' << StateDigest::number(rail.mGrindTime);
                        }},
    SlopeKindRow<GTree>{
        "tree",
        {"assets/tree.png", 1.0, "Failed to load tree texture!\n", nullptr},
        {LoadStep::AfterBackdrop, 3},
        {ScaleStep::AfterSizeButtons, 3},
        LaneOdds{1, 4, true},
        LaneDraw{3},
        DigestPlace{1},
        [](std::ostream& out, const GTree& tree) { out << int(tree.mLane) << ' ' << StateDigest::point(tree.mPos); }},
    // Its message is spelt so on purpose: what watches the start matches it exactly.
    SlopeKindRow<GStream>{"stream",
                          {"assets/stream.png", 1.7, "Failed to laod stream texture!\n", &GStream::describeSheet},
                          {LoadStep::AfterBackdrop, 4},
                          {ScaleStep::AfterMenuButtons, 0},
                          LaneOdds{ACROSS_LANES, OTHERWISE, true},
                          LaneDraw{ACROSS_LANES},
                          DigestPlace{4},
                          [](std::ostream& out, const GStream& stream) {
                              out << StateDigest::point(stream.mPos) << ' ' << stream.mFrame;
                          }});
