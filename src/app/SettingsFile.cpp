/*
 * Keeps one on/off switch in a text file that has just two valid forms, both made by contents.
 * Reading compares the whole text with those forms instead of parsing it; writing hands the chosen
 * form to replaceWith, which fills the temporary file, syncs it, closes it and renames it over the
 * real one. Failures are printed and come back as false.
 */
#include "SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Anything longer than the longest valid file is broken, so reading stops there.
const size_t MAX_BYTES = 64;

bool syncToDisk(FILE* file)
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

} // namespace

SettingsFile::SettingsFile(std::string path, std::string tempPath)
    : mPath(std::move(path)), mTempPath(std::move(tempPath))
{
}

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
    // Puts back one line end, so `fullscreen=1` with no line end, with one or with several all
    // match the same form.
    text += '\n';
    if (text == contents(true)) return true;
    if (text == contents(false)) return false;
    printf("Warning: The settings file (%s) is broken, starting in a window.\n", mPath.c_str());
    return false;
}

bool SettingsFile::writeFullscreen(bool fullscreen) const
{
    std::string error;
    if (replaceWith(contents(fullscreen), error)) return true;
    printf("Error: Unable to save settings file! %s\n", error.c_str());
    return false;
}

bool SettingsFile::replaceWith(const std::string& bytes, std::string& error) const
{
    FILE* file = fopen(mTempPath.c_str(), "wb");
    if (file == nullptr) {
        error = strerror(errno);
        return false;
    }
    // fflush must come before the sync, which covers only data that has left the stdio buffer; the
    // sync must come before the rename, or a power cut could leave the real name on data that
    // never reached the disk.
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && fflush(file) == 0 &&
                   syncToDisk(file);
    // Saved before fclose, which can change errno.
    if (!written) error = strerror(errno);
    // fclose runs even after a failed write, and the first error is the one kept.
    if (fclose(file) != 0 && written) {
        written = false;
        error = strerror(errno);
    }
    if (written) {
        std::error_code ec;
        std::filesystem::rename(mTempPath, mPath, ec);
        if (ec) {
            written = false;
            error = ec.message();
        }
    }
    if (!written) std::remove(mTempPath.c_str());
    return written;
}
