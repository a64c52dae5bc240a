// The score: its texts, the new-high-score latch, the end-of-run line, the announcements it keeps, and where it draws.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <sstream>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "Capture.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "SoftCanvas.h"
#include "TextPixels.h"
#include "app/Constants.h"
#include "ui/UScore.h"

namespace {

const SDL_Color WHITE = {255, 255, 255, 255};
// The picture is one solid colour unlike the white background, so its painted bounds are exactly
// its edges.
const SDL_Color PICTURE = {30, 160, 60, 255};
// The score shows the picture at twice its size, so this one is expected to cover 80 by 60 pixels
// at window scale 1.
const int PICTURE_W = 40;
const int PICTURE_H = 30;
const int W = 600;
const int H = 400;

// A final newline adds no empty entry, so the size of the result is the number of lines printed.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Reads the canvas row by row and packs each pixel as 0xRRGGBB, so {30, 160, 60} becomes 0x1EA03C.
// Alpha is left out. Two equal snapshots mean that the frames match in every pixel.
std::vector<Uint32> snapshot(const SoftCanvas& canvas)
{
    std::vector<Uint32> pixels;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const SDL_Color c = canvas.pixel(x, y);
            pixels.push_back((c.r << 16) | (c.g << 8) | c.b);
        }
    }
    return pixels;
}

// Members are destroyed in reverse order, so score goes first and media last, after the canvas and
// the asset folder. Keep media at the top and score below the canvas, because the score's textures
// belong to the canvas's renderer.
class ScoreTest : public testing::Test {
protected:
    MediaSession media;
    AssetDir dir;
    SoftCanvas canvas{W, H};
    TTF_Font* small = nullptr;
    TTF_Font* medium = nullptr;
    TTF_Font* large = nullptr;
    UScore score;

    void SetUp() override
    {
        // The picture has to exist before a test calls load. The three fonts are the test's own
        // references: 12 for announcements, 32 for the two run lines and 72 for the final line. A
        // changed size in the score then shows up as a text mismatch.
        writeAssetPicture(dir, "assets/back_to_the_top.png", PICTURE_W, PICTURE_H, {PICTURE});
        small = TTF_OpenFont("assets/font.ttf", 12);
        medium = TTF_OpenFont("assets/font.ttf", 32);
        large = TTF_OpenFont("assets/font.ttf", 72);
        ASSERT_TRUE(small && medium && large);
        canvas.clear(255, 255, 255);
    }

    void TearDown() override
    {
        // Textures are released here while the renderer still exists. The fonts are checked for
        // null because TearDown also runs after SetUp has failed to open one.
        score.free();
        for (TTF_Font* font : {small, medium, large}) {
            if (font != nullptr) TTF_CloseFont(font);
        }
    }

    // A good load prints nothing. The ASSERT leaves only this helper, so after a failed load the
    // test body itself still carries on.
    void loadQuietly()
    {
        bool loaded = false;
        EXPECT_EQ(captureStdout([&] { loaded = score.load(canvas.renderer()); }), "");
        ASSERT_TRUE(loaded);
    }

    // A text texture holds a line when it has that line's size in that font and the same pixels in the text colour.
    void expectText(const UTexture* texture, TTF_Font* font, const std::string& expected)
    {
        // This returns before a null texture is dereferenced below.
        ASSERT_NE(texture, nullptr);
        int w = 0, h = 0;
        TTF_SizeText(font, expected.c_str(), &w, &h);
        EXPECT_EQ(texture->getWidth(), w) << "expected \"" << expected << "\"";
        EXPECT_EQ(texture->getHeight(), h) << "expected \"" << expected << "\"";
        EXPECT_EQ(textDifference(canvas.renderer(), *texture, font, expected, TEXT_COLOR), "");
    }

    // Draws a line by hand where the score should draw it.
    void drawReference(TTF_Font* font, const std::string& text, double x, double y, double windowScale, bool centred)
    {
        UTexture reference;
        reference.setRenderer(canvas.renderer());
        reference.setFont(font);
        ASSERT_TRUE(reference.loadFromRenderedText(text, TEXT_COLOR));
        reference.setWindowScale(windowScale);
        if (centred) {
            x -= reference.getWidth() * windowScale / 2.0;
            y -= reference.getHeight() * windowScale / 2.0;
        }
        reference.render(static_cast<int>(x), static_cast<int>(y));
    }

