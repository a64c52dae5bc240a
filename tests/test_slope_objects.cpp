// The five slope objects: placing, sliding, retiring, meeting the rider and drawing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "WorldRig.h"
#include "app/Constants.h"
#include "world/GRail.h"
#include "world/GRamp.h"
#include "world/GRock.h"
#include "world/GStream.h"
#include "world/GTree.h"
#include "world/Projection.h"

namespace {

// One face for the five classes, so the shape they share is tested once for all of them.
class Probe {
public:
    // Tests hold probes through unique_ptr<Probe>, so deleting one must reach the slope object
    // inside the derived probe; the virtual destructor makes that happen.
    virtual ~Probe() = default;
    // Takes a lane for each kind, so one loop can start them all. The result is false when the
    // picture or the rider is null, yet the object can still be updated, drawn and freed
    // afterwards.
    virtual bool init(UTexture* texture, GPlayer* player, Uint8 lane) = 0;
    virtual void update(double dt) = 0;
    virtual void render(const Vec3& windowSize) = 0;
    virtual void free() = 0;
    // Returns a reference into the object, so a test moves it by assigning to x. The screen point
    // does not follow until the next update.
    virtual Vec3& pos() = 0;
    virtual Vec3 screenPos() = 0;
    virtual bool alive() = 0;
};

// Forwards everything except init, whose signature differs between lane kinds and the stream. It
// therefore stays abstract, and LaneProbe and StreamProbe each supply the missing call.
template <class T>
class ProbeOf : public Probe {
public:
    void update(double dt) override { obj.update(dt); }
    void render(const Vec3& windowSize) override { obj.render(windowSize); }
    void free() override { obj.free(); }
    Vec3& pos() override { return obj.mPos; }
    Vec3 screenPos() override { return obj.mScreenPos; }
    bool alive() override { return obj.mAlive; }
    T obj;
};

template <class T>
class LaneProbe : public ProbeOf<T> {
public:
    // The base class depends on T, so obj has to be reached through this->; a plain obj would not
    // be looked up there and would not compile.
    bool init(UTexture* texture, GPlayer* player, Uint8 lane) override { return this->obj.init(texture, player, lane); }
};

class StreamProbe : public ProbeOf<GStream> {
public:
    // A stream lies across all lanes, so the lane that the shared loops pass in is dropped here.
    bool init(UTexture* texture, GPlayer* player, Uint8) override { return obj.init(texture, player); }
};

struct Kind {
    const char* name;
    // Builds a fresh, uninitialised object on each call, so no state carries over from one case to
    // the next.
    std::function<std::unique_ptr<Probe>()> make;
    std::function<UTexture*(Pictures&)> picture;
    // World x of the retiring line. An object standing exactly on it is still alive; it retires
    // once x is smaller.
    double retireBelow;
    // True when the object starts at its lane's spawn point, false when it starts at STREAM_START
    // whatever lane is passed.
    bool laneBound;
};

// The table the shared tests loop over. A new slope object gets the placing, sliding and retiring
// checks by gaining a row here. DrawCase rows find their kind by this name, so the spellings must
// agree.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> all = {
        {"ramp", [] { return std::make_unique<LaneProbe<GRamp>>(); }, [](Pictures& p) { return p.ramp; }, 0.0, true},
        {"rail", [] { return std::make_unique<LaneProbe<GRail>>(); }, [](Pictures& p) { return p.rail; }, -300.0, true},
        {"rock", [] { return std::make_unique<LaneProbe<GRock>>(); }, [](Pictures& p) { return p.rock; }, 0.0, true},
        {"tree", [] { return std::make_unique<LaneProbe<GTree>>(); }, [](Pictures& p) { return p.tree; }, 0.0, true},
        {"stream", [] { return std::make_unique<StreamProbe>(); }, [](Pictures& p) { return p.stream; }, -305.0, false},
    };
    return all;
}

