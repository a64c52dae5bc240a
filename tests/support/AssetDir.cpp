#include "AssetDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

AssetDir::AssetDir(const std::vector<std::string>& missing)
{
    // Under TMPDIR when set, so the runner that set it can remove whatever a killed test left.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelvara-test-XXXXXX";
    mRoot = mkdtemp(pattern.data());
    mPreviousDir = fs::current_path().string();
    const fs::path source = fs::path(KELVARA_SOURCE_DIR) / "assets";
    fs::create_directory(fs::path(mRoot) / "assets");
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        if (name == "save.bin" || name.rfind(".save", 0) == 0) continue;
        if (name == "settings.cfg" || name.rfind(".settings", 0) == 0) continue;
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        // Copies, not links: a test that writes a stand-in picture must never write through to the real one.
        fs::copy_file(entry.path(), fs::path(mRoot) / "assets" / name);
    }
    fs::current_path(mRoot);
}

AssetDir::~AssetDir()
{
    std::error_code ignored;
    fs::current_path(mPreviousDir, ignored);
    fs::remove_all(mRoot, ignored);
}

void AssetDir::writeFile(const std::string& relative, const std::string& bytes) const
{
    const fs::path target = fs::path(mRoot) / relative;
    std::error_code ignored;
    fs::remove(target, ignored);
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string AssetDir::readFile(const std::string& relative) const
{
    std::ifstream in(fs::path(mRoot) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AssetDir::exists(const std::string& relative) const
{
    return fs::exists(fs::path(mRoot) / relative);
}
