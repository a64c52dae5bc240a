#include "media/UTexture.h"

#include <cstdio>

#include "media/DrawRecording.h"

namespace {

// Numbers every upload, so two draws of one version draw the same pixels.
Uint64 gLastVersion = 0;

bool sameColor(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

UTexture::UTexture()
    : mPending(), mUpload(), mRenderer(nullptr), mRecording(nullptr), mFont(nullptr), mSource(Source::None), mPath(),
      mText(), mTextColor{0, 0, 0, 255}, mTextFont(nullptr), mSourceWidth(0), mSourceHeight(0), mCellWidth(0),
      mCellHeight(0), mWidth(0), mHeight(0), mOpaqueFromRow(0), mWindowScale(1.0),
      mScale(1.0), mColorMod{255, 255, 255, 255}, mBlendModeSet(false), mBlendMode(SDL_BLENDMODE_BLEND),
      mKeepsRowSpans(false)
{}

UTexture::~UTexture()
{
    free();
}

bool UTexture::loadFromFile(const std::string& path)
{
    free();
    if (mRenderer == nullptr) {
        printf("Attempted to render a texture without initializing a renderer!\n");
        return false;
    }
    PictureDecoder::Prepared loaded = PictureDecoder::take(path);
    if (loaded.pixels == nullptr) {
        printf("unable to load image %s! SDL_image Error: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    mSource = Source::File;
    mPath = path;
    mSourceWidth = mWidth = loaded.width;
    mSourceHeight = mHeight = loaded.height;
    mOpaqueFromRow = loaded.opaqueFromRow;
    // Uploaded once the window scale is known, so a picture drawn smaller never needs its full size twice.
    mPending = std::move(loaded);
    return true;
}

bool UTexture::loadFromRenderedText(const std::string& text, SDL_Color color)
{
    // The same line rendered again is the same pixels: it keeps its version, so a screen that renders it
    // every frame still keeps still.
    const bool sameLine = mSource == Source::Text && mUpload.texture != nullptr && !isStale() && text == mText &&
                          sameColor(color, mTextColor) && mFont == mTextFont;
    const Uint64 lineVersion = mUpload.version;
    free();
    if (mFont == nullptr) {
        printf("Attempted to render a text texture without initializing a font!\n");
        return false;
    }
    if (mRenderer == nullptr) {
        printf("Attempted to render a texture without initializing a renderer!\n");
        return false;
    }
    SurfacePtr textSurface(TTF_RenderText_Blended(mFont, text.c_str(), color));
    if (textSurface == nullptr) {
        printf("Unable to render text surface!  SDL_ttfError: %s\n", SDL_GetError());
        return false;
    }
    mSource = Source::Text;
    mSourceWidth = mWidth = textSurface->w;
    mSourceHeight = mHeight = textSurface->h;
    mOpaqueFromRow = mHeight; // text lies on transparent pixels
    bool shrunk = false;
    const SurfacePtr pixels = fitted(std::move(textSurface), shrunk);
    if (!upload(pixels, shrunk)) {
        printf("Unable to create texture from rendered text! SDL_Error: %s\n", SDL_GetError());
        free();
        return false;
    }
    mText = text;
    mTextColor = color;
    mTextFont = mFont;
    if (sameLine) mUpload.version = lineVersion;
    return true;
}

void UTexture::free()
{
    if (mSource == Source::None) return;
    destroyUpload();
    mPending = PictureDecoder::Prepared();
    mText.clear();
    mSource = Source::None;
    mPath.clear();
    mSourceWidth = mSourceHeight = 0;
    mCellWidth = mCellHeight = 0;
    mWidth = mHeight = 0;
    mOpaqueFromRow = 0;
    mScale = 0.0;
    mColorMod = SDL_Color{255, 255, 255, 255};
    mBlendModeSet = false;
}

void UTexture::destroyUpload()
{
    // The recording handed over may hold draws of this upload: its destruction then waits for its end.
    if (mRecording != nullptr) mRecording->keepUntilEnd(std::move(mUpload.texture));
    mUpload = Upload();
}

bool UTexture::upload(const SurfacePtr& pixels, bool shrunk)
{
    TexturePtr texture(SDL_CreateTextureFromSurface(mRenderer, pixels.get()));
    if (texture == nullptr) return false;
    destroyUpload();
    const SDL_Rect cell = drawnCell();
    mUpload.texture = std::move(texture);
    mUpload.version = ++gLastVersion;
    mUpload.windowScale = mWindowScale;
    mUpload.fitted = shrunk;
    mUpload.cellWidth = shrunk ? cell.w : (mCellWidth > 0 ? mCellWidth : mSourceWidth);
    mUpload.cellHeight = shrunk ? cell.h : (mCellHeight > 0 ? mCellHeight : mSourceHeight);
    mUpload.opaqueFromRow = shrunk ? RowSpans::opaqueFromRow(pixels.get()) : mOpaqueFromRow;
    if (mSource == Source::File && mKeepsRowSpans) mUpload.spans = RowSpans::of(pixels.get());
    applyModes();
    return true;
}

void UTexture::applyModes() const
{
    SDL_Texture* texture = mUpload.texture.get();
    // Blending a pixel that hides what is under it gives that pixel: copying it straight is the same
    // picture for less work.
    const bool opaque = mSource == Source::File && mOpaqueFromRow == 0;
    SDL_SetTextureBlendMode(texture, mBlendModeSet ? mBlendMode : opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, mColorMod.r, mColorMod.g, mColorMod.b);
    SDL_SetTextureAlphaMod(texture, mColorMod.a);
}

SDL_Rect UTexture::drawnCell() const
{
    if (mCellWidth <= 0 || mCellHeight <= 0) return drawnRect(0, 0);
    const SDL_Rect cell{0, 0, mCellWidth, mCellHeight};
    return drawnRect(0, 0, &cell);
}

SDL_Rect UTexture::sourceRect(const SDL_Rect* clip) const
{
    if (clip == nullptr) return SDL_Rect{0, 0, 0, 0};
    if (!mUpload.fitted) return *clip;
    const int cellW = mCellWidth > 0 ? mCellWidth : mSourceWidth;
    const int cellH = mCellHeight > 0 ? mCellHeight : mSourceHeight;
    if (clip->w == cellW && clip->h == cellH && clip->x % cellW == 0 && clip->y % cellH == 0) {
        return SDL_Rect{clip->x / cellW * mUpload.cellWidth, clip->y / cellH * mUpload.cellHeight, mUpload.cellWidth,
                        mUpload.cellHeight};
    }
    // Not one cell: the same part of the shrunk picture, as near as its pixels allow.
    const double fx = static_cast<double>(mUpload.cellWidth) / cellW;
    const double fy = static_cast<double>(mUpload.cellHeight) / cellH;
    return SDL_Rect{static_cast<int>(clip->x * fx), static_cast<int>(clip->y * fy), static_cast<int>(clip->w * fx),
                    static_cast<int>(clip->h * fy)};
}

void UTexture::render(int x, int y, SDL_Rect* clip, double angle, SDL_Point* center, SDL_RendererFlip flip)
{
    uploadForWindowScale();
    const SDL_Rect renderQuad = drawnRect(x, y, clip);
    DrawCall call;
    call.hasSource = clip != nullptr;
    call.source = sourceRect(clip);
    call.quad = renderQuad;
    call.angle = angle;
    call.hasCenter = center != nullptr;
    if (center != nullptr) call.center = *center;
    call.flip = flip;
    copy(call);
}

void UTexture::renderShown(int x, int y, SDL_Rect* clip)
{
    renderPart(shownPart(x, y, clip));
}

UTexture::ShownPart UTexture::shownPart(int x, int y, const SDL_Rect* clip)
{
    uploadForWindowScale();
    ShownPart part;
    part.x = x;
    part.y = y;
    part.hasClip = clip != nullptr;
    if (clip != nullptr) part.clip = *clip;
    part.quad = drawnRect(x, y, clip);
    part.source = uploadedRect(clip);
    part.cut = cutToShown(part.source, part.quad);
    return part;
}

void UTexture::renderPart(ShownPart part)
{
    if (!part.cut) {
        render(part.x, part.y, part.hasClip ? &part.clip : nullptr);
        return;
    }
    if (part.quad.w <= 0) return;
    DrawCall call;
    call.hasSource = true;
    call.source = part.source;
    call.quad = part.quad;
    copy(call);
}

void UTexture::copy(DrawCall& call) const
{
    call.texture = mUpload.texture.get();
    call.version = mUpload.version;
    // Nothing uploaded is nothing to record: the copy is left to SDL, which refuses it and says why.
    if (mRecording != nullptr && call.texture != nullptr) {
        mRecording->record(call);
    } else {
        call.drawOn(mRenderer);
    }
}

SDL_Rect UTexture::drawnShownRect(int x, int y, const SDL_Rect* clip)
{
    return shownPart(x, y, clip).quad;
}

SDL_Rect UTexture::uploadedRect(const SDL_Rect* clip) const
{
    if (clip != nullptr) return sourceRect(clip);
    SDL_Rect whole{0, 0, 0, 0};
    if (mUpload.texture != nullptr) SDL_QueryTexture(mUpload.texture.get(), nullptr, nullptr, &whole.w, &whole.h);
    return whole;
}

bool UTexture::cutToShown(SDL_Rect& source, SDL_Rect& quad) const
{
    // Only a one-to-one copy maps each drawn pixel to one pixel of the spans.
    if (!mUpload.spans.known() || source.w != quad.w || source.h != quad.h) return false;
    const SDL_Rect shown = mUpload.spans.bounds(source);
    quad = SDL_Rect{quad.x + shown.x - source.x, quad.y + shown.y - source.y, shown.w, shown.h};
    source = shown;
    return true;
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

int UTexture::getDrawnOpaqueFromRow()
{
    uploadForWindowScale();
    if (mUpload.texture == nullptr) return -1;
    if (mUpload.fitted) return mUpload.opaqueFromRow;
    const SDL_Rect drawn = drawnRect(0, 0);
    return drawn.w == mSourceWidth && drawn.h == mSourceHeight ? mUpload.opaqueFromRow : -1;
}

RowSpans UTexture::getDrawnRowSpans()
{
    uploadForWindowScale();
    if (mUpload.texture == nullptr) return RowSpans();
    if (mUpload.fitted) return mUpload.spans;
    const SDL_Rect drawn = drawnRect(0, 0);
    return drawn.w == mSourceWidth && drawn.h == mSourceHeight ? mUpload.spans : RowSpans();
}

void UTexture::setColor(Uint8 red, Uint8 green, Uint8 blue)
{
    mColorMod.r = red;
    mColorMod.g = green;
    mColorMod.b = blue;
    SDL_SetTextureColorMod(mUpload.texture.get(), red, green, blue);
}

void UTexture::setScale(double scale)
{
    mScale = scale;
    mWidth = static_cast<int>(mWidth * scale);
    mHeight = static_cast<int>(mHeight * scale);
    // A shrunk copy has the old drawn size.
    if (mUpload.fitted) mUpload.windowScale = 0.0;
}

void UTexture::setWindowScale(double scale)
{
    // Fitted where it is next drawn, or before that with the others of a size change (PictureFitter).
    mWindowScale = scale;
}

void UTexture::keepRowSpans(bool keep)
{
    mKeepsRowSpans = keep;
    // Read at the next upload, not left unknown until the window size changes.
    if (keep && !mUpload.spans.known() && mUpload.texture != nullptr) mUpload.windowScale = 0.0;
}

void UTexture::setCellSize(int width, int height)
{
    if (width == mCellWidth && height == mCellHeight) return;
    if (width <= 0 || height <= 0 || width > mSourceWidth || height > mSourceHeight) return;
    mCellWidth = width;
    mCellHeight = height;
    if (mUpload.fitted) mUpload.windowScale = 0.0;
}
