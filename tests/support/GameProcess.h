#pragma once
// The real game binary run in a folder of a test's choosing on the dummy drivers, its standard output on a
// terminal so each line arrives at once: for checks of what the program does as a whole, at its start and
// at its shut-down.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    explicit GameProcess(const std::string& dir)
    {
        mPid = forkpty(&mTerminal, nullptr, nullptr, nullptr);
        if (mPid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
            execl(KELVARA_BINARY, KELVARA_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~GameProcess()
    {
        if (mPid > 0 && !mReaped) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        if (mTerminal >= 0) close(mTerminal);
    }

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return mPid > 0; }
    pid_t pid() const { return mPid; }

    // Reads output until `text` has appeared; false after the timeout or when the game has gone.
    bool waitForOutput(const std::string& text, int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (mOutput.find(text) == std::string::npos) {
            const int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0 || !readSome(left)) return false;
        }
        return true;
    }

    // Waits for the exit and returns the wait status.
    int reap()
    {
        while (readSome(50)) {}
        if (!mReaped) waitpid(mPid, &mStatus, 0);
        mReaped = true;
        return mStatus;
    }

    // Without waiting: true once the game has exited, with what it printed read and its status in reap().
    bool hasExited()
    {
        while (readSome(0)) {}
        if (!mReaped && waitpid(mPid, &mStatus, WNOHANG) == mPid) {
            mReaped = true;
            while (readSome(0)) {}
        }
        return mReaped;
    }

    const std::string& output() const { return mOutput; }

private:
    bool readSome(int timeoutMs)
    {
        pollfd p{mTerminal, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[512];
        const ssize_t n = read(mTerminal, buffer, sizeof(buffer));
        if (n <= 0) return false;
        mOutput.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t mPid = -1;
    int mTerminal = -1;
    bool mReaped = false;
    int mStatus = 0;
    std::string mOutput;
};
