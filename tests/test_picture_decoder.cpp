// Pictures decoded ahead on every core must reach the game as IMG_Load would give them where they are asked
// for: the same pixels, or null with the same error text on the asking thread, whichever thread decoded them
// and in whatever order they are asked (before the threads reach them, while they decode, after).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "MediaSession.h"
#include "PictureFiles.h"
#include "media/PictureDecoder.h"

namespace {

struct Case {
    const char* file;
    bool decodes;
};

// Good pictures of several sizes, a file of noise and a picture cut short, among the game's own.
const std::vector<Case> CASES = {
    {"assets/background_background.png", true},
    {"assets/menu_title.png", true},
    {"assets/rock.png", true},
    {"assets/stream.png", true},
    {"assets/noise.png", false},
    {"assets/half.png", false},
    {"assets/drawn.png", true},
};

bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    const size_t row = static_cast<size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        if (std::memcmp(pa, pb, row) != 0) return false;
    }
    return true;
}

class PictureDecoderTest : public testing::Test {
protected:
    AssetDir dir;
    MediaSession media;

    void SetUp() override
    {
        ASSERT_TRUE(dir.ok()) << dir.error();
        dir.writeFile("assets/noise.png", std::string(4000, '\x5a'));
        const std::string title = dir.readFile("assets/menu_title.png");
        dir.writeFile("assets/half.png", title.substr(0, title.size() / 2));
        ASSERT_TRUE(writePicture(dir.path("assets/drawn.png"), 90, 40, {{{0, 0, 45, 40}, {0, 255, 255, 255}}}));
    }

    // What IMG_Load gives with no decoder alive: the pixels, or the error text.
    void expectAsIfLoadedHere(const Case& c, SDL_Surface* got, const std::string& error)
    {
        SCOPED_TRACE(c.file);
        SDL_Surface* want = IMG_Load(c.file);
        ASSERT_EQ(want != nullptr, c.decodes) << "the fixture is not what the case says";
        if (want == nullptr) {
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(error, std::string(SDL_GetError()));
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_NE(got, nullptr) << error;
            EXPECT_TRUE(samePixels(got, want));
        }
        if (want != nullptr) SDL_FreeSurface(want);
        if (got != nullptr) SDL_FreeSurface(got);
    }
};

TEST_F(PictureDecoderTest, EveryPictureAsIMGLoadGivesItInAnyOrderAsked)
{
    // In table order the large ones are asked while the threads still decode them; backwards, the small ones
    // at the end of the decoding order are asked before any thread has begun them.
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "asked backwards" : "asked in order");
        std::vector<SDL_Surface*> got(CASES.size(), nullptr);
        std::vector<std::string> errors(CASES.size());
        {
            PictureDecoder decoder("assets");
            for (size_t n = 0; n < CASES.size(); ++n) {
                const size_t i = backwards ? CASES.size() - 1 - n : n;
                got[i] = PictureDecoder::load(CASES[i].file);
                errors[i] = got[i] == nullptr ? SDL_GetError() : "";
            }
        }
        for (size_t i = 0; i < CASES.size(); ++i) expectAsIfLoadedHere(CASES[i], got[i], errors[i]);
    }
}

TEST_F(PictureDecoderTest, APictureAskedAgainOrFromElsewhereIsDecodedAgain)
{
    PictureDecoder decoder("assets");
    SDL_Surface* first = PictureDecoder::load("assets/rock.png");
    SDL_Surface* again = PictureDecoder::load("assets/rock.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(first, again) << "the caller owns each surface it is given";
    EXPECT_TRUE(samePixels(first, again));
    SDL_FreeSurface(first);
    SDL_FreeSurface(again);
    // A path the decoder does not hold, and one outside its folder.
    EXPECT_EQ(PictureDecoder::load("assets/none.png"), nullptr);
    const std::string error = SDL_GetError();
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
    SDL_Surface* icon = PictureDecoder::load(dir.path("assets/snowboarder_icon.png"));
    EXPECT_NE(icon, nullptr);
    SDL_FreeSurface(icon);
}

} // namespace