// Compares exactly, with no tolerance: both sides are expected to come from the same arithmetic,
// so even a last-bit difference counts as a failure.
void expectSame(const Vec3& a, const Vec3& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

TEST(SlopeObjects, StartAtTheirSpawnPointProjected)
{
    WorldRig rig;
    Pictures pics(rig);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        for (int lane : {0, 1, 2, 7}) {
            auto probe = kind.make();
            EXPECT_TRUE(probe->init(kind.picture(pics), &rig.player, static_cast<Uint8>(lane)));
            EXPECT_TRUE(probe->alive());
            // Lane 7 goes through the same helper as the real lanes, so the object has to agree
            // with spawnLanePoint for a number beyond 0 to 2 as well.
            const Vec3 expected = kind.laneBound ? spawnLanePoint(lane) : STREAM_START;
            expectSame(probe->pos(), expected);
            expectSame(probe->screenPos(), project(expected));
        }
        EXPECT_FALSE(kind.make()->init(nullptr, &rig.player, 1));
        EXPECT_FALSE(kind.make()->init(kind.picture(pics), nullptr, 1));
    }
    // The loop compares the objects with project itself, so a change in the projection would go
    // unnoticed there. These fixed numbers pin it down for one point.
    EXPECT_NEAR(project(STREAM_START).x, 1607.96, 0.005);
    EXPECT_NEAR(project(STREAM_START).y, 1269.99, 0.005);
}

TEST(SlopeObjects, SlideAt800UnitsASecondUntilTheRidersMomentumRunsOut)
{
    WorldRig rig;
    Pictures pics(rig);
    // Declared after the rig, so the objects, which were handed its rider and pictures, are
    // destroyed before it.
    std::vector<std::unique_ptr<Probe>> probes;
    for (const Kind& kind : kinds()) {
        probes.push_back(kind.make());
        probes.back()->init(kind.picture(pics), &rig.player, 0); // lane 0: away from the rider
    }
    // The rider steps first, so within a frame the objects slide by the momentum he has after that
    // step. Changing the order would shift the slowdown after a crash by one frame.
    auto updateAll = [&](double dt) {
        rig.player.update(dt);
        for (auto& p : probes) p->update(dt);
    };

    updateAll(0.25);
    updateAll(0.25);
    for (auto& p : probes) {
        // All kinds start at x 2100: two steps of 0.25 s at 800 units a second take off 400 and
        // leave 1700.
        EXPECT_DOUBLE_EQ(p->pos().x, 1700.0);
        expectSame(p->screenPos(), project(p->pos()));
    }

    // Right after the crash the slope still slides at full speed; a third of a second later it stands.
    rig.player.crash();
    updateAll(FRAME);
    for (auto& p : probes) EXPECT_DOUBLE_EQ(p->pos().x, 1700.0 - 800.0 * FRAME);
    for (int i = 0; i < 20; ++i) updateAll(FRAME);
    // Stops the test here if he still moves, because the position taken next would not be a
    // resting place.
    ASSERT_FALSE(rig.player.isMoving());
    const double stoppedAt = probes.front()->pos().x;
    for (int i = 0; i < 10; ++i) updateAll(FRAME);
    for (auto& p : probes) {
        // Each kind is compared exactly with the first probe, so all five must have slowed down by
        // identical steps, not merely have stopped.
        EXPECT_EQ(p->pos().x, stoppedAt);
        EXPECT_TRUE(p->alive());
    }
}

