// Pictures and text on a software renderer: colour key, scale arithmetic, drawn sizes, drawing only what shows
// and failure messages.
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "AssetDir.h"
#include "Capture.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "SoftCanvas.h"
#include "media/UTexture.h"

namespace {

// Differs from the picture colours and from the near-white text, so whatever is painted in them
// can be told from the cleared canvas.
const SDL_Color BACKDROP = {10, 20, 30, 255};

// The canvas is declared last and so is destroyed first, while the media session is still up.
// Textures are locals of each test and are gone before the renderer they were made with.
class TextureTest : public testing::Test {
protected:
    MediaSession media;
    AssetDir dir;
    SoftCanvas canvas{400, 300};

    void SetUp() override { canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b); }
};

TEST_F(TextureTest, LoadingWithoutARendererFailsAndStaysEmpty)
{
    // The picture really exists, so the missing renderer is the only cause left for the failure.
    writeFramePicture(dir.path("p.png"), 10, 10, {{200, 0, 0, 255}});
    UTexture texture;
    // Starts as true so that a false afterwards can only come from the call.
    bool loaded = true;
    const std::string out = captureStdout([&] { loaded = texture.loadFromFile("p.png"); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(out, "Attempted to render a texture without initializing a renderer!\n");
    EXPECT_EQ(texture.getWidth(), 0);
}

// Both parts are missing, but the exact match allows one message: the font is checked first and
// loading stops there.
TEST_F(TextureTest, TextWithNeitherFontNorRendererNamesOnlyTheFont)
{
    UTexture texture;
    const std::string out = captureStdout([&] { EXPECT_FALSE(texture.loadFromRenderedText("x", BACKDROP)); });
    EXPECT_EQ(out, "Attempted to render a text texture without initializing a font!\n");
}

TEST_F(TextureTest, AMissingFileNamesItsPath)
{
    UTexture texture;
    texture.setRenderer(canvas.renderer());
    const std::string out = captureStdout([&] { EXPECT_FALSE(texture.loadFromFile("assets/nothing.png")); });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message is SDL_image's own wording and is left open.
    EXPECT_EQ(out.rfind("unable to load image assets/nothing.png! SDL_image Error: ", 0), 0u) << out;
}

// Each factor applies to the current size: 100 x 50 becomes 60 x 30 at 0.6, then 30 x 15 at 0.5,
// not 50 x 25. getScale returns the last factor given and not the product 0.3. 125 * 0.7 is 87.5,
// which is cut to 87.
TEST_F(TextureTest, ScaleCompoundsAndTruncates)
{
    writeFramePicture(dir.path("a.png"), 100, 50, {{200, 0, 0, 255}});
    writeFramePicture(dir.path("b.png"), 125, 10, {{200, 0, 0, 255}});
    UTexture a;
    a.setRenderer(canvas.renderer());
    ASSERT_TRUE(a.loadFromFile("a.png"));
    a.setScale(0.6);
    EXPECT_EQ(a.getWidth(), 60);
    EXPECT_EQ(a.getHeight(), 30);
    a.setScale(0.5);
    EXPECT_EQ(a.getWidth(), 30);
    EXPECT_EQ(a.getHeight(), 15);
    EXPECT_EQ(a.getScale(), 0.5);

    UTexture b;
    b.setRenderer(canvas.renderer());
    ASSERT_TRUE(b.loadFromFile("b.png"));
    b.setScale(0.7);
    EXPECT_EQ(b.getWidth(), 87);
}

TEST_F(TextureTest, DrawnSizesAtWindowScaleAreTruncated)
{
    writeFramePicture(dir.path("wide.png"), 300, 90, {{200, 0, 0, 255}});
    UTexture texture;
    texture.setRenderer(canvas.renderer());
    ASSERT_TRUE(texture.loadFromFile("wide.png"));
    texture.setWindowScale(1100.0 / 1500.0);

    texture.render(5, 7);
    SDL_Rect drawn = canvas.paintedBounds(BACKDROP);
    EXPECT_EQ(drawn.x, 5);
    EXPECT_EQ(drawn.y, 7);
    EXPECT_EQ(drawn.w, 219); // 219.99999999999997, truncated
    EXPECT_EQ(drawn.h, 66);

    // Without this the wider first drawing would still be there and be measured in place of the
    // clipped one.
    canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
    // The clip sets the size to scale: 200 * 1100 / 1500 is 146.67, cut to 146.
    SDL_Rect clip = {0, 0, 200, 90};
    texture.render(0, 0, &clip);
    drawn = canvas.paintedBounds(BACKDROP);
    EXPECT_EQ(drawn.w, 146);
    EXPECT_EQ(drawn.h, 66);
}

TEST_F(TextureTest, CyanInAPictureIsTransparentButNotInText)
{
    writeFramePicture(dir.path("keyed.png"), 40, 20, {{0, 255, 255, 255}, {200, 0, 0, 255}}); // cyan left half
    UTexture picture;
    picture.setRenderer(canvas.renderer());
    ASSERT_TRUE(picture.loadFromFile("keyed.png"));
    picture.render(0, 0);
    // Columns 0 to 19 are cyan and 20 to 39 red, so 5 and 30 lie well inside each half.
    EXPECT_TRUE(sameColor(canvas.pixel(5, 10), BACKDROP));
    EXPECT_TRUE(sameColor(canvas.pixel(30, 10), SDL_Color{200, 0, 0, 255}));

    // Large glyphs have solid middles, so exact text colour is found there even if the edges are
    // blended.
    TTF_Font* font = TTF_OpenFont("assets/font.ttf", 72);
    ASSERT_NE(font, nullptr);
    UTexture text;
    text.setRenderer(canvas.renderer());
    text.setFont(font);
    ASSERT_TRUE(text.loadFromRenderedText("HH", SDL_Color{0, 255, 255, 255}));
    canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
    text.render(0, 0);
    int cyanPixels = 0;
    for (int y = 0; y < text.getHeight(); ++y)
        for (int x = 0; x < text.getWidth(); ++x)
            if (sameColor(canvas.pixel(x, y), SDL_Color{0, 255, 255, 255})) ++cyanPixels;
    EXPECT_GT(cyanPixels, 100);
    // The text is released before the font it was given is closed.
    text.free();
    TTF_CloseFont(font);
}

TEST_F(TextureTest, AReloadedTextureHasScaleZeroUntilSetAgain)
{
    TTF_Font* font = TTF_OpenFont("assets/font.ttf", 32);
    ASSERT_NE(font, nullptr);
    UTexture text;
    text.setRenderer(canvas.renderer());
    text.setFont(font);
    ASSERT_TRUE(text.loadFromRenderedText("one", BACKDROP));
    EXPECT_EQ(text.getScale(), 1.0);
    // Reloading frees the previous text first, which sets the scale to 0, and the new load does
    // not bring it back to 1. The colour changes as well, since text in BACKDROP could not be seen
    // by paintedBounds.
    ASSERT_TRUE(text.loadFromRenderedText("two", SDL_Color{250, 250, 250, 255}));
    EXPECT_EQ(text.getScale(), 0.0);

    // Drawn whole it shows as before; through a clip it has no size at all.
    text.render(0, 0);
    EXPECT_GT(canvas.paintedBounds(BACKDROP).w, 0);
    canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
    SDL_Rect clip = {0, 0, 20, 20};
    // The clipped size is multiplied by the texture's scale, so 20 pixels at scale 0 come to
    // nothing.
    text.render(0, 0, &clip);
    EXPECT_EQ(canvas.paintedBounds(BACKDROP).w, 0);
    text.free();
    TTF_CloseFont(font);
}

// A sheet of three 40 x 40 cells: a block off the middle of the first, a block reaching the second's corner, the
// third empty. Drawing only what shows must leave every pixel as the whole cell would, drawn one to one or
// shrunk, and fall back to the whole cell when the picture is stretched or keeps no spans.
TEST_F(TextureTest, DrawingOnlyWhatShowsLeavesTheSamePixels)
{
    // Cell 0 holds a block 8, 12 from its corner, so drawn at 50, 60 it shows at 58, 72. The other
    // block starts at 60, 20 on the sheet, which is 20, 20 within cell 1, so it shows at 70, 80.
    // At window scale 0.5 that offset and the size halve, giving 60, 70 and 10 x 10.
    ASSERT_TRUE(writePicture(dir.path("sheet.png"), 120, 40,
                             {{{8, 12, 10, 6}, {200, 30, 30, 255}}, {{60, 20, 20, 20}, {30, 200, 30, 255}}}));
    struct Case {
        const char* what;
        double windowScale;
        double scale;
        bool keep;
        int cell;
        SDL_Rect shown; // what drawnShownRect gives at (50, 60); w == 0 for nothing
    };
    const Case cases[] = {
        {"a block inside its cell", 1.0, 1.0, true, 0, {58, 72, 10, 6}},
        {"a block at the cell's corner", 1.0, 1.0, true, 1, {70, 80, 20, 20}},
        {"an empty cell", 1.0, 1.0, true, 2, {50, 60, 0, 0}},
        {"spans not kept", 1.0, 1.0, false, 0, {50, 60, 40, 40}},
        {"stretched by its own scale", 1.0, 2.0, true, 0, {50, 60, 80, 80}},
        {"shrunk to the window", 0.5, 1.0, true, 1, {60, 70, 10, 10}},
    };
    for (const Case& c : cases) {
        UTexture sheet;
        sheet.setRenderer(canvas.renderer());
        ASSERT_TRUE(sheet.loadFromFile("sheet.png"));
        sheet.setScale(c.scale);
        sheet.setCellSize(40, 40);
        sheet.keepRowSpans(c.keep);
        sheet.setWindowScale(c.windowScale);
        SDL_Rect frame{40 * c.cell, 0, 40, 40};

        const SDL_Rect shown = sheet.drawnShownRect(50, 60, &frame);
        EXPECT_EQ(shown.w, c.shown.w) << c.what;
        EXPECT_EQ(shown.h, c.shown.h) << c.what;
        // A cell with nothing to show has no meaningful position, so only its size is compared.
        if (c.shown.w > 0) {
            EXPECT_EQ(shown.x, c.shown.x) << c.what;
            EXPECT_EQ(shown.y, c.shown.y) << c.what;
        }

        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
        sheet.render(50, 60, &frame);
        // Keeps the full-cell drawing row by row, so pixel x, y is found at y * 400 + x when the
        // second drawing is compared with it.
        std::vector<SDL_Color> whole;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) whole.push_back(canvas.pixel(x, y));
        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
        sheet.renderShown(50, 60, &frame);
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (!sameColor(canvas.pixel(x, y), whole[static_cast<size_t>(y) * 400 + x])) ++differing;
        EXPECT_EQ(differing, 0) << c.what;
        const SDL_Rect painted = canvas.paintedBounds(BACKDROP);
        if (painted.w > 0) {
            SDL_Rect both;
            // The union equals shown only if the painted area adds nothing to it, in other words
            // lies wholly within it. Empty drawings are skipped, as they have no bounds to
            // compare.
            SDL_UnionRect(&painted, &shown, &both);
            EXPECT_TRUE(SDL_RectEquals(&both, &shown)) << c.what << ": drawn outside the rectangle said to hold it";
        }
    }
}

TEST_F(TextureTest, FreeingKeepsWindowScaleAndIsHarmlessTwice)
{
    writeFramePicture(dir.path("p.png"), 10, 10, {{200, 0, 0, 255}});
    UTexture texture;
    texture.setRenderer(canvas.renderer());
    texture.setScale(0.25); // a never-loaded texture keeps what it is given
    texture.free();
    // Freeing resets the scale only if there was a picture to free.
    EXPECT_EQ(texture.getScale(), 0.25);

    ASSERT_TRUE(texture.loadFromFile("p.png"));
    texture.setWindowScale(0.5);
    texture.free();
    texture.free();
    EXPECT_EQ(texture.getWidth(), 0);
    // A loaded texture does lose its own scale, while the window scale belongs to the window and
    // survives for the next load.
    EXPECT_EQ(texture.getScale(), 0.0);
    EXPECT_EQ(texture.getWindowScale(), 0.5);
    texture.render(0, 0); // an empty texture draws nothing
    EXPECT_EQ(canvas.paintedBounds(BACKDROP).w, 0);
}

} // namespace
