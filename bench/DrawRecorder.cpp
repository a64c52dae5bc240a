/*
 * Stands between the program and a set of SDL, image, font and scaler calls, passing each on and
 * noting what it did. A source description is attached to a surface when it is decoded or
 * rendered, copied to its shrunk version, then to the texture made from it, and finally looked up
 * when that texture is drawn. All notes sit in one shared Watch, which has no lock. Draws are
 * written into a scene only between beginScene and endScene, while areas and decodes are counted
 * at all times.
 */
#include "DrawRecorder.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <vector>

#include "media/PictureScaler.h"

// The real functions, reached through the linker's --wrap.
extern "C" {
SDL_Surface* __real_IMG_Load(const char* file);
TTF_Font* __real_TTF_OpenFont(const char* file, int ptsize);
SDL_Surface* __real_TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color fg);
SDL_Texture* __real_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
void __real_SDL_DestroyTexture(SDL_Texture* texture);
void __real_SDL_FreeSurface(SDL_Surface* surface);
// PictureScaler::scale, by its linker name.
SDL_Surface* __real__ZN13PictureScaler5scaleEP11SDL_SurfacebRKNS_5CellsEii(SDL_Surface* picture, bool keyCyan,
                                                                           const PictureScaler::Cells& cells,
                                                                           int cellWidth, int cellHeight);
int __real_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                          const SDL_Rect* dstrect);
int __real_SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                            const SDL_Rect* dstrect, double angle, const SDL_Point* center, SDL_RendererFlip flip);
}

namespace {

// The pointers serve as keys only and are never followed. An entry has to go when its surface or
// texture does, or a new object at the same address would inherit the wrong source.
struct Watch {
    std::map<const void*, DrawSource> surfaces;
    std::map<const void*, DrawSource> textures;
    std::map<const void*, std::pair<std::string, int>> fonts;
    std::map<std::string, int> decodes;
    // Paths in the order of their first decode; the decodes map sorts by name and would lose it.
    std::vector<std::string> pictureOrder;
    // Not owned, and null unless a scene is being recorded.
    DrawList* list = nullptr;
    recorder::DrawnArea area;
};

// Built on first use, so a wrapped call finds it ready however early it comes.
Watch& watch()
{
    static Watch w;
    return w;
}

// Adds the part of a copy that falls inside the output. In a 640 by 480 window, a 30 by 20
// rectangle at x -10, y 0 keeps 20 by 20 and adds 400 pixels. A copy wholly outside adds nothing,
// and a null rectangle counts the full window.
void countArea(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* dstrect)
{
    SDL_Rect window{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer, &window.w, &window.h);
    SDL_Rect part = window;
    if (dstrect != nullptr && !SDL_IntersectRect(dstrect, &window, &part)) return;
    // Any mode other than NONE counts as blended.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    const double pixels = static_cast<double>(part.w) * part.h;
    (mode == SDL_BLENDMODE_NONE ? watch().area.copied : watch().area.blended) += pixels;
}

} // namespace

extern "C" {

SDL_Surface* __wrap_IMG_Load(const char* file)
{
    SDL_Surface* surface = __real_IMG_Load(file);
    if (file != nullptr) {
        // The post-increment yields 0 only on the first call for a path, so each path enters the
        // order once while its count goes on rising.
        if (watch().decodes[file]++ == 0) watch().pictureOrder.push_back(file);
        if (surface != nullptr) {
            DrawSource source;
            source.path = file;
            watch().surfaces[surface] = source;
        }
    }
    return surface;
}

TTF_Font* __wrap_TTF_OpenFont(const char* file, int ptsize)
{
    TTF_Font* font = __real_TTF_OpenFont(file, ptsize);
    // Assignment replaces an older entry, so a font opened at a reused address gets its own path
    // and size.
    if (font != nullptr) watch().fonts[font] = {file, ptsize};
    return font;
}

SDL_Surface* __wrap_TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color fg)
{
    SDL_Surface* surface = __real_TTF_RenderText_Blended(font, text, fg);
    if (surface != nullptr) {
        DrawSource source;
        source.isText = true;
        // The surface does not tell which font made it, so path and size come from the note taken
        // when the font was opened.
        source.path = watch().fonts[font].first;
        source.pointSize = watch().fonts[font].second;
        source.color = fg;
        source.text = text;
        watch().surfaces[surface] = source;
    }
    return surface;
}

SDL_Texture* __wrap_SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    SDL_Texture* texture = __real_SDL_CreateTextureFromSurface(renderer, surface);
    auto found = watch().surfaces.find(surface);
    // The description is copied, so it outlives the surface, which may be freed straight after the
    // texture is made. A texture from an unknown surface gets no entry.
    if (texture != nullptr && found != watch().surfaces.end()) watch().textures[texture] = found->second;
    return texture;
}

