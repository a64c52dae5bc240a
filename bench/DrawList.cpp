/*
 * Keeps a list of picture and text sources and of scenes that draw them by index, writes that list
 * to a line-based text file and reads it back, and replays scenes with plain SDL calls. A draw
 * names its source by position, so sources are only appended and the painter keeps one texture
 * slot per source in the same order. The painter must load a list before it draws a scene of that
 * list. Loading repeats the colour key and the shrinking noted in each source.
 */
#include "DrawList.h"

#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "media/PictureScaler.h"

namespace {

// Two sources match only when every field does, the shrunk size included: one picture shrunk for
// two window sizes makes two sources, as each needs its own texture.
bool sameSource(const DrawSource& a, const DrawSource& b)
{
    return a.isText == b.isText && a.path == b.path && a.pointSize == b.pointSize && a.text == b.text &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.cellW == b.cellW && a.cellH == b.cellH && a.columns == b.columns && a.rows == b.rows &&
           a.shrunkW == b.shrunkW && a.shrunkH == b.shrunkH;
}

// The floor shrinks a picture as the game does, once while loading, so both draw the same pixels one to one.
SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, const DrawSource& source)
{
    // A zero width marks a source drawn at its full size, so the surface is used as it is. The
    // caller keeps ownership of the surface either way.
    if (source.shrunkW <= 0) return SDL_CreateTextureFromSurface(renderer, surface);
    const PictureScaler::Cells cells{source.cellW, source.cellH, source.columns, source.rows};
    // Only pictures are keyed on cyan; a text may have that colour as its own.
    SDL_Surface* shrunk = PictureScaler::scale(surface, !source.isText, cells, source.shrunkW, source.shrunkH);
    SDL_Texture* texture = shrunk ? SDL_CreateTextureFromSurface(renderer, shrunk) : nullptr;
    // SDL accepts a null surface here, so a failed shrink needs no branch and gives back a null
    // texture.
    SDL_FreeSurface(shrunk);
    return texture;
}

// Writes the six shrink fields in the order readShrink takes them; change both together, or every
// field after the mismatch shifts.
std::ostream& writeShrink(std::ostream& out, const DrawSource& s)
{
    return out << s.cellW << " " << s.cellH << " " << s.columns << " " << s.rows << " " << s.shrunkW << " "
               << s.shrunkH;
}

std::istream& readShrink(std::istream& in, DrawSource& s)
{
    return in >> s.cellW >> s.cellH >> s.columns >> s.rows >> s.shrunkW >> s.shrunkH;
}

SDL_Texture* loadPicture(SDL_Renderer* renderer, const DrawSource& source)
{
    const std::string& path = source.path;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        printf("floor: unable to load %s: %s\n", path.c_str(), SDL_GetError());
        return nullptr;
    }
    // The game keys out pure cyan in every picture; the floor pays the same.
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 255, 255));
    // The texture is made after the key is set, since SDL turns keyed pixels transparent during
    // this conversion.
    SDL_Texture* texture = textureOf(renderer, surface, source);
    SDL_FreeSurface(surface);
    return texture;
}

} // namespace

// A linear search keeps the first index of an equal source, so indexes already stored in draws
// stay valid. With sources A and B, adding B again returns 1 and adding C returns 2.
int DrawList::addSource(const DrawSource& source)
{
    for (size_t i = 0; i < sources.size(); ++i)
        if (sameSource(sources[i], source)) return static_cast<int>(i);
    sources.push_back(source);
    return static_cast<int>(sources.size() - 1);
}

// The pointer leads into the scenes vector and dangles once a scene is added or the list is
// replaced. Null means no scene has both this name and this width.
const DrawScene* DrawList::find(const std::string& name, int width) const
{
    for (const DrawScene& scene : scenes)
        if (scene.name == name && scene.width == width) return &scene;
    return nullptr;
}

// One record a line; a text's content comes last so it may hold blanks.
bool DrawList::save(const std::string& path) const
{
    std::ofstream out(path);
    if (!out) return false;
    out << "icon " << icon << "\n";
    // Sources go before scenes because load checks each draw's index against the sources read so
    // far. Paths and scene names are read back up to the next blank, so they must hold none.
    for (const DrawSource& s : sources) {
        if (s.isText) {
            // The colour parts are Uint8, which a stream would write as characters; int makes them
            // numbers.
            out << "text " << s.path << " " << s.pointSize << " " << int(s.color.r) << " " << int(s.color.g) << " "
                << int(s.color.b) << " " << int(s.color.a) << " ";
            writeShrink(out, s) << " " << s.text << "\n";
        } else {
            out << "picture " << s.path << " ";
            writeShrink(out, s) << "\n";
        }
    }
    for (const DrawScene& scene : scenes) {
        out << "scene " << scene.name << " " << scene.width << " " << scene.height << "\n";
        // A draw line names no scene: load gives it to the last scene line above it.
        for (const DrawOp& op : scene.ops) {
            out << "draw " << op.source << " " << op.hasSrc << " " << op.src.x << " " << op.src.y << " " << op.src.w
                << " " << op.src.h << " " << op.hasDst << " " << op.dst.x << " " << op.dst.y << " " << op.dst.w << " "
                << op.dst.h << " " << op.angle << " " << op.flip << " " << int(op.alpha) << "\n";
        }
    }
    // The stream keeps its failed state, so one check here covers the writes above.
    return static_cast<bool>(out);
}

