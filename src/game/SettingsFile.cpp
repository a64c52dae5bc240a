#include "game/SettingsFile.h"

#include <cstdio>
#include <utility>

#include "media/SaveFileWriter.h"

namespace {

// Anything longer than the longest valid file is broken, so reading stops there.
const size_t MAX_BYTES = 64;

} // namespace

SettingsFile::SettingsFile(std::string path) : mPath(std::move(path)) {}

std::string SettingsFile::contents(bool fullscreen)
{
    return fullscreen ? "fullscreen=1\n" : "fullscreen=0\n";
}

bool SettingsFile::readFullscreen() const
{
    FILE* file = fopen(mPath.c_str(), "rb");
    if (file == nullptr) {
        printf("No settings file (%s), starting in a window.\n", mPath.c_str());
        return false;
    }
    char buffer[MAX_BYTES + 1];
    const size_t count = fread(buffer, 1, sizeof(buffer), file);
    fclose(file);
    std::string text(buffer, count);
    // A hand-edited file may lose its last line end or gain a carriage return.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    text += '\n';
    if (text == contents(true)) return true;
    if (text == contents(false)) return false;
    printf("Warning: The settings file (%s) is broken, starting in a window.\n", mPath.c_str());
    return false;
}

bool SettingsFile::writeFullscreen(bool fullscreen) const
{
    // The same crash-safe way as the save file: a temporary file renamed over it, or in place.
    const std::string bytes = contents(fullscreen);
    SaveFileWriter writer(mPath);
    std::string error;
    if (writer.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error)) return true;
    printf("Error: Unable to save settings file! %s\n", error.c_str());
    return false;
}
