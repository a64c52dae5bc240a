// Every test binary starts headless, silent and in the repository root, where assets/ is (in a re-run as a
// player, in the copy of the repository made for it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "SourceDir.h"

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    const std::string root = sourceDir();
    if (chdir(root.c_str()) != 0) {
        std::perror(("cannot enter " + root).c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
