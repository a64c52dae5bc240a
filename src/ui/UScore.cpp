#include "ui/UScore.h"

#include <cstdio>

#include "app/Constants.h"
#include "media/OwnedList.h"

namespace {

const char* const FONT_PATH = "assets/font.ttf";
const char* const BACK_TO_THE_TOP_PATH = "assets/back_to_the_top.png";

const int SMALL_POINTS = 12;
const int MEDIUM_POINTS = 32;
const int LARGE_POINTS = 72;

// A text texture is made even when its font could not be opened: rendering into it then reports
// the missing font and leaves it empty, so it draws nothing instead of dereferencing null.
std::unique_ptr<UTexture> makeText(SDL_Renderer* renderer, TTF_Font* font)
{
    auto text = std::make_unique<UTexture>();
    text->setRenderer(renderer);
    text->setFont(font);
    return text;
}

bool renderText(UTexture* texture, const std::string& content)
{
    if (texture == nullptr) return false;
    return texture->loadFromRenderedText(content, TEXT_COLOR);
}

// Makes a placeholder text fully opaque, or prints the failure and reports it.
bool renderPlaceholder(UTexture* texture, const std::string& content, const char* failure)
{
    if (!renderText(texture, content)) {
        printf("%s", failure);
        return false;
    }
    texture->setBlendMode(SDL_BLENDMODE_BLEND);
    texture->setAlpha(255);
    return true;
}

void drawAt(UTexture* texture, double x, double y)
{
    if (texture == nullptr) return;
    texture->render(static_cast<int>(x), static_cast<int>(y));
}

void drawCentred(UTexture* texture, double x, double y)
{
    if (texture == nullptr) return;
    const double scale = texture->getWindowScale();
    drawAt(texture, x - texture->getWidth() * scale / 2.0, y - texture->getHeight() * scale / 2.0);
}

} // namespace

UScore::UScore()
    : mRenderer(nullptr), mScoreText(), mHighScoreText(), mFinalText(), mBackToTheTop(), mSmallFont(), mMediumFont(),
      mLargeFont(), mTricks(), mName(), mScore(0), mHighScore(0), mFinalTextMade(false), mNewHighScore(false),
      mFinalTextScore(0)
{}

UScore::~UScore()
{
    free();
}

bool UScore::load(SDL_Renderer* renderer)
{
    bool success = true;
    mRenderer = renderer;

    mSmallFont.reset(TTF_OpenFont(FONT_PATH, SMALL_POINTS));
    if (mSmallFont == nullptr) {
        printf("Failed to load font, SDL_ttf Error: %s\n", SDL_GetError());
        success = false;
    }

    mMediumFont.reset(TTF_OpenFont(FONT_PATH, MEDIUM_POINTS));
    if (mMediumFont == nullptr) {
        printf("Failed to load font! SDL_ttf Error: %s\n", SDL_GetError());
        success = false;
    }
    mScoreText = makeText(mRenderer, mMediumFont.get());
    mHighScoreText = makeText(mRenderer, mMediumFont.get());
    if (!renderPlaceholder(mScoreText.get(), "[No Score]", "Failed to load score text!\n")) success = false;
    if (!renderPlaceholder(mHighScoreText.get(), "[No High Score]", "Failed to load high score text!\n")) {
        success = false;
    }

    mLargeFont.reset(TTF_OpenFont(FONT_PATH, LARGE_POINTS));
    if (mLargeFont == nullptr) {
        printf("Failed to load font! SDL_ttf Error: %s\n", SDL_GetError());
        success = false;
    }
    mFinalText = makeText(mRenderer, mLargeFont.get());
    if (!renderPlaceholder(mFinalText.get(), "[No Score]", "Failed to load UScore text!\n")) success = false;

    mBackToTheTop = std::make_unique<UTexture>();
    mBackToTheTop->setRenderer(mRenderer);
    if (mBackToTheTop->loadFromFile(BACK_TO_THE_TOP_PATH)) {
        mBackToTheTop->setScale(2.0);
    } else {
        printf("Failed to load the back to the top texture!\n");
        success = false;
    }

    return success;
}

