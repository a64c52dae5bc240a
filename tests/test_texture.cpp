// Pictures and text on a software renderer: colour key, scale arithmetic, drawn sizes and failure messages.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "AssetDir.h"
#include "Capture.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "SoftCanvas.h"
#include "UTexture.h"

namespace {

const SDL_Color BACKDROP = {10, 20, 30, 255};

class TextureTest : public testing::Test {
protected:
    MediaSession media;
    AssetDir dir;
    SoftCanvas canvas{400, 300};

    void SetUp() override { canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b); }
};

TEST_F(TextureTest, LoadingWithoutARendererFailsAndStaysEmpty)
{
    writeFramePicture(dir.path("p.png"), 10, 10, {{200, 0, 0, 255}});
    UTexture texture;
    bool loaded = true;
    const std::string out = captureStdout([&] { loaded = texture.loadFromFile("p.png"); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(out, "Attempted to render a texture without initializing a renderer!\n");
    EXPECT_EQ(texture.getWidth(), 0);
}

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
    EXPECT_EQ(out.rfind("unable to load image assets/nothing.png! SDL_image Error: ", 0), 0u) << out;
}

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

    canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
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
    EXPECT_TRUE(sameColor(canvas.pixel(5, 10), BACKDROP));
    EXPECT_TRUE(sameColor(canvas.pixel(30, 10), SDL_Color{200, 0, 0, 255}));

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
    ASSERT_TRUE(text.loadFromRenderedText("two", SDL_Color{250, 250, 250, 255}));
    EXPECT_EQ(text.getScale(), 0.0);

    // Drawn whole it shows as before; through a clip it has no size at all.
    text.render(0, 0);
    EXPECT_GT(canvas.paintedBounds(BACKDROP).w, 0);
    canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
    SDL_Rect clip = {0, 0, 20, 20};
    text.render(0, 0, &clip);
    EXPECT_EQ(canvas.paintedBounds(BACKDROP).w, 0);
    text.free();
    TTF_CloseFont(font);
}

TEST_F(TextureTest, FreeingKeepsWindowScaleAndIsHarmlessTwice)
{
    writeFramePicture(dir.path("p.png"), 10, 10, {{200, 0, 0, 255}});
    UTexture texture;
    texture.setRenderer(canvas.renderer());
    texture.setScale(0.25); // a never-loaded texture keeps what it is given
    texture.free();
    EXPECT_EQ(texture.getScale(), 0.25);

    ASSERT_TRUE(texture.loadFromFile("p.png"));
    texture.setWindowScale(0.5);
    texture.free();
    texture.free();
    EXPECT_EQ(texture.getWidth(), 0);
    EXPECT_EQ(texture.getScale(), 0.0);
    EXPECT_EQ(texture.getWindowScale(), 0.5);
    texture.render(0, 0); // an empty texture draws nothing
    EXPECT_EQ(canvas.paintedBounds(BACKDROP).w, 0);
}

} // namespace
