#include "game/SlopeObjects.h"

#include <cstdlib>

namespace {

// Updates every object of one kind, then drops the dead ones, keeping the order of the rest.
template <class T>
void updateKind(SlopeKind<T>& kind, double dt)
{
    for (const std::unique_ptr<T>& object : kind.objects) object->update(dt);
    removeDead(kind.objects, [](const T* object) { return !object->mAlive; });
}

} // namespace

bool SlopeObjects::hasEveryPicture() const
{
    bool every = true;
    std::apply([&](const auto&... kind) { ((every = every && kind.picture != nullptr), ...); }, mKinds);
    return every;
}

std::vector<UTexture*> SlopeObjects::pictures() const
{
    std::vector<UTexture*> all;
    std::apply([&](const auto&... kind) { (all.push_back(kind.picture.get()), ...); }, mKinds);
    return all;
}

void SlopeObjects::spawnInLane(GPlayer* player, Uint8 lane)
{
    // Tried in this order; the first whose draw holds is placed. A draw is rand() % modulus and holds when it
    // is 0, or with onZero false when it is not; when none holds, the last kind is placed without a draw. So
    // an occupied lane holds a rock 16/64, a tree 12/64, a rail 27/64 and a ramp 9/64 of the time.
    using Place = void (SlopeObjects::*)(GPlayer * player, Uint8 lane);
    struct LaneOdds {
        int modulus;
        bool onZero;
        Place place;
    };
    static const LaneOdds tried[] = {
        {4, true, &SlopeObjects::placeInLane<GRock>},
        {4, true, &SlopeObjects::placeInLane<GTree>},
        {4, false, &SlopeObjects::placeInLane<GRail>},
    };
    static const Place otherwise = &SlopeObjects::placeInLane<GRamp>;

    if (rand() % 3 != 0) return;
    for (const LaneOdds& odds : tried) {
        if ((rand() % odds.modulus == 0) == odds.onZero) {
            (this->*odds.place)(player, lane);
            return;
        }
    }
    (this->*otherwise)(player, lane);
}

template <class T>
void SlopeObjects::placeInLane(GPlayer* player, Uint8 lane)
{
    SlopeKind<T>& slot = kind<T>();
    auto object = std::make_unique<T>();
    object->init(slot.picture.get(), player, lane);
    slot.objects.push_back(std::move(object));
}

void SlopeObjects::spawnStream(GPlayer* player)
{
    SlopeKind<GStream>& streams = kind<GStream>();
    auto stream = std::make_unique<GStream>();
    stream->init(streams.picture.get(), player);
    streams.objects.push_back(std::move(stream));
}

void SlopeObjects::update(double dt)
{
    forEachKind([dt](auto& kind) { updateKind(kind, dt); });
}

void SlopeObjects::renderStreams(const Vec3& windowSize)
{
    for (const std::unique_ptr<GStream>& stream : kind<GStream>().objects) stream->render(windowSize);
}

void SlopeObjects::renderLane(Uint8 lane, const Vec3& windowSize)
{
    // Back to front: within a lane a tree covers a rail, a rail a rock, and a rock a ramp.
    using LaneDraw = void (SlopeObjects::*)(Uint8 lane, const Vec3& windowSize);
    static const LaneDraw draws[] = {
        &SlopeObjects::renderInLane<GRamp>,
        &SlopeObjects::renderInLane<GRock>,
        &SlopeObjects::renderInLane<GRail>,
        &SlopeObjects::renderInLane<GTree>,
    };
    for (LaneDraw draw : draws) (this->*draw)(lane, windowSize);
}

template <class T>
void SlopeObjects::renderInLane(Uint8 lane, const Vec3& windowSize)
{
    for (const std::unique_ptr<T>& object : kind<T>().objects)
        if (object->mLane == lane) object->render(windowSize);
}

void SlopeObjects::clear()
{
    forEachKind([](auto& kind) { releaseAll(kind.objects); });
}

void SlopeObjects::release()
{
    forEachKind([](auto& kind) {
        kind.picture.reset();
        releaseAll(kind.objects);
    });
}
