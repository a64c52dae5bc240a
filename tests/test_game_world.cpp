// The world's frame: which screens move it, the end of a run, retiring objects, and where and how
// often new objects are placed for a seeded generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "GameHarness.h"

namespace {

class GameWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.load()) << h.loadOutput;
        srand(11);
    }

    UGame& game() { return h.game; }
    GPlayer& rider() { return *h.game.getPlayer(); }
    size_t objectCount()
    {
        return game().getRocks().size() + game().getTrees().size() + game().getRails().size() +
               game().getRamps().size() + game().getStreams().size();
    }
    // Places periods until the slope holds something, so tests have objects to watch.
    void fillSlope()
    {
        for (int i = 0; i < 100 && objectCount() < 4; ++i) startSpawnPeriod(clock, game());
        ASSERT_GE(objectCount(), 4u);
    }

    FakeClock clock{CLOCK_START};
    GameHarness h;
};

// The placing rules as the game's rules word them, kept as data so their odds can be checked against the
// stated rates. Each choice is one draw of rand() modulo `modulus`; it holds when the remainder is zero, or,
// with `onZero` false, when it is not. Draws are made in the order the rules list them, and only when reached.
struct Choice {
    int modulus;
    bool onZero;
};

bool holds(Choice c)
{
    return (rand() % c.modulus == 0) == c.onZero;
}
double odds(Choice c)
{
    return c.onZero ? 1.0 / c.modulus : (c.modulus - 1.0) / c.modulus;
}

enum Kind { Empty, Rock, Tree, Rail, Ramp };
const char* const KIND_NAMES[] = {"empty", "rock", "tree", "rail", "ramp"};

const Choice PERIOD_PLACES{3, true};            // a new period places something
const Choice PERIOD_HAS_LANE_OBJECTS{8, false}; // else the period's one object is a stream
const Choice LANE_OCCUPIED{3, true};            // each lane in turn, top to bottom
// An occupied lane takes the first kind whose choice holds, and a ramp when none does.
const std::pair<Kind, Choice> KIND_LADDER[] = {{Rock, {4, true}}, {Tree, {4, true}}, {Rail, {4, false}}};
const Kind LAST_KIND = Ramp;

struct PeriodModel {
    bool stream = false;
    std::array<Kind, 3> lanes{Empty, Empty, Empty};
    bool placesSomething() const { return stream || lanes != std::array<Kind, 3>{Empty, Empty, Empty}; }
};

Kind modelKind()
{
    for (const auto& [kind, choice] : KIND_LADDER)
        if (holds(choice)) return kind;
    return LAST_KIND;
}

PeriodModel modelPeriod()
{
    PeriodModel m;
    if (!holds(PERIOD_PLACES)) return m;
    if (!holds(PERIOD_HAS_LANE_OBJECTS)) {
        m.stream = true;
        return m;
    }
    for (Kind& lane : m.lanes)
        if (holds(LANE_OCCUPIED)) lane = modelKind();
    return m;
}

// The slope's lanes as one period left them; a second object in a lane shows as a clash.
std::array<Kind, 3> lanesOnSlope(const UGame& game, bool& clash)
{
    std::array<Kind, 3> lanes{Empty, Empty, Empty};
    clash = false;
    const auto mark = [&](const auto& objects, Kind kind) {
        for (const auto* o : objects) {
            if (o->mLane > 2 || lanes[o->mLane] != Empty) {
                clash = true;
                continue;
            }
            lanes[o->mLane] = kind;
        }
    };
    mark(game.getRocks(), Rock);
    mark(game.getTrees(), Tree);
    mark(game.getRails(), Rail);
    mark(game.getRamps(), Ramp);
    return lanes;
}

std::string describe(const std::array<Kind, 3>& lanes)
{
    return std::string(KIND_NAMES[lanes[0]]) + " / " + KIND_NAMES[lanes[1]] + " / " + KIND_NAMES[lanes[2]];
}

