#pragma once
// Writes the save file so a failed or interrupted write never costs the stored score, yet still saves
// where only the file itself, not its folder, may be written.
#include <cstddef>
#include <string>

class SaveFileWriter {
public:
    explicit SaveFileWriter(std::string path);

    // The bytes replace the file's content; false with the error text when nothing could be saved.
    bool write(const unsigned char* bytes, size_t count, std::string& error);

    // True after a write that had to go over the file itself because no temporary file could be made, or
    // (on Windows) because another program kept the file from being replaced.
    bool wroteInPlace() const { return mWroteInPlace; }

    // The hidden file beside `target` that a process's numbered write goes through: its own, so two games
    // writing at once never share one.
    static std::string temporaryPath(const std::string& target, unsigned long process, unsigned long write);

private:
    // The file that is really written: a symbolic link is followed, so the link itself stays.
    std::string resolvedTarget() const;
    bool replaceThroughTemporary(const std::string& target, const unsigned char* bytes, size_t count,
                                 std::string& error, bool& tempRefused);
    bool overwriteInPlace(const std::string& target, const unsigned char* bytes, size_t count, std::string& error);

    std::string mPath;
    bool mWroteInPlace;
};
