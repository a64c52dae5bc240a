#pragma once
// A throw-away working directory with its own copy of the game's assets, so a scripted game can read and
// write its save file without ever touching the real one.
#include <string>

class ScratchDir {
public:
    // Copies `assetsFrom` (without its save file) into a fresh directory and makes that the working directory.
    explicit ScratchDir(const std::string& assetsFrom);
    // Goes back to the previous working directory and removes the copy.
    ~ScratchDir();

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool ok() const { return mOk; }
    // Forgets the save file, so the next game starts as on a first run.
    void removeSaveFile() const;

private:
    std::string mRoot;
    std::string mPreviousDir;
    bool mOk = false;
};
