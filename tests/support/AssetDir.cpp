/*
 * Builds a scratch folder, copies the assets into it and makes it the process's working directory,
 * so relative paths land in the copy until the destructor goes back and deletes it. Construction
 * stops at the first failure it detects and records it in mError, so ok() should be checked before
 * the folder is used. The file helpers resolve their paths against mRoot, not the working
 * directory, and several of them drop file system errors silently.
 */
#include "AssetDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#ifdef _WIN32
#include <random>
#else
#include <unistd.h>
#endif

#include "SourceDir.h"

namespace fs = std::filesystem;

namespace {

// Turns the pattern's trailing XXXXXX into a folder of its own, as mkdtemp does; Windows' C library has none.
bool makeScratchFolder(std::string& pattern)
{
#ifdef _WIN32
    std::random_device seed;
    std::mt19937 rng(seed());
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        for (size_t i = pattern.size() - 6; i < pattern.size(); ++i) pattern[i] = letters[rng() % 36];
        std::error_code error;
        // False without an error means the name is already taken, so another is tried; a real
        // error would only repeat, so it ends the search.
        if (fs::create_directory(pattern, error)) return true;
        if (error) return false;
    }
    return false;
#else
    return mkdtemp(pattern.data()) != nullptr;
#endif
}

// The player's own files, and what an interrupted write of them leaves behind, never come along.
bool playersOwn(const std::string& name)
{
    // Calling rfind with position 0 is a prefix test: ".save.bin.x.tmp" is held back, "mysave.bin"
    // is not.
    return name == "save.bin" || name.rfind(".save", 0) == 0 || name == "settings.cfg" ||
           name.rfind(".settings", 0) == 0;
}

} // namespace

AssetDir::AssetDir(const std::vector<std::string>& missing)
    : AssetDir((fs::path(sourceDir()) / "assets").string(), "kelvara-test", missing)
{}

AssetDir::AssetDir(const std::string& from, const std::string& prefix, const std::vector<std::string>& missing)
{
    std::error_code error;
    mPreviousDir = fs::current_path(error).string();
    // Under TMPDIR when set, so the runner that set it can remove whatever a killed run left.
    std::string pattern = (fs::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
    if (!makeScratchFolder(pattern)) {
        mError = "Could not make a scratch directory for " + pattern;
        return;
    }
    // Set only once the folder exists, so the destructor has nothing to remove after an earlier
    // failure.
    mRoot = pattern;
    fs::create_directory(fs::path(mRoot) / "assets", error);
    for (const auto& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        // Only top-level names are compared; a subfolder that passes is copied whole.
        if (playersOwn(name) || std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        // Copies, not links: a caller that writes a stand-in picture must never write through to the real one.
        fs::copy(entry.path(), fs::path(mRoot) / "assets" / name, fs::copy_options::recursive, error);
        if (error) break;
    }
    // Also catches a source folder that could not be opened: the loop then runs zero times and
    // leaves the error set.
    if (error) {
        mError = "Could not copy " + from + ": " + error.message();
        return;
    }
    // Entered last, because a relative source path has to be resolved against the old working
    // directory.
    fs::current_path(mRoot, error);
    if (error) mError = "Could not enter " + mRoot + ": " + error.message();
}

AssetDir::~AssetDir()
{
    std::error_code ignored;
    // Step out before deleting, since some systems refuse to remove a working directory.
    if (!mPreviousDir.empty()) fs::current_path(mPreviousDir, ignored);
    if (!mRoot.empty()) fs::remove_all(mRoot, ignored);
}

void AssetDir::writeFile(const std::string& relative, const std::string& bytes) const
{
    const fs::path target = fs::path(mRoot) / relative;
    std::error_code ignored;
    // Opening a link for writing would change the file it points to, so the old entry goes first.
    fs::remove(target, ignored);
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string AssetDir::readFile(const std::string& relative) const
{
    // A file that cannot be opened reads as an empty string; exists() tells a missing file from an
    // empty one.
    std::ifstream in(fs::path(mRoot) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AssetDir::exists(const std::string& relative) const
{
    return fs::exists(fs::path(mRoot) / relative);
}

void AssetDir::forgetSaves() const
{
    std::error_code ignored;
    // With an empty root the paths below would be relative and could reach files outside the
    // scratch folder.
    if (mRoot.empty()) return;
    fs::remove(fs::path(mRoot) / "assets/save.bin", ignored);
    fs::remove(fs::path(mRoot) / "assets/settings.cfg", ignored);
}

std::vector<std::string> AssetDir::temporariesOf(const std::string& relative) const
{
    std::vector<std::string> found;
    const fs::path file(relative);
    const std::string start = "." + file.filename().string() + ".";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::path(mRoot) / file.parent_path(), ignored)) {
        const std::string name = entry.path().filename().string();
        // For "save.bin" the start is ".save.bin.", 10 characters, so 13 is the shortest match:
        // ".save.bin.tmp", where one dot serves both start and ending. The length test also keeps
        // size() - 4 from wrapping below zero.
        const bool temporary = name.rfind(start, 0) == 0 && name.size() >= start.size() + 3 &&
                               name.compare(name.size() - 4, 4, ".tmp") == 0;
        if (temporary) found.push_back((file.parent_path() / name).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void AssetDir::removeTemporariesOf(const std::string& relative) const
{
    std::error_code ignored;
    for (const std::string& temporary : temporariesOf(relative)) fs::remove_all(path(temporary), ignored);
}

std::string AssetDir::linkToLongestName(const std::string& relative, const std::string& bytes) const
{
    const fs::path file(relative);
    const std::string name(255, 'k');
    const std::string linked = (file.parent_path() / name).string();
    writeFile(linked, bytes);
    std::error_code ignored;
    fs::remove(path(relative), ignored);
    // The target is a bare name, which a link resolves in its own folder. The old entry is removed
    // beforehand, as a link cannot be made over an existing file.
    fs::create_symlink(name, path(relative), ignored);
    return linked;
}
