// The save file on its own, with no game loaded: its byte layout, reading files of any length the way the
// game does, the first-run file, and the crash-safe replace wherever the file lives.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "AsPlayer.h"
#include "AssetDir.h"
#include "PosixOnly.h"
#include "SaveBytes.h"
#include "game/SaveFile.h"

namespace fs = std::filesystem;

namespace {

// The path is relative, and the tests hand the same string to SaveFile and to AssetDir. Both reach
// one file only while the working directory is the AssetDir's folder, so a test creates its
// AssetDir before any SaveFile reads or writes.
const char* const SAVE = "assets/save.bin";

SaveFile::Fields fieldsOf(Sint32 size, Sint32 high, Sint32 a, Sint32 b, Sint32 c, Sint32 muted)
{
    SaveFile::Fields f;
    f.sizeChoice = size;
    f.highScore = high;
    f.name[0] = a;
    f.name[1] = b;
    f.name[2] = c;
    f.muted = muted;
    return f;
}

std::vector<Sint32> valuesOf(const SaveFile::Fields& f)
{
    return {f.sizeChoice, f.highScore, f.name[0], f.name[1], f.name[2], f.muted};
}

std::string asText(const SaveFile::Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

mode_t modeOf(const std::string& path)
{
    // A zeroed st means a path that cannot be examined gives mode 0, which matches none of the
    // modes expected below. The mask 07777 drops the file-type bits that st_mode also carries.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(SaveFile, FieldsGoInOrderAsLittleEndianWords)
{
    // Each value shows up a different mistake: 0x01020304 has four distinct bytes, so a swapped
    // order is seen; -55 is 0xFFFFFFC9, so its sign must fill the upper bytes; 0x141 needs a
    // second byte.
    const SaveFile::Fields f = fieldsOf(2, 0x01020304, 'A', -55, 0x141, 1);
    // The length 24 must be given because the text holds zero bytes; without it the string would
    // end after \x02. The literal is split before the A because A is a hex digit and would
    // otherwise be taken into the escape \x01.
    const std::string expected("\x02\0\0\0"
                               "\x04\x03\x02\x01"
                               "A\0\0\0"
                               "\xC9\xFF\xFF\xFF"
                               "\x41\x01\0\0"
                               "\x01\0\0\0",
                               24);
    EXPECT_EQ(asText(SaveFile::encode(f)), expected);
    // This ties saveBytes to the layout spelled out above, so the other tests may use it for their
    // expected bytes.
    EXPECT_EQ(asText(SaveFile::encode(f)), saveBytes({2, 0x01020304, 'A', -55, 0x141, 1}));
}

TEST(SaveFile, EncodingThenDecodingGivesTheFieldsBack)
{
    // Extremes and negative values must come back unchanged: nothing is clamped to a valid size or
    // a 0/1 mute, and name fields such as 0x141 keep their upper bytes.
    const SaveFile::Fields cases[] = {
        fieldsOf(0, 0, 0, 0, 0, 0),
        fieldsOf(1, 777, 'K', 'E', 'L', 1),
        fieldsOf(-1, INT_MAX, INT_MIN, -1, 0x7F, -3),
        fieldsOf(INT_MIN, -5, 0x141, 0x142, 0x143, INT_MAX),
    };
    for (const SaveFile::Fields& f : cases) {
        const SaveFile::Bytes bytes = SaveFile::encode(f);
        EXPECT_EQ(valuesOf(SaveFile::decode(bytes.data(), bytes.size())), valuesOf(f));
    }
}

TEST(SaveFile, NameCharactersAreSignExtendedAndReadByTheirLowByte)
{
    // As a signed char, 0xC9 is 201 - 256 = -55. Index 2 lies past the two characters and gives 0.
    const std::string name = "a\xC9";
    EXPECT_EQ(SaveFile::nameField(name, 0), 'a');
    EXPECT_EQ(SaveFile::nameField(name, 1), -55);
    EXPECT_EQ(SaveFile::nameField(name, 2), 0);
    // Only the low byte counts on the way back: 0x141 gives 0x41, 'A', and -55 gives 0xC9.
    EXPECT_EQ(SaveFile::nameOf(fieldsOf(0, 0, 0x141, -55, 0x7A, 0)), "A\xC9z");
    // Zero fields make three NUL characters, not an empty string.
    EXPECT_EQ(SaveFile::nameOf(fieldsOf(0, 0, 0, 0, 0, 0)), std::string(3, '\0'));
}

struct LengthCase {
    const char* name;
    std::string file;
    std::vector<Sint32> fields;
};

// A file is read as far as it goes: missing fields are 0, a field the end cuts through keeps the bytes there
// are, and bytes past the sixth field are never looked at.
TEST(SaveFile, FilesOfAnyLengthAreReadAsFarAsTheyGo)
{
    const std::string full = saveBytes({1, 777, 'K', 'E', 'L', 1});
    // Fields are four bytes each, so 13 bytes hold three whole fields and the low byte of the
    // fourth, which is already all of 'E'. The bytes 34 12 read as 0x1234, and dropping the 24th
    // byte loses only a zero.
    const LengthCase cases[] = {
        {"an empty file", "", {0, 0, 0, 0, 0, 0}},
        {"a first-run file", saveBytes({1, 42}), {1, 42, 0, 0, 0, 0}},
        {"a field cut after one byte", full.substr(0, 13), {1, 777, 'K', 'E', 0, 0}},
        {"a field cut after two bytes", saveBytes({1, 2, 3}) + "\x34\x12", {1, 2, 3, 0x1234, 0, 0}},
        {"one byte short", full.substr(0, 23), {1, 777, 'K', 'E', 'L', 1}},
        {"a full file", full, {1, 777, 'K', 'E', 'L', 1}},
        {"25 bytes", full + "\x7F", {1, 777, 'K', 'E', 'L', 1}},
        {"4096 bytes", full + std::string(4096 - 24, '\xFF'), {1, 777, 'K', 'E', 'L', 1}},
    };
    AssetDir dir;
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeFile(SAVE, c.file);
        // Starting from nines shows a field that read left untouched, since a missing one must
        // become 0.
        SaveFile::Fields read = fieldsOf(9, 9, 9, 9, 9, 9);
        ASSERT_TRUE(SaveFile(SAVE).read(read));
        EXPECT_EQ(valuesOf(read), c.fields);
        EXPECT_EQ(dir.readFile(SAVE), c.file);
        const auto* bytes = reinterpret_cast<const Uint8*>(c.file.data());
        EXPECT_EQ(valuesOf(SaveFile::decode(bytes, c.file.size())), c.fields);
    }
}

TEST(SaveFile, AMissingFileIsNotReadAndAFirstRunFileHoldsTwoZeroFields)
{
    AssetDir dir;
    SaveFile save(SAVE);
    SaveFile::Fields read;
    EXPECT_FALSE(save.read(read));
    EXPECT_FALSE(dir.exists(SAVE));

    ASSERT_TRUE(save.create());
    // Eight bytes are the first two fields; the name and mute fields are simply absent, and read
    // still accepts the file.
    EXPECT_EQ(dir.readFile(SAVE), std::string(8, '\0'));
    EXPECT_TRUE(save.read(read));

    EXPECT_FALSE(SaveFile("no-such-folder/save.bin").create());
    EXPECT_FALSE(dir.exists("no-such-folder"));
}

// A longer file is cut to the fields, and nothing is left beside it.
TEST(SaveFile, AWriteReplacesTheWholeFileThroughATemporaryOne)
{
    AssetDir dir;
    // Eight values make 32 bytes, so the last 8 would survive a write that did not shorten the
    // file.
    dir.writeFile(SAVE, saveBytes({1, 500, 'O', 'L', 'D', 0, 7, 7}));
    SaveFile save(SAVE);
    std::string error;
    ASSERT_TRUE(save.write(fieldsOf(2, 900, 'N', 'E', 'W', 1), error)) << error;
    EXPECT_FALSE(save.wroteInPlace());
    EXPECT_EQ(dir.readFile(SAVE), saveBytes({2, 900, 'N', 'E', 'W', 1}));
    EXPECT_TRUE(dir.temporariesOf(SAVE).empty());

    ASSERT_TRUE(SaveFile("assets/new.bin").write(fieldsOf(0, 1, 'a', 'b', 'c', 0), error)) << error;
    EXPECT_EQ(dir.readFile("assets/new.bin"), saveBytes({0, 1, 'a', 'b', 'c', 0}));
    EXPECT_TRUE(dir.temporariesOf("assets/new.bin").empty());
}

// A new file gets the permission bits any new file gets, not those of a private temporary file.
TEST(SaveFile, ANewFileGetsTheModeNewFilesGet)
{
    POSIX_ONLY("permission bits and the mask of new files");
    AssetDir dir;
    std::string error;
    ASSERT_TRUE(SaveFile("assets/new.bin").write(fieldsOf(0, 1, 'a', 'b', 'c', 0), error)) << error;
    // umask can only be read by setting it, so the old value is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    // With a mask of 022, for example, this expects 0644.
    EXPECT_EQ(modeOf(dir.path("assets/new.bin")), 0666 & ~mask);
    EXPECT_TRUE(dir.temporariesOf("assets/new.bin").empty());
}

// The folder refuses the temporary file: the fields go over the file itself, which is cut to them.
TEST(SaveFile, AFolderThatRefusesNewFilesIsWrittenInPlace)
{
    // Permission bits do not hold back root, so the refusal below needs an ordinary user.
    RUN_AS_PLAYER();
    AssetDir dir;
    dir.writeFile(SAVE, saveBytes({1, 500, 'O', 'L', 'D', 1, 7, 7}));
    const std::string folder = dir.path("assets");
    // Without write permission on the folder no entry can be added or renamed, but an existing
    // file can still be opened for writing.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    SaveFile save(SAVE);
    std::string error;
    const bool saved = save.write(fieldsOf(1, 900, 'N', 'E', 'W', 0), error);
    // Write permission returns before the checks, because nothing can be removed from a 0555
    // folder.
    chmod(folder.c_str(), 0755);
    EXPECT_TRUE(saved) << error;
    EXPECT_TRUE(save.wroteInPlace());
    EXPECT_EQ(dir.readFile(SAVE), saveBytes({1, 900, 'N', 'E', 'W', 0}));
    EXPECT_TRUE(dir.temporariesOf(SAVE).empty());
}

TEST(SaveFile, AFolderAndFileThatBothRefuseKeepTheOldBytes)
{
    RUN_AS_PLAYER();
    AssetDir dir;
    const std::string old = saveBytes({1, 500, 'O', 'L', 'D', 0});
    dir.writeFile(SAVE, old);
    const std::string folder = dir.path("assets");
    // A read-only file closes the in-place route as well, so both ways of writing fail.
    ASSERT_EQ(chmod(dir.path(SAVE).c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    SaveFile save(SAVE);
    std::string error;
    const bool saved = save.write(fieldsOf(1, 900, 'N', 'E', 'W', 0), error);
    chmod(folder.c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(save.wroteInPlace());
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(dir.readFile(SAVE), old);
}

TEST(SaveFile, ALinkStaysALinkAndItsTargetIsWritten)
{
    POSIX_ONLY("symbolic links any player may make");
    AssetDir dir;
    fs::create_directory(dir.path("elsewhere"));
    dir.writeFile("elsewhere/kept.bin", saveBytes({2, 77, 'L', 'N', 'K', 0}));
    // A relative target is resolved from the link's own folder, assets, hence the leading "..".
    const fs::path target("../elsewhere/kept.bin");
    fs::create_symlink(target, dir.path(SAVE));
    SaveFile::Fields read;
    ASSERT_TRUE(SaveFile(SAVE).read(read));
    EXPECT_EQ(read.highScore, 77);

    std::string error;
    ASSERT_TRUE(SaveFile(SAVE).write(fieldsOf(2, 300, 'L', 'N', 'K', 0), error)) << error;
    // Renaming a temporary file onto the link would have replaced it with a plain file.
    EXPECT_TRUE(fs::is_symlink(dir.path(SAVE)));
    EXPECT_EQ(fs::read_symlink(dir.path(SAVE)), target);
    EXPECT_EQ(dir.readFile("elsewhere/kept.bin"), saveBytes({2, 300, 'L', 'N', 'K', 0}));
    // A leftover could lie beside the target or beside the link, so both places are searched.
    EXPECT_TRUE(dir.temporariesOf("elsewhere/kept.bin").empty());
    EXPECT_TRUE(dir.temporariesOf(SAVE).empty());
}

TEST(SaveFile, TheFileKeepsItsPermissionBits)
{
    POSIX_ONLY("permission bits");
    AssetDir dir;
    for (mode_t mode : {0600, 0664, 0640, 0604}) {
        // The trace shows the mode in decimal: 0600 appears as 384.
        SCOPED_TRACE("mode " + std::to_string(mode));
        dir.writeFile(SAVE, saveBytes({0, 1, 'a', 'b', 'c', 0}));
        ASSERT_EQ(chmod(dir.path(SAVE).c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(SaveFile(SAVE).write(fieldsOf(0, 2, 'a', 'b', 'c', 0), error)) << error;
        EXPECT_EQ(dir.readFile(SAVE), saveBytes({0, 2, 'a', 'b', 'c', 0}));
        EXPECT_EQ(modeOf(dir.path(SAVE)), mode);
    }
}

} // namespace
