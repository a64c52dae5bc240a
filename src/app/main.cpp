// The process: start the libraries, open the window, drive the game frame by frame, shut down.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Console.h"
#include "app/FrameDrawing.h"
#include "app/FrameLoopHost.h"
#include "app/FrameTiming.h"
#include "app/HeapRelease.h"
#include "app/MediaStart.h"
#include "app/RedrawGate.h"
#include "app/SessionRecorder.h"
#include "app/UWindow.h"
#include "game/UGame.h"
#include "media/Clock.h"
#include "media/PictureDecoder.h"

std::string gTitle = "Kelvara";
UWindow gWindow;
SDL_Renderer* gRenderer = nullptr;

namespace {

bool init()
{
    MediaStart start;
    start.window = &gWindow;
    start.title = gTitle;
    start.gamepads = true;
    start.report = true;
    const bool started = startMedia(start);
    gRenderer = gWindow.getRenderer();
    return started;
}

void close()
{
    printf("Cleaning up...");
    stopMedia(&gWindow);
    gRenderer = nullptr;
    printf(" done.\n");
}

// One pass of the frame loop.
class GameFrame {
public:
    GameFrame(UGame& game, SessionRecorder& recorder) : mGame(game), mRecorder(recorder), mLastUpdate(clockTicks()) {}

    FrameLoopHost::Done operator()(Uint32 frameStart)
    {
        bool quit = false;
        SDL_Event e;
        mRecorder.beginEvents(frameStart);
        while (SDL_PollEvent(&e) != 0) {
            mRecorder.noteEvent(e);
            mRedraw.noteEvent(e);
            if (mGame.handleEvent(e)) quit = true;
        }
        mRecorder.endEvents();

        const Uint32 now = clockTicks();
        mRecorder.beginUpdate(now, mLastUpdate);
        const double dt = elapsedSeconds(now, mLastUpdate);
        mGame.update(dt);
        mLastUpdate = now;
        // Before drawing, so a picture fitted meanwhile is uploaded rather than fitted again where it is drawn.
        if (mFitting && mGame.uploadFittedPictures()) {
            mFitting = false;
            // Their full-size pixels go back to the system.
            HeapRelease::giveBackFree();
        }

        // A still screen keeps the picture it presented last; redrawing it would only burn the CPU.
        const int screen = mGame.getState();
        const bool drawn = mRedraw.shouldDraw(mGame.isScreenMoving(), screen);
        if (drawn) {
            drawFrame(gRenderer, mGame);
            // Presenting the first frame brings in most of the graphics driver; the pictures it did not draw
            // are decoded again after it rather than held through it.
            if (!mFitStarted) mGame.dropWaitingPixels();
            SDL_RenderPresent(gRenderer);
            mRedraw.drawn(screen);
        }
        mRecorder.endFrame(drawn, mGame);
        // The first frame fitted only what it drew; the other pictures are fitted on helper threads while it
        // shows, and uploaded a few each pass.
        if (drawn && !mFitStarted) {
            mGame.fitPicturesLater();
            mFitStarted = true;
            mFitting = true;
        }
        return {quit, drawn};
    }

private:
    UGame& mGame;
    SessionRecorder& mRecorder;
    Uint32 mLastUpdate;
    RedrawGate mRedraw;
    bool mFitStarted = false;
    bool mFitting = false;
};

void runGame()
{
    SessionRecorder recorder;
    // The constructor gives every member its starting value; nothing is left for the braces to zero.
    UGame game{};
    recorder.beginLoad();
    const bool loaded = game.load(gRenderer, &gWindow);
    recorder.endLoad(loaded);
    if (!loaded) {
        printf("Failed to initialize UGame!\n");
        return;
    }
    // Loading left the pictures' decoding buffers free in the heap; the system gets them back before the
    // game draws, so the run's composed backdrop fits in the memory loading needed anyway.
    HeapRelease::giveBackFree();
    // In a browser page this never returns, so the game and the recorder live on for the page's frames.
    FrameLoopHost::run(GameFrame(game, recorder), [&] {
        game.close();
        recorder.finish();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    (void)argc;
    (void)argv;
    hideConsoleWindow();
    // The window's class (X11) and app id (Wayland) name the desktop entry; a player's own setting wins.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", KELVARA_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", KELVARA_APP_ID, 0);

    HeapRelease::mapLargeBlocksApart();
    {
        // Started first: creating the renderer takes a good part of the start-up, and decoding runs beside it
        // where there is a thread to run it on.
        std::optional<PictureDecoder> decoder;
        // Told the window the save file asks for, it fits each picture right after decoding it.
        if (FrameLoopHost::hasThreads()) decoder.emplace("assets", UGame::expectedPictures());
        if (!init()) {
            printf("Failed to initialize!\n");
        } else {
            runGame();
        }
    }
    close();
    return 0;
}