TEST(SlopeObjects, RetireOnlyOnceBelowTheirLine)
{
    WorldRig rig;
    Pictures pics(rig);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        auto probe = kind.make();
        probe->init(kind.picture(pics), &rig.player, 0);
        // One step of 0.01 s at 800 units a second covers 8 units, so the first update ends on the
        // line itself: a rock goes from 8 to 0, a rail from -292 to -300, a stream from -297 to
        // -305.
        probe->pos().x = kind.retireBelow + 8.0;
        probe->update(0.01); // exactly on the line: still there
        EXPECT_DOUBLE_EQ(probe->pos().x, kind.retireBelow);
        EXPECT_TRUE(probe->alive());
        probe->update(0.01);
        EXPECT_FALSE(probe->alive());
        const double leftAt = probe->pos().x;
        probe->update(0.01); // a retired object no longer moves or draws
        EXPECT_EQ(probe->pos().x, leftAt);
        rig.canvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        // Puts the retired object back in view, so that an empty canvas can only come from its
        // being retired and not from its lying off screen.
        probe->pos().x = 1000.0;
        probe->render(FULL_WINDOW);
        EXPECT_EQ(rig.canvas.paintedBounds(BACKGROUND).w, 0);
    }
}

// Covers what happens after init has returned false. The objects run in lane 1, where the rider
// stands, so a contact test that went ahead without a picture would show up as a crash at the end.
TEST(SlopeObjects, WithoutAPictureOrARiderTheyStillSlideAndRetire)
{
    WorldRig rig;
    Pictures pics(rig);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        struct Missing {
            const char* what;
            UTexture* texture;
            GPlayer* player;
        };
        for (const Missing& m :
             {Missing{"no picture", nullptr, &rig.player}, Missing{"no rider", kind.picture(pics), nullptr}}) {
            SCOPED_TRACE(m.what);
            auto probe = kind.make();
            probe->init(m.texture, m.player, 1);
            // Through the rider's spot on the way out: nothing to meet.
            for (int i = 0; i < 400 && probe->alive(); ++i) probe->update(FRAME);
            EXPECT_FALSE(probe->alive());
            EXPECT_LT(probe->pos().x, kind.retireBelow);
            probe->render(FULL_WINDOW);
            probe->free();
            // The second call checks that freeing an already freed object does no harm.
            probe->free();
        }
    }
    EXPECT_FALSE(rig.player.isCrashed());
}

// A fresh run on the same rig, with every effect silenced, as the game starts one.
void startRun(WorldRig& rig)
{
    // Both steps are needed between cases: reset clears a crash left by the case before, and
    // halting every channel stops its crash sound from being counted in the next one.
    rig.player.reset();
    Mix_HaltChannel(-1);
}

// Ways to put the rider somewhere before a hazard looks at him.
struct RiderSetup {
    const char* name;
    // Runs after startRun and before the hazard is created, so it always begins with a freshly
    // reset rider.
    std::function<void(WorldRig&)> apply;
};

const RiderSetup ON_THE_SNOW{"on the snow", [](WorldRig&) {}};
// Heights 9 and 10 lie on either side of what clears a rock: 9 still crashes, exactly 10 passes
// over. The two jumps below check the same limit with heights reached by real jump steps.
const RiderSetup AT_9{"at height 9", [](WorldRig& r) { r.player.setHeight(9); }};
const RiderSetup AT_10{"at height 10", [](WorldRig& r) { r.player.setHeight(10); }};
// Far above what clears a rock, yet a tree still stops him.
const RiderSetup AT_44{"at height 44", [](WorldRig& r) { r.player.setHeight(44); }};
// One jump step of 25.3 ms lifts him to 9.89, one of 25.6 ms to 10.007.
const RiderSetup JUMP_9_89{"jumped to 9.89", [](WorldRig& r) {
                               r.press(SDLK_SPACE);
                               r.player.update(0.0253);
                           }};
const RiderSetup JUMP_10_01{"jumped to 10.007", [](WorldRig& r) {
                                r.press(SDLK_SPACE);
                                r.player.update(0.0256);
                            }};
// The change has begun but he has not left the lane's y yet.
const RiderSetup CHANGE_STARTED{"lane change just begun", [](WorldRig& r) { r.press(SDLK_DOWN); }};
// Ten frames leave him part of the way to lane 2, where neither the lane he left nor the one he is
// heading for can hurt him.
const RiderSetup BETWEEN_LANES{"between lanes", [](WorldRig& r) {
                                   r.press(SDLK_DOWN);
                                   for (int i = 0; i < 10; ++i) r.player.update(FRAME);
                               }};

