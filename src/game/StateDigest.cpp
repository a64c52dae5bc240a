/*
 * Captures a running game as named texts and folds each into a hash, so two runs can be compared
 * part by part. The constructor reads everything through the game's getters and stores the texts;
 * line() then hashes those stored copies, so later changes to the game do not alter a digest
 * already taken. differingParts() works on two such lines alone and needs no game. Missing objects
 * become "-" or are left out rather than failing.
 */
#include "game/StateDigest.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "game/UGame.h"

namespace {

std::string num(double value)
{
    return StateDigest::number(value);
}

std::string vec(const Vec3& v)
{
    return StateDigest::point(v);
}

std::string textOf(const UTexture* texture)
{
    // The quotes keep an empty text, '', distinct from a missing texture, -.
    return texture != nullptr ? "'" + texture->getText() + "'" : "-";
}

std::string screenPart(const UGame& game)
{
    std::ostringstream out;
    out << "state " << game.getState() << " size " << game.getSizeChoice() << " scale " << num(game.getScale())
        << " fullscreen " << game.isFullscreen() << " pads " << game.getPadCount();
    return out.str();
}

std::string riderPart(const GPlayer* rider)
{
    if (rider == nullptr) return "-";
    std::ostringstream out;
    // int() prints the lane as a number even where its type is a byte, which a stream would write
    // as a character.
    out << "pos " << vec(rider->getPos()) << " lane " << int(rider->getLane()) << " momentum "
        << num(rider->getMomentum()) << " frame " << rider->getFrame() << " jumping " << rider->isJumping() << " ramp "
        << rider->isRampJumping() << " crashed " << rider->isCrashed() << " changing " << rider->isChangingLane()
        << " onramp " << rider->onRamp();
    const UScore* score = rider->getScore();
    if (score != nullptr) out << " score " << score->getScore();
    return out.str();
}

std::string objectsPart(const UGame& game)
{
    std::ostringstream out;
    game.getSlope().describe(out);
    return out.str();
}

std::string cloudsPart(const UGame& game)
{
    std::ostringstream out;
    if (game.getBackground() == nullptr) return "-";
    for (const Cloud* cloud : game.getBackground()->getClouds())
        out << vec(cloud->getPos()) << ' ' << cloud->getFrame() << ';';
    return out.str();
}

std::string textsPart(const UGame& game)
{
    std::ostringstream out;
    const GPlayer* rider = game.getPlayer();
    const UScore* score = rider != nullptr ? rider->getScore() : nullptr;
    if (score != nullptr) {
        out << textOf(score->getScoreText()) << ' ' << textOf(score->getHighScoreText()) << ' '
            << textOf(score->getFinalText());
        for (const TrickTexture* trick : score->getTricks())
            out << " trick " << textOf(trick->getText()) << ' ' << vec(trick->getWorldPos()) << ' '
                << num(trick->getAge());
    }
    // Written with or without a rider, so this part is never empty.
    out << " entry " << textOf(game.getNameEntryLine());
    return out.str();
}

std::string bestPart(const GPlayer* rider)
{
    if (rider == nullptr) return "-";
    return std::to_string(rider->getHighScore()) + " '" + rider->getHighScoreName() + "'";
}

std::map<std::string, std::string> hashesOf(const std::string& line)
{
    std::map<std::string, std::string> hashes;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        // Splits at the first '=': "rider=0a" gives rider and 0a. Words without one are skipped,
        // and a repeated name keeps its last value.
        const size_t equals = word.find('=');
        if (equals != std::string::npos) hashes[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return hashes;
}

} // namespace

StateDigest::StateDigest(const UGame& game)
{
    const GPlayer* rider = game.getPlayer();
    const UAudio* audio = game.getAudio();
    // Names must hold no space or '=', since hashesOf splits on both. Renaming a part makes lines
    // recorded earlier differ. Without audio the sound counts as "on".
    mParts = {
        {"screen", screenPart(game)},
        {"rider", riderPart(rider)},
        {"objects", objectsPart(game)},
        {"clouds", cloudsPart(game)},
        {"texts", textsPart(game)},
        {"best", bestPart(rider)},
        {"name", "'" + game.getNameInput() + "'"},
        {"sound", audio != nullptr && audio->isMuted() ? "off" : "on"},
    };
}

std::string StateDigest::number(double value)
{
    // 17 significant digits tell any two finite doubles apart, where a stream's default keeps six.
    // The longest result, such as -1.7976931348623157e+308, takes 24 characters and fits.
    char text[32];
    snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

std::string StateDigest::point(const Vec3& v)
{
    return number(v.x) + "," + number(v.y) + "," + number(v.z);
}

std::string StateDigest::line() const
{
    std::string out;
    for (const Part& part : mParts) {
        // Eight hex digits and the terminator; zero padding keeps the width fixed.
        char hex[9];
        snprintf(hex, sizeof(hex), "%08x", static_cast<unsigned>(hash(part.text)));
        if (!out.empty()) out += ' ';
        out += std::string(part.name) + "=" + hex;
    }
    return out;
}

std::string StateDigest::text(const std::string& name) const
{
    for (const Part& part : mParts)
        if (name == part.name) return part.text;
    return "";
}

Uint32 StateDigest::hash(const std::string& text)
{
    Uint32 h = 2166136261u;
    for (const char c : text) {
        // Without the cast, a byte above 127 would sign-extend where char is signed and change the
        // hash between platforms. The multiplication wraps modulo 2^32.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::vector<std::string> StateDigest::differingParts(const std::string& expected, const std::string& actual)
{
    const auto want = hashesOf(expected);
    const auto got = hashesOf(actual);
    std::vector<std::string> names;
    for (const auto& [name, value] : want) {
        const auto found = got.find(name);
        if (found == got.end() || found->second != value) names.push_back(name);
    }
    for (const auto& [name, value] : got)
        if (want.find(name) == want.end()) names.push_back(name);
    // Lines can differ while their hashes agree, as in word order or spacing; "digest" then keeps
    // the result from being empty.
    if (names.empty() && expected != actual) names.push_back("digest");
    return names;
}
