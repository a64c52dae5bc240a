/*
 * Keeps a shadow stack of the functions being run: the entry hook tallies the pair of stack top
 * and new function, then pushes, and the exit hook pops. Both work on one shared State and do
 * nothing unless start has switched counting on. After stop, write prints the tallies.
 */
#include "CallCounter.h"

#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace {

struct State {
    bool counting = false;
    // Entered functions, innermost last; the caller of a call is the function on top when it is entered.
    std::vector<void*> stack;
    std::map<std::pair<void*, void*>, unsigned long> calls;
    size_t deepest = 0;
};

// Built on first use and never destroyed: the hooks may run during static destruction.
__attribute__((no_instrument_function)) State& state()
{
    static State* s = new State();
    return *s;
}

// Subtracting the load base gives the same number wherever the object file is loaded. A null
// caller, as for the first function entered after start, comes out as 0.
__attribute__((no_instrument_function)) std::uintptr_t offsetOf(void* address)
{
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return 0;
    return reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

} // namespace

extern "C" {

// Without the attribute, entering the hook would call the hook again, without end.
__attribute__((no_instrument_function)) void __cyg_profile_func_enter(void* function, void*)
{
    State& s = state();
    if (!s.counting) return;
    void* caller = s.stack.empty() ? nullptr : s.stack.back();
    ++s.calls[{caller, function}];
    s.stack.push_back(function);
    if (s.stack.size() > s.deepest) s.deepest = s.stack.size();
}

__attribute__((no_instrument_function)) void __cyg_profile_func_exit(void*, void*)
{
    State& s = state();
    // Functions entered before start may return while counting, with nothing here to pop.
    if (s.counting && !s.stack.empty()) s.stack.pop_back();
}

} // extern "C"

namespace CallCounter {

__attribute__((no_instrument_function)) void start()
{
    state().stack.clear();
    state().counting = true;
}

__attribute__((no_instrument_function)) void stop()
{
    state().counting = false;
}

__attribute__((no_instrument_function)) bool write(std::FILE* out)
{
    const State& s = state();
    for (const auto& [pair, count] : s.calls) {
        std::fprintf(out, "call %#lx %#lx %lu\n", static_cast<unsigned long>(offsetOf(pair.first)),
                     static_cast<unsigned long>(offsetOf(pair.second)), count);
    }
    std::fprintf(out, "deepest %zu\n", s.deepest);
    return !s.calls.empty();
}

} // namespace CallCounter