    void drawPictureReference(double windowScale)
    {
        UTexture picture;
        picture.setRenderer(canvas.renderer());
        ASSERT_TRUE(picture.loadFromFile("assets/back_to_the_top.png"));
        picture.setScale(2.0);
        picture.setWindowScale(windowScale);
        // The size already includes the scale of 2 but not the window scale. At window scale 1 the
        // 80 by 60 picture starts at 260, 30; at 0.5 it starts at 280, 45, round the same centre.
        const double x = W / 2.0 - picture.getWidth() * windowScale / 2.0;
        const double y = 3.0 * H / 20.0 - picture.getHeight() * windowScale / 2.0;
        picture.render(static_cast<int>(x), static_cast<int>(y));
    }
};

TEST_F(ScoreTest, LoadMakesThePlaceholders)
{
    loadQuietly();
    expectText(score.getScoreText(), medium, "[No Score]");
    expectText(score.getHighScoreText(), medium, "[No High Score]");
    expectText(score.getFinalText(), large, "[No Score]");
    EXPECT_EQ(score.getBackToTheTop()->getWidth(), 2 * PICTURE_W);
    EXPECT_EQ(score.getBackToTheTop()->getHeight(), 2 * PICTURE_H);
    EXPECT_EQ(score.getScore(), 0);
    EXPECT_FALSE(score.checkNewHighScore());

    // Reset is what turns the placeholder into a real line, starting at 0.
    score.reset();
    expectText(score.getScoreText(), medium, "Score : 0");
}

// Scores with digits of one width make lines of one size; only the pixels tell them apart.
TEST_F(ScoreTest, TheScoreLineIsToldFromAnotherOfTheSameSizeByItsPixels)
{
    loadQuietly();
    score.reset();
    score.addScore(6, Vec3());
    int w6 = 0, h6 = 0, w8 = 0, h8 = 0;
    TTF_SizeText(medium, "Score : 6", &w6, &h6);
    TTF_SizeText(medium, "Score : 8", &w8, &h8);
    // If the widths differed, size alone would tell the lines apart and the pixel comparison would
    // go untested.
    ASSERT_EQ(std::make_pair(w6, h6), std::make_pair(w8, h8)) << "the two lines should have one size";
    expectText(score.getScoreText(), medium, "Score : 6");
    const std::string wrong = textDifference(canvas.renderer(), *score.getScoreText(), medium, "Score : 8", TEXT_COLOR);
    // An empty answer means a match. Finding "pixels differ" shows that the comparison got past
    // the sizes and failed on the pixels.
    EXPECT_NE(wrong.find("pixels differ"), std::string::npos) << wrong;

    score.addScore(2, Vec3());
    expectText(score.getScoreText(), medium, "Score : 8");
    EXPECT_NE(textDifference(canvas.renderer(), *score.getScoreText(), medium, "Score : 6", TEXT_COLOR), "");
    // The colour counts too: the right line in another colour is not the line shown.
    EXPECT_NE(textDifference(canvas.renderer(), *score.getScoreText(), medium, "Score : 8", SDL_Color{0, 0, 0, 255}),
              "");
}

TEST_F(ScoreTest, AMissingPictureIsReportedAndTheRestLoads)
{
    // This overwrites the valid picture from SetUp with bytes that no image loader accepts.
    dir.writeFile("assets/back_to_the_top.png", "not a picture");
    bool loaded = true;
    const auto out = lines(captureStdout([&] { loaded = score.load(canvas.renderer()); }));
    EXPECT_FALSE(loaded);
    ASSERT_EQ(out.size(), 2u);
    // rfind with position 0 tests for a prefix, leaving the library's own error text after it
    // open.
    EXPECT_EQ(out[0].rfind("unable to load image assets/back_to_the_top.png!", 0), 0u) << out[0];
    EXPECT_EQ(out[1], "Failed to load the back to the top texture!");
    expectText(score.getScoreText(), medium, "[No Score]");
    expectText(score.getFinalText(), large, "[No Score]");
}

