#pragma once
// The player's display settings, kept in a small text file of their own so the save file's format never changes.
#include <string>

class SettingsFile {
public:
    explicit SettingsFile(std::string path);

    // The stored fullscreen switch; false, with a message saying why, when the file is missing or broken.
    bool readFullscreen() const;
    // Written as the save file is, so a crash leaves the old file or the new one.
    bool writeFullscreen(bool fullscreen) const;

    // What a file holding the switch reads, byte for byte.
    static std::string contents(bool fullscreen);

private:
    std::string mPath;
};
