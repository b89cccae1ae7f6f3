#pragma once
// Marks a function whose loops the vector units take: the compiler makes a version of it for
// each width of vector units an x86-64 machine may have, and the machine's own is taken when the
// program starts. Left out under the sanitizers, whose run-time does not follow the versions.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define VORN_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define VORN_VECTOR_CLONES
#endif
