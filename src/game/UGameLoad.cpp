// Loading every resource, the save file, and the orderly release at shut-down.
#include "game/UGame.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "app/Constants.h"
#include "game/SaveFile.h"
#include "media/Clock.h"
#include "media/OwnedList.h"
#include "media/PersistentStorage.h"

namespace {

struct ButtonLayout {
    std::unique_ptr<UButton> UGame::*member;
    const char* path;
    double centerX; // canvas units
    double centerY;
    double scale;
    const char* failure;
};

// The pictures the first frame (the menu, with the rider standing on it) draws, with how their loaders draw them (their own scale, the cells
// of a sheet): the decoder shrinks them for the expected window right after decoding them, so nothing is
// shrunk on the main thread before that frame. The others wait whole and are fitted on every core once it
// shows: shrinking them all while decoding delays the first frame by more than they take to decode. A shape
// that no longer matches its loader's is never drawn: the texture finds the shrink unequal to its own and
// decodes its file again, which only costs time.
const PictureDecoder::Shape FIRST_FRAME_SHAPES[] = {
    {"menu_background.png"},
    {"menu_title.png"},
    {"play_button.png", 1.3},
    {"settings_button.png", 0.33},
    {"snowboarder.png", 0.74, 128, 128},
};

} // namespace

PictureDecoder::Expected UGame::expectedPictures()
{
    PictureDecoder::Expected expected;
    SaveFile::Fields saved;
    // Without a file, loading makes one for the small size.
    const SizeChoice size = SaveFile(SAVE_FILE_PATH).read(saved) ? sizeChoiceOf(saved.sizeChoice) : Small;
    expected.windowScale = scaleOf(size);
    expected.shapes.assign(std::begin(FIRST_FRAME_SHAPES), std::end(FIRST_FRAME_SHAPES));
    return expected;
}

std::unique_ptr<UTexture> UGame::loadTexture(const char* path, double scale, const char* failure, bool& success)
{
    auto texture = std::make_unique<UTexture>();
    texture->setRenderer(mRenderer);
    if (texture->loadFromFile(path)) {
        if (scale != 1.0) texture->setScale(scale);
    } else {
        printf("%s", failure);
        success = false;
    }
    return texture;
}

void UGame::loadButtons(bool& success)
{
    const double w = BASE_SIZE.x;
    const double h = BASE_SIZE.y;
    const ButtonLayout buttons[] = {
        {&UGame::mPlayButton, "assets/play_button.png", w / 2, 11.5 * h / 20, 1.3,
         "Failed to initialize play button!\n"},
        {&UGame::mPlayAgainButton, "assets/playagain_button.png", w / 2, 9 * h / 16, 0.65,
         "Failed to initialize play again button!\n"},
        {&UGame::mSettingsButton, "assets/settings_button.png", 19.1 * w / 20, 19 * h / 20, 0.33,
         "Failed to initialize settings button!\n"},
        {&UGame::mSmallSizeButton, "assets/small_size_button.png", 7 * w / 16, 10 * h / 20, 1.0,
         "Failed to initialize small size button!\n"},
        {&UGame::mMediumSizeButton, "assets/medium_size_button.png", 10 * w / 16, 10 * h / 20, 1.0,
         "Failed to initialize medium size button!\n"},
        {&UGame::mLargeSizeButton, "assets/large_size_button.png", 13 * w / 16, 10 * h / 20, 1.0,
         "Failed to initialize large size button!\n"},
    };
    for (const ButtonLayout& layout : buttons) {
        std::unique_ptr<UButton>& button = this->*layout.member;
        button = std::make_unique<UButton>();
        if (!button->load(mRenderer, layout.path, layout.scale, mAudio.get(),
                          Vec3(layout.centerX, layout.centerY, 0.0))) {
            printf("%s", layout.failure);
            success = false;
        }
    }
}

void UGame::loadNameEntryTexts(bool& success)
{
    mFont.reset(TTF_OpenFont("assets/font.ttf", 64));
    if (mFont == nullptr) {
        printf("Failed to load font! SDL_ttf Error: %s\n", SDL_GetError());
        success = false;
        return;
    }
    mInputTextTexture = std::make_unique<UTexture>();
    mInputTextTexture->setRenderer(mRenderer);
    mInputTextTexture->setFont(mFont.get());
    if (!mInputTextTexture->loadFromRenderedText("_ _ _", TEXT_COLOR)) {
        printf("Failed to load input text!\n");
        success = false;
    }
    mInputHeaderTexture = std::make_unique<UTexture>();
    mInputHeaderTexture->setRenderer(mRenderer);
    mInputHeaderTexture->setFont(mFont.get());
    if (!mInputHeaderTexture->loadFromRenderedText("New Hi-Score! Enter name.", TEXT_COLOR)) {
        printf("Failed to load input header!\n");
        success = false;
    }
}

