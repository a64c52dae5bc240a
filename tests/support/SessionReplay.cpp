/*
 * Replays a recorded session on a fresh game and compares its state digest after each frame with
 * the recorded one. run points the seed and tick sources at file-wide variables, starts the media
 * and loads the game; replayFrame then sets the clock, feeds in the events with window and pad ids
 * rewritten, and updates. The outcome gathers the digests, the first difference and the save
 * file's bytes. The seed and clock are shared, so one replay has to end before another begins.
 */
#include "SessionReplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <memory>

#include "AssetDir.h"
#include "app/Constants.h"
#include "app/FrameDrawing.h"
#include "app/MediaStart.h"
#include "app/UWindow.h"
#include "game/StateDigest.h"
#include "game/UGame.h"
#include "media/Clock.h"
#include "media/PointerPosition.h"

namespace {

// The two source functions take no arguments, so what they answer is kept here; the clock stands
// still until run or replayFrame sets it.
Uint32 gReplayTicks = 0;
unsigned gReplaySeed = 0;

Uint32 replayTicks()
{
    return gReplayTicks;
}

unsigned replaySeed()
{
    return gReplaySeed;
}

// The recorded pads are virtual ones here; events name them by the ids this run gave them.
class ReplayPads {
public:
    ~ReplayPads()
    {
        // Counts down because detaching a device shifts the indices after it; counting up would
        // skip the next one.
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
            if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
    }

    // Before the game sees the event: a recorded device becomes an attached one, recorded ids become ours.
    void prepare(SDL_Event& e, const SessionEvent& recorded)
    {
        // In SDL an added event carries a device index, while the other pad events carry an
        // instance id. So the added case stores the new index in the event and maps the recorded
        // pad's id to the new instance id, which the later events look up.
        switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            e.cdevice.which = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                        SDL_CONTROLLER_BUTTON_MAX, 0);
            mIds[recorded.padId] = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: e.cdevice.which = ours(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: e.cbutton.which = ours(e.cbutton.which); break;
        case SDL_CONTROLLERAXISMOTION: e.caxis.which = ours(e.caxis.which); break;
        default: break;
        }
    }

    // After the game has closed a removed pad, its virtual device goes too.
    void finish(const SDL_Event& e)
    {
        if (e.type != SDL_CONTROLLERDEVICEREMOVED) return;
        // prepare has already put this run's instance id in the event, but SDL detaches by index,
        // so the index is searched for.
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == e.cdevice.which) SDL_JoystickDetachVirtual(index);
    }

private:
    SDL_JoystickID ours(SDL_JoystickID recorded) const
    {
        const auto found = mIds.find(recorded);
        // A pad that was not attached in this replay becomes -1, which SDL gives to no device.
        return found != mIds.end() ? found->second : -1;
    }

    std::map<SDL_JoystickID, SDL_JoystickID> mIds;
};

// The events a window sends name it by its id, which differs from the recorded window's.
void aimAtWindow(SDL_Event& e, Uint32 windowId)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: e.key.windowID = windowId; break;
    case SDL_TEXTINPUT: e.text.windowID = windowId; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: e.button.windowID = windowId; break;
    case SDL_MOUSEMOTION: e.motion.windowID = windowId; break;
    case SDL_WINDOWEVENT: e.window.windowID = windowId; break;
    default: break;
    }
}

void writeFile(const char* path, const std::string& bytes)
{
    FILE* file = fopen(path, "wb");
    if (file == nullptr) return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// False means the file could not be opened, and bytes is then left as it was; an empty file gives
// true and empty bytes. run uses this to tell a missing save from an empty one.
bool readFile(const char* path, std::string& bytes)
{
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return false;
    bytes.clear();
    char buffer[256];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, count);
    fclose(file);
    return true;
}

void savePicture(SDL_Renderer* renderer, const std::string& path)
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) return;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
        IMG_SavePNG(shot, path.c_str());
    SDL_FreeSurface(shot);
}

std::string describeDifference(size_t index, const SessionFrame& frame, const StateDigest& replayed,
                               const std::string& replayedLine)
{
    std::string text = "frame " + std::to_string(index) + ": ";
    const std::vector<std::string> parts = StateDigest::differingParts(frame.digest, replayedLine);
    for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
    text += " differ (recorded: " + frame.digest + "; replayed: " + replayedLine + ")";
    for (const std::string& part : parts) text += "\n  " + part + " now: " + replayed.text(part);
    return text;
}

