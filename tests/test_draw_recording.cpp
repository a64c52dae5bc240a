// Noting draws instead of making them: a screen trusts the notes to tell whether it changed, and replays
// them later, so they must see every change of what is drawn and keep what they name alive until then.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <utility>
#include <vector>

#include "MediaSession.h"
#include "SoftCanvas.h"
#include "media/DrawRecording.h"
#include "media/RecordingScope.h"
#include "media/UTexture.h"

namespace {

const SDL_Color BACKDROP = {10, 20, 30, 255};
const SDL_Color WHITE = {255, 255, 255, 255};
const SDL_Color YELLOW = {255, 230, 0, 255};

class DrawRecordingTest : public testing::Test {
protected:
    void SetUp() override
    {
        font = TTF_OpenFont("assets/font.ttf", 32);
        ASSERT_NE(font, nullptr);
        line.setRenderer(canvas.renderer());
        line.setFont(font);
        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
    }
    void TearDown() override
    {
        line.free();
        if (font != nullptr) TTF_CloseFont(font);
    }

    std::vector<DrawCall> record(const std::string& text, SDL_Color color)
    {
        DrawRecording notes(canvas.renderer());
        const RecordingScope scope(notes, {&line});
        if (line.loadFromRenderedText(text, color)) line.render(20, 30);
        return notes.calls();
    }

    MediaSession media;
    SoftCanvas canvas{300, 100};
    TTF_Font* font = nullptr;
    UTexture line;
};

// Two lines taking the same room in the font, so that only the pixels tell them apart.
std::pair<std::string, std::string> linesOfOneSize(TTF_Font* font)
{
    const char* const pairs[][2] = {{"69", "96"}, {"08", "80"}, {"HN", "NH"}, {"ou", "uo"}, {"db", "bd"}};
    for (const auto& pair : pairs) {
        int w[2] = {0, 0};
        int h[2] = {0, 0};
        TTF_SizeText(font, pair[0], &w[0], &h[0]);
        TTF_SizeText(font, pair[1], &w[1], &h[1]);
        if (w[0] == w[1] && h[0] == h[1]) return {pair[0], pair[1]};
    }
    return {};
}

TEST_F(DrawRecordingTest, ALineRenderedAgainDrawsTheSameOnlyWhenItIs)
{
    const auto lines = linesOfOneSize(font);
    ASSERT_FALSE(lines.first.empty()) << "no two lines of one size in the font";
    struct Case {
        const char* what;
        std::string text;
        SDL_Color color;
        bool same;
    };
    const Case cases[] = {
        {"the same line again", lines.first, WHITE, true},
        {"another line in the same room", lines.second, WHITE, false},
        {"the same line in another colour", lines.first, YELLOW, false},
        {"a longer line", lines.first + lines.second, WHITE, false},
    };
    for (const Case& c : cases) {
        const std::vector<DrawCall> first = record(lines.first, WHITE);
        const std::vector<DrawCall> second = record(c.text, c.color);
        ASSERT_EQ(first.size(), 1u) << c.what;
        ASSERT_EQ(second.size(), 1u) << c.what;
        EXPECT_EQ(first[0].drawsTheSame(second[0]), c.same) << c.what;
    }
}

TEST_F(DrawRecordingTest, NothingIsDrawnUntilReplayedAndAReplacedPictureStillIs)
{
    // Drawn plainly, for comparison.
    ASSERT_TRUE(line.loadFromRenderedText("10", WHITE));
    line.render(20, 30);
    const SDL_Rect plain = canvas.paintedBounds(BACKDROP);
    ASSERT_GT(plain.w, 0);
    canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);

    DrawRecording notes(canvas.renderer());
    {
        const RecordingScope scope(notes, {&line});
        line.render(20, 30);
        // Rendering another line gives up the texture the note names; the replay must still draw the first.
        ASSERT_TRUE(line.loadFromRenderedText("7", WHITE));
    }
    EXPECT_EQ(canvas.paintedBounds(BACKDROP).w, 0) << "a noted draw reached the canvas";

    notes.replay();
    const SDL_Rect replayed = canvas.paintedBounds(BACKDROP);
    EXPECT_TRUE(SDL_RectEquals(&replayed, &plain));

    // Inside a clip only the clipped part is drawn.
    canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
    const SDL_Rect clip{plain.x, plain.y, plain.w / 2, plain.h};
    notes.replay(&clip);
    const SDL_Rect clipped = canvas.paintedBounds(BACKDROP);
    EXPECT_EQ(clipped.x, plain.x);
    EXPECT_LE(clipped.x + clipped.w, clip.x + clip.w);
    EXPECT_GT(clipped.w, 0);
}

// Only the pictures handed a recording record into it, only while its scope lasts; a scope inside another
// hands each picture back to the outer recording, not to drawing.
TEST_F(DrawRecordingTest, APictureRecordsOnlyWhileItIsHandedTheRecording)
{
    UTexture other;
    other.setRenderer(canvas.renderer());
    other.setFont(font);
    ASSERT_TRUE(line.loadFromRenderedText("10", WHITE));
    ASSERT_TRUE(other.loadFromRenderedText("7", WHITE));
    DrawRecording outer(canvas.renderer());
    DrawRecording inner(canvas.renderer());
    // True when drawing the line reached the canvas.
    const auto drawLine = [&] {
        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
        line.render(20, 30);
        return canvas.paintedBounds(BACKDROP).w > 0;
    };
    {
        const RecordingScope scope(outer, {&line, nullptr});
        EXPECT_FALSE(drawLine()) << "handed the recording";
        {
            const RecordingScope nested(inner, {&line});
            EXPECT_FALSE(drawLine()) << "handed the inner recording";
        }
        EXPECT_FALSE(drawLine()) << "back with the outer recording";
        canvas.clear(BACKDROP.r, BACKDROP.g, BACKDROP.b);
        other.render(20, 30);
        EXPECT_GT(canvas.paintedBounds(BACKDROP).w, 0) << "a picture not handed the recording draws";
    }
    EXPECT_TRUE(drawLine()) << "after the scope";
    EXPECT_EQ(outer.calls().size(), 2u);
    EXPECT_EQ(inner.calls().size(), 1u);
    other.free();
}

} // namespace
