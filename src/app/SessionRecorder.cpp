/*
 * Streams a play session to a file while it runs and freezes the clock the game reads during each
 * phase. The constructor installs its own tick and seed sources; after beginLoad and endLoad, each
 * frame goes through beginEvents, noteEvent, endEvents, beginUpdate and endFrame, which writes the
 * frame out, and finish adds the closing lines. hold and release set file-level variables that
 * heldTicks reads, so the held clock belongs to the process and not to one recorder.
 */
#include "app/SessionRecorder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Constants.h"
#include "game/StateDigest.h"
#include "game/UGame.h"
#include "media/Clock.h"

namespace {

bool gHeld = false;
Uint32 gHeldTicks = 0;
unsigned gSeed = 0;

Uint32 heldTicks()
{
    return gHeld ? gHeldTicks : SDL_GetTicks();
}

unsigned recordedSeed()
{
    return gSeed;
}

bool readWholeFile(const char* path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    // An empty file sets only the fail bit of content, so it still counts as present with no
    // bytes.
    content << in.rdbuf();
    bytes = content.str();
    return true;
}

} // namespace

SessionRecorder::SessionRecorder() : mFile(nullptr)
{
    const char* path = getenv("KELVARA_RECORD");
    if (path == nullptr || *path == '\0') return;
    mFile = fopen(path, "w");
    if (mFile == nullptr) {
        printf("Could not record the session to %s!\n", path);
        return;
    }
    // Taken before recordedSeed is installed, so the seed written by beginLoad is the one
    // recordedSeed hands out from then on.
    gSeed = randomSeed();
    setSeedSource(recordedSeed);
    setTickSource(heldTicks);
}

SessionRecorder::~SessionRecorder()
{
    if (mFile == nullptr) return;
    fclose(mFile);
    setTickSource(nullptr);
    setSeedSource(nullptr);
    gHeld = false;
}

void SessionRecorder::hold(Uint32 ticks)
{
    gHeld = true;
    gHeldTicks = ticks;
}

void SessionRecorder::release()
{
    gHeld = false;
}

void SessionRecorder::beginLoad()
{
    if (mFile == nullptr) return;
    mStart.seed = gSeed;
    // Read once from SDL, then both written and held, so the file and heldTicks agree on the same
    // number.
    mStart.loadClock = SDL_GetTicks();
    mStart.hadSave = readWholeFile(SAVE_FILE_PATH, mStart.saveBytes);
    mStart.hadSettings = readWholeFile(SETTINGS_FILE_PATH, mStart.settingsBytes);
    mStart.writeStart(mFile);
    hold(mStart.loadClock);
}

void SessionRecorder::endLoad(bool loaded)
{
    if (mFile == nullptr) return;
    release();
    SessionRecording::writeLoaded(mFile, loaded);
}

void SessionRecorder::beginEvents(Uint32 frameStart)
{
    if (mFile == nullptr) return;
    mFrame = SessionFrame();
    mFrame.eventClock = frameStart;
    hold(frameStart);
}

void SessionRecorder::noteEvent(const SDL_Event& e)
{
    if (mFile == nullptr) return;
    mFrame.events.push_back(SessionEvent::observed(e));
}

void SessionRecorder::endEvents()
{
    release();
}

void SessionRecorder::beginUpdate(Uint32 now, Uint32 lastUpdate)
{
    if (mFile == nullptr) return;
    mFrame.updateClock = now;
    // Unsigned, so it survives the counter's wrap: now 5 after 4294967290 gives 11.
    mFrame.dtMs = now - lastUpdate;
    hold(now);
}

void SessionRecorder::endFrame(bool drawn, const UGame& game)
{
    if (mFile == nullptr) return;
    release();
    mFrame.drawn = drawn;
    mFrame.digest = StateDigest(game).line();
    SessionRecording::writeFrame(mFile, mFrame);
}

void SessionRecorder::finish()
{
    if (mFile == nullptr) return;
    SessionRecording end;
    end.leftSave = readWholeFile(SAVE_FILE_PATH, end.savedBytes);
    end.writeEnd(mFile);
    fflush(mFile);
}
