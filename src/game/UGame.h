#pragma once
// The one game object: owns every resource, knows the screen shown, routes input, and runs the world.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/UWindow.h"
#include "game/Fullscreen.h"
#include "game/SaveFile.h"
#include "game/SlopeObjects.h"
#include "media/GamepadInput.h"
#include "media/LaterFit.h"
#include "media/OwnedList.h"
#include "media/PictureDecoder.h"
#include "media/SdlPtr.h"
#include "media/UAudio.h"
#include "media/UButton.h"
#include "media/USound.h"
#include "media/UTexture.h"
#include "media/UTimer.h"
#include "ui/UBackground.h"
#include "world/GPlayer.h"

class DrawRecording;

// The values are the design's; what each screen is and does is UGame's table of screens (UGameScreens.cpp).
enum GameState : Sint32 {
    Menu = 0,
    Playing = 1,
    GameOver = 2,
    MenuSettings = 3,
    PlayingSettings = 4,
    GameOverSettings = 5,
    NameEntry = 6,
};

// The value is what the save file stores.
enum SizeChoice : Sint32 {
    Small = 0,
    Medium = 1,
    Large = 2,
};

class UGame {
public:
    UGame();
    // Releases what close() has not, in the same order, without writing the save file.
    ~UGame();

    UGame(const UGame&) = delete;
    UGame& operator=(const UGame&) = delete;

    bool load(SDL_Renderer* renderer, UWindow* window);
    // What can be known of the first window before the game starts, for decoding ahead: the size in the save
    // file (read as load reads it), and how each picture is drawn.
    static PictureDecoder::Expected expectedPictures();
    // True only for a quit request.
    bool handleEvent(const SDL_Event& e);
    void update(double dt);
    void render();
    // The same picture, for a frame that has already asked hidesWindow() (its clear depends on it): the answer
    // is asked once a frame.
    void render(bool frameHidesWindow);
    // What the end of a run draws over its backdrop, recorded into still and not drawn: every picture it can
    // draw is handed the recording while it runs.
    void recordEndOfRun(DrawRecording& still);
    void close();

    void spawn();
    void renderLane(Uint8 lane);
    void renderSettings();
    void reset();
    void setWindowSize(SizeChoice choice);
    void applyScale(double scale);
    // The window at this scale of the design canvas, with every picture fitted to it.
    void resizeWindow(double scale);
    // Fits every picture whose window scale changed since it was last fitted, on every core. A scale set while
    // loading is left to the first frame, which fits what it draws, and then to fitPicturesLater.
    void fitPictures();
    // The same on helper threads while frames go on: each call of uploadFittedPictures uploads what is ready,
    // and is true once nothing is left. A size change or fitPictures meanwhile stops it.
    void fitPicturesLater();
    bool uploadFittedPictures();
    // Lets the decoded pixels still waiting in the pictures to be shrunk go, so fitPictures decodes them again
    // one large picture at a time: before the first present, which brings in much of the graphics driver.
    void dropWaitingPixels();
    void checkSizeButtons();

    // For tests, tools and benchmarks that drive or inspect the game from outside.
    GameState getState() const { return mState; }
    // The run, the end of a run and the name entry change every frame; the menu and overlays stand still.
    bool isScreenMoving() const;
    // The screen's first picture hides the whole window, so clearing it first would change nothing.
    bool hidesWindow() const;
    void setState(GameState state) { mState = state; }
    SizeChoice getSizeChoice() const { return mSizeChoice; }
    double getScale() const { return mScale; }
    const std::string& getNameInput() const { return mNameInput; }
    // The name entry's two lines as last drawn; null without the font.
    const UTexture* getNameEntryHeader() const { return mInputHeaderTexture.get(); }
    const UTexture* getNameEntryLine() const { return mInputTextTexture.get(); }
    size_t getPadCount() const { return mPads.padCount(); }
    bool isFullscreen() const { return mFullscreen.isOn(); }
    GPlayer* getPlayer() const { return mPlayer.get(); }
    UAudio* getAudio() const { return mAudio.get(); }
    UBackground* getBackground() const { return mBackground.get(); }
    // Each kind oldest first; the game keeps owning them.
    std::vector<GRock*> getRocks() const { return mSlope.objects<GRock>(); }
    std::vector<GTree*> getTrees() const { return mSlope.objects<GTree>(); }
    std::vector<GStream*> getStreams() const { return mSlope.objects<GStream>(); }
    std::vector<GRamp*> getRamps() const { return mSlope.objects<GRamp>(); }
    std::vector<GRail*> getRails() const { return mSlope.objects<GRail>(); }
    // Every kind, for what looks at the family as a whole.
    const SlopeObjects& getSlope() const { return mSlope; }

    // The typed letters with an underscore for each one still missing.
    static std::string nameEntryText(const std::string& name);

private:
    // The first picture a screen draws, which may hide the whole window.
    enum class Backdrop { None, Menu, Run };
    // One row of the table of screens.
    struct Screen {
        GameState state;
        // The screen drawn: the state's own, or the one its settings overlay lies over.
        GameState under;
        // Where the settings button and Escape lead; the state itself where they change nothing.
        GameState settingsToggle;
        // Changes every frame; a still screen is drawn only after something may have changed it.
        bool moves;
        Backdrop backdrop;
        // Drawn over a cached picture of the end of a run, over which only the clouds move.
        bool cacheable;
        void (UGame::*handle)(const SDL_Event& e);
        // Null where the world stands still.
        void (UGame::*update)(double dt);
        void (UGame::*draw)(bool underSettings);
    };
    // The row of any state value; a value that is no screen gets a row that does nothing.
    static Screen screenOf(GameState state);

