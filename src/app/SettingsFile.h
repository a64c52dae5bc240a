#pragma once
// The player's display settings, kept in a small text file of their own so the save file's format never changes.
#include <string>

class SettingsFile {
public:
    // The file and the temporary one it is written through, both in the same folder.
    SettingsFile(std::string path, std::string tempPath);

    // The stored fullscreen switch; false, with a message saying why, when the file is missing or broken.
    bool readFullscreen() const;
    // Writes through the temporary file and renames it over, so a crash leaves the old file or the new one.
    bool writeFullscreen(bool fullscreen) const;

    // What a file holding the switch reads, byte for byte.
    static std::string contents(bool fullscreen);

private:
    bool replaceWith(const std::string& bytes, std::string& error) const;

    std::string mPath;
    std::string mTempPath;
};
