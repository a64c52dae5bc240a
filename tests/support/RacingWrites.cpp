/*
 * Forks one child per write, holds both at a pipe until each has reported ready, then releases
 * them together. While they run, the parent polls the file and records each change of content,
 * collecting exit statuses as they come. Output travels through a separate pipe per child and is
 * read once that child has ended.
 */
#include "RacingWrites.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Racer {
    pid_t pid = -1;
    int output = -1; // the read end of what it prints
    int status = 0;
    bool done = false;
};

// In the child: reports that it is ready, waits for the start (the parent closing `go`), waits its delay
// without sleeping, so the delay is not rounded up to the scheduler's tick, and writes.
[[noreturn]] void runRacer(int ready, int go, int output, const std::function<bool()>& write, long delayUs)
{
    dup2(output, STDOUT_FILENO);
    close(output);
    const char mark = 'r';
    if (::write(ready, &mark, 1) != 1) _exit(125);
    close(ready);
    char ignored;
    // Nothing is ever sent: the read returns 0 only when every copy of the write end is closed,
    // which releases both children at once.
    while (read(go, &ignored, 1) > 0) {}
    const auto until = Clock::now() + std::chrono::microseconds(delayUs);
    while (Clock::now() < until) {}
    const bool saved = write();
    // _exit skips the stdio flush, so buffered output would be lost without this.
    fflush(stdout);
    _exit(saved ? 0 : 1);
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

} // namespace

std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return NO_FILE;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

WriteRace raceWrites(const std::string& path, const std::function<bool()>& first, long firstDelayUs,
                     const std::function<bool()>& second, long secondDelayUs)
{
    WriteRace race;
    int ready[2];
    int go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) return race;
    const std::function<bool()>* writes[2] = {&first, &second};
    const long delays[2] = {firstDelayUs, secondDelayUs};
    Racer racers[2];
    // Text still buffered here would be copied into each child and printed again as its output.
    fflush(stdout);
    for (int i = 0; i < 2; ++i) {
        int output[2];
        if (pipe(output) != 0) break;
        racers[i].pid = fork();
        if (racers[i].pid == 0) {
            close(ready[0]);
            // A copy kept open here would stop this child from ever seeing the start signal.
            close(go[1]);
            close(output[0]);
            if (i == 1) close(racers[0].output);
            runRacer(ready[1], go[0], output[1], *writes[i], delays[i]);
        }
        close(output[1]);
        racers[i].output = output[0];
    }
    // With the parent's copy closed, a child that dies early ends the wait below instead of
    // hanging it.
    close(ready[1]);
    close(go[0]);
    // Both wait at the start line before either is let go.
    char marks[2];
    size_t got = 0;
    for (ssize_t n = 0; got < 2 && (n = read(ready[0], marks + got, 2 - got)) > 0;) got += static_cast<size_t>(n);
    close(ready[0]);
    close(go[1]);

    const auto deadline = Clock::now() + std::chrono::seconds(30);
    for (;;) {
        // Taken before the read, so the file is read once more after both have ended and the final
        // content is not missed.
        const bool bothDone = racers[0].done && racers[1].done;
        const std::string now = contentOf(path);
        if (race.seen.empty() || race.seen.back() != now) race.seen.push_back(now);
        if (bothDone || Clock::now() > deadline) break;
        for (Racer& r : racers) {
            // waitpid gives 0 while the child still runs; a racer that never started counts as
            // done.
            if (!r.done && (r.pid < 0 || waitpid(r.pid, &r.status, WNOHANG) != 0)) r.done = true;
        }
    }
    for (int i = 0; i < 2; ++i) {
        Racer& r = racers[i];
        // A child killed at the deadline did not exit normally, so it counts as failed below.
        if (r.pid > 0 && !r.done) {
            kill(r.pid, SIGKILL);
            waitpid(r.pid, &r.status, 0);
        }
        race.writes[i].succeeded = r.pid > 0 && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
        if (r.output >= 0) race.writes[i].output = readAll(r.output);
    }
    return race;
}
