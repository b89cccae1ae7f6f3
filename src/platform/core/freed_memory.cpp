#include "platform/core/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Every block comes from the heap rather than from a fresh mapping, and the heap's free top
    // is not given back. A block past the largest mapping threshold (the text of a plan of some
    // ten megabytes) would otherwise be handed back to the system when freed, and what the plan
    // check and the lists ask for next would come from fresh pages.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
