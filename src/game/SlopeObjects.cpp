/*
 * Runs the slope objects from one table: SLOPE_KINDS holds each kind's ranks and odds, and mKinds
 * its picture and objects at the same position. The methods walk both together, in the table's
 * order through forEachKind or in the order of one rank through forEachByRank. The checks at the
 * top stop the build when the table's ranks or odds do not fit together. Pictures have to be
 * loaded before anything is spawned, since each new object is handed a plain pointer to its kind's
 * picture.
 */
#include "game/SlopeObjects.h"

#include <array>
#include <cstdlib>

namespace {

using Ranks = std::array<int, SlopeObjects::KIND_COUNT>;

// Collects one number per row, in the table's order, at compile time. For odds.rank that is {0, 3,
// 2, 1, -1}: rock, ramp, rail, tree, stream.
template <class Rank>
constexpr Ranks ranksOf(Rank rankOf)
{
    return std::apply([&](const auto&... row) { return Ranks{rankOf(row)...}; }, SLOPE_KINDS);
}

// Each rank from 0 up is held by exactly one kind; the kinds left are ACROSS_LANES, where that is allowed.
constexpr bool isOrder(const Ranks& ranks, bool acrossAllowed)
{
    // With {0, 3, 2, 1, -1} four kinds are ranked, and 0 to 3 have one holder each, so it passes.
    // {0, 0, 2, 1, -1} fails at once, as 0 has two holders.
    int ranked = 0;
    for (int rank : ranks)
        if (rank != ACROSS_LANES) ++ranked;
    if (!acrossAllowed && ranked != static_cast<int>(ranks.size())) return false;
    for (int want = 0; want < ranked; ++want) {
        int holders = 0;
        for (int rank : ranks)
            if (rank == want) ++holders;
        if (holders != 1) return false;
    }
    return true;
}

// Placing and drawing pick kinds both by class and by rank. A lane kind ranked ACROSS_LANES would
// pass the class test but never be visited, so the two must agree.
template <class Row>
constexpr bool lanesFitTheClass(const Row& row)
{
    const bool across = !isLaneKind<typename Row::Kind>;
    return (row.odds.rank == ACROSS_LANES) == across && (row.laneDraw.rank == ACROSS_LANES) == across;
}

// Only the last lane kind tried is placed without a draw.
constexpr bool oddsEndWithOtherwise()
{
    const Ranks ranks = ranksOf([](const auto& row) { return row.odds.rank; });
    int laneKinds = 0;
    for (int rank : ranks)
        if (rank != ACROSS_LANES) ++laneKinds;
    return std::apply(
        [&](const auto&... row) {
            // An earlier kind without a draw would keep those behind it from ever being tried, and
            // a last kind with one could leave an occupied lane empty.
            return ((row.odds.rank == ACROSS_LANES ||
                     (row.odds.modulus == OTHERWISE) == (row.odds.rank == laneKinds - 1)) &&
                    ...);
        },
        SLOPE_KINDS);
}

// forEachByRank visits only ranks 0 to KIND_COUNT - 1 and reports no mistake: a kind ranked beyond
// them would silently be left out, and two sharing a rank would fall back to the table's order.
static_assert(isOrder(ranksOf([](const auto& row) { return row.load.rank; }), false), "every kind loads once");
static_assert(isOrder(ranksOf([](const auto& row) { return row.scale.rank; }), false), "every kind is fitted once");
static_assert(isOrder(ranksOf([](const auto& row) { return row.digest.rank; }), false), "a digest lists every kind");
static_assert(isOrder(ranksOf([](const auto& row) { return row.odds.rank; }), true), "lane kinds are tried in turn");
static_assert(isOrder(ranksOf([](const auto& row) { return row.laneDraw.rank; }), true),
              "a lane draws its kinds in turn");
static_assert(std::apply([](const auto&... row) { return (lanesFitTheClass(row) && ...); }, SLOPE_KINDS),
              "a kind spans all lanes exactly when its class has no lane");
static_assert(oddsEndWithOtherwise(), "the last lane kind, and only it, is placed without a draw");

// Updates every object of one kind, then drops the dead ones, keeping the order of the rest.
template <class T>
void updateKind(SlopeKind<T>& kind, double dt)
{
    for (const std::unique_ptr<T>& object : kind.objects) object->update(dt);
    removeDead(kind.objects, [](const T* object) { return !object->mAlive; });
}

// decltype(row) is a const reference, and Kind cannot be named through a reference, so decay_t
// strips it first.
template <class T>
using KindOf = typename std::decay_t<T>::Kind;

} // namespace

bool SlopeObjects::hasEveryPicture() const
{
    bool every = true;
    forEachKind([&](const auto& kind, const auto&) { every = every && kind.picture != nullptr; });
    return every;
}

