#pragma once
// Gives the heap's free pages back to the system once loading has freed its decoding buffers, where the C
// library can be asked to; elsewhere it does nothing, and the memory is reused by the process as before.
class HeapRelease {
public:
    // Before any thread starts: every large block (a picture's pixels) is mapped on its own, so freeing it
    // gives it back at once, on whichever thread frees it; the rest of the heap goes back only through
    // giveBackFree.
    static void mapLargeBlocksApart();
    static void giveBackFree();
};