// A surface is forgotten when freed, as a new one may reuse the address; a text's full-size pixels live on
// to be shrunk again at the next window size.
void __wrap_SDL_FreeSurface(SDL_Surface* surface)
{
    watch().surfaces.erase(surface);
    __real_SDL_FreeSurface(surface);
}

// The shrunk surface takes over the description of its original, plus the cells and new cell size,
// which is what FloorPainter needs to load the file and repeat the same shrink.
SDL_Surface* __wrap__ZN13PictureScaler5scaleEP11SDL_SurfacebRKNS_5CellsEii(SDL_Surface* picture, bool keyCyan,
                                                                           const PictureScaler::Cells& cells,
                                                                           int cellWidth, int cellHeight)
{
    SDL_Surface* shrunk =
        __real__ZN13PictureScaler5scaleEP11SDL_SurfacebRKNS_5CellsEii(picture, keyCyan, cells, cellWidth, cellHeight);
    auto found = watch().surfaces.find(picture);
    if (shrunk != nullptr && found != watch().surfaces.end()) {
        // A copy, so the original stays noted as full size and can be shrunk again to another
        // size.
        DrawSource source = found->second;
        source.cellW = cells.width;
        source.cellH = cells.height;
        source.columns = cells.columns;
        source.rows = cells.rows;
        source.shrunkW = cellWidth;
        source.shrunkH = cellHeight;
        watch().surfaces[shrunk] = source;
    }
    return shrunk;
}

void __wrap_SDL_DestroyTexture(SDL_Texture* texture)
{
    // Erased before the real call, as the address may be handed out again once the texture is
    // gone.
    watch().textures.erase(texture);
    __real_SDL_DestroyTexture(texture);
}

// Counted only: the composed backdrop's copies are not part of the floor's scene.
int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                          const SDL_Rect* dstrect)
{
    if (texture != nullptr) countArea(renderer, texture, dstrect);
    return __real_SDL_RenderCopy(renderer, texture, srcrect, dstrect);
}

int __wrap_SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                            const SDL_Rect* dstrect, double angle, const SDL_Point* center, SDL_RendererFlip flip)
{
    if (texture != nullptr) countArea(renderer, texture, dstrect);
    DrawList* list = watch().list;
    if (list != nullptr && texture != nullptr) {
        auto found = watch().textures.find(texture);
        // Textures not made from a noted surface are still counted and drawn, but leave no draw in
        // the scene.
        if (found != watch().textures.end()) {
            DrawOp op;
            // Equal sources share one index, so a picture drawn many times is listed once.
            op.source = list->addSource(found->second);
            op.hasSrc = srcrect != nullptr;
            if (srcrect) op.src = *srcrect;
            op.hasDst = dstrect != nullptr;
            if (dstrect) op.dst = *dstrect;
            op.angle = angle;
            op.flip = flip;
            // The alpha belongs to the texture and can change between draws, so its value at this
            // moment is stored with the draw.
            SDL_GetTextureAlphaMod(texture, &op.alpha);
            // The list is set only by beginScene, which has just appended a scene, so there is one
            // at the back.
            list->scenes.back().ops.push_back(op);
        }
    }
    return __real_SDL_RenderCopyEx(renderer, texture, srcrect, dstrect, angle, center, flip);
}

} // extern "C"

namespace recorder {

// The address of the list is kept until endScene, so the list must not be moved or destroyed in
// between. Scenes do not nest: a second begin sends later draws to the new scene.
void beginScene(DrawList& list, const std::string& name, int width, int height)
{
    DrawScene scene;
    scene.name = name;
    scene.width = width;
    scene.height = height;
    list.scenes.push_back(scene);
    watch().list = &list;
}

void endScene()
{
    watch().list = nullptr;
}

void resetDrawnArea()
{
    watch().area = DrawnArea();
}

DrawnArea drawnArea()
{
    return watch().area;
}

// A live reference, not a snapshot: later decodes show up in it.
const std::map<std::string, int>& pictureDecodes()
{
    return watch().decodes;
}

// Adds each picture at full size, with no shrink fields; a shrunk copy that gets drawn becomes a
// separate source. The list's icon must be set first for the skip below to work, and a repeated
// call adds nothing twice.
void addPictures(DrawList& list)
{
    for (const std::string& path : watch().pictureOrder) {
        // The window icon is handed to the window as a surface, never drawn.
        if (path == list.icon) continue;
        DrawSource source;
        source.path = path;
        list.addSource(source);
    }
}

} // namespace recorder
