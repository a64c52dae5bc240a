#pragma once
// A texture the renderer made for us alone (a render target), destroyed with its owner.
#include <SDL.h>

#include <memory>

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
