#include "platform/core/large_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uintptr_t kMiB = 1024 * 1024;
constexpr std::uintptr_t kPage = 4096;

// The process's mappings, each with whether it is advised for large pages (flag "hg" of its
// VmFlags).
struct Mapping {
    std::uintptr_t from = 0, to = 0;
    bool advised = false;
};
std::vector<Mapping> Mappings() {
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    while (std::getline(smaps, line)) {
        Mapping m;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> m.from >> dash >> m.to && dash == '-' && line.find(':') > line.find(' ')) {
            mappings.push_back(m);
        } else if (!mappings.empty() && line.rfind("VmFlags:", 0) == 0) {
            mappings.back().advised = (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return mappings;
}

bool AdvisedAt(const std::vector<Mapping>& mappings, std::uintptr_t address) {
    for (const Mapping& m : mappings)
        if (address >= m.from && address < m.to) return m.advised;
    return false;
}

// Blocks at offsets from a 2 MiB boundary: only their whole 2 MiB stretches are advised, and
// nothing before or after them.
TEST(LargePagesTest, OnlyTheBlocksWholeLargePagesAreAdvised) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "the system has no large pages for ordinary memory";
    const struct {
        std::uintptr_t offset, bytes;
        std::uintptr_t advisedFrom, advisedTo;  // offsets; equal when nothing is advised
    } cases[] = {
        {kPage, 6 * kMiB, 2 * kMiB, 6 * kMiB},
        {0, 4 * kMiB, 0, 4 * kMiB},
        {2 * kMiB - kPage, 2 * kMiB + 2 * kPage, 2 * kMiB, 4 * kMiB},
        {kPage, 2 * kMiB, 0, 0},
        {kPage, 4 * kMiB - 2 * kPage, 2 * kMiB, 2 * kMiB},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh mapping with a 2 MiB boundary at base, room on either side.
        constexpr std::size_t kMapped = 16 * kMiB;
        void* mapped = ::mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        const std::uintptr_t base = (reinterpret_cast<std::uintptr_t>(mapped) + 4 * kMiB) & ~(2 * kMiB - 1);
        AdviseLargePages(reinterpret_cast<void*>(base + c.offset), c.bytes);
        const std::vector<Mapping> mappings = Mappings();
        for (std::uintptr_t at = base - 2 * kMiB; at < base + 8 * kMiB; at += kPage) {
            const bool advised = at >= base + c.advisedFrom && at < base + c.advisedTo;
            if (AdvisedAt(mappings, at) != advised) {
                ADD_FAILURE() << "block at +" << c.offset << " of " << c.bytes << " bytes: page at +"
                              << static_cast<std::intptr_t>(at - base) << (advised ? " not advised" : " advised");
                break;
            }
        }
        ::munmap(mapped, kMapped);
    }
}

}  // namespace
