#include "UTexture.h"

#include <SDL_image.h>

#include <cstdio>

#include "PictureDecoder.h"

namespace {

// Counting up from the last row, the first row holding a transparent pixel (partly, or through the colour
// key) ends the opaque part. A kind of picture this does not read counts as not opaque at all.
int opaqueFromRow(SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    const Uint32 alpha = format->Amask;
    if (format->BytesPerPixel != 4 || alpha == 0 || SDL_MUSTLOCK(surface)) return surface->h;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(surface, &key) == 0;
    for (int y = surface->h - 1; y >= 0; --y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alpha) != alpha) return y + 1;
            if (keyed && (row[x] | alpha) == (key | alpha)) return y + 1;
        }
    }
    return 0;
}

} // namespace

UTexture::UTexture()
    : mTexture(nullptr), mRenderer(nullptr), mFont(nullptr), mWidth(0), mHeight(0), mOpaqueFromRow(0), mWindowScale(1.0),
      mScale(1.0)
{
}

UTexture::~UTexture()
{
    free();
    mRenderer = nullptr;
    mFont = nullptr;
}

void UTexture::setRenderer(SDL_Renderer* renderer)
{
    mRenderer = renderer;
}

void UTexture::setFont(TTF_Font* font)
{
    mFont = font;
}

bool UTexture::loadFromFile(const std::string& path)
{
    free();
    if (mRenderer == nullptr) {
        printf("Attempted to render a texture without initializing a renderer!\n");
        return false;
    }
    SDL_Surface* loadedSurface = PictureDecoder::load(path);
    if (loadedSurface == nullptr) {
        printf("unable to load image %s! SDL_image Error: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_SetColorKey(loadedSurface, SDL_TRUE, SDL_MapRGB(loadedSurface->format, 0, 255, 255));
    mTexture = SDL_CreateTextureFromSurface(mRenderer, loadedSurface);
    if (mTexture == nullptr) {
        printf("Unable to create texture from %s! SDL Error: %s\n:", path.c_str(), SDL_GetError());
    } else {
        mWidth = loadedSurface->w;
        mHeight = loadedSurface->h;
        mOpaqueFromRow = opaqueFromRow(loadedSurface);
        // Blending a pixel that hides what is under it gives that pixel: copying it straight is the same
        // picture for less work.
        if (isOpaque()) SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    }
    SDL_FreeSurface(loadedSurface);
    return mTexture != nullptr;
}

bool UTexture::loadFromRenderedText(const std::string& text, SDL_Color color)
{
    free();
    if (mFont == nullptr) {
        printf("Attempted to render a text texture without initializing a font!\n");
        return false;
    }
    if (mRenderer == nullptr) {
        printf("Attempted to render a texture without initializing a renderer!\n");
        return false;
    }
    SDL_Surface* textSurface = TTF_RenderText_Blended(mFont, text.c_str(), color);
    if (textSurface == nullptr) {
        printf("Unable to render text surface!  SDL_ttfError: %s\n", SDL_GetError());
        return false;
    }
    mTexture = SDL_CreateTextureFromSurface(mRenderer, textSurface);
    if (mTexture == nullptr) {
        printf("Unable to create texture from rendered text! SDL_Error: %s\n", SDL_GetError());
    } else {
        mWidth = textSurface->w;
        mHeight = textSurface->h;
        mOpaqueFromRow = mHeight; // text lies on transparent pixels
    }
    SDL_FreeSurface(textSurface);
    return mTexture != nullptr;
}

void UTexture::free()
{
    if (mTexture == nullptr) return;
    SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mWidth = 0;
    mHeight = 0;
    mOpaqueFromRow = 0;
    mScale = 0.0;
}

void UTexture::render(int x, int y, SDL_Rect* clip, double angle, SDL_Point* center, SDL_RendererFlip flip)
{
    const SDL_Rect renderQuad = drawnRect(x, y, clip);
    SDL_RenderCopyEx(mRenderer, mTexture, clip, &renderQuad, angle, center, flip);
}

SDL_Rect UTexture::drawnRect(int x, int y, const SDL_Rect* clip) const
{
    SDL_Rect quad = {x, y, static_cast<int>(mWidth * mWindowScale), static_cast<int>(mHeight * mWindowScale)};
    if (clip != nullptr) {
        // A clip is measured on the unscaled picture, so it takes the picture's own scale here.
        quad.w = static_cast<int>(clip->w * mScale * mWindowScale);
        quad.h = static_cast<int>(clip->h * mScale * mWindowScale);
    }
    return quad;
}

void UTexture::setColor(Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_SetTextureColorMod(mTexture, red, green, blue);
}

void UTexture::setBlendMode(SDL_BlendMode blending)
{
    SDL_SetTextureBlendMode(mTexture, blending);
}

void UTexture::setAlpha(Uint8 alpha)
{
    SDL_SetTextureAlphaMod(mTexture, alpha);
}

void UTexture::setScale(double scale)
{
    mScale = scale;
    mWidth = static_cast<int>(mWidth * scale);
    mHeight = static_cast<int>(mHeight * scale);
}

double UTexture::getScale() const
{
    return mScale;
}

void UTexture::setWindowScale(double scale)
{
    mWindowScale = scale;
}

double UTexture::getWindowScale() const
{
    return mWindowScale;
}

int UTexture::getWidth() const
{
    return mWidth;
}

int UTexture::getHeight() const
{
    return mHeight;
}
