#pragma once
// A throw-away working directory with a copy of the game's assets/, minus any a caller takes away, so a game
// run by a test, a benchmark or a tool reads and writes its save file without ever touching the real one.
#include <string>
#include <vector>

class AssetDir {
public:
    // The repository's assets/ but those named in `missing`, for a test.
    explicit AssetDir(const std::vector<std::string>& missing = {});
    // Every file of `from` but those named in `missing`, in a folder whose name starts with `prefix`.
    AssetDir(const std::string& from, const std::string& prefix, const std::vector<std::string>& missing = {});
    // Leaves the directory and removes it.
    ~AssetDir();

    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    // False, with the reason in error(), when the folder could not be made, filled or entered.
    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }

    const std::string& root() const { return mRoot; }
    std::string path(const std::string& relative) const { return mRoot + "/" + relative; }
    // Writes raw bytes to a file under the directory, replacing a link if there is one.
    void writeFile(const std::string& relative, const std::string& bytes) const;
    std::string readFile(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // Forgets the save and settings files, so the next game starts as on a first run.
    void forgetSaves() const;
    // The temporary files a write of `relative` made or left beside it (the hidden ".<name>.….tmp" ones),
    // by their paths under the directory.
    std::vector<std::string> temporariesOf(const std::string& relative) const;
    void removeTemporariesOf(const std::string& relative) const;
    // Makes `relative` a link to a file of `bytes` beside it whose name is as long as a name may be, so no
    // temporary file named after it can be made there; returns the linked file's path under the directory.
    std::string linkToLongestName(const std::string& relative, const std::string& bytes) const;

private:
    std::string mRoot;
    std::string mPreviousDir;
    std::string mError;
};
