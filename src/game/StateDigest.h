#pragma once
// The game's state after a frame as a few short texts, each hashed on its own: a recorded session keeps the
// hashes, and a replay that reaches other ones can say which part of the game went otherwise.
#include <SDL.h>

#include <string>
#include <vector>

#include "world/Vec3.h"

class UGame;

class StateDigest {
public:
    struct Part {
        const char* name;
        std::string text;
    };

    explicit StateDigest(const UGame& game);

    const std::vector<Part>& parts() const { return mParts; }
    // "screen=1a2b3c4d rider=... ": every part's name and hash, in a fixed order.
    std::string line() const;
    // The text of one part; empty for a name it does not have.
    std::string text(const std::string& name) const;

    // Every digit a double has, so the smallest drift in the world shows.
    static std::string number(double value);
    // x,y,z in full.
    static std::string point(const Vec3& v);

    // 32-bit FNV-1a: small, fixed on every platform, and enough to tell two states apart.
    static Uint32 hash(const std::string& text);
    // The names whose hashes differ between two digest lines; a name missing from either counts as differing.
    static std::vector<std::string> differingParts(const std::string& expected, const std::string& actual);

private:
    std::vector<Part> mParts;
};
