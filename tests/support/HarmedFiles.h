#pragma once
// Asset files taken away, cut short or turned to noise of their own size, for tests that compare two ways of
// loading the same broken folder.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AssetDir.h"

enum class Harm { None, Missing, Noise, Half };

using HarmedFiles = std::vector<std::pair<const char*, Harm>>;

// Each file by name, in assets/.
inline void harmFiles(const AssetDir& assets, const HarmedFiles& files, char noise)
{
    for (const auto& [file, harm] : files) {
        const std::string asset = std::string("assets/") + file;
        const std::string bytes = assets.readFile(asset);
        if (harm == Harm::Missing) std::filesystem::remove(assets.path(asset));
        if (harm == Harm::Noise) assets.writeFile(asset, std::string(bytes.size(), noise));
        if (harm == Harm::Half) assets.writeFile(asset, bytes.substr(0, bytes.size() / 2));
    }
}
