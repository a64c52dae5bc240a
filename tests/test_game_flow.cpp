// What a player meets across screens: a run resumed after the settings overlay stood open for a while,
// and the music from the menu through a run and back, with the sound on and off.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <vector>

#include "GameHarness.h"
#include "SoundFiles.h"

namespace {

class GameFlow : public testing::Test {
protected:
    void SetUp() override
    {
        writeSoundFiles(h.assets);
        ASSERT_TRUE(h.load()) << h.loadOutput;
    }

    size_t objectCount()
    {
        UGame& g = h.game;
        return g.getRocks().size() + g.getTrees().size() + g.getRails().size() + g.getRamps().size() +
               g.getStreams().size();
    }

    std::vector<double> cloudXs() const
    {
        std::vector<double> xs;
        for (const Cloud* c : h.game.getBackground()->getClouds()) xs.push_back(c->getPos().x);
        return xs;
    }

    // One frame as the frame loop runs it, the clock moved on by 16 ms first.
    void frame()
    {
        clock.advance(16);
        h.game.update(0.016);
    }

    void crashAndReturnToMenu()
    {
        h.game.getPlayer()->crash();
        frame();
        ASSERT_TRUE(h.game.getState() == GameOver || h.game.getState() == NameEntry);
        if (h.game.getState() == NameEntry) h.send(keyDown(SDLK_RETURN));
        h.renderFrame();
        h.clickAt(PLAY_AGAIN_BUTTON_CENTRE);
        ASSERT_EQ(h.game.getState(), Menu);
    }

    FakeClock clock{CLOCK_START};
    GameHarness h;
};

// The overlay freezes the run: nothing moves or arrives while it is open, however long; on closing it the
// slope and the clouds go on from where they stood, the first spawn check compares with the phase saved
// before (so at most one period's objects arrive, never a backlog), and the run tune plays on.
TEST_F(GameFlow, ARunResumedAfterTheSettingsOverlayGoesOnUnchanged)
{
    // Clouds come a few seconds apart and outlive a run, so a rider who crashes first simply rides again.
    h.send(keyDown(SDLK_RETURN));
    for (int i = 0; i < 5000 && (objectCount() == 0 || h.game.getBackground()->getClouds().empty()); ++i) {
        frame();
        if (h.game.getState() == Playing) continue;
        crashAndReturnToMenu();
        h.send(keyDown(SDLK_RETURN));
    }
    ASSERT_EQ(h.game.getState(), Playing);
    ASSERT_GT(objectCount(), 0u) << "the run placed nothing to watch";
    ASSERT_FALSE(h.game.getBackground()->getClouds().empty()) << "no cloud to watch";
    ASSERT_EQ(currentTrackMs(), GAME_MS);

    h.send(keyDown(SDLK_ESCAPE));
    ASSERT_EQ(h.game.getState(), PlayingSettings);
    const size_t objects = objectCount();
    const std::vector<double> clouds = cloudXs();
    const double riderX = h.game.getPlayer()->getPos().x;
    const double firstX = h.game.getRocks().empty() ? 0.0 : h.game.getRocks()[0]->mPos.x;
    for (int i = 0; i < 30 * 60; ++i) frame(); // half a minute open
    EXPECT_EQ(objectCount(), objects);
    EXPECT_EQ(cloudXs(), clouds);
    EXPECT_EQ(currentTrackMs(), GAME_MS);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    h.send(keyDown(SDLK_ESCAPE));
    ASSERT_EQ(h.game.getState(), Playing);
    frame();
    EXPECT_LE(objectCount(), objects + 3) << "one period's objects at most";
    if (!h.game.getRocks().empty() && firstX != 0.0) {
        EXPECT_LT(h.game.getRocks()[0]->mPos.x, firstX);
    }
    const std::vector<double> after = cloudXs();
    for (size_t i = 0; i < clouds.size() && i < after.size(); ++i) {
        EXPECT_LT(after[i], clouds[i]);
        EXPECT_GT(after[i], clouds[i] - 5.0) << "a cloud jumped ahead after the overlay";
    }
    EXPECT_EQ(h.game.getPlayer()->getPos().x, riderX);
    EXPECT_EQ(currentTrackMs(), GAME_MS);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

// Menu tune at the start, run tune once a run starts, menu tune again after play-again; with the sound off
// every switch still happens but stays paused, and switching the sound on plays the tune of the moment.
TEST_F(GameFlow, TheMusicFollowsTheGame)
{
    EXPECT_EQ(currentTrackMs(), MENU_MS);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    h.send(keyDown(SDLK_RETURN));
    EXPECT_EQ(currentTrackMs(), GAME_MS);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    crashAndReturnToMenu();
    EXPECT_EQ(currentTrackMs(), MENU_MS);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    h.clickAtPixel(1, 1); // the sound icon's spot before it is first drawn
    ASSERT_TRUE(h.game.getAudio()->isMuted());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    h.send(keyDown(SDLK_RETURN));
    EXPECT_EQ(currentTrackMs(), GAME_MS);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "muted, the run tune must not start";
    crashAndReturnToMenu();
    EXPECT_EQ(currentTrackMs(), MENU_MS);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "muted, the menu tune must not start";

    h.clickAtPixel(1, 1);
    ASSERT_FALSE(h.game.getAudio()->isMuted());
    EXPECT_EQ(currentTrackMs(), MENU_MS);
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

} // namespace