// Without the font every text stays empty: each rendering says why, nothing is drawn and nothing crashes.
TEST_F(ScoreTest, WithoutTheFontNothingCrashesAndNoTextIsDrawn)
{
    // While this second folder exists it takes the place of the fixture's, so the picture is
    // written again. The reference fonts are already open and do not need the missing file.
    AssetDir noFont({"font.ttf"});
    writeAssetPicture(noFont, "assets/back_to_the_top.png", PICTURE_W, PICTURE_H, {PICTURE});
    bool loaded = true;
    const auto out = lines(captureStdout([&] { loaded = score.load(canvas.renderer()); }));
    EXPECT_FALSE(loaded);
    const std::string noFontText = "Attempted to render a text texture without initializing a font!";
    // The order follows the load: the medium font with the score and high score lines, then the
    // large font with the final line. The picture is present and so adds no message.
    const std::vector<std::string> expected = {"Failed to load font, SDL_ttf Error: ",
                                               "Failed to load font! SDL_ttf Error: ",
                                               noFontText,
                                               "Failed to load score text!",
                                               noFontText,
                                               "Failed to load high score text!",
                                               "Failed to load font! SDL_ttf Error: ",
                                               noFontText,
                                               "Failed to load UScore text!"};
    // Stops here on a different count, so the loop below cannot index past the end of out.
    ASSERT_EQ(out.size(), expected.size()) << testing::PrintToString(out);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(out[i].rfind(expected[i], 0), 0u) << out[i];
    EXPECT_NE(out[0].find("assets/font.ttf"), std::string::npos) << "the error text should name the file";

    // Runs the whole life of a score after a failed load. The award must still count and keep its
    // announcement, though the announcement has no text to show.
    const std::string later = captureStdout([&] {
        score.setHighScore(5);
        score.setName("abc");
        score.reset();
        score.addScore(12, Vec3(410.0, 665.0, 0.0));
        score.update(0.016);
        score.render(Vec3(W, H, 0));
    });
    EXPECT_NE(later.find("Failed to load TrickTexture text!\n"), std::string::npos);
    EXPECT_EQ(score.getScore(), 12);
    EXPECT_EQ(score.getTricks().size(), 1u);
    EXPECT_EQ(canvas.paintedBounds(WHITE).w, 0) << "a text was drawn without a font";

    // The end-of-run screen still shows its picture, and only that.
    captureStdout([&] { score.renderFinal(Vec3(W, H, 0)); });
    const SDL_Rect drawn = canvas.paintedBounds(WHITE);
    // In numbers, the bounds are x 260, y 30, width 80 and height 60.
    EXPECT_EQ(drawn.x, W / 2 - PICTURE_W);
    EXPECT_EQ(drawn.y, 3 * H / 20 - PICTURE_H);
    EXPECT_EQ(drawn.w, 2 * PICTURE_W);
    EXPECT_EQ(drawn.h, 2 * PICTURE_H);
    // The high score goes from 5 to 12 even though the line announcing it could not be rendered.
    EXPECT_EQ(score.getHighScore(), 12);
    EXPECT_TRUE(score.checkNewHighScore());

    score.free();
    score.free();
}

// Scripts of awards ('a'), resets ('r') and latch checks ('c', expecting the value) against a starting high score.
TEST_F(ScoreTest, TheLatchIsSetByTheFirstAwardAboveTheHighScoreAndClearedOnlyByTheCheck)
{
    // For 'a' the value is the points awarded, for 'c' it is 1 or 0 for the latch expected, and
    // for 'r' it is ignored.
    struct Step {
        char op;
        int value;
    };
    struct Case {
        const char* name;
        int highScore;
        std::vector<Step> steps;
    };
    // In "set again after a check" the total goes from 12 to 13, both above 5, so an award sets
    // the latch again even when the score was already above. In the last script 6 sets it, the
    // check clears it, and -3 leaves 3, which is not above 5.
    const Case cases[] = {
        {"one award above", 5, {{'a', 12}, {'c', 1}, {'c', 0}}},
        {"a second award keeps it set", 5, {{'a', 12}, {'a', 3}, {'c', 1}, {'c', 0}}},
        {"set again after a check", 5, {{'a', 12}, {'c', 1}, {'a', 1}, {'c', 1}, {'c', 0}}},
        {"equal is not above", 12, {{'a', 12}, {'c', 0}}},
        {"crossed on the second award", 5, {{'a', 3}, {'c', 0}, {'a', 3}, {'c', 1}}},
        {"kept through a reset", 5, {{'a', 12}, {'r', 0}, {'r', 0}, {'c', 1}, {'c', 0}}},
        {"a negative award below stays clear", 5, {{'a', 6}, {'c', 1}, {'a', -3}, {'c', 0}}},
    };
    loadQuietly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        score.checkNewHighScore(); // start each script with the latch clear
        score.setHighScore(c.highScore);
        // Reset brings the points back to 0 for the next script but does not touch the latch,
        // which is why the check above is needed as well.
        score.reset();
        int expectedScore = 0;
        for (const Step& s : c.steps) {
            if (s.op == 'a') {
                score.addScore(s.value, Vec3(410.0, 665.0, 0.0));
                expectedScore += s.value;
                EXPECT_EQ(score.getScore(), expectedScore);
                expectText(score.getScoreText(), medium, "Score : " + std::to_string(expectedScore));
                // The newest announcement is at the back. The plus sign is put before any value,
                // so the award of -3 is expected to read "+-3".
                expectText(score.getTricks().back()->getText(), small, "+" + std::to_string(s.value));
            } else if (s.op == 'r') {
                score.reset();
                expectedScore = 0;
            } else {
                // Asking also clears the latch, so call it once per step; two 'c' steps in a row
                // give 1 and then 0.
                EXPECT_EQ(score.checkNewHighScore(), s.value == 1);
            }
        }
        EXPECT_EQ(score.getHighScore(), c.highScore) << "only the end-of-run line raises the high score";
    }
}