std::vector<UTexture*> SlopeObjects::pictures() const
{
    std::vector<UTexture*> all;
    std::apply([&](const auto&... kind) { (all.push_back(kind.picture.get()), ...); }, mKinds);
    return all;
}

void SlopeObjects::scalePictures(ScaleStep step, double scale)
{
    forEachByRank([](const auto& row) { return row.scale.rank; },
                  [&](auto& kind, const auto& row) {
                      // Ranks run through both steps together, so each kind's step is compared
                      // too: AfterMenuButtons reaches only the stream at rank 0, AfterSizeButtons
                      // the ranks 1 to 4.
                      if (row.scale.step == step && kind.picture != nullptr) kind.picture->setWindowScale(scale);
                  });
}

std::vector<UTexture*> SlopeObjects::scaledPictures(ScaleStep step) const
{
    std::vector<UTexture*> pictures;
    forEachByRank([](const auto& row) { return row.scale.rank; },
                  [&](const auto& kind, const auto& row) {
                      // Unlike scalePictures, this keeps a picture that did not load, as a null
                      // entry.
                      if (row.scale.step == step) pictures.push_back(kind.picture.get());
                  });
    return pictures;
}

void SlopeObjects::spawnInLane(GPlayer* player, Uint8 lane)
{
    if (rand() % 3 != 0) return;
    // Tried by rank; the first whose draw holds is placed, and the last without a draw.
    bool placed = false;
    forEachByRank([](const auto& row) { return row.odds.rank; },
                  [&](auto& kind, const auto& row) {
                      using T = KindOf<decltype(row)>;
                      if constexpr (isLaneKind<T>) {
                          // This return leaves only the lambda, and the walk goes on through the
                          // later ranks. Without the flag they would draw again, place a second
                          // object and shift the rand sequence.
                          if (placed) return;
                          const LaneOdds& odds = row.odds;
                          // OTHERWISE is 0, so it is tested before the % that would divide by it.
                          // The rail's odds {2, 4, false} hold on remainders 1 to 3: rock and tree
                          // both miss 9/16 of the time, the rail takes 3/4 of that, 27/64, and the
                          // ramp the 9/64 left.
                          if (odds.modulus != OTHERWISE && (rand() % odds.modulus == 0) != odds.onZero) return;
                          auto object = std::make_unique<T>();
                          object->init(kind.picture.get(), player, lane);
                          kind.objects.push_back(std::move(object));
                          placed = true;
                      }
                  });
}

void SlopeObjects::spawnAcrossLanes(GPlayer* player)
{
    forEachKind([&](auto& kind, const auto& row) {
        using T = KindOf<decltype(row)>;
        // Settled at compile time, because init takes no lane for these kinds.
        if constexpr (!isLaneKind<T>) {
            auto object = std::make_unique<T>();
            object->init(kind.picture.get(), player);
            kind.objects.push_back(std::move(object));
        }
    });
}

void SlopeObjects::update(double dt)
{
    forEachKind([dt](auto& kind, const auto&) { updateKind(kind, dt); });
}

void SlopeObjects::renderAcrossLanes(const Vec3& windowSize)
{
    forEachKind([&](auto& kind, const auto& row) {
        if constexpr (!isLaneKind<KindOf<decltype(row)>>)
            for (const auto& object : kind.objects) object->render(windowSize);
    });
}

void SlopeObjects::renderLane(Uint8 lane, const Vec3& windowSize)
{
    forEachByRank([](const auto& row) { return row.laneDraw.rank; },
                  [&](auto& kind, const auto& row) {
                      // Kinds are the outer walk and objects the inner one, so rank counts before
                      // age: a new ramp, rank 0, is still drawn beneath an older tree, rank 3.
                      if constexpr (isLaneKind<KindOf<decltype(row)>>)
                          for (const auto& object : kind.objects)
                              if (object->mLane == lane) object->render(windowSize);
                  });
}

void SlopeObjects::clear()
{
    forEachKind([](auto& kind, const auto&) { releaseAll(kind.objects); });
}

void SlopeObjects::release()
{
    forEachKind([](auto& kind, const auto&) {
        // The objects outlive their picture for a moment here, so a kind's destructor must not use
        // it.
        kind.picture.reset();
        releaseAll(kind.objects);
    });
}

void SlopeObjects::describe(std::ostream& out) const
{
    forEachByRank([](const auto& row) { return row.digest.rank; },
                  [&](const auto& kind, const auto& row) {
                      for (const auto& object : kind.objects) {
                          out << row.name << ' ';
                          row.describe(out, *object);
                          out << ';';
                      }
                  });
}
