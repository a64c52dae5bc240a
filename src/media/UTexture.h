#pragma once
// One picture or line of text on the renderer, with its size, its own scale and the window's scale.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "media/PictureDecoder.h"
#include "media/PictureScaler.h"
#include "media/RowSpans.h"
#include "media/SdlPtr.h"

struct DrawCall;
class DrawRecording;

class UTexture {
public:
    UTexture();
    ~UTexture();

    UTexture(const UTexture&) = delete;
    UTexture& operator=(const UTexture&) = delete;

    void setRenderer(SDL_Renderer* renderer) { mRenderer = renderer; }
    // While a recording is handed over (RecordingScope), every draw is recorded there instead of made, and an
    // upload given up meanwhile lives until the recording ends; null draws again.
    void recordInto(DrawRecording* recording) { mRecording = recording; }
    DrawRecording* getRecording() const { return mRecording; }
    // Borrowed: the font stays its owner's, and must outlive every line rendered again from it.
    void setFont(TTF_Font* font) { mFont = font; }

    // Pure cyan (0, 255, 255) in the picture is keyed out as transparent.
    bool loadFromFile(const std::string& path);
    bool loadFromRenderedText(const std::string& text, SDL_Color color);

    // Safe to call on an empty texture, and twice.
    void free();

    void render(int x, int y, SDL_Rect* clip = nullptr, double angle = 0.0, SDL_Point* center = nullptr,
                SDL_RendererFlip flip = SDL_FLIP_NONE);

    // render() without the rows and columns of the clip that show nothing, when the picture keeps its row
    // spans and is drawn one to one: the same pixels for fewer blended. Otherwise render() itself.
    void renderShown(int x, int y, SDL_Rect* clip = nullptr);
    // What renderShown(x, y, clip) draws, worked out once: where it goes, for a caller that needs that before
    // drawing it. cut is false where it is render() itself.
    struct ShownPart {
        int x = 0;
        int y = 0;
        bool hasClip = false;
        SDL_Rect clip{0, 0, 0, 0};
        bool cut = false;
        SDL_Rect source{0, 0, 0, 0}; // in the upload
        SDL_Rect quad{0, 0, 0, 0};   // in the window; empty when nothing shows
    };
    // Uploads first, as drawing would.
    ShownPart shownPart(int x, int y, const SDL_Rect* clip = nullptr);
    void renderPart(ShownPart part);

    void setColor(Uint8 red, Uint8 green, Uint8 blue);
    void setBlendMode(SDL_BlendMode blending)
    {
        mBlendModeSet = true;
        mBlendMode = blending;
        SDL_SetTextureBlendMode(mUpload.texture.get(), blending);
    }
    void setAlpha(Uint8 alpha)
    {
        mColorMod.a = alpha;
        SDL_SetTextureAlphaMod(mUpload.texture.get(), alpha);
    }

    // Compounds: the stored size is multiplied (and truncated) at once.
    void setScale(double scale);
    double getScale() const { return mScale; }
    // Away from 1 the picture is resized once to the size it is drawn at and then drawn one to one; at 1 the
    // loaded pixels are drawn as they always were.
    void setWindowScale(double scale);
    double getWindowScale() const { return mWindowScale; }
    // The picture is a sheet of cells this size (unscaled): each is shrunk on its own, and a clip of one
    // cell keeps selecting exactly it.
    void setCellSize(int width, int height);

    // Reading where each row shows costs a pass over every pixel at each upload: only pictures drawn next to
    // moving ones, where it saves drawing, keep it.
    void keepRowSpans(bool keep);

    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    // The line last rendered into the texture; empty for a picture.
    const std::string& getText() const { return mText; }

    // True for a picture without a single transparent pixel, after the colour key: it hides what is under it.
    bool isOpaque() const { return mOpaqueFromRow == 0 && isLoaded(); }
    // The first row of the loaded picture from which every row down to the last hides what is under it; the
    // picture's height when its last row does not.
    int getOpaqueFromRow() const { return mOpaqueFromRow; }
    // The same row counted in the pixels render() puts in the window when it draws them one to one; -1 when
    // it scales them. Uploads the picture for the window scale first, as drawing would.
    int getDrawnOpaqueFromRow();
    // Where each row of a picture shows anything, counted in the pixels render() puts in the window when it
    // draws them one to one; nothing known when it scales them, for a line of text, or unless kept. Uploads
    // first, as drawing would.
    RowSpans getDrawnRowSpans();
    // Where render(x, y, clip) puts the picture, in window pixels.
    SDL_Rect drawnRect(int x, int y, const SDL_Rect* clip = nullptr) const;
    // Where renderShown(x, y, clip) draws: drawnRect cut to what shows, or all of it. Empty when nothing shows.
    // Uploads first, as drawing would.
    SDL_Rect drawnShownRect(int x, int y, const SDL_Rect* clip = nullptr);
    // What render() copies from, uploaded for the current window scale first; null while nothing is loaded.
    SDL_Texture* getSDLTexture()
    {
        uploadForWindowScale();
        return mUpload.texture.get();
    }
    // The same as uploaded so far, for code that only looks; null while nothing is uploaded.
    SDL_Texture* currentUpload() const { return mUpload.texture.get(); }

    // Uploads the picture for the current window scale unless that is done: drawing does it on demand, a
    // size change at once. Keeps the old upload when the picture cannot be had again.
    void uploadForWindowScale();

