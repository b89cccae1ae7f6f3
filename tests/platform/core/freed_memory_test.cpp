#include "platform/core/freed_memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// The megabytes the process holds in memory now.
long ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

long FreshPagesTouched() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A large block the program freed (a plan's text after its load) serves what it asks for next:
// the blocks filled afterwards take no fresh pages.
TEST(FreedMemoryTest, AFreedLargeBlockServesTheBlocksAskedForNext) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the setting is glibc's";
#endif
    KeepFreedMemoryForReuse();
    constexpr std::size_t kLarge = 96u * 1024 * 1024;  // past the largest mapping threshold
    auto* large = static_cast<char*>(std::malloc(kLarge));
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, kLarge);
    // The block is filled before it is freed, as a plan's text is.
    asm volatile("" : : "g"(large) : "memory");
    std::free(large);

    const long before = FreshPagesTouched();
    std::vector<char*> blocks;
    for (int i = 0; i < 3000; ++i) {
        auto* block = static_cast<char*>(std::malloc(16 * 1024));
        ASSERT_NE(block, nullptr);
        std::memset(block, 2, 16 * 1024);
        blocks.push_back(block);
    }
    const long fresh = FreshPagesTouched() - before;
    for (char* block : blocks) std::free(block);
    // 47 MB asked for: without the freed block that is some 12,000 fresh pages.
    EXPECT_LT(fresh, 500);
}

// Memory kept for reuse goes back to the system when asked, as when a plan is closed: the process
// then holds no more than before the freed block was filled.
TEST(FreedMemoryTest, KeptMemoryGoesBackWhenAsked) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the setting is glibc's";
#endif
    KeepFreedMemoryForReuse();
    // What an earlier test left kept for reuse goes first.
    GiveBackFreedMemory();
    const long before = ResidentMegabytes();
    constexpr std::size_t kLarge = 96u * 1024 * 1024;
    auto* large = static_cast<char*>(std::malloc(kLarge));
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, kLarge);
    asm volatile("" : : "g"(large) : "memory");
    std::free(large);
    // Kept: the pages stay with the process.
    EXPECT_GT(ResidentMegabytes(), before + 64);
    GiveBackFreedMemory();
    EXPECT_LT(ResidentMegabytes(), before + 16);
}

}  // namespace