void UScore::reset()
{
    mFinalTextMade = false;
    mScore = 0;
    renderText(mScoreText.get(), "Score : 0");
    releaseAll(mTricks);
}

void UScore::addScore(int points, const Vec3& worldPos)
{
    mScore += points;
    if (!mNewHighScore && mScore > mHighScore) mNewHighScore = true;
    renderText(mScoreText.get(), "Score : " + std::to_string(mScore));

    // Kept whatever load says: a trick without text still lives and dies on schedule.
    auto tmpTrkText = std::make_unique<TrickTexture>();
    tmpTrkText->load(mRenderer, mSmallFont.get(), "+" + std::to_string(points), worldPos);
    mTricks.push_back(std::move(tmpTrkText));
}

void UScore::update(double dt)
{
    for (const auto& trick : mTricks) trick->update(dt);
    removeDead(mTricks, [](const TrickTexture* trick) { return !trick->mAlive; });
}

void UScore::render(const Vec3& windowSize)
{
    drawAt(mScoreText.get(), windowSize.x * 0.05, windowSize.y * (11.0 / 12.0));
    renderHighScore(windowSize);
    // Newer announcements over older ones.
    for (const auto& trick : mTricks) trick->render(windowSize);
}

void UScore::renderHighScore(const Vec3& windowSize)
{
    drawAt(mHighScoreText.get(), windowSize.x * 0.75, windowSize.y * 0.02);
}

void UScore::renderFinal(const Vec3& windowSize)
{
    // Composed once per run: this runs every frame of the end-of-run screens. A jump in the air at the
    // crash may still land and lift the score past the high score after the line was made; composing
    // again then keeps the high score and its new holder's name together instead of crediting the
    // old score to the new name.
    if (finalLineDue()) {
        const std::string tmpStr = std::to_string(mScore);
        std::string line;
        if (raiseBeatenHighScore()) {
            line = "New Hi-Score: " + tmpStr + " " + mName;
        } else {
            renderHighScore(windowSize);
            line = "Final Score : " + tmpStr;
        }
        renderText(mFinalText.get(), line);
        mFinalTextMade = true;
        mFinalTextScore = mScore;
    }
    drawCentred(mBackToTheTop.get(), windowSize.x / 2.0, 3.0 * windowSize.y / 20.0);
    drawCentred(mFinalText.get(), windowSize.x / 2.0, 17.0 * windowSize.y / 20.0);
}

void UScore::commitFinal()
{
    if (finalLineDue()) raiseBeatenHighScore();
}

bool UScore::raiseBeatenHighScore()
{
    if (mScore <= mHighScore) return false;
    setHighScore(mScore);
    return true;
}

void UScore::setHighScore(int highScore)
{
    mHighScore = highScore;
    renderHighScoreText();
}

void UScore::setName(std::string name)
{
    mName = std::move(name);
    renderHighScoreText();
}

int UScore::getHighScore() const
{
    return mHighScore;
}

std::string UScore::getName() const
{
    return mName;
}

bool UScore::checkNewHighScore()
{
    if (!mNewHighScore) return false;
    mNewHighScore = false;
    return true;
}

void UScore::setWindowScale(double scale)
{
    UTexture* const textures[] = {mScoreText.get(), mFinalText.get(), mBackToTheTop.get(), mHighScoreText.get()};
    for (UTexture* texture : textures) {
        if (texture != nullptr) texture->setWindowScale(scale);
    }
}

void UScore::free()
{
    mRenderer = nullptr;
    releaseAll(mTricks);
    mSmallFont.reset();
    mMediumFont.reset();
    mLargeFont.reset();
    mScoreText.reset();
    mHighScoreText.reset();
    mFinalText.reset();
    mBackToTheTop.reset();
}

void UScore::renderHighScoreText()
{
    renderText(mHighScoreText.get(), "Hi-Score: " + std::to_string(mHighScore) + " " + mName);
}
