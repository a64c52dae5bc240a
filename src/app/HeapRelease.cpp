#include "app/HeapRelease.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void HeapRelease::giveBackFree()
{
#ifdef __GLIBC__
    // Every arena, the decoding threads' included, not only the top of the main heap.
    malloc_trim(0);
#endif
}
