// Drawing every screen back to front: the slope lane by lane with the rider slotted in by depth.
#include "game/UGame.h"

#include "app/Constants.h"
#include "media/RecordingScope.h"

namespace {

// After a run a rider at or above this line (the top lane) goes behind the bottom lane's objects, any
// other in front of every lane.
const double END_OF_RUN_SPLIT_Y = 490.0;

// What follows the typed letters, by how many there are: one underscore per missing letter.
const char* const NAME_SUFFIXES[] = {"_ _ _", " _ _", " _", ""};

// x centred across the window; the texture's own size times the window scale, truncated after the arithmetic.
int centredX(const UTexture& texture, const Vec3& windowSize)
{
    return static_cast<int>((windowSize.x - texture.getWidth() * texture.getWindowScale()) / 2);
}

double scaledHeightGap(const UTexture& texture, const Vec3& windowSize)
{
    return windowSize.y - texture.getHeight() * texture.getWindowScale();
}

} // namespace

void UGame::render()
{
    render(hidesWindow());
}

void UGame::render(bool frameHidesWindow)
{
    if (!isReady()) return;
    const Screen screen = screenOf(mState);
    // The backdrop's compositor chooses the frame's path once; hidesWindow also leaves out fullscreen, where
    // the letterbox bars need the clear that a cached picture would cover.
    if (screen.cacheable && mBackground->framePath(true, frameHidesWindow) == FrameCompositor::Path::Cached) {
        renderEndCached();
        return;
    }
    const bool settings = screen.under != mState;
    if (screen.draw != nullptr) (this->*screen.draw)(settings);
    if (settings) renderSettings();
    // Always on top, over the settings overlay too.
    mSettingsButton->render(windowSize());
}

void UGame::renderMenuScreen(bool)
{
    const Vec3 size = windowSize();
    mBackground->renderMenu(size);
    mPlayer->renderStill(size);
    mPlayButton->render(size);
    mSettingsButton->render(size);
}

void UGame::renderRunScreen(bool)
{
    renderSlope();
    renderRunDepth(mPlayer->getPos().y);
    mPlayer->renderScore(windowSize());
}

void UGame::renderEndScreen(bool underSettings)
{
    renderSlope();
    renderEndOver(screenOf(mState).under, underSettings);
}

void UGame::renderSlope()
{
    mBackground->render(windowSize());
    mSlope.renderAcrossLanes(windowSize());
}

void UGame::renderEndOver(GameState screen, bool underSettings)
{
    renderEndDepth(mPlayer->getPos().y);
    if (screen == NameEntry) {
        renderNameEntry();
        return;
    }
    mPlayer->renderFinalScore(windowSize());
    if (!underSettings) mPlayAgainButton->render(windowSize());
}

void UGame::renderEndCached()
{
    // Each picture over the backdrop is recorded first, in the order the screen draws it, then drawn
    // over the backdrop as one cached picture, or plainly while it keeps changing.
    DrawRecording still(mRenderer);
    recordEndOfRun(still);
    mBackground->renderUnder(windowSize(), still);
}

void UGame::recordEndOfRun(DrawRecording& still)
{
    if (!isReady()) return;
    const RecordingScope recording(still, endOfRunPictures());
    mSlope.renderAcrossLanes(windowSize());
    renderEndOver(mState, false);
    mSettingsButton->render(windowSize());
}

std::vector<UTexture*> UGame::endOfRunPictures() const
{
    std::vector<UTexture*> pictures = mSlope.pictures();
    for (UTexture* picture : mPlayer->pictures()) pictures.push_back(picture);
    pictures.push_back(mPlayAgainButton->getTexture());
    pictures.push_back(mSettingsButton->getTexture());
    pictures.push_back(mInputHeaderTexture.get());
    pictures.push_back(mInputTextTexture.get());
    return pictures;
}

void UGame::renderRunDepth(double riderY)
{
    const Vec3 size = windowSize();
    // The lanes' y are compared exactly: only a rider standing in the top or bottom lane matches them.
    const double top = PLAYER_LANE_0.y;
    const double middle = PLAYER_LANE_1.y;
    const double bottom = PLAYER_LANE_2.y;
    // A rider standing in the top lane is drawn twice, the second time over that lane's objects.
    if (riderY == top) mPlayer->render(size);
    renderLane(0);
    if (riderY >= top && riderY < middle) mPlayer->render(size);
    renderLane(1);
    if (riderY >= middle && riderY < bottom) mPlayer->render(size);
    renderLane(2);
    if (riderY == bottom) mPlayer->render(size);
}

void UGame::renderEndDepth(double riderY)
{
    const Vec3 size = windowSize();
    renderLane(0);
    renderLane(1);
    if (riderY <= END_OF_RUN_SPLIT_Y) mPlayer->render(size);
    renderLane(2);
    if (riderY > END_OF_RUN_SPLIT_Y) mPlayer->render(size);
}

void UGame::renderLane(Uint8 lane)
{
    mSlope.renderLane(lane, windowSize());
}

void UGame::renderSettings()
{
    if (!isReady()) return;
    const Vec3 size = windowSize();
    mBackground->renderSettings(size);
    mSound->render(size);
    if (!isSizeChoiceValue(mSizeChoice)) return;
    mSmallSizeButton->renderFrame(size, mSizeChoice == Small);
    mMediumSizeButton->renderFrame(size, mSizeChoice == Medium);
    mLargeSizeButton->renderFrame(size, mSizeChoice == Large);
}

std::string UGame::nameEntryText(const std::string& name)
{
    const size_t typed = name.size() < NAME_LENGTH ? name.size() : NAME_LENGTH;
    return name + NAME_SUFFIXES[typed];
}

void UGame::renderNameEntry()
{
    if (mInputTextTexture == nullptr || mInputHeaderTexture == nullptr) return;
    // Once edited, the name is rendered again every frame, also in later runs.
    if (mInputChanged) mInputTextTexture->loadFromRenderedText(nameEntryText(mNameInput), TEXT_COLOR);

    const Vec3 size = windowSize();
    mInputHeaderTexture->render(centredX(*mInputHeaderTexture, size),
                                static_cast<int>(scaledHeightGap(*mInputHeaderTexture, size) / 2));
    mInputTextTexture->render(centredX(*mInputTextTexture, size),
                              static_cast<int>(3 * scaledHeightGap(*mInputTextTexture, size) / 5));
}
