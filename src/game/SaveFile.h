#pragma once
// The save file in one place: what its 24 bytes hold, reading them as far as a file goes, and replacing them
// so a failed or interrupted write never costs the stored score.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <string>

class SaveFile {
public:
    // Six little-endian 32-bit fields, in this order.
    struct Fields {
        Sint32 sizeChoice = 0;
        Sint32 highScore = 0;
        Sint32 name[3] = {0, 0, 0}; // one character each, sign-extended
        Sint32 muted = 0;
    };
    static const int FIELD_COUNT = 6;
    static const size_t BYTE_COUNT = FIELD_COUNT * 4;
    using Bytes = std::array<Uint8, BYTE_COUNT>;

    explicit SaveFile(std::string path);

    static Bytes encode(const Fields& fields);
    // The fields the bytes hold; a field the end cuts through keeps the bytes there are, those past it are 0.
    static Fields decode(const Uint8* bytes, size_t count);
    // Sign-extended, so a character above 127 is stored as a negative number on every platform; 0 past the end.
    static Sint32 nameField(const std::string& name, size_t index);
    // The name the fields hold: the low byte of each.
    static std::string nameOf(const Fields& fields);

    // False, with SDL's error set, when the file cannot be opened for reading and writing.
    bool read(Fields& fields) const;
    // A first-run file: only the window size and the high score, both 0. False, with SDL's error set, when
    // it cannot be made.
    bool create() const;
    // All six fields replace the file's content; false with the error text when nothing could be saved.
    bool write(const Fields& fields, std::string& error);
    // True after a write that had to go over the file itself because no temporary file could be made, or
    // (on Windows) because another program kept the file from being replaced.
    bool wroteInPlace() const { return mWroteInPlace; }

private:
    std::string mPath;
    bool mWroteInPlace;
};
