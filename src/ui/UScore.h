#pragma once
// The run's points, the high score and its holder, their texts, and the point announcements.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "media/OwnedList.h"
#include "media/SdlPtr.h"
#include "media/UTexture.h"
#include "ui/TrickTexture.h"
#include "world/Vec3.h"

class UScore {
public:
    UScore();
    ~UScore();

    UScore(const UScore&) = delete;
    UScore& operator=(const UScore&) = delete;

    bool load(SDL_Renderer* renderer);
    void reset();
    void addScore(int points, const Vec3& worldPos);
    void update(double dt);

    void render(const Vec3& windowSize);
    void renderHighScore(const Vec3& windowSize);
    // Composes the end-of-run line once per run (again only if the score changed since), raising a
    // beaten high score at that moment.
    void renderFinal(const Vec3& windowSize);
    // What the next end-of-run frame would commit when no frame will be drawn any more (at shut-down): a
    // beaten high score raised to the run's score.
    void commitFinal();

    void setHighScore(int highScore);
    void setName(std::string name);
    int getHighScore() const;
    std::string getName() const;
    // Returns the new-high-score latch and clears it; nothing else clears it.
    bool checkNewHighScore();

    void setWindowScale(double scale);
    // Safe to call twice.
    void free();

    int getScore() const { return mScore; }
    // Oldest first.
    std::vector<TrickTexture*> getTricks() const { return plainPointers(mTricks); }
    const UTexture* getScoreText() const { return mScoreText.get(); }
    const UTexture* getHighScoreText() const { return mHighScoreText.get(); }
    const UTexture* getFinalText() const { return mFinalText.get(); }
    const UTexture* getBackToTheTop() const { return mBackToTheTop.get(); }
    // Its four lines, null until loaded; each announcement is a picture of its own.
    std::vector<UTexture*> pictures() const
    {
        return {mScoreText.get(), mHighScoreText.get(), mFinalText.get(), mBackToTheTop.get()};
    }

private:
    void renderHighScoreText();
    // The end-of-run line is still to be composed for this run's score.
    bool finalLineDue() const { return !mFinalTextMade || mScore != mFinalTextScore; }
    // True when the run beat the high score, which is now the run's score.
    bool raiseBeatenHighScore();

    SDL_Renderer* mRenderer;
    std::unique_ptr<UTexture> mScoreText;
    std::unique_ptr<UTexture> mHighScoreText;
    std::unique_ptr<UTexture> mFinalText;
    std::unique_ptr<UTexture> mBackToTheTop;
    FontPtr mSmallFont;
    FontPtr mMediumFont;
    FontPtr mLargeFont;
    OwnedList<TrickTexture> mTricks;
    std::string mName;
    int mScore;
    int mHighScore;
    bool mFinalTextMade;
    bool mNewHighScore;
    // The score the final line was composed for; points landing after the crash compose it again.
    int mFinalTextScore;
};
