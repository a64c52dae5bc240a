#include "app/HeapRelease.h"

// Any header of the C library says which library it is; without one first, __GLIBC__ is never defined here
// and neither call below is made.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void HeapRelease::mapLargeBlocksApart()
{
#ifdef __GLIBC__
    // The C library's own default, fixed: left to itself it raises the threshold to the size of the first
    // large block freed, and when a decoding thread frees one early every later picture lands in the
    // threads' heaps, which give back only what is free at the top.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Fixing that threshold fixes the one for trimming the heap's top at 128 KiB too, and the graphics driver
    // compiling its shaders then gives the top back and takes it again over and over: about a quarter more
    // of the main thread's time in creating the renderer. The heap goes back where the game chooses instead.
    mallopt(M_TRIM_THRESHOLD, -1);
#endif
}

void HeapRelease::giveBackFree()
{
#ifdef __GLIBC__
    // Every arena, the decoding threads' included, not only the top of the main heap.
    malloc_trim(0);
#endif
}
