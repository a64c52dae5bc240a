#pragma once
// What the game knows of a kind of slope object beyond its class, as one row of the family's table
// (SlopeKinds.h): loading, fitting, placing, drawing and describing a kind all read its row.
#include <ostream>
#include <type_traits>
#include <utility>

#include "media/UTexture.h"

// Where among the game's other pictures a kind's picture is loaded: the backdrop comes between the two.
enum class LoadStep { BeforeBackdrop, AfterBackdrop };
// Where among the buttons a kind's picture is fitted to a new window size.
enum class ScaleStep { AfterMenuButtons, AfterSizeButtons };

// In a rank: the kind spans all three lanes, is placed on its own and drawn under everything in a lane.
constexpr int ACROSS_LANES = -1;
// As a modulus: the kind placed, without a draw, when no kind tried before it held.
constexpr int OTHERWISE = 0;

struct KindPicture {
    const char* path;
    // Its own scale; 1.0 draws it at the size it is stored.
    double scale;
    // Printed when it cannot be loaded.
    const char* failure;
    // Run on the picture once loaded, even a failed one; may be null.
    void (*prepare)(UTexture& picture);
};

// A place in one of the game's orders: which step, and the kind's rank among the kinds in all steps.
template <class Step>
struct KindPlace {
    Step step;
    int rank;
};

// An occupied lane tries the lane kinds by rank; a kind's draw is rand() % modulus and holds when it is 0,
// or with onZero false when it is not.
struct LaneOdds {
    int rank;
    int modulus;
    bool onZero;
};

struct LaneDraw {
    // Back to front within a lane; ACROSS_LANES for a kind drawn under all lanes.
    int rank;
};

struct DigestPlace {
    // The kind's place among the kinds in a state digest.
    int rank;
};

template <class T>
struct SlopeKindRow {
    using Kind = T;
    // How a state digest names each object of the kind.
    const char* name;
    KindPicture picture;
    KindPlace<LoadStep> load;
    KindPlace<ScaleStep> scale;
    LaneOdds odds;
    LaneDraw laneDraw;
    DigestPlace digest;
    // An object's fields after its name in a state digest.
    void (*describe)(std::ostream& out, const T& object);
};

// A kind whose objects keep to one lane; the others span all three.
template <class T, class = void>
struct IsLaneKind : std::false_type {};
template <class T>
struct IsLaneKind<T, std::void_t<decltype(std::declval<T&>().mLane)>> : std::true_type {};
template <class T>
constexpr bool isLaneKind = IsLaneKind<T>::value;
