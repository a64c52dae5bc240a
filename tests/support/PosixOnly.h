#pragma once
// A check of what only POSIX file systems give every player (permission bits, the mask new files get, links
// made without privileges): skipped on Windows, saying why.
#include <gtest/gtest.h>

#ifdef _WIN32
#define POSIX_ONLY(what) GTEST_SKIP() << what << ": POSIX file systems have them, Windows ones do not"
#else
#define POSIX_ONLY(what) static_cast<void>(0)
#endif