// One recorded frame, as the frame loop runs it; true when an event asked to quit.
bool replayFrame(UGame& game, SDL_Renderer* renderer, Uint32 windowId, const SessionFrame& frame, ReplayPads& pads)
{
    bool quit = false;
    // A frame has two clock readings: this one holds for all its events, and updateClock replaces
    // it before update, so ticks read in either step are the recorded ones.
    gReplayTicks = frame.eventClock;
    for (const SessionEvent& recorded : frame.events) {
        SDL_Event e = recorded.event;
        aimAtWindow(e, windowId);
        pads.prepare(e, recorded);
        const bool button = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
        // The recorded pointer is passed for button events only, and the pin is cleared after each
        // event so that it does not carry over to the next.
        pinPointer(button ? &recorded.pointer : nullptr);
        // A quit is remembered, not acted on at once: the remaining events, the update and the
        // drawing still run, and the frame still gets its digest in run.
        if (game.handleEvent(e)) quit = true;
        pinPointer(nullptr);
        pads.finish(e);
    }
    gReplayTicks = frame.updateClock;
    game.update(static_cast<double>(frame.dtMs) / 1000.0);
    if (frame.drawn) {
        drawFrame(renderer, game);
        SDL_RenderPresent(renderer);
    }
    // Nothing reads SDL's own queue here; what attaching pads or the window put there is dropped.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return quit;
}

} // namespace

bool SessionReplay::Outcome::matches(const SessionRecording& recording) const
{
    // The digest count catches a replay that was cut short: 40 digests for 100 recorded frames do
    // not match, even if all 40 agree.
    return started && loaded == recording.loaded && firstDifference < 0 &&
           digests.size() == recording.frames.size() && saveMatches(recording);
}

bool SessionReplay::Outcome::saveMatches(const SessionRecording& recording) const
{
    return leftSave == recording.leftSave && savedBytes == recording.savedBytes;
}

SessionReplay::Outcome SessionReplay::run(const SessionRecording& recording, const Options& options)
{
    Outcome outcome;
    // The same drivers wherever it runs, so a replay never depends on the machine's display or sound.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);

    const AssetDir assets;
    if (!assets.ok()) {
        outcome.error = assets.error();
        return outcome;
    }
    if (recording.hadSave) writeFile(SAVE_FILE_PATH, recording.saveBytes);
    if (recording.hadSettings) writeFile(SETTINGS_FILE_PATH, recording.settingsBytes);

    // The sources are in place before the media and the game start. The early return for missing
    // assets comes before this point, so each path from here on reaches the reset at the end.
    gReplaySeed = recording.seed;
    setSeedSource(replaySeed);
    setTickSource(replayTicks);

    UWindow window;
    MediaStart start;
    start.window = &window;
    start.gamepads = true;
    if (!startMedia(start)) {
        outcome.error = std::string("the media did not start: ") + SDL_GetError();
    } else {
        outcome.started = true;
        SDL_Renderer* renderer = window.getRenderer();
        const Uint32 windowId = SDL_GetWindowID(SDL_RenderGetWindow(renderer));
        // Lives in this block so that the pads are detached after the game is gone but before
        // stopMedia, while the joystick calls still have SDL running.
        ReplayPads pads;
        auto game = std::make_unique<UGame>();
        gReplayTicks = recording.loadClock;
        outcome.loaded = game->load(renderer, &window);
        if (outcome.loaded) {
            for (size_t i = 0; i < recording.frames.size(); ++i) {
                const SessionFrame& frame = recording.frames[i];
                const bool quit = replayFrame(*game, renderer, windowId, frame, pads);
                const StateDigest digest(*game);
                outcome.digests.push_back(digest.line());
                // Called before the comparison, so the watcher also sees the frame that differs.
                if (options.watch) options.watch(i, *game);
                if (outcome.firstDifference < 0 && outcome.digests.back() != frame.digest) {
                    outcome.firstDifference = static_cast<long>(i);
                    outcome.difference = describeDifference(i, frame, digest, outcome.digests.back());
                    if (options.stopAtDifference) break;
                }
                // A quit on the last recorded frame still leaves one digest per frame; an earlier
                // one leaves too few for matches.
                if (quit) break;
            }
            if (!options.lastPicture.empty()) savePicture(renderer, options.lastPicture);
            // Closed before the save is read, so that anything written on closing is included.
            game->close();
            outcome.leftSave = readFile(SAVE_FILE_PATH, outcome.savedBytes);
        }
        game.reset();
    }
    stopMedia(&window);
    setTickSource(nullptr);
    setSeedSource(nullptr);
    return outcome;
}
