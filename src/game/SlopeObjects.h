#pragma once
// The five kinds of slope object in one owner: each kind's shared picture and its objects, the odds that
// place a kind in a lane, the order the kinds move in and the order a lane draws them in. A new kind is its
// entry in Kinds and its rows in the tables of SlopeObjects.cpp.
#include <SDL.h>

#include <memory>
#include <tuple>
#include <vector>

#include "media/OwnedList.h"
#include "media/UTexture.h"
#include "world/GPlayer.h"
#include "world/GRail.h"
#include "world/GRamp.h"
#include "world/GRock.h"
#include "world/GStream.h"
#include "world/GTree.h"
#include "world/Vec3.h"

// One kind: the picture every object of it borrows, and the objects, oldest first.
template <class T>
struct SlopeKind {
    std::unique_ptr<UTexture> picture;
    OwnedList<T> objects;
};

class SlopeObjects {
public:
    // The kinds in the order they move and are released. Each kind is updated and cleaned up before the next
    // moves, so later contact tests see the rider as the earlier kinds left him.
    using Kinds =
        std::tuple<SlopeKind<GRock>, SlopeKind<GRamp>, SlopeKind<GRail>, SlopeKind<GTree>, SlopeKind<GStream>>;

    template <class T>
    SlopeKind<T>& kind()
    {
        return std::get<SlopeKind<T>>(mKinds);
    }
    template <class T>
    UTexture* picture() const
    {
        return std::get<SlopeKind<T>>(mKinds).picture.get();
    }
    // The game keeps owning them.
    template <class T>
    std::vector<T*> objects() const
    {
        return plainPointers(std::get<SlopeKind<T>>(mKinds).objects);
    }
    bool hasEveryPicture() const;
    // Each kind's picture, null where it did not load.
    std::vector<UTexture*> pictures() const;

    // An occupied lane (one in three) holds a kind drawn by the odds; the rand calls are the game's.
    void spawnInLane(GPlayer* player, Uint8 lane);
    // A stream spans all three lanes.
    void spawnStream(GPlayer* player);
    // Every kind moves, and its dead objects leave, in the order of Kinds.
    void update(double dt);
    // Streams lie flat across all lanes, under everything else.
    void renderStreams(const Vec3& windowSize);
    // The lane's objects, kind by kind in the lane's drawing order, each kind oldest first.
    void renderLane(Uint8 lane, const Vec3& windowSize);
    // Destroys every object; the pictures stay.
    void clear();
    // Every picture and every object, each kind's picture first: its objects only borrow it.
    void release();

private:
    template <class F>
    void forEachKind(F&& f)
    {
        std::apply([&](auto&... kind) { (f(kind), ...); }, mKinds);
    }
    template <class T>
    void placeInLane(GPlayer* player, Uint8 lane);
    template <class T>
    void renderInLane(Uint8 lane, const Vec3& windowSize);

    Kinds mKinds;
};