    // A high-score name has exactly this many characters once entered.
    static constexpr size_t NAME_LENGTH = 3;

    // True once load has created every object the screens touch.
    bool isReady() const;
    Vec3 windowSize() const;
    // Everything load made, in a fixed order; safe to call twice.
    void releaseResources();
    // The screens' input, update and drawing, as the table of screens names them.
    void handleMenu(const SDL_Event& e);
    void handleSettings(const SDL_Event& e);
    void handleNameEntry(const SDL_Event& e);
    void handlePlayAgain(const SDL_Event& e);
    // Crashes end the run; new objects are placed, then the world moves.
    void updateRun(double dt);
    // The rider, the backdrop and the slope objects move.
    void advanceWorld(double dt);
    void renderMenuScreen(bool underSettings);
    void renderRunScreen(bool underSettings);
    // The end of a run and the name entry over it.
    void renderEndScreen(bool underSettings);
    // The typed name, padded with spaces, becomes the high score's.
    void commitNameEntry();
    void handleRiderKeys(const SDL_Event& e);
    // Pads, the fullscreen keys and the window's focus; true when no screen may see the event.
    bool handleDeviceInput(const SDL_Event& e);
    // What a pad press does on the current screen: mostly the key it stands for, through the same path.
    void handlePadPress(PadPress press);
    void restoreFullscreen();
    void sendKey(SDL_Keycode key);
    bool handlePadInSettings(PadPress press);
    void handlePadInNameEntry(PadPress press);
    void stepWindowSize(int step);
    void turnLastLetter(int step);
    void toggleSettings();
    static bool isSettingsState(GameState state);
    void startRun();
    static bool isSizeChoiceValue(Sint32 value);
    // The size a save file's field stands for: a value out of range is the small one.
    static SizeChoice sizeChoiceOf(Sint32 value);
    // The window's scale of the design canvas at a size.
    static double scaleOf(SizeChoice choice);
    std::unique_ptr<UTexture> loadTexture(const char* path, double scale, const char* failure, bool& success);
    void loadButtons(bool& success);
    void loadNameEntryTexts(bool& success);
    // False only when the file can be neither opened nor created.
    bool readOrCreateSaveFile();
    // What the save file holds for the game as it stands.
    SaveFile::Fields savedFields() const;
    void writeSaveFile();
    // Where the program may end unannounced (a browser page), the save file is written as soon as a value it
    // keeps has changed; elsewhere it is written when the game closes, and this does nothing.
    void keepChangedValues();
    void renderSlope();
    void renderRunDepth(double riderY);
    // Everything over the slope's backdrop and streams at the end of a run.
    void renderEndOver(GameState screen, bool underSettings);
    // The end of a run drawn once into a cached picture over which only the clouds move: the same pixels.
    void renderEndCached();
    // The pictures the end of a run and the name entry over it can draw, null where one did not load.
    std::vector<UTexture*> endOfRunPictures() const;
    // Every picture applyScale scales, in its order; missing ones are null.
    std::vector<UTexture*> scaledPictures() const;
    void renderEndDepth(double riderY);
    void renderNameEntry();

    SDL_Renderer* mRenderer;
    UWindow* mWindow;
    UTimer mTimer;
    Uint32 mLastSpawnPhase;
    std::unique_ptr<UAudio> mAudio;
    std::unique_ptr<GPlayer> mPlayer;
    std::unique_ptr<UBackground> mBackground;
    // The slope objects' pictures and lists, kind by kind.
    SlopeObjects mSlope;
    std::unique_ptr<UTexture> mSoundIconTexture;
    std::unique_ptr<USound> mSound;
    std::unique_ptr<UButton> mPlayButton;
    std::unique_ptr<UButton> mPlayAgainButton;
    std::unique_ptr<UButton> mSettingsButton;
    std::unique_ptr<UButton> mSmallSizeButton;
    std::unique_ptr<UButton> mMediumSizeButton;
    std::unique_ptr<UButton> mLargeSizeButton;
    double mScale;
    GameState mState;
    SizeChoice mSizeChoice;
    std::string mNameInput;
    FontPtr mFont;
    std::unique_ptr<UTexture> mInputTextTexture;
    std::unique_ptr<UTexture> mInputHeaderTexture;
    bool mInputChanged;
    // The save file was read or created by load, so close may write it without losing a stored score.
    bool mSaveFileReady;
    // What keepChangedValues last saw the save file hold, once it has looked.
    SaveFile::Bytes mKeptBytes{};
    bool mKeptKnown = false;
    // While loading, a new window scale fits nothing: the first frame should wait only for what it draws.
    bool mFittingDeferred = false;
    std::unique_ptr<LaterFit> mLaterFit;
    GamepadInput mPads;
    Fullscreen mFullscreen{SettingsFile(SETTINGS_FILE_PATH)};
};
