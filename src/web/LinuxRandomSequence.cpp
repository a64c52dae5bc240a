// The browser build's rand() and srand(): the sequence the Linux C library draws for a seed (an additive
// feedback generator over 31 words), where the browser's C library would draw another. So a page lays out
// the same slope as the desktop game for the same seed, and a session recorded in a page replays exactly on
// Linux. Compiled into the browser build only (cmake/Platform.cmake); these take the C library's place.
#include <cstdint>
#include <cstdlib>

namespace {

const int DEGREE = 31;
const int SEPARATION = 3;

struct Sequence {
    std::uint32_t words[DEGREE];
    int front = SEPARATION;
    int rear = 0;

    std::uint32_t next()
    {
        words[front] += words[rear];
        const std::uint32_t result = words[front] >> 1;
        front = (front + 1) % DEGREE;
        rear = (rear + 1) % DEGREE;
        return result;
    }

    void seed(unsigned int seed)
    {
        // A seed of 0 would leave every word 0.
        std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
        words[0] = static_cast<std::uint32_t>(word);
        for (int i = 1; i < DEGREE; ++i) {
            // 16807 * word modulo 2^31 - 1, without overflowing 32 bits.
            const std::int32_t hi = word / 127773;
            const std::int32_t lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            words[i] = static_cast<std::uint32_t>(word);
        }
        front = SEPARATION;
        rear = 0;
        // The first ten rounds are dropped, their words still too close to the seed's.
        for (int i = 0; i < 10 * DEGREE; ++i) next();
    }
};

Sequence& sequence()
{
    // As the C library does, a program that never seeds draws as if seeded with 1.
    static Sequence drawn = [] {
        Sequence s;
        s.seed(1);
        return s;
    }();
    return drawn;
}

} // namespace

extern "C" {

void srand(unsigned int seed)
{
    sequence().seed(seed);
}

int rand(void)
{
    return static_cast<int>(sequence().next() & 0x7fffffff);
}
}
