// Writes what the game draws on the menu and on a busy run at each window size, for the floor program.
#include <cstdio>
#include <filesystem>

#include "BenchRig.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        printf("usage: %s SCENES_FILE\n", argv[0]);
        return 2;
    }
    // The rig works in a folder of its own; the file goes where it was asked for.
    const std::string out = std::filesystem::absolute(argv[1]).string();
    BenchRig rig;
    if (!rig.ready()) {
        printf("could not start the game: %s\n", rig.error().c_str());
        return 1;
    }
    const DrawList list = recordScenes(rig);
    if (!list.save(out)) {
        printf("could not write %s\n", out.c_str());
        return 1;
    }
    for (const DrawScene& scene : list.scenes)
        printf("%s %dx%d: %zu rectangles\n", scene.name.c_str(), scene.width, scene.height, scene.ops.size());
    return 0;
}