struct HazardCase {
    const char* kind;
    RiderSetup rider;
    int lane;
    double x;
    bool crashes;
};

// The rider counts as a single point at x 410, and a hazard reaches half its width to each side,
// edges excluded. A rock 60 wide at 439.5 spans 409.5 to 469.5 and hits; at 440 its edge is
// exactly 410 and misses. Lane contact ends as soon as a lane change begins, before he has moved.
TEST(Hazards, RocksAndTreesCrashOnlyARiderInTheirLaneAndSpan)
{
    const HazardCase cases[] = {
        {"rock", ON_THE_SNOW, 1, 410.0, true},
        {"rock", AT_9, 1, 410.0, true},
        {"rock", JUMP_9_89, 1, 410.0, true},
        {"rock", AT_10, 1, 410.0, false},
        {"rock", JUMP_10_01, 1, 410.0, false},
        {"rock", ON_THE_SNOW, 0, 410.0, false},
        {"rock", ON_THE_SNOW, 2, 410.0, false},
        {"rock", CHANGE_STARTED, 1, 410.0, false},
        {"rock", BETWEEN_LANES, 1, 410.0, false},
        {"rock", BETWEEN_LANES, 2, 410.0, false},
        // The rock is 60 wide: its edges do not touch.
        {"rock", ON_THE_SNOW, 1, 440.0, false},
        {"rock", ON_THE_SNOW, 1, 439.5, true},
        {"rock", ON_THE_SNOW, 1, 380.0, false},
        {"rock", ON_THE_SNOW, 1, 380.5, true},
        {"tree", ON_THE_SNOW, 1, 410.0, true},
        {"tree", AT_10, 1, 410.0, true},
        {"tree", JUMP_10_01, 1, 410.0, true},
        {"tree", AT_44, 1, 410.0, true},
        {"tree", ON_THE_SNOW, 0, 410.0, false},
        {"tree", CHANGE_STARTED, 1, 410.0, false},
        {"tree", BETWEEN_LANES, 1, 410.0, false},
        {"tree", BETWEEN_LANES, 2, 410.0, false},
        // The tree is 80 wide.
        {"tree", AT_44, 1, 450.0, false},
        {"tree", AT_44, 1, 449.5, true},
        {"tree", AT_44, 1, 370.0, false},
    };
    WorldRig rig;
    Pictures pics(rig);
    for (const HazardCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ", " + c.rider.name + ", lane " + std::to_string(c.lane) + ", x " +
                     std::to_string(c.x));
        startRun(rig);
        c.rider.apply(rig);
        const bool rock = std::string(c.kind) == "rock";
        std::unique_ptr<Probe> probe;
        if (rock) {
            probe = std::make_unique<LaneProbe<GRock>>();
        } else {
            probe = std::make_unique<LaneProbe<GTree>>();
        }
        probe->init(rock ? pics.rock : pics.tree, &rig.player, static_cast<Uint8>(c.lane));
        // Overwrites the spawn x that init set. The updates that follow use a dt of 0, so contact
        // is tested at exactly this x, without any sliding.
        probe->pos().x = c.x;
        // Several frames of contact still make one crash and one crash sound.
        for (int i = 0; i < 3; ++i) probe->update(0.0);
        EXPECT_EQ(rig.player.isCrashed(), c.crashes);
        // Effects are told apart by their length, so CRASH_MS picks out the crash sound. Three
        // updates in contact must still leave only one playing.
        EXPECT_EQ(effectsPlaying(CRASH_MS), c.crashes ? 1 : 0);
    }
}

struct StreamCase {
    const char* name;
    RiderSetup rider;
    // Set on the stream's picture, from which the stream takes the width of its span.
    double windowScale;
    double x;
    bool crashes;
};