// An unopened file leaves the list as it was; past that point the old content is dropped, and a
// bad draw line returns false with the part read so far still in the list. Lines of an unknown
// kind are skipped.
bool DrawList::load(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return false;
    *this = DrawList();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "icon") {
            fields >> icon;
        } else if (kind == "picture") {
            DrawSource s;
            fields >> s.path;
            readShrink(fields, s);
            sources.push_back(s);
        } else if (kind == "text") {
            DrawSource s;
            s.isText = true;
            int r = 0, g = 0, b = 0, a = 0;
            fields >> s.path >> s.pointSize >> r >> g >> b >> a;
            readShrink(fields, s);
            s.color = SDL_Color{Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
            // After the shrink numbers of a line ending in "0 0 Score 10", the stream holds "
            // Score 10". Taking one character leaves "Score 10" for getline, and any further
            // leading blanks stay part of the text.
            fields.get(); // the one blank before the text
            std::getline(fields, s.text);
            sources.push_back(s);
        } else if (kind == "scene") {
            DrawScene scene;
            fields >> scene.name >> scene.width >> scene.height;
            scenes.push_back(scene);
        } else if (kind == "draw" && !scenes.empty()) {
            DrawOp op;
            int alpha = 255;
            fields >> op.source >> op.hasSrc >> op.src.x >> op.src.y >> op.src.w >> op.src.h >> op.hasDst >> op.dst.x >>
                op.dst.y >> op.dst.w >> op.dst.h >> op.angle >> op.flip >> alpha;
            op.alpha = Uint8(alpha);
            // FloorPainter::draw indexes its textures with this number unchecked, so the range is
            // enforced here: with three sources, 0 to 2 pass and 3 fails.
            if (!fields || op.source < 0 || op.source >= static_cast<int>(sources.size())) return false;
            scenes.back().ops.push_back(op);
        }
    }
    return true;
}

FloorPainter::~FloorPainter()
{
    free();
}

bool FloorPainter::load(SDL_Renderer* renderer, const DrawList& list)
{
    // Lets a painter be loaded again without leaking the textures and fonts of the previous list.
    free();
    mRenderer = renderer;
    bool success = true;
    for (const DrawSource& source : list.sources) {
        SDL_Texture* texture = nullptr;
        if (!source.isText) {
            texture = loadPicture(renderer, source);
        } else {
            // The reference points at the map's own slot, so a font opened here is shared by later
            // texts of the same path and size. A failed open leaves null in the slot, and the next
            // such text tries again.
            TTF_Font*& font = mFonts[{source.path, source.pointSize}];
            if (font == nullptr) font = TTF_OpenFont(source.path.c_str(), source.pointSize);
            SDL_Surface* surface = font ? TTF_RenderText_Blended(font, source.text.c_str(), source.color) : nullptr;
            if (surface != nullptr) {
                texture = textureOf(renderer, surface, source);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(surface);
            }
        }
        if (texture == nullptr) success = false;
        // A failed source still takes a slot, or every later index would point at the wrong
        // texture.
        mTextures.push_back(texture);
        // SDL starts a texture with an alpha modulation of 255, so the remembered value matches
        // from the start.
        mAlpha.push_back(255);
    }
    return success;
}

void FloorPainter::draw(const DrawScene& scene)
{
    SDL_SetRenderDrawColor(mRenderer, 211, 211, 211, 255);
    SDL_RenderClear(mRenderer);
    for (const DrawOp& op : scene.ops) {
        SDL_Texture* texture = mTextures[op.source];
        // Fading texts are the only ones the game dims; set the alpha only when it changes.
        if (mAlpha[op.source] != op.alpha) {
            SDL_SetTextureAlphaMod(texture, op.alpha);
            mAlpha[op.source] = op.alpha;
        }
        // A null rectangle means the whole texture or the whole target, which is why the flags are
        // kept apart from the rectangles. The null centre turns the copy about the middle of its
        // destination.
        SDL_RenderCopyEx(mRenderer, texture, op.hasSrc ? &op.src : nullptr, op.hasDst ? &op.dst : nullptr, op.angle,
                         nullptr, static_cast<SDL_RendererFlip>(op.flip));
    }
}

// Must run while the renderer still exists, because destroying a renderer destroys its textures
// too, and before SDL_ttf is shut down. Everything is emptied, so the destructor may call it again
// after an explicit call.
void FloorPainter::free()
{
    for (SDL_Texture* texture : mTextures)
        if (texture != nullptr) SDL_DestroyTexture(texture);
    mTextures.clear();
    mAlpha.clear();
    for (auto& entry : mFonts)
        if (entry.second != nullptr) TTF_CloseFont(entry.second);
    mFonts.clear();
    mRenderer = nullptr;
}
