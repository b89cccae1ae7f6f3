#pragma once
// CTextDigest: a 64-bit digest of a sequence of bytes fed in pieces of any size; the same bytes
// give the same digest however they are cut. It tells two texts apart without keeping either:
// the modified test compares the digest of the text the store wrote, or would have written when
// it read its file, with that of the text it would write now. It is no protection against a text made to collide.
#include <cstddef>
#include <cstdint>
#include <string_view>

class CTextDigest {
public:
    void Add(const unsigned char* bytes, std::size_t count);
    // UTF-16 code units (in the machine's order) as their little-endian bytes.
    void AddUtf16Le(std::u16string_view text);
    // Wide text as the UTF-16 little-endian bytes WideToUtf16 gives for it, without making them
    // all at once.
    void AddWideAsUtf16Le(std::wstring_view text);
    // The digest of everything added so far, its length included.
    std::uint64_t Value() const;

    // Eight lanes take the words of each 64-byte stripe, each word mixed with a key that
    // depends on its place in a block of 16 stripes; the lanes are stirred after every block,
    // so that the order of stripes and of blocks counts.
    static constexpr std::size_t kStripe = 64;
    static constexpr std::size_t kLanes = 8;
    static constexpr std::size_t kStripesPerBlock = 16;

private:
    std::uint64_t m_lanes[kLanes] = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL,
                                     0x85EBCA77C2B2AE63ULL, 0x27D4EB2F165667C5ULL, 0x94D049BB133111EBULL,
                                     0xBF58476D1CE4E5B9ULL, 0xD6E8FEB86659FD93ULL};
    std::uint64_t m_length = 0;
    std::size_t m_stripeInBlock = 0;  // stripes of the current block taken so far
    unsigned char m_tail[kStripe] = {};
    std::size_t m_tailSize = 0;
};
