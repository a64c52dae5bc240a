#pragma once
// What a replayed session showed of the game, watched frame by frame: each recording under tests/replays/ is
// kept for some of these, and a recording that no longer shows them no longer proves what it was kept for.
#include <set>
#include <string>

class UGame;

class SessionFeatures {
public:
    // Looks at the game as a frame left it.
    void watch(const UGame& game);

    // "crash", "grind", "ramp jump", "stream jump", "settings in a run", "size on the menu",
    // "size in a run", "new high score", "name entered", "play again", "mute", "unmute", "fullscreen".
    const std::set<std::string>& seen() const { return mSeen; }
    bool saw(const std::string& name) const { return mSeen.count(name) != 0; }
    // The names seen, comma-separated, for a message.
    std::string list() const;

private:
    bool mWatched = false;
    int mState = 0;
    int mSize = 0;
    bool mMuted = false;
    std::set<std::string> mSeen;
};
