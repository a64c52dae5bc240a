#pragma once
// Counts the calls made between two points of a run of an instrumented build, by callee and caller, with the
// deepest nesting seen: the compiler's entry and exit hooks report every instrumented function.
#include <cstdio>

namespace CallCounter {

// Counting happens only between start and stop, on the thread that called start.
void start();
void stop();
// One line per (caller, callee) pair: both as offsets into their object file, then the count; and a last
// line with the deepest nesting. False when nothing was counted (a build without the hooks).
bool write(std::FILE* out);

} // namespace CallCounter