TEST(Hazards, AStreamCrashesARiderOnTheSnowInAnyLaneWithinItsScaledSpan)
{
    // Twenty-one frames give the change time to finish, where the ten of BETWEEN_LANES leave him
    // half way.
    const RiderSetup inLane0{"in lane 0", [](WorldRig& r) {
                                 r.press(SDLK_UP);
                                 for (int i = 0; i < 21; ++i) r.player.update(FRAME);
                             }};
    // A rail holds him 6 units up, well under the 10 that clear a rock, but enough to keep him out
    // of the water.
    const RiderSetup grinding{"grinding height", [](WorldRig& r) {
                                  r.player.setOnFeature(true, FEATURE_RAIL);
                                  r.player.setHeight(6);
                              }};
    // His height is negative here, so the stream cannot simply spare riders above the snow: being
    // on a feature has to count too.
    const RiderSetup lowOnRamp{"low on a ramp", [](WorldRig& r) {
                                   r.player.setOnFeature(true, FEATURE_RAMP);
                                   r.player.setHeight(-14);
                               }};
    // At window scale 1 the span is 171 × 1.7 = 290.7 wide: it hurts for 264.65 < x < 555.35.
    const StreamCase cases[] = {
        {"entering", ON_THE_SNOW, 1.0, 555.3, true},
        {"not yet", ON_THE_SNOW, 1.0, 555.4, false},
        {"leaving", ON_THE_SNOW, 1.0, 264.7, true},
        {"gone", ON_THE_SNOW, 1.0, 264.6, false},
        {"other lane", inLane0, 1.0, 410.0, true},
        {"between lanes", BETWEEN_LANES, 1.0, 410.0, true},
        {"grinding", grinding, 1.0, 410.0, false},
        {"on a ramp below the snow", lowOnRamp, 1.0, 410.0, false},
        {"in the air", JUMP_9_89, 1.0, 410.0, false},
        // Half the window, half the span: 72.675 each side.
        {"half size, inside", ON_THE_SNOW, 0.5, 482.6, true},
        {"half size, outside", ON_THE_SNOW, 0.5, 482.7, false},
    };
    WorldRig rig;
    Pictures pics(rig);
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + c.rider.name);
        startRun(rig);
        c.rider.apply(rig);
        // All cases share this picture and its scale persists, so each one sets it, including
        // those at scale 1.
        pics.stream->setWindowScale(c.windowScale);
        GStream stream;
        stream.init(pics.stream, &rig.player);
        stream.mPos.x = c.x;
        // The span it reports, which the tools draw, is the one it crashes within.
        EXPECT_DOUBLE_EQ(stream.halfSpan(), 145.35 * c.windowScale);
        stream.update(0.0);
        EXPECT_EQ(rig.player.isCrashed(), c.crashes);
    }
    // A stream that was never initialised has no picture to measure, and its span is zero instead
    // of a failure.
    EXPECT_EQ(GStream().halfSpan(), 0.0);
}

TEST(Hazards, TheStreamCyclesItsThreeCellsEvery300ms)
{
    // Set up before the stream, so that its animation starts at 2000 and the tick times below
    // count from there.
    FakeClock clock(2000);
    WorldRig rig;
    Pictures pics(rig);
    GStream stream;
    stream.init(pics.stream, &rig.player);
    stream.mPos.x = 1100.0; // far from the rider, whole on the canvas
    struct Tick {
        Uint32 at;
        unsigned int frame;
    };
    // The expected cell is the elapsed time divided by 300, whole part, modulo 3: 300 gives 1 at
    // once, 900 wraps to 0, and 1200 gives 4, which is cell 1.
    const Tick ticks[] = {{150, 0}, {300, 1}, {450, 1}, {600, 2}, {750, 2}, {900, 0}, {1000, 0}, {1200, 1}};
    for (const Tick& t : ticks) {
        clock.set(2000 + t.at);
        // With a dt of 0 the stream stays at x 1100, and the cell can only advance by the clock.
        stream.update(0.0);
        EXPECT_EQ(stream.mFrame, t.frame) << "at " << t.at << " ms";
        rig.canvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
        stream.render(FULL_WINDOW);
        const SDL_Rect b = rig.canvas.paintedBounds(BACKGROUND);
        // The colour at the middle of the painted area tells which cell was really drawn, so
        // mFrame and the picture on screen must agree.
        EXPECT_EQ(cellOfColor(rig.canvas.pixel(b.x + b.w / 2, b.y + b.h / 2), 3), static_cast<int>(t.frame));
    }
}

