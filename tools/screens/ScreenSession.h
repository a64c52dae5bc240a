#pragma once
// One scripted sitting at the real game at one window size: the menu, the settings, runs ridden by the
// autopilot, the end of a run and the name entry, each screen read back from the renderer as a picture.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "FakeClock.h"
#include "app/UWindow.h"
#include "game/UGame.h"

class ScreenSession {
public:
    // With `overlay`, every shot also gets a twin with the contact lines drawn over it.
    ScreenSession(SizeChoice size, unsigned int seed, bool overlay);
    ~ScreenSession();

    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    // Plays the whole script; true when every screen was captured.
    bool run();

    // The pictures taken, by shot name; overlay twins carry the suffix "-overlay".
    const std::map<std::string, SDL_Surface*>& shots() const { return mShots; }
    std::vector<std::string> missing() const;
    // Every shot a complete session takes, in the order a player meets the screens.
    static const std::vector<std::string>& shotNames();

private:
    bool start();
    void showMenu();
    bool playRun();
    void finishRun();
    void clickPlayAgain();
    void lookForMoments();
    bool allLanesBusy() const;
    bool rampInSight() const;
    bool overStream() const;
    bool overRock() const;
    bool runShotsTaken() const;
    bool has(const std::string& name) const;

    void step(int frames = 1);
    void send(const SDL_Event& e);
    void press(SDL_Keycode key);
    void type(const char* text);
    void capture(const std::string& name);
    SDL_Surface* readFrame() const;

    SizeChoice mSize;
    unsigned int mSeed;
    bool mOverlay;
    UWindow mWindow;
    UGame mGame{};
    Autopilot mPilot;
    std::map<std::string, SDL_Surface*> mShots;
    bool mLoaded = false;
    std::unique_ptr<FakeClock> mClock;
};
