// Takes a picture of every screen of the game at each window size, by playing the real game on headless
// drivers with a scripted clock, scripted input and an autopilot, and writes them as PNG files.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "ScreenSession.h"
#include "app/MediaStart.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string assets = "assets";
    std::string out = "docs/screens";
    std::string overlay;
    unsigned int seed = 1;
    int tries = 40;
    std::vector<SizeChoice> sizes = {Small, Medium, Large};
};

struct SizeName {
    SizeChoice choice;
    const char* width;
};
const SizeName SIZE_NAMES[] = {{Small, "700"}, {Medium, "1100"}, {Large, "1500"}};

const char* widthOf(SizeChoice choice)
{
    for (const SizeName& size : SIZE_NAMES)
        if (size.choice == choice) return size.width;
    return "?";
}

bool parseSizes(const std::string& list, std::vector<SizeChoice>& sizes)
{
    sizes.clear();
    for (const SizeName& size : SIZE_NAMES)
        if (list.find(size.width) != std::string::npos) sizes.push_back(size.choice);
    return !sizes.empty();
}

void usage()
{
    printf("usage: kelvara_screens [--assets DIR] [--out DIR] [--overlay DIR] [--seed N] [--tries N]\n"
           "                       [--sizes 700,1100,1500]\n"
           "  Plays the game headless in a scratch copy of DIR (default assets) and writes\n"
           "  <screen>-<width>.png into --out (default docs/screens). --overlay DIR also writes each\n"
           "  picture with the lanes and contact spans drawn over it. Seeds from N on are tried until\n"
           "  one shows every screen.\n");
}

bool parse(int argc, char* argv[], Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue)
            options.assets = argv[++i];
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else if (arg == "--overlay" && hasValue)
            options.overlay = argv[++i];
        else if (arg == "--seed" && hasValue)
            options.seed = static_cast<unsigned int>(strtoul(argv[++i], nullptr, 10));
        else if (arg == "--tries" && hasValue)
            options.tries = atoi(argv[++i]);
        else if (arg == "--sizes" && hasValue) {
            if (!parseSizes(argv[++i], options.sizes)) return false;
        } else
            return false;
    }
    return options.tries > 0;
}

// The pictures are written relative to where the tool was started, not to the scratch directory.
std::string absolute(const std::string& path)
{
    return path.empty() ? path : fs::absolute(path).string();
}

bool startLibraries()
{
    // Headless: no window on screen, a renderer whose pixels can be read back, and silent sound.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MediaStart start;
    start.report = true;
    // Only SDL itself is needed; a session without sound or fonts still shows what it can.
    return startMedia(start) || SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void stopLibraries()
{
    Mix_CloseAudio();
    stopMedia(nullptr);
}

bool save(SDL_Surface* surface, const std::string& dir, const std::string& name)
{
    std::error_code error;
    fs::create_directories(dir, error);
    const std::string path = (fs::path(dir) / name).string();
    if (surface == nullptr || IMG_SavePNG(surface, path.c_str()) != 0) {
        printf("Could not write %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    printf("  %s\n", path.c_str());
    return true;
}

bool saveShots(const ScreenSession& session, const Options& options, SizeChoice size)
{
    bool ok = true;
    const std::string suffix = std::string("-") + widthOf(size) + ".png";
    for (const std::string& name : ScreenSession::shotNames())
        ok = save(session.shots().at(name), options.out, name + suffix) && ok;
    // Every overlay twin, the close-ups taken only for checking the art included.
    const std::string twin = "-overlay";
    for (const auto& shot : session.shots()) {
        const std::string& name = shot.first;
        if (name.size() > twin.size() && name.compare(name.size() - twin.size(), twin.size(), twin) == 0)
            ok = save(shot.second, options.overlay, name.substr(0, name.size() - twin.size()) + suffix) && ok;
    }
    return ok;
}

// Tries seeds in turn until one session shows every screen, and writes that session's pictures.
bool captureSize(const AssetDir& scratch, const Options& options, SizeChoice size)
{
    for (int attempt = 0; attempt < options.tries; ++attempt) {
        const unsigned int seed = options.seed + static_cast<unsigned int>(attempt);
        scratch.forgetSaves();
        ScreenSession session(size, seed, !options.overlay.empty());
        if (session.run()) {
            printf("width %s: seed %u\n", widthOf(size), seed);
            return saveShots(session, options, size);
        }
        std::string missed;
        for (const std::string& name : session.missing()) missed += " " + name;
        printf("width %s: seed %u missed%s\n", widthOf(size), seed, missed.c_str());
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    options.assets = absolute(options.assets);
    options.out = absolute(options.out);
    options.overlay = absolute(options.overlay);

    if (!startLibraries()) return 1;
    bool ok = true;
    {
        const AssetDir scratch(options.assets, "kelvara-screens");
        if (!scratch.ok()) {
            printf("%s\n", scratch.error().c_str());
            ok = false;
        }
        for (SizeChoice size : options.sizes) {
            if (!ok) break;
            ok = captureSize(scratch, options, size);
        }
    }
    stopLibraries();
    return ok ? 0 : 1;
}
