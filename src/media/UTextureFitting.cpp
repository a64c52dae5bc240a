// Fitting a picture to the window scale: where its pixels come from again, and how they are shrunk.
#include "media/UTexture.h"

#include <cstdio>

#include "media/ColourKey.h"

SurfacePtr UTexture::takeSource()
{
    // Pixels fitted for another window than this one are not a source: the file is decoded again.
    const bool asDecoded = mPending.windowScale == 0.0;
    SurfacePtr pending = std::move(mPending.pixels);
    mPending = PictureDecoder::Prepared();
    if (pending != nullptr && asDecoded) return pending;
    // A line is rendered again rather than cached: its font lives as long as the line does.
    if (mSource == Source::Text)
        return SurfacePtr(mFont == nullptr ? nullptr : TTF_RenderText_Blended(mFont, mText.c_str(), mTextColor));
    return decodeAgain();
}

SurfacePtr UTexture::decodeAgain() const
{
    if (mSource != Source::File) return nullptr;
    return decodeAgain(mPath, mSourceWidth, mSourceHeight);
}

SurfacePtr UTexture::decodeAgain(const std::string& path, int width, int height)
{
    SurfacePtr source(PictureDecoder::load(path));
    // The file changed or went away since loading: the picture keeps its last upload.
    if (source == nullptr || source->w != width || source->h != height) return nullptr;
    ColourKey::set(source.get());
    return source;
}

void UTexture::uploadForWindowScale()
{
    if (!isStale()) return;
    bool shrunk = false;
    SurfacePtr pixels = refitted(shrunk);
    // Without the picture the last upload stays, scaled as it is drawn; it is not asked for again each frame.
    mUpload.windowScale = mWindowScale;
    if (pixels == nullptr) return;
    uploadFitted(std::move(pixels), shrunk);
}

bool UTexture::needsRefit() const
{
    return mSource == Source::File && isStale();
}

SurfacePtr UTexture::refitted(bool& shrunk)
{
    shrunk = false;
    // What the decoder fitted for the window it expected is taken when this picture needs just that.
    if (mPending.pixels != nullptr && mPending.windowScale != 0.0) {
        PictureScaler::Fit fit;
        const bool shrinks = fitFor(fit);
        if (mPending.windowScale == 1.0 ? !shrinks : shrinks && fit == mPending.fit) {
            shrunk = shrinks;
            SurfacePtr ready = std::move(mPending.pixels);
            mPending = PictureDecoder::Prepared();
            return ready;
        }
    }
    SurfacePtr source = takeSource();
    return source == nullptr ? nullptr : fitted(std::move(source), shrunk);
}

void UTexture::uploadFitted(SurfacePtr pixels, bool shrunk)
{
    std::string failure;
    if (!uploadFitted(std::move(pixels), shrunk, failure)) printf("%s", failure.c_str());
}

bool UTexture::uploadFitted(SurfacePtr pixels, bool shrunk, std::string& failure)
{
    mUpload.windowScale = mWindowScale;
    if (pixels == nullptr) return true;
    if (upload(pixels, shrunk) || mSource != Source::File) return true;
    failure = "Unable to create texture from " + mPath + "! SDL Error: " + SDL_GetError() + "\n:";
    return false;
}

bool UTexture::orderRefit(FitOrder& order) const
{
    if (!needsRefit() || mPending.pixels != nullptr) return false;
    order.path = mPath;
    order.sourceWidth = mSourceWidth;
    order.sourceHeight = mSourceHeight;
    order.windowScale = mWindowScale;
    order.shrinks = fitFor(order.fit);
    return true;
}

SurfacePtr UTexture::fittedByOrder(const FitOrder& order, bool& shrunk)
{
    shrunk = false;
    SurfacePtr source = decodeAgain(order.path, order.sourceWidth, order.sourceHeight);
    if (source == nullptr) return nullptr;
    return fitted(std::move(source), true, order.shrinks ? &order.fit : nullptr, shrunk);
}

bool UTexture::uploadOrdered(const FitOrder& order, SurfacePtr pixels, bool shrunk, std::string& failure)
{
    PictureScaler::Fit fit;
    const bool shrinks = fitFor(fit);
    const bool asOrdered = mSource == Source::File && mPath == order.path && mWindowScale == order.windowScale &&
                           shrinks == order.shrinks && (!shrinks || fit == order.fit);
    if (!asOrdered || !isStale()) return true;
    return uploadFitted(std::move(pixels), shrunk, failure);
}

void UTexture::dropWaitingPixels()
{
    // At scale 1 they are uploaded as they are, and the peak there is the full-size textures, not these.
    if (mSource == Source::File && mWindowScale != 1.0) mPending = PictureDecoder::Prepared();
}

bool UTexture::fitFor(PictureScaler::Fit& fit) const
{
    if (mWindowScale == 1.0) return false;
    const SDL_Rect cell = drawnCell();
    const int w = mCellWidth > 0 ? mCellWidth : mSourceWidth;
    const int h = mCellHeight > 0 ? mCellHeight : mSourceHeight;
    fit = PictureScaler::Fit{{w, h, mSourceWidth / w, mSourceHeight / h}, cell.w, cell.h};
    return true;
}

SurfacePtr UTexture::fitted(SurfacePtr source, bool& shrunk) const
{
    PictureScaler::Fit fit;
    const bool shrinks = fitFor(fit);
    return fitted(std::move(source), mSource == Source::File, shrinks ? &fit : nullptr, shrunk);
}

SurfacePtr UTexture::fitted(SurfacePtr source, bool keyed, const PictureScaler::Fit* fit, bool& shrunk)
{
    shrunk = false;
    if (fit == nullptr) {
        if (keyed) ColourKey::intoAlpha(source.get());
        return source;
    }
    SurfacePtr copy(PictureScaler::scale(source.get(), keyed, *fit));
    // Without memory for the copy the picture is drawn scaled, as it always could be.
    if (copy == nullptr) {
        if (keyed) ColourKey::intoAlpha(source.get());
        return source;
    }
    shrunk = true;
    return copy;
}
