#pragma once
// Root reads and writes any file whatever its permissions, so a check of what a player may not do runs
// again, as the unprivileged user nobody, when the suite runs as root.
#include <gtest/gtest.h>

#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

const uid_t NOBODY_ID = 65534;

// Runs the current test again in a child process as nobody; its exit status, 0 when every check passed.
inline int rerunCurrentTestAsNobody()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(NOBODY_ID) != 0 || setuid(NOBODY_ID) != 0) _exit(125);
        if (chdir("/") != 0) _exit(125);
        execl("/proc/self/exe", "as-nobody", filter.c_str(), static_cast<char*>(nullptr));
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