// The model's data gives exactly the rates the rules state, so the model is the rules and not a copy of the code.
TEST(SpawnModel, ItsOddsAreTheStatedRates)
{
    EXPECT_DOUBLE_EQ(odds(PERIOD_PLACES), 1.0 / 3.0) << "something is placed in a third of the periods";
    EXPECT_DOUBLE_EQ(1.0 - odds(PERIOD_HAS_LANE_OBJECTS), 1.0 / 8.0) << "one placing period in eight is a stream";
    EXPECT_DOUBLE_EQ(odds(LANE_OCCUPIED), 1.0 / 3.0) << "each lane is occupied a third of the time";
    double left = 1.0;
    double kindOdds[5] = {};
    for (const auto& [kind, choice] : KIND_LADDER) {
        kindOdds[kind] = left * odds(choice);
        left *= 1.0 - odds(choice);
    }
    kindOdds[LAST_KIND] = left;
    EXPECT_DOUBLE_EQ(kindOdds[Rock] * 64, 16.0);
    EXPECT_DOUBLE_EQ(kindOdds[Tree] * 64, 12.0);
    EXPECT_DOUBLE_EQ(kindOdds[Rail] * 64, 27.0);
    EXPECT_DOUBLE_EQ(kindOdds[Ramp] * 64, 9.0);
}

TEST_F(GameWorld, TheFirstSpawnAfterLoadingPlacesNothingAndDrawsNothing)
{
    clock.set(CLOCK_START + 123);
    game().spawn();
    clock.set(CLOCK_START + 500);
    game().spawn();
    EXPECT_EQ(objectCount(), 0u);
    // No rand call was made: the generator is where srand left it.
    const int next = rand();
    srand(11);
    EXPECT_EQ(next, rand());
}

TEST_F(GameWorld, SpawningFollowsTheGeneratorOnePeriodAtATime)
{
    const unsigned seeds[] = {1, 2, 77, 12345};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        game().reset();
        srand(seed);
        // The model draws the numbers first; then the game is given the same ones.
        std::vector<PeriodModel> expected;
        for (int i = 0; i < 300; ++i) expected.push_back(modelPeriod());
        const int afterModel = rand();
        srand(seed);
        size_t laneObjects = 0;
        for (const PeriodModel& m : expected) {
            game().reset();
            startSpawnPeriod(clock, game());
            for (Kind k : m.lanes) laneObjects += k != Empty;
            ASSERT_EQ(game().getStreams().size(), size_t(m.stream));
            // Each lane holds the kind the model put there, and only one object.
            bool clash = false;
            const std::array<Kind, 3> lanes = lanesOnSlope(game(), clash);
            ASSERT_FALSE(clash) << "two objects in one lane";
            ASSERT_EQ(describe(lanes), describe(m.lanes));
        }
        EXPECT_EQ(rand(), afterModel) << "the game made exactly the model's draws";
        EXPECT_GT(laneObjects, 0u);
    }
}

TEST_F(GameWorld, SpawnRatesOverManyPeriods)
{
    const int periods = 24000;
    int streamPeriods = 0;
    for (int i = 0; i < periods; ++i) {
        const size_t streamsBefore = game().getStreams().size();
        startSpawnPeriod(clock, game());
        if (game().getStreams().size() > streamsBefore) ++streamPeriods;
    }
    const double rocks = double(game().getRocks().size());
    const double trees = double(game().getTrees().size());
    const double rails = double(game().getRails().size());
    const double ramps = double(game().getRamps().size());
    const double laneObjects = rocks + trees + rails + ramps;

    // Something is placed in a third of the periods: a stream in one of eight, else each lane a third of the time.
    EXPECT_NEAR(streamPeriods / double(periods), 1.0 / 24.0, 0.006);
    EXPECT_NEAR(laneObjects / periods, 7.0 / 24.0, 0.02);
    EXPECT_NEAR(rocks / laneObjects, 16.0 / 64.0, 0.02);
    EXPECT_NEAR(trees / laneObjects, 12.0 / 64.0, 0.02);
    EXPECT_NEAR(rails / laneObjects, 27.0 / 64.0, 0.02);
    EXPECT_NEAR(ramps / laneObjects, 9.0 / 64.0, 0.02);
}

TEST_F(GameWorld, NothingMovesOnTheMenuOrUnderAnOverlay)
{
    fillSlope();
    game().setState(Playing);
    h.send(keyDown(SDLK_SPACE));
    game().update(0.1);
    const GameState frozen[] = {Menu, MenuSettings, PlayingSettings, GameOverSettings};
    for (GameState state : frozen) {
        SCOPED_TRACE(state);
        game().setState(state);
        const double riderZ = rider().getPos().z;
        const size_t count = objectCount();
        const double firstX = game().getRails().empty() ? 0.0 : game().getRails()[0]->mPos.x;
        const size_t clouds = game().getBackground()->getClouds().size();
        for (int i = 0; i < 5; ++i) {
            clock.advance(600);
            game().update(0.2);
        }
        EXPECT_EQ(rider().getPos().z, riderZ);
        EXPECT_EQ(objectCount(), count);
        if (!game().getRails().empty()) {
            EXPECT_EQ(game().getRails()[0]->mPos.x, firstX);
        }
        EXPECT_EQ(game().getBackground()->getClouds().size(), clouds);
    }
    // Back in the run the jump goes on.
    game().setState(Playing);
    const double riderZ = rider().getPos().z;
    game().update(0.05);
    EXPECT_NE(rider().getPos().z, riderZ);
}