TEST_F(ScoreTest, ABeatenHighScoreIsRaisedWhenTheFinalLineIsComposed)
{
    loadQuietly();
    score.setHighScore(5);
    score.setName("abc");
    score.reset();
    score.addScore(12, Vec3(410.0, 665.0, 0.0));
    // The award alone changes neither the stored high score nor its line; renderFinal below does
    // both.
    EXPECT_EQ(score.getHighScore(), 5);
    expectText(score.getHighScoreText(), medium, "Hi-Score: 5 abc");

    score.renderFinal(Vec3(W, H, 0));
    EXPECT_EQ(score.getHighScore(), 12);
    expectText(score.getHighScoreText(), medium, "Hi-Score: 12 abc");
    expectText(score.getFinalText(), large, "New Hi-Score: 12 abc");
    EXPECT_TRUE(score.checkNewHighScore()) << "composing the line does not consume the latch";

    score.setName("WWWWW");
    EXPECT_EQ(score.getName(), "WWWWW");
    expectText(score.getHighScoreText(), medium, "Hi-Score: 12 WWWWW");
    // A new name redraws the high score line at once, but the final line keeps the name it was
    // composed with until it is composed again.
    expectText(score.getFinalText(), large, "New Hi-Score: 12 abc");
}

TEST_F(ScoreTest, TheFinalLineIsComposedOncePerRun)
{
    loadQuietly();
    score.setHighScore(1000);
    score.setName("abc");
    score.reset();
    score.addScore(3, Vec3());
    // Repeated frames of one finished run must leave its line unchanged.
    for (int frame = 0; frame < 5; ++frame) score.renderFinal(Vec3(W, H, 0));
    expectText(score.getFinalText(), large, "Final Score : 3");

    // Points landing after the line was made (a jump in the air at the crash) compose it again.
    score.addScore(4, Vec3());
    score.renderFinal(Vec3(W, H, 0));
    expectText(score.getFinalText(), large, "Final Score : 7");
    EXPECT_EQ(score.getHighScore(), 1000);

    // Without the reset the points would add to the 7 from before, giving 1007 and beating the
    // high score.
    score.reset();
    score.addScore(1000, Vec3());
    score.renderFinal(Vec3(W, H, 0));
    expectText(score.getFinalText(), large, "Final Score : 1000");
    EXPECT_EQ(score.getHighScore(), 1000) << "equal to the high score is not a new one";

    score.reset();
    score.addScore(2000, Vec3());
    score.renderFinal(Vec3(W, H, 0));
    expectText(score.getFinalText(), large, "New Hi-Score: 2000 abc");
    EXPECT_EQ(score.getHighScore(), 2000);
}

TEST_F(ScoreTest, PointsAfterTheLineWasMadeRaiseTheHighScoreForTheNameEnteredAfterThem)
{
    // The run's line is made on the first end-of-run frame; a late landing then beats the high score
    // and the name entry follows. The stored record must be the new score with the new name.
    loadQuietly();
    // The numbers place the record between the two awards: 11 is below 12, and 11 + 2 = 13 is
    // above it.
    score.setHighScore(12);
    score.setName("OLD");
    score.reset();
    score.addScore(11, Vec3());
    score.renderFinal(Vec3(W, H, 0));
    EXPECT_EQ(score.getHighScore(), 12);

    score.addScore(2, Vec3());
    EXPECT_TRUE(score.checkNewHighScore());
    // The name is entered before the next renderFinal, so the line composed there carries NEW with
    // the 13.
    score.setName("NEW");
    score.renderFinal(Vec3(W, H, 0));
    EXPECT_EQ(score.getHighScore(), 13);
    EXPECT_EQ(score.getName(), "NEW");
    expectText(score.getFinalText(), large, "New Hi-Score: 13 NEW");
    expectText(score.getHighScoreText(), medium, "Hi-Score: 13 NEW");
}

