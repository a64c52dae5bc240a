#pragma once
// Where the tests read the repository's files: the checkout, or, in a test re-run as an unprivileged user,
// the copy made for it (PlayerCopy), because the checkout may sit in a folder that user cannot enter.
#include <cstdlib>
#include <string>

// Set in the environment of a re-run as a player, to the copy of the repository's files, and under Wine to
// the repository as Windows programs see it.
const char* const SOURCE_COPY_VARIABLE = "KELVARA_TEST_SOURCE_DIR";

inline std::string sourceDir()
{
    const char* copy = std::getenv(SOURCE_COPY_VARIABLE);
    return copy != nullptr && copy[0] != '\0' ? copy : KELVARA_SOURCE_DIR;
}
