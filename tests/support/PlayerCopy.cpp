#include "PlayerCopy.h"

#include <cstring>
#include <filesystem>
#include <sstream>

#include "SourceDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const SUPPRESSIONS_OPTION = "suppressions=";

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

PlayerCopy::PlayerCopy() : mTree((fs::path(sourceDir()) / "assets").string(), "kelvara-player")
{
    if (!mTree.ok()) {
        mError = mTree.error();
        return;
    }
    openToOthers();
    const std::string copyVariable = std::string(SOURCE_COPY_VARIABLE) + "=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (startsWith(variable, copyVariable)) continue;
        mEnvironment.push_back(startsWith(variable, "LSAN_OPTIONS=") ? copySuppressions(variable) : variable);
    }
    mEnvironment.push_back(copyVariable + root());
}

// mkdtemp makes the folder for its owner alone; what is copied into it keeps the checkout's modes, which
// let others read.
void PlayerCopy::openToOthers()
{
    const fs::perms enterable =
        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    std::error_code error;
    fs::permissions(root(), enterable, fs::perm_options::add, error);
    if (error) mError = "Could not open " + root() + " to other users: " + error.message();
}

// The leak checker stops a run that leaked with "failed to read suppressions file" instead of its report when
// it cannot read that file, which may be in the checkout too. Of two files named, it reads the last.
std::string PlayerCopy::copySuppressions(const std::string& variable)
{
    std::istringstream options(variable.substr(std::strlen("LSAN_OPTIONS=")));
    std::string rewritten = "LSAN_OPTIONS=";
    std::string option;
    const char* separator = "";
    while (std::getline(options, option, ':')) {
        if (startsWith(option, SUPPRESSIONS_OPTION)) {
            const fs::path copy = fs::path(root()) / "lsan.supp";
            std::error_code error;
            fs::copy_file(option.substr(std::strlen(SUPPRESSIONS_OPTION)), copy, fs::copy_options::overwrite_existing,
                          error);
            if (error) mError = "Could not copy the leak suppressions in " + option + ": " + error.message();
            option = SUPPRESSIONS_OPTION + copy.string();
        }
        rewritten += separator + option;
        separator = ":";
    }
    return rewritten;
}
