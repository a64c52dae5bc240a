#pragma once
// What one frame of the game puts on screen, written down so a bare SDL program can load the same
// pictures and texts and draw the same rectangles in the same order, with no game behind it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

// A picture file, or a line of text in a font at a point size.
struct DrawSource {
    bool isText = false;
    std::string path; // the picture, or the font of a text
    int pointSize = 0;
    SDL_Color color{0, 0, 0, 255};
    std::string text;
    // Set when the game drew a copy shrunk to the window: the cells of the picture and their new size.
    int cellW = 0;
    int cellH = 0;
    int columns = 0;
    int rows = 0;
    int shrunkW = 0;
    int shrunkH = 0;
};

struct DrawOp {
    int source = 0;
    bool hasSrc = false;
    SDL_Rect src{0, 0, 0, 0};
    bool hasDst = false;
    SDL_Rect dst{0, 0, 0, 0};
    double angle = 0.0;
    int flip = SDL_FLIP_NONE;
    Uint8 alpha = 255;
};

struct DrawScene {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<DrawOp> ops;
};

struct DrawList {
    std::string icon;
    std::vector<DrawSource> sources;
    std::vector<DrawScene> scenes;

    // The index of an equal source, added when new.
    int addSource(const DrawSource& source);
    const DrawScene* find(const std::string& name, int width) const;
    bool save(const std::string& path) const;
    bool load(const std::string& path);
};

// Loads every source of a list once (pictures colour-keyed like the game's) and replays scenes.
class FloorPainter {
public:
    FloorPainter() = default;
    ~FloorPainter();
    FloorPainter(const FloorPainter&) = delete;
    FloorPainter& operator=(const FloorPainter&) = delete;

    // False when a source could not be made; the rest are still loaded.
    bool load(SDL_Renderer* renderer, const DrawList& list);
    // Clears to the game's light grey and draws the scene's rectangles in order.
    void draw(const DrawScene& scene);
    void free();

private:
    SDL_Renderer* mRenderer = nullptr;
    std::vector<SDL_Texture*> mTextures;
    std::vector<Uint8> mAlpha;
    std::map<std::pair<std::string, int>, TTF_Font*> mFonts;
};
