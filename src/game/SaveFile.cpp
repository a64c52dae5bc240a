/*
 * Turns the six save fields into 24 bytes and back, and moves them to and from disk. read takes in
 * at most 24 bytes and leaves their meaning to decode; write encodes every field and leaves
 * replacing the file to SaveFileWriter.
 */
#include "game/SaveFile.h"

#include "media/SaveFileWriter.h"

namespace {

void putLE32(Uint8* out, Sint32 value)
{
    // Shifting unsigned bits puts the low byte first whatever the machine's own order: 258 becomes
    // 2, 1, 0, 0.
    const Uint32 bits = static_cast<Uint32>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<Uint8>(bits >> (8 * i));
}

Sint32 getLE32(const Uint8* in)
{
    Uint32 bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<Uint32>(in[i]) << (8 * i);
    return static_cast<Sint32>(bits);
}

} // namespace

SaveFile::SaveFile(std::string path) : mPath(std::move(path)), mWroteInPlace(false) {}

SaveFile::Bytes SaveFile::encode(const Fields& fields)
{
    const Sint32 values[FIELD_COUNT] = {fields.sizeChoice, fields.highScore, fields.name[0],
                                        fields.name[1],    fields.name[2],   fields.muted};
    Bytes bytes{};
    for (int i = 0; i < FIELD_COUNT; ++i) putLE32(bytes.data() + 4 * i, values[i]);
    return bytes;
}

SaveFile::Fields SaveFile::decode(const Uint8* bytes, size_t count)
{
    Bytes padded{};
    // The 8 bytes create writes fill sizeChoice and highScore; the name and muted then come from
    // the zero padding.
    for (size_t i = 0; i < count && i < BYTE_COUNT; ++i) padded[i] = bytes[i];
    Fields fields;
    fields.sizeChoice = getLE32(padded.data());
    fields.highScore = getLE32(padded.data() + 4);
    for (int i = 0; i < 3; ++i) fields.name[i] = getLE32(padded.data() + 8 + 4 * i);
    fields.muted = getLE32(padded.data() + 20);
    return fields;
}

Sint32 SaveFile::nameField(const std::string& name, size_t index)
{
    if (index >= name.size()) return 0;
    // Plain char is signed on some platforms only, hence the cast: byte 233 is stored as -23, and
    // nameOf's mask brings 233 back.
    return static_cast<Sint32>(static_cast<signed char>(name[index]));
}

std::string SaveFile::nameOf(const Fields& fields)
{
    std::string name;
    // The result has three characters whatever the fields hold: a field of 0 adds a zero character
    // rather than ending the name.
    for (Sint32 field : fields.name) name += static_cast<char>(field & 0xFF);
    return name;
}

bool SaveFile::read(Fields& fields) const
{
    SDL_RWops* file = SDL_RWFromFile(mPath.c_str(), "r+b");
    if (file == nullptr) return false;
    Bytes bytes{};
    const size_t count = SDL_RWread(file, bytes.data(), 1, bytes.size());
    SDL_RWclose(file);
    fields = decode(bytes.data(), count);
    return true;
}

bool SaveFile::create() const
{
    SDL_RWops* file = SDL_RWFromFile(mPath.c_str(), "w+b");
    if (file == nullptr) return false;
    const Sint32 zeros[2] = {0, 0};
    SDL_RWwrite(file, zeros, sizeof(Sint32), 2);
    SDL_RWclose(file);
    return true;
}

bool SaveFile::write(const Fields& fields, std::string& error)
{
    const Bytes bytes = encode(fields);
    SaveFileWriter writer(mPath);
    const bool saved = writer.write(bytes.data(), bytes.size(), error);
    mWroteInPlace = writer.wroteInPlace();
    return saved;
}
