// The window on the dummy video driver: sizes after a scale change, the icon's failures, free twice.
#include <gtest/gtest.h>

#include "Capture.h"
#include "MediaSession.h"
#include "app/UWindow.h"

namespace {

TEST(Window, ScaleResizesTheWindowAndKeepsTheExactLayoutSize)
{
    MediaSession media;
    UWindow window;
    ASSERT_TRUE(window.init("Kelvara", 1500, 1090));
    ASSERT_NE(window.getRenderer(), nullptr);
    EXPECT_EQ(window.getScale(), 1.0);

    // The window takes whole pixels while the layout keeps its fraction: 1090 * 700 / 1500 is
    // 508.67, so SDL reports 508 and getSize() still gives 508.67.
    struct Case {
        double scale;
        int w, h;
        double layoutH;
    };
    // Scales count from the 1500 x 1090 design size and do not compound: the second row expects a
    // width of 1100, where scaling the 700 left by the first would give 513.
    const Case cases[] = {
        {700.0 / 1500.0, 700, 508, 508.6666666}, {1100.0 / 1500.0, 1100, 799, 799.3333333}, {1.0, 1500, 1090, 1090.0}};
    for (const auto& c : cases) {
        window.setScale(c.scale);
        window.center();
        EXPECT_NEAR(window.getSize().x, c.w, 1e-9);
        EXPECT_NEAR(window.getSize().y, c.layoutH, 1e-6);
        int w = 0, h = 0;
        // ID 1 works because SDL numbers windows from 1 and this is the first one created in the
        // session.
        SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    window.free();
    window.free();
    EXPECT_EQ(window.getRenderer(), nullptr);
}

TEST(Window, IconFailures)
{
    MediaSession media;
    UWindow bare; // never created, so it has no renderer
    std::string out = captureStdout([&] { EXPECT_FALSE(bare.setIcon("assets/snowboarder_icon.png")); });
    EXPECT_EQ(out, "Attempted to in set window icon without properly initializing the UWindow object!\n");

    UWindow window;
    ASSERT_TRUE(window.init("Kelvara", 1500, 1090));
    out = captureStdout([&] { EXPECT_FALSE(window.setIcon("assets/missing_icon.png")); });
    // Matching at position 0 checks the prefix alone, since the ending is SDL_image's own wording.
    EXPECT_EQ(out.rfind("unable to load image assets/missing_icon.png! SDL_image Error: ", 0), 0u) << out;
    window.free();
}

} // namespace
