#include "platform/core/freed_memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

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

}  // namespace