TEST_F(GameWorld, TheFrameThatFindsTheCrashStillSpawns)
{
    // A seed whose first period places something.
    unsigned seed = 1;
    for (;; ++seed) {
        srand(seed);
        if (modelPeriod().placesSomething()) break;
    }
    game().setState(Playing);
    const Uint32 next = ((clock.now() - CLOCK_START) / 600 + 1) * 600;
    clock.set(CLOCK_START + next - 1);
    game().update(0.016);
    ASSERT_EQ(objectCount(), 0u);

    rider().crash();
    srand(seed);
    clock.set(CLOCK_START + next);
    game().update(0.016);
    EXPECT_EQ(game().getState(), GameOver);
    EXPECT_GT(objectCount(), 0u);
}

TEST_F(GameWorld, NoSpawningAfterTheRun)
{
    game().setState(GameOver);
    for (int i = 0; i < 60; ++i) {
        clock.advance(300);
        game().update(0.3);
    }
    EXPECT_EQ(objectCount(), 0u);
    game().setState(NameEntry);
    for (int i = 0; i < 60; ++i) {
        clock.advance(300);
        game().update(0.3);
    }
    EXPECT_EQ(objectCount(), 0u);
}

struct EndOfRunCase {
    const char* name;
    int highScore;
    GameState expected;
};

TEST_F(GameWorld, ACrashEndsTheRunAndABeatenHighScoreAsksForAName)
{
    const EndOfRunCase cases[] = {
        {"a new high score", 1, NameEntry},
        {"below the high score", 50, GameOver},
    };
    for (const EndOfRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        game().reset();
        rider().setHighScore(c.highScore);
        game().setState(Playing);
        rider().addPoints(2);
        game().update(0.016);
        EXPECT_EQ(game().getState(), Playing);
        rider().crash();
        game().update(0.016);
        EXPECT_EQ(game().getState(), c.expected) << "in the frame that found the crash";
        game().update(0.016);
        EXPECT_EQ(game().getState(), c.expected);
    }
}

TEST_F(GameWorld, AfterTheCrashTheSlopeSlidesUntilTheMomentumIsGone)
{
    fillSlope();
    game().setState(Playing);
    rider().crash();
    game().update(0.1);
    ASSERT_EQ(game().getState(), GameOver);
    std::vector<double> xs;
    for (GRail* r : game().getRails()) xs.push_back(r->mPos.x);
    game().update(0.1);
    for (size_t i = 0; i < xs.size() && i < game().getRails().size(); ++i)
        EXPECT_LT(game().getRails()[i]->mPos.x, xs[i]);
    for (int i = 0; i < 10; ++i) game().update(0.1);
    EXPECT_FALSE(rider().isMoving());
    xs.clear();
    for (GRail* r : game().getRails()) xs.push_back(r->mPos.x);
    game().update(0.1);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(game().getRails()[i]->mPos.x, xs[i]);
}

TEST_F(GameWorld, DeadObjectsLeaveInTheSameFrameAndTheRestKeepTheirOrder)
{
    srand(4);
    for (int i = 0; i < 400 && game().getRails().size() < 5; ++i) startSpawnPeriod(clock, game());
    const std::vector<GRail*> rails = game().getRails();
    ASSERT_GE(rails.size(), 5u);
    rails[1]->mAlive = false;
    rails[3]->mAlive = false;
    game().setState(GameOver);
    rider().crash();
    game().update(0.001);
    const std::vector<GRail*> expected = {rails[0], rails[2], rails[4]};
    const std::vector<GRail*> after = game().getRails();
    std::vector<GRail*> left(after.begin(), after.begin() + 3);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(game().getRails().size(), rails.size() - 2);

    // Objects that slide past the rider retire by themselves.
    for (int i = 0; i < 40; ++i) {
        rider().reset();
        game().update(0.1);
    }
    EXPECT_EQ(objectCount(), 0u);
}

} // namespace
