#pragma once
// Watches the game's own calls into SDL (the benchmarks are linked with --wrap for them) to learn
// where each texture came from, how often each picture file is decoded, and what one frame draws.
#include <SDL.h>

#include <map>
#include <string>

#include "DrawList.h"

namespace recorder {

// Starts writing every draw into the scene; stops with endScene.
void beginScene(DrawList& list, const std::string& name, int width, int height);
void endScene();

// Window pixels the game's copies wrote since the last reset, copied straight and blended: what the
// software rasterizer works through, whatever the load on the machine.
struct DrawnArea {
    double copied = 0.0;
    double blended = 0.0;
};
void resetDrawnArea();
DrawnArea drawnArea();

// How many times each picture file has been decoded since the process began.
const std::map<std::string, int>& pictureDecodes();

// Every picture file decoded so far, as sources of the list (the floor loads them all, as the game does).
void addPictures(DrawList& list);

} // namespace recorder
