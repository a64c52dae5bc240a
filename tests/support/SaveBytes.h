#pragma once
// The save file's bytes as the tests write and read them, spelled out by hand so the game's own codec is checked
// against something it does not share.
#include <SDL.h>

#include <string>
#include <vector>

// Little-endian 32-bit fields, as many as given: six for a full file, fewer for a short one.
inline std::string saveBytes(const std::vector<Sint32>& fields)
{
    std::string bytes;
    for (Sint32 f : fields) {
        const Uint32 bits = static_cast<Uint32>(f);
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The index-th little-endian 32-bit field of bytes that hold it whole.
inline Sint32 saveFieldAt(const std::string& bytes, size_t index)
{
    Uint32 bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<Uint32>(static_cast<Uint8>(bytes[4 * index + i])) << (8 * i);
    return static_cast<Sint32>(bits);
}
