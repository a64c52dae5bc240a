#pragma once
// Gives the heap's free pages back to the system once loading has freed its decoding buffers, where the C
// library can be asked to; elsewhere it does nothing, and the memory is reused by the process as before.
class HeapRelease {
public:
    static void giveBackFree();
};
