#pragma once
// A throw-away working directory with a copy of the real assets/, minus any a test takes away.
#include <string>
#include <vector>

class AssetDir {
public:
    // Every file of the repository's assets/ but those named in `missing` (and never save.bin).
    explicit AssetDir(const std::vector<std::string>& missing = {});
    // Leaves the directory and removes it.
    ~AssetDir();

    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    const std::string& root() const { return mRoot; }
    std::string path(const std::string& relative) const { return mRoot + "/" + relative; }
    // Writes raw bytes to a file under the directory, replacing a link if there is one.
    void writeFile(const std::string& relative, const std::string& bytes) const;
    std::string readFile(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::string mRoot;
    std::string mPreviousDir;
};
