#pragma once
// A checkout may sit in a folder only its owner can enter, as /root is, where a test re-run as nobody cannot
// read it; that run reads this copy of what it needs instead, made under TMPDIR, which scripts/test opens to all.
#include <string>
#include <vector>

#include "AssetDir.h"

class PlayerCopy {
public:
    // The repository's assets/ and the leak checker's suppressions file, when LSAN_OPTIONS names one.
    PlayerCopy();

    PlayerCopy(const PlayerCopy&) = delete;
    PlayerCopy& operator=(const PlayerCopy&) = delete;

    // False, with the reason in error(), when something could not be copied or opened to others.
    bool ok() const { return mError.empty(); }
    const std::string& error() const { return mError; }

    const std::string& root() const { return mTree.root(); }
    // This process's environment, but pointing the re-run at the copy instead of the checkout.
    const std::vector<std::string>& environment() const { return mEnvironment; }

private:
    void openToOthers();
    std::string copySuppressions(const std::string& variable);

    // Removes the copy, and enters again the folder this process was in, when the copy goes.
    AssetDir mTree;
    std::vector<std::string> mEnvironment;
    std::string mError;
};
