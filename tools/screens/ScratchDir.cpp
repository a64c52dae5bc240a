/*
 * Gives the process a temporary working directory holding a copy of the assets, and undoes that on
 * destruction. The working directory is process-wide, so relative paths opened in between resolve
 * inside the copy.
 */
#include "ScratchDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
const char* const SAVE_FILE = "assets/save.bin";
// A developer's fullscreen switch must not reach the pictures.
const char* const SETTINGS_FILE = "assets/settings.cfg";
}

ScratchDir::ScratchDir(const std::string& assetsFrom)
{
    std::error_code error;
    mPreviousDir = fs::current_path(error).string();
    std::string pattern = (fs::temp_directory_path(error) / "kelvara-screens-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        printf("Could not make a scratch directory for %s\n", pattern.c_str());
        return;
    }
    // Set before copying, so the destructor also removes a partial copy after an early return.
    mRoot = pattern;
    fs::copy(assetsFrom, fs::path(mRoot) / "assets", fs::copy_options::recursive, error);
    if (error) {
        printf("Could not copy %s: %s\n", assetsFrom.c_str(), error.message().c_str());
        return;
    }
    // Changed only after the copy, which may read from a relative assetsFrom.
    fs::current_path(mRoot, error);
    if (error) return;
    removeSaveFile();
    mOk = true;
}

ScratchDir::~ScratchDir()
{
    std::error_code error;
    if (!mPreviousDir.empty()) fs::current_path(mPreviousDir, error);
    if (!mRoot.empty()) fs::remove_all(mRoot, error);
}

void ScratchDir::removeSaveFile() const
{
    std::error_code error;
    // An absent file is no error for fs::remove, so repeated calls are fine.
    if (!mRoot.empty()) fs::remove(fs::path(mRoot) / SAVE_FILE, error);
    if (!mRoot.empty()) fs::remove(fs::path(mRoot) / SETTINGS_FILE, error);
}
