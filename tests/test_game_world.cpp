// The world's frame: which screens move it, the end of a run, retiring objects, and where and how
// often new objects are placed for a seeded generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/GameHarness.h"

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

// What the slope would get from one period, worked out from the same generator by the stated odds.
struct PeriodModel {
    int rocks = 0, trees = 0, rails = 0, ramps = 0, streams = 0;
    std::vector<int> laneOf; // the occupied lanes, in order
};

PeriodModel modelPeriod()
{
    PeriodModel m;
    if (rand() % 3 != 0) return m;
    if (rand() % 8 == 0) {
        m.streams = 1;
        return m;
    }
    for (int lane = 0; lane < 3; ++lane) {
        if (rand() % 3 != 0) continue;
        m.laneOf.push_back(lane);
        if (rand() % 4 == 0)
            ++m.rocks;
        else if (rand() % 4 == 0)
            ++m.trees;
        else if (rand() % 4 != 0)
            ++m.rails;
        else
            ++m.ramps;
    }
    return m;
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
            laneObjects += m.laneOf.size();
            ASSERT_EQ(game().getRocks().size(), size_t(m.rocks));
            ASSERT_EQ(game().getTrees().size(), size_t(m.trees));
            ASSERT_EQ(game().getRails().size(), size_t(m.rails));
            ASSERT_EQ(game().getRamps().size(), size_t(m.ramps));
            ASSERT_EQ(game().getStreams().size(), size_t(m.streams));
            // The objects of one period stand in the lanes the model occupied.
            std::vector<int> lanes;
            for (GRock* o : game().getRocks()) lanes.push_back(o->mLane);
            for (GTree* o : game().getTrees()) lanes.push_back(o->mLane);
            for (GRail* o : game().getRails()) lanes.push_back(o->mLane);
            for (GRamp* o : game().getRamps()) lanes.push_back(o->mLane);
            std::sort(lanes.begin(), lanes.end());
            ASSERT_EQ(lanes, m.laneOf);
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
        const PeriodModel m = modelPeriod();
        if (m.rocks + m.trees + m.rails + m.ramps + m.streams > 0) break;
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
    std::vector<GRail*> left(game().getRails().begin(), game().getRails().begin() + 3);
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
