#pragma once
// How many cores this process may run on: the threads that share out loading are counted by it, and a
// process held to fewer cores than the machine has (by its affinity) would only queue extra threads.
class UsableCores {
public:
    // At least 1.
    static int count();
};