struct DrawCase {
    const char* kind;
    double windowScale;
    SDL_Rect bounds;
};

// Bounds are the projected point less the anchor offset, with fractions dropped. The tree at scale
// 1 starts at 686.14 - 100 - 4 = 582.14, so 582. At half scale the point, the size and the lift
// all halve: 343.07 - 50 - 2 = 291.07, so 291.
TEST(SlopeObjects, DrawTheirPictureAnchoredOnTheirPoint)
{
    // Lane objects at (1000, 665) project to window (706.57, 686.14) at scale 1; the stream is at (1100, 974).
    const DrawCase cases[] = {
        {"rock", 1.0, {676, 646, 60, 40}},     // stands on its point
        {"tree", 1.0, {666, 582, 80, 100}},    // raised a twenty-fifth of its height
        {"ramp", 1.0, {555, 666, 302, 40}},    // centred
        {"rail", 1.0, {646, 660, 120, 24}},    // centred 14 units above its point
        {"stream", 1.0, {212, 424, 986, 856}}, // one 580 × 504 cell at scale 1.7, centred
        {"rock", 0.5, {338, 323, 30, 20}},     {"tree", 0.5, {333, 291, 40, 50}},
        {"ramp", 0.5, {277, 333, 151, 20}},    {"rail", 0.5, {323, 330, 60, 12}},
        {"stream", 0.5, {106, 212, 493, 428}},
    };
    WorldRig rig;
    Pictures pics(rig);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.windowScale));
        for (const Kind& kind : kinds()) {
            if (std::string(kind.name) != c.kind) continue;
            UTexture* picture = kind.picture(pics);
            picture->setWindowScale(c.windowScale);
            auto probe = kind.make();
            probe->init(picture, &rig.player, 1);
            probe->pos().x = kind.laneBound ? 1000.0 : 1100.0;
            // A step of no time that moves nothing but projects the new x; without it the screen
            // point would still be the one from init.
            probe->update(0.0);
            rig.canvas.clear(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
            // The window size passed in has to match the picture's window scale, since one places
            // the point and the other sizes the picture.
            probe->render(Vec3(1500.0 * c.windowScale, 1090.0 * c.windowScale, 0.0));
            const SDL_Rect b = rig.canvas.paintedBounds(BACKGROUND);
            EXPECT_EQ(b.x, c.bounds.x);
            EXPECT_EQ(b.y, c.bounds.y);
            EXPECT_EQ(b.w, c.bounds.w);
            EXPECT_EQ(b.h, c.bounds.h);
        }
    }
}

TEST(Hazards, ATreeIsLiftedByATwentyFifthOfItsHeight)
{
    WorldRig rig;
    GTree tree;
    // A height of 110 gives 110 / 25 = 4.4, which shows that the lift keeps its fraction; a
    // whole-number division would give 4.
    tree.init(rig.picture("tall_tree.png", 80, 110), &rig.player, 0);
    EXPECT_DOUBLE_EQ(tree.mLift, 4.4);
    GTree bare;
    bare.init(nullptr, &rig.player, 0);
    // With no picture there is no height to take a share of, so the lift stays at zero.
    EXPECT_EQ(bare.mLift, 0.0);
}

} // namespace
