#pragma once
// The slope objects in one owner: each kind's shared picture and its objects, loaded, fitted, placed, moved,
// drawn and described as the family's table (SlopeKinds.h) says, so a new kind is its row there.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/SlopeKinds.h"
#include "media/OwnedList.h"
#include "media/UTexture.h"
#include "world/GPlayer.h"
#include "world/Vec3.h"

// One kind: the picture every object of it borrows, and the objects, oldest first.
template <class T>
struct SlopeKind {
    std::unique_ptr<UTexture> picture;
    OwnedList<T> objects;
};

template <class Rows>
struct SlopeKindsOf;
template <class... T>
struct SlopeKindsOf<std::tuple<SlopeKindRow<T>...>> {
    using type = std::tuple<SlopeKind<T>...>;
};

class SlopeObjects {
public:
    using Rows = std::remove_const_t<decltype(SLOPE_KINDS)>;
    // One SlopeKind per row, in the table's order.
    using Kinds = typename SlopeKindsOf<Rows>::type;
    static constexpr size_t KIND_COUNT = std::tuple_size<Rows>::value;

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

    // The pictures of one step, in their loading order: load(path, scale, failure) makes each one.
    template <class Load>
    void loadPictures(LoadStep step, Load&& load)
    {
        forEachByRank([](const auto& row) { return row.load.rank; },
                      [&](auto& kind, const auto& row) {
                          if (row.load.step != step) return;
                          kind.picture = load(row.picture.path, row.picture.scale, row.picture.failure);
                          if (row.picture.prepare != nullptr && kind.picture != nullptr)
                              row.picture.prepare(*kind.picture);
                      });
    }
    // The pictures of one step get the window's scale, in their fitting order; a missing one is skipped.
    void scalePictures(ScaleStep step, double scale);
    // The pictures scalePictures scales in that step, in its order.
    std::vector<UTexture*> scaledPictures(ScaleStep step) const;

    // An occupied lane (one in three) holds a lane kind drawn by the odds; the rand calls are the game's.
    void spawnInLane(GPlayer* player, Uint8 lane);
    // One object of each kind that spans all lanes.
    void spawnAcrossLanes(GPlayer* player);
    // Every kind moves, and its dead objects leave, in the table's order.
    void update(double dt);
    // What spans all lanes lies flat under everything else.
    void renderAcrossLanes(const Vec3& windowSize);
    // The lane's objects, kind by kind in the lane's drawing order, each kind oldest first.
    void renderLane(Uint8 lane, const Vec3& windowSize);
    // Destroys every object; the pictures stay.
    void clear();
    // Every picture and every object, each kind's picture first: its objects only borrow it.
    void release();
    // Every object as "name fields;", kind by kind in the digest's order, each kind oldest first.
    void describe(std::ostream& out) const;

    // f(kind, row) for every kind, in the table's order.
    template <class F>
    void forEachKind(F&& f)
    {
        eachKind(mKinds, f, std::make_index_sequence<KIND_COUNT>());
    }
    template <class F>
    void forEachKind(F&& f) const
    {
        eachKind(mKinds, f, std::make_index_sequence<KIND_COUNT>());
    }
    // f(kind, row) for every kind rankOf(row) ranks, lowest rank first; ACROSS_LANES ranks none.
    template <class Rank, class F>
    void forEachByRank(Rank rankOf, F&& f)
    {
        eachByRank(*this, rankOf, f);
    }
    template <class Rank, class F>
    void forEachByRank(Rank rankOf, F&& f) const
    {
        eachByRank(*this, rankOf, f);
    }

private:
    template <class Each, class F, size_t... I>
    static void eachKind(Each& kinds, F& f, std::index_sequence<I...>)
    {
        (f(std::get<I>(kinds), std::get<I>(SLOPE_KINDS)), ...);
    }

    template <class Self, class Rank, class F>
    static void eachByRank(Self& self, Rank rankOf, F& f)
    {
        for (int rank = 0; rank < static_cast<int>(KIND_COUNT); ++rank)
            self.forEachKind([&](auto& kind, const auto& row) {
                if (rankOf(row) == rank) f(kind, row);
            });
    }

    Kinds mKinds;
};