    // Fitting several pictures on every core (PictureFitter): a picture from a file, its loaded pixels still
    // waiting or decoded again, is fitted on a helper thread, then uploaded on the renderer's.
    bool needsRefit() const;
    // Takes the waiting pixels (as they are, when the decoder fitted them just so) or decodes the file, and
    // fits them, touching nothing shared: safe on another thread while this texture is left alone. Null when
    // the file cannot be had again.
    SurfacePtr refitted(bool& shrunk);
    // Uploads what refitted() gave (null keeps the last upload); the renderer's thread only.
    void uploadFitted(SurfacePtr pixels, bool shrunk);
    // The same, the message of a failed upload put in failure instead of printed; false when it failed.
    bool uploadFitted(SurfacePtr pixels, bool shrunk, std::string& failure);

    // What fitting the picture again takes, gathered on the renderer's thread, so that another thread can
    // decode and shrink it while frames go on drawing this texture (LaterFit).
    struct FitOrder {
        std::string path;
        int sourceWidth = 0;
        int sourceHeight = 0;
        double windowScale = 0.0;
        bool shrinks = false;
        PictureScaler::Fit fit;
    };
    // False when there is nothing another thread could do: not a stale picture from a file, or its waiting
    // pixels (which only this texture may take) are still there.
    bool orderRefit(FitOrder& order) const;
    // Decodes the file and fits it as ordered, touching no texture; null when the file cannot be had again.
    static SurfacePtr fittedByOrder(const FitOrder& order, bool& shrunk);
    // Uploads what fittedByOrder gave while the picture still needs just that; otherwise (fitted meanwhile
    // where it was drawn, or its fit changed) lets it go and returns true with no failure.
    bool uploadOrdered(const FitOrder& order, SurfacePtr pixels, bool shrunk, std::string& failure);
    // Lets the waiting pixels of a picture to be shrunk go, so refitted() decodes the file again; they are not
    // held while the first frame is presented.
    void dropWaitingPixels();
    // The bytes of the file's picture decoded: what a refit holds at most while it fits.
    size_t sourceBytes() const { return static_cast<size_t>(mSourceWidth) * static_cast<size_t>(mSourceHeight) * 4; }

private:
    enum class Source { None, File, Text };
    // What was last uploaded, for which window scale, and how its cells lie.
    struct Upload {
        TexturePtr texture;
        // New at every upload but a line rendered again the same: equal versions hold equal pixels.
        Uint64 version = 0;
        double windowScale = 0.0;
        bool fitted = false; // shrunk to the drawn size
        int cellWidth = 0;   // of one cell in the texture
        int cellHeight = 0;
        int opaqueFromRow = 0;
        RowSpans spans; // of a picture's pixels as uploaded
    };

    bool isLoaded() const { return mUpload.texture != nullptr || mPending.pixels != nullptr; }
    // Loaded, and not uploaded for the current window scale.
    bool isStale() const
    {
        return mSource != Source::None && (mUpload.texture == nullptr || mUpload.windowScale != mWindowScale);
    }
    // The loaded picture (waiting, or decoded again) or the line rendered again; null when it cannot be had.
    SurfacePtr takeSource();
    // The file decoded again, keyed; null when it went away or changed size since loading.
    SurfacePtr decodeAgain() const;
    static SurfacePtr decodeAgain(const std::string& path, int width, int height);
    // What the source is shrunk with for the drawn size; false at window scale 1, where nothing is shrunk.
    bool fitFor(PictureScaler::Fit& fit) const;
    // The source shrunk to its drawn size or, at scale 1 or without memory for a copy, the source itself, its
    // colour key made transparent pixels so that it uploads as it is.
    SurfacePtr fitted(SurfacePtr source, bool& shrunk) const;
    static SurfacePtr fitted(SurfacePtr source, bool keyed, const PictureScaler::Fit* fit, bool& shrunk);
    bool upload(const SurfacePtr& pixels, bool shrunk);
    void applyModes() const;
    // Draws the call with this texture's upload, or records it in the recording handed over.
    void copy(DrawCall& call) const;
    void destroyUpload();
    // The cell grid of the loaded picture and the drawn size of one cell.
    SDL_Rect drawnCell() const;
    SDL_Rect sourceRect(const SDL_Rect* clip) const;
    // What render() copies from for the clip, the whole upload without one.
    SDL_Rect uploadedRect(const SDL_Rect* clip) const;
    // Cuts a one-to-one copy's source and quad to the part that shows; false, touching neither, otherwise.
    bool cutToShown(SDL_Rect& source, SDL_Rect& quad) const;

    // The loaded picture waits here, decoded (or fitted already for the window expected), until it is first
    // needed at a known window scale.
    PictureDecoder::Prepared mPending;
    Upload mUpload;
    SDL_Renderer* mRenderer;
    DrawRecording* mRecording;
    TTF_Font* mFont;
    Source mSource;
    std::string mPath;
    // A line is rendered again at full size when the window scale changes.
    std::string mText;
    SDL_Color mTextColor;
    TTF_Font* mTextFont;
    int mSourceWidth;
    int mSourceHeight;
    int mCellWidth;
    int mCellHeight;
    int mWidth;
    int mHeight;
    int mOpaqueFromRow;
    double mWindowScale;
    double mScale;
    SDL_Color mColorMod;
    bool mBlendModeSet;
    SDL_BlendMode mBlendMode;
    bool mKeepsRowSpans;
};