bool UGame::load(SDL_Renderer* renderer, UWindow* window)
{
    bool success = true;
    mFittingDeferred = true;
    // Spawning, clouds and announcements all draw on this one sequence.
    srand(randomSeed());
    mRenderer = renderer;
    mWindow = window;

    const auto slopePicture = [&](const char* path, double scale, const char* failure) {
        return loadTexture(path, scale, failure, success);
    };
    mSlope.loadPictures(LoadStep::BeforeBackdrop, slopePicture);

    mBackground = std::make_unique<UBackground>();
    if (!mBackground->load(mRenderer)) {
        printf("Failed to load background!\n");
        success = false;
    }

    mSlope.loadPictures(LoadStep::AfterBackdrop, slopePicture);
    mSoundIconTexture = loadTexture("assets/sound_icon.png", 0.7, "Failed to load sound icon texture!\n", success);

    // A missing sound file does not stop the game.
    mAudio = std::make_unique<UAudio>();
    mAudio->loadMedia();
    mAudio->playMenuMusic();

    mSound = std::make_unique<USound>();
    if (!mSound->init(mSoundIconTexture.get(), mAudio.get())) {
        printf("Failed to initialize sound button!\n");
        success = false;
    }

    loadButtons(success);

    mPlayer = std::make_unique<GPlayer>();
    if (!mPlayer->init(mRenderer, "assets/snowboarder.png", mSound.get())) {
        printf("Failed to initialize mPlayer!\n");
        success = false;
    }

    loadNameEntryTexts(success);
    mTimer.start();

    // After a failed step the file is left alone, so a broken start never overwrites a stored score.
    if (success && !readOrCreateSaveFile()) success = false;
    if (success) restoreFullscreen();

    mFittingDeferred = false;
    SDL_StartTextInput();
    return mRenderer != nullptr && mWindow != nullptr && success;
}

bool UGame::readOrCreateSaveFile()
{
    const SaveFile save(SAVE_FILE_PATH);
    SaveFile::Fields saved;
    if (save.read(saved)) {
        printf("Reading file...!\n");
        setWindowSize(sizeChoiceOf(saved.sizeChoice));
        mPlayer->setHighScore(saved.highScore);
        mPlayer->setHighScoreName(SaveFile::nameOf(saved));
        if (saved.muted != 0) mSound->mute();
        mSaveFileReady = true;
        return true;
    }

    printf("Warning: Unable to open file! SDL Error: %s\n", SDL_GetError());
    if (!save.create()) {
        printf("Error: Unable to create file! SDL Error: %s\n", SDL_GetError());
        return false;
    }
    printf("New file created!\n");
    setWindowSize(Small);
    mPlayer->setHighScore(0);
    mPlayer->setHighScoreName("   ");
    mSaveFileReady = true;
    return true;
}

bool UGame::isSizeChoiceValue(Sint32 value)
{
    return value >= Small && value <= Large;
}

SizeChoice UGame::sizeChoiceOf(Sint32 value)
{
    return isSizeChoiceValue(value) ? static_cast<SizeChoice>(value) : Small;
}

SaveFile::Fields UGame::savedFields() const
{
    const std::string usrnme = mPlayer->getHighScoreName();
    SaveFile::Fields fields;
    fields.sizeChoice = isSizeChoiceValue(mSizeChoice) ? mSizeChoice : 0;
    fields.highScore = mPlayer->getHighScore();
    for (int i = 0; i < 3; ++i) fields.name[i] = SaveFile::nameField(usrnme, static_cast<size_t>(i));
    fields.muted = (mAudio != nullptr && mAudio->isMuted()) ? 1 : 0;
    return fields;
}

void UGame::writeSaveFile()
{
    // Without a rider or a file read at loading there is nothing trustworthy to write.
    if (!mSaveFileReady || mPlayer == nullptr) return;

    std::string error;
    SaveFile save(SAVE_FILE_PATH);
    const bool saved = save.write(savedFields(), error);
    if (save.wroteInPlace()) printf("Warning: Save folder is not writable; saved in place.\n");
    if (!saved) printf("Error: Unable to save file! %s\n", error.c_str());
}

void UGame::keepChangedValues()
{
    if (!PersistentStorage::writesEachChange() || !mSaveFileReady || mPlayer == nullptr) return;
    // A beaten score is raised before its name is typed: it is kept with the name, not under the old one.
    if (mState == NameEntry) return;
    const SaveFile::Bytes bytes = SaveFile::encode(savedFields());
    if (mKeptKnown && bytes == mKeptBytes) return;
    // The values as loaded are on file already.
    if (mKeptKnown) writeSaveFile();
    mKeptBytes = bytes;
    mKeptKnown = true;
}

void UGame::close()
{
    SDL_StopTextInput();
    // Quitting on the name entry keeps the new high score, under the name as typed so far.
    if (mState == NameEntry && mPlayer != nullptr) {
        const UScore* score = mPlayer->getScore();
        if (score != nullptr && score->getScore() > mPlayer->getHighScore()) mPlayer->setHighScore(score->getScore());
        commitNameEntry();
    }
    // The end of a run raises a beaten high score in the frame that draws it, and a hidden window is not
    // drawn: quitting before that frame must not save the old score under the name just entered.
    if (screenOf(mState).under == GameOver && mPlayer != nullptr) mPlayer->commitFinalScore();
    writeSaveFile();
    mSaveFileReady = false;
    releaseResources();
}

UGame::~UGame()
{
    releaseResources();
}

void UGame::releaseResources()
{
    // Its uploads are the renderer's and its pictures are about to go.
    mLaterFit.reset();
    mRenderer = nullptr;
    mPlayer.reset();
    // The slope objects only borrow their kind's picture, so it may go first.
    mSlope.release();
    mBackground.reset();
    mSoundIconTexture.reset();
    mAudio.reset();
    mSound.reset();
    mPlayButton.reset();
    mPlayAgainButton.reset();
    mSettingsButton.reset();
    mSmallSizeButton.reset();
    mMediumSizeButton.reset();
    mLargeSizeButton.reset();
    mInputTextTexture.reset();
    mInputHeaderTexture.reset();
    mFont.reset();
}
