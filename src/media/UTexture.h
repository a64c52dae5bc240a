#pragma once
// One picture or line of text on the renderer, with its size, its own scale and the window's scale.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

class UTexture {
public:
    UTexture();
    ~UTexture();

    UTexture(const UTexture&) = delete;
    UTexture& operator=(const UTexture&) = delete;

    void setRenderer(SDL_Renderer* renderer);
    void setFont(TTF_Font* font);

    // Pure cyan (0, 255, 255) in the picture is keyed out as transparent.
    bool loadFromFile(const std::string& path);
    bool loadFromRenderedText(const std::string& text, SDL_Color color);

    // Safe to call on an empty texture, and twice.
    void free();

    void render(int x, int y, SDL_Rect* clip = nullptr, double angle = 0.0, SDL_Point* center = nullptr,
                SDL_RendererFlip flip = SDL_FLIP_NONE);

    void setColor(Uint8 red, Uint8 green, Uint8 blue);
    void setBlendMode(SDL_BlendMode blending);
    void setAlpha(Uint8 alpha);

    // Compounds: the stored size is multiplied (and truncated) at once.
    void setScale(double scale);
    double getScale() const;
    void setWindowScale(double scale);
    double getWindowScale() const;

    int getWidth() const;
    int getHeight() const;

    // True for a picture without a single transparent pixel, after the colour key: it hides what is under it.
    bool isOpaque() const { return mOpaqueFromRow == 0 && mTexture != nullptr; }
    // The first row of the loaded picture from which every row down to the last hides what is under it; the
    // picture's height when its last row does not.
    int getOpaqueFromRow() const { return mOpaqueFromRow; }
    // Where render(x, y, clip) puts the picture, in window pixels.
    SDL_Rect drawnRect(int x, int y, const SDL_Rect* clip = nullptr) const;
    // For drawing code that composes pictures on the renderer; null while nothing is loaded.
    SDL_Texture* getSDLTexture() const { return mTexture; }

private:
    SDL_Texture* mTexture;
    SDL_Renderer* mRenderer;
    TTF_Font* mFont;
    int mWidth;
    int mHeight;
    int mOpaqueFromRow;
    double mWindowScale;
    double mScale;
};
