#pragma once
// A rider loaded for real on the dummy drivers, with his sound and a canvas, inside a throw-away asset
// folder holding pictures of known sizes; plus the small steps the rider and slope tests share.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetDir.h"
#include "InputEvents.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "SoftCanvas.h"
#include "SoundFiles.h"
#include "app/Constants.h"
#include "media/UAudio.h"
#include "media/USound.h"
#include "media/UTexture.h"
#include "world/GPlayer.h"

// A colour per cell of a test sheet, none of them the keyed-out cyan, so a pixel tells which cell was drawn.
inline SDL_Color cellColor(int index)
{
    return SDL_Color{static_cast<Uint8>(20 + 19 * index), static_cast<Uint8>(230 - 17 * index), 70, 255};
}

// The cell whose colour a pixel has, or -1.
inline int cellOfColor(SDL_Color c, int cells)
{
    for (int i = 0; i < cells; ++i) {
        if (sameColor(c, cellColor(i))) return i;
    }
    return -1;
}

// A w × h picture cut into cellW × cellH cells, numbered row by row, each filled with its own colour.
inline void savePicture(const std::string& path, int w, int h, int cellW, int cellH)
{
    writeCellPicture(path, w, h, cellW, cellH, cellColor, SDL_PIXELFORMAT_RGBA32);
}

// How many channels are playing the effect of this length (the test sound files differ in length).
inline int effectsPlaying(int milliseconds)
{
    int count = 0;
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) {
        const Mix_Chunk* chunk = Mix_GetChunk(i);
        if (Mix_Playing(i) && chunk != nullptr && static_cast<int>(chunk->alen / 176.4 + 0.5) == milliseconds) {
            ++count;
        }
    }
    return count;
}

const Vec3 FULL_WINDOW(1500.0, 1090.0, 0.0);
const SDL_Color BACKGROUND{200, 200, 200, 255};
// The rider's sheet as the game lays it out: 4 × 3 cells of 128 pixels.
const char* const SHEET = "sheet.png";

class WorldRig {
public:
    // The rider starts in lane 1 on the snow, with sound on and nothing playing.
    // The canvas is taller than the window so a wide stream picture fits on it whole.
    WorldRig() : assets({"back_to_the_top.png"}), canvas(1500, 1400)
    {
        writeSoundFiles(assets);
        savePicture(assets.path("assets/back_to_the_top.png"), 40, 20, 40, 20);
        savePicture(assets.path(SHEET), 512, 384, 128, 128);
        audio.loadMedia();
        sound.init(nullptr, &audio);
        player.init(canvas.renderer(), SHEET, &sound);
        Mix_HaltChannel(-1);
    }

    ~WorldRig()
    {
        for (UTexture* t : pictures) {
            t->free();
            delete t;
        }
        player.free();
        sound.free();
        audio.free();
    }

    WorldRig(const WorldRig&) = delete;
    WorldRig& operator=(const WorldRig&) = delete;

    // A test picture of the given size, loaded on the canvas at its own scale.
    UTexture* picture(const std::string& name, int w, int h, double scale = 1.0, int cellW = 0)
    {
        savePicture(assets.path(name), w, h, cellW > 0 ? cellW : w, h);
        UTexture* t = new UTexture();
        t->setRenderer(canvas.renderer());
        t->loadFromFile(name);
        t->setScale(scale);
        pictures.push_back(t);
        return t;
    }

    void press(SDL_Keycode key) { player.handleEvent(keyDown(key)); }

    int score() const { return player.getScore()->getScore(); }

    MediaSession media;
    AssetDir assets;
    SoftCanvas canvas;
    UAudio audio;
    USound sound;
    GPlayer player;
    std::vector<UTexture*> pictures;
};

// Pictures of known sizes: a ramp 302 wide (incline 300 at window scale 1), a long rail for grinding
// and a short one for jumping over (the rail picture takes the game's scale 0.6), a 60-wide rock,
// a 100-tall tree and a three-cell stream sheet at the game's scale 1.7.
struct Pictures {
    explicit Pictures(WorldRig& rig)
        : ramp(rig.picture("ramp.png", 302, 40)), rail(rig.picture("rail.png", 200, 40, 0.6)),
          longRail(rig.picture("long_rail.png", 1000, 40, 0.6)), rock(rig.picture("rock.png", 60, 40)),
          tree(rig.picture("tree.png", 80, 100)), stream(rig.picture("stream.png", 1740, 504, 1.7, 580))
    {}
    UTexture* ramp;
    UTexture* rail;
    UTexture* longRail;
    UTexture* rock;
    UTexture* tree;
    UTexture* stream;
};

// The game's frame: 16 ms.
const double FRAME = 0.016;

// Riding on the snow exactly at the lane's point.
inline void expectOnLane(const GPlayer& p, int lane)
{
    const Vec3 point = playerLanePoint(lane);
    EXPECT_EQ(p.getLane(), lane);
    EXPECT_EQ(p.getPos().x, point.x);
    EXPECT_EQ(p.getPos().y, point.y);
    EXPECT_EQ(p.getPos().z, 0.0);
}

inline void stepFrames(GPlayer& p, int frames, double dt = FRAME)
{
    for (int i = 0; i < frames; ++i) p.update(dt);
}