TEST_F(ScoreTest, AnnouncementsLeaveInOrderAndAllGoAtReset)
{
    loadQuietly();
    score.reset();
    score.addScore(2, Vec3(410.0, 275.0, 0.0));
    // The pointer is kept to check identity: the same object must stay in front, not merely one
    // with equal text.
    const TrickTexture* first = score.getTricks()[0];
    // Ages the first announcement by a second before the other two exist, so that only it can
    // expire below.
    score.update(1.0);
    score.addScore(4, Vec3(410.0, 665.0, 0.0));
    score.addScore(12, Vec3(410.0, 1055.0, 0.0));
    const std::vector<TrickTexture*> later = {score.getTricks()[1], score.getTricks()[2]};
    score.update(1.0); // the first is now 2 s old, the others 1 s
    ASSERT_EQ(score.getTricks().size(), 3u);
    // It survives although it is now 2 s old, because an update judges the age from before its own
    // step: that was 1 s when the last call began.
    EXPECT_EQ(score.getTricks()[0], first);

    score.update(0.016); // this update finds the first past 1.8 s
    // Comparing the pointers checks both that the right one left and that the other two kept their
    // order.
    EXPECT_EQ(score.getTricks(), later);

    score.reset();
    EXPECT_TRUE(score.getTricks().empty());
}

// Compares whole frames with the same texts drawn by hand at the expected spots.
TEST_F(ScoreTest, DrawsItsTextsWhereTheyBelongAtEveryWindowScale)
{
    loadQuietly();
    score.setHighScore(40);
    score.setName("abc");
    score.reset();
    score.addScore(7, Vec3(410.0, 665.0, 0.0));
    // One long step only ages the announcement past its limit; it takes the next update to remove
    // it.
    score.update(2.0);
    score.update(0.016); // the announcement is gone, so only the two texts are drawn
    ASSERT_TRUE(score.getTricks().empty());

    for (double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        score.setWindowScale(scale);

        canvas.clear(255, 255, 255);
        score.render(Vec3(W, H, 0));
        const auto drawn = snapshot(canvas);
        canvas.clear(255, 255, 255);
        // The window scale shrinks the texts but not their positions. In this window the score
        // line starts at 30, 366 (from 366.67) and the high score line at 450, 8.
        drawReference(medium, "Score : 7", W * 0.05, H * (11.0 / 12.0), scale, false);
        drawReference(medium, "Hi-Score: 40 abc", W * 0.75, H * 0.02, scale, false);
        EXPECT_TRUE(drawn == snapshot(canvas)) << "run texts misplaced";

        // The first end-of-run frame also shows the unbeaten high score; later frames do not.
        canvas.clear(255, 255, 255);
        score.renderFinal(Vec3(W, H, 0));
        const auto firstFrame = snapshot(canvas);
        canvas.clear(255, 255, 255);
        // The canvas is cleared before each frame, so anything seen here was drawn by this second
        // call and is not left over from the first.
        score.renderFinal(Vec3(W, H, 0));
        const auto laterFrame = snapshot(canvas);
        canvas.clear(255, 255, 255);
        drawPictureReference(scale);
        // The final line is centred on 300, 340.
        drawReference(large, "Final Score : 7", W / 2.0, 17.0 * H / 20.0, scale, true);
        EXPECT_TRUE(laterFrame == snapshot(canvas)) << "end-of-run texts misplaced";
        // Drawn on top of the reference for later frames without clearing, which turns it into the
        // reference for the first one.
        drawReference(medium, "Hi-Score: 40 abc", W * 0.75, H * 0.02, scale, false);
        EXPECT_TRUE(firstFrame == snapshot(canvas)) << "first end-of-run frame";

        score.reset(); // so the next pass composes its line again
        score.addScore(7, Vec3(410.0, 665.0, 0.0));
        EXPECT_EQ(score.getTricks().back()->getText()->getWindowScale(), 1.0) << "announcements keep scale 1";
        score.update(2.0);
        score.update(0.016);
    }
}

TEST_F(ScoreTest, FreeLeavesNothingAndIsSafeTwice)
{
    loadQuietly();
    score.reset();
    score.addScore(2, Vec3());
    score.free();
    EXPECT_TRUE(score.getTricks().empty());
    EXPECT_EQ(score.getScoreText(), nullptr);
    EXPECT_EQ(score.getHighScoreText(), nullptr);
    EXPECT_EQ(score.getFinalText(), nullptr);
    EXPECT_EQ(score.getBackToTheTop(), nullptr);
    score.free();
    // After free the texture getters return null, yet drawing and scaling must still be allowed
    // and must paint nothing.
    score.render(Vec3(W, H, 0));
    score.renderFinal(Vec3(W, H, 0));
    score.setWindowScale(2.0);
    EXPECT_EQ(canvas.paintedBounds(WHITE).w, 0);
}

} // namespace
