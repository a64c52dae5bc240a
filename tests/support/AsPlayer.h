#pragma once
// Root reads and writes any file whatever its permissions, so a check of what a player may not do runs
// again, as the unprivileged user nobody, when the suite runs as root.
#include <gtest/gtest.h>

#ifdef _WIN32
// What these checks take from a player are POSIX permission bits and folders closed to new files; Windows
// grants and refuses through access lists that chmod does not write, and its own checks are elsewhere.
#define RUN_AS_PLAYER() GTEST_SKIP() << "a player's POSIX permissions, which Windows files do not have"
#else
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "PlayerCopy.h"

const uid_t NOBODY_ID = 65534;

// Runs the current test again in a child process as nobody; its exit status, 0 when every check passed.
inline int rerunCurrentTestAsNobody()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "as-nobody";
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    char* const arguments[] = {name.data(), filter.data(), nullptr};
    // The checkout may be out of nobody's reach; the binary is not, as the kernel opens /proc/self/exe without
    // walking the folders above it, but what the test reads there is, so the child reads a copy.
    PlayerCopy copy;
    if (!copy.ok()) {
        ADD_FAILURE() << copy.error();
        return -1;
    }
    std::vector<std::string> environment = copy.environment();
    std::vector<char*> variables;
    for (std::string& variable : environment) variables.push_back(variable.data());
    variables.push_back(nullptr);
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NOBODY_ID) != 0 || setuid(NOBODY_ID) != 0) _exit(125);
        if (chdir("/") != 0) _exit(125);
        execve("/proc/self/exe", arguments, variables.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// In a test's first line: as root, the test's body runs as nobody instead and its verdict is this one's.
#define RUN_AS_PLAYER()                                                                                                \
    do {                                                                                                               \
        if (geteuid() == 0) {                                                                                          \
            ASSERT_EQ(rerunCurrentTestAsNobody(), 0) << "the checks failed when run as nobody";                        \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
#endif
