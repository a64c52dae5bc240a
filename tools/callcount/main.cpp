// Counts the calls into the game's own code while one frame of the end of a run is drawn from its cached
// picture: the game loaded as the tests load it, a run with objects, a crash, the slope come to rest, two
// clouds in the sky. Writes what CallCounter counted to the file given, for tools/callcount/count to name.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "CallCounter.h"
#include "GameHarness.h"
#include "SourceDir.h"

namespace {

const double FRAME_SECONDS = 0.016;

void step(FakeClock& clock, GameHarness& h, int frames)
{
    for (int i = 0; i < frames; ++i) {
        clock.advance(16);
        h.game.update(FRAME_SECONDS);
        h.renderFrame();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvara_callcount OUT_FILE\n");
        return 2;
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code error;
    std::filesystem::current_path(sourceDir(), error);
    if (error) {
        std::fprintf(stderr, "cannot enter the source folder: %s\n", error.message().c_str());
        return 1;
    }
    srand(7);
    FakeClock clock{CLOCK_START};
    GameHarness h;
    if (!h.load()) {
        std::fprintf(stderr, "the game did not load:\n%s", h.loadOutput.c_str());
        return 1;
    }
    h.send(keyDown(SDLK_3));
    h.send(keyDown(SDLK_RETURN));
    for (int i = 0; i < 6; ++i) startSpawnPeriod(clock, h.game);
    step(clock, h, 30);
    UBackground& sky = *h.game.getBackground();
    for (int i = 0; i < 2; ++i) sky.spawnCloud();
    sky.update(20.0);
    h.game.getPlayer()->crash();
    step(clock, h, 40);
    if (!sky.drewCachedStill()) {
        std::fprintf(stderr, "the end of the run was not drawn from its cached picture (a software renderer?)\n");
        return 1;
    }

    CallCounter::start();
    h.renderFrame();
    CallCounter::stop();
    if (!sky.drewCachedStill()) {
        std::fprintf(stderr, "the counted frame was not drawn from the cached picture\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    const bool counted = CallCounter::write(out);
    std::fclose(out);
    if (!counted) {
        std::fprintf(stderr, "nothing was counted: build with -finstrument-functions (tools/callcount/count)\n");
        return 1;
    }
    return 0;
}
