// Every test binary starts headless, silent and in the repository root, where assets/ is (in a re-run as a
// player, in the copy of the repository made for it).
#include <gtest/gtest.h>

#include <SDL_stdinc.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SourceDir.h"

int main(int argc, char** argv)
{
    // Through SDL, which reads them back the same way on every platform.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
    const std::string root = sourceDir();
    std::error_code error;
    std::filesystem::current_path(root, error);
    if (error) {
        std::fprintf(stderr, "cannot enter %s: %s\n", root.c_str(), error.message().c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
