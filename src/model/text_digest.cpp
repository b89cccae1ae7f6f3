#include "model/text_digest.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;

std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

std::uint64_t LoadLittleEndian(const unsigned char* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    std::uint64_t word = 0;
    for (int k = 7; k >= 0; --k) word = (word << 8) | bytes[k];
    return word;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) { return RotateLeft(lane ^ (word * kPrime2), 31) * kPrime1; }

}  // namespace

void CTextDigest::MixStripe(const unsigned char* bytes) {
    for (int k = 0; k < 4; ++k) m_lanes[k] = Round(m_lanes[k], LoadLittleEndian(bytes + 8 * k));
}

void CTextDigest::Add(const unsigned char* bytes, std::size_t count) {
    m_length += count;
    if (m_tailSize > 0) {
        const std::size_t take = std::min(count, kStripe - m_tailSize);
        std::memcpy(m_tail + m_tailSize, bytes, take);
        m_tailSize += take;
        bytes += take;
        count -= take;
        if (m_tailSize < kStripe) return;
        MixStripe(m_tail);
        m_tailSize = 0;
    }
    // The lanes are kept in locals meanwhile: the bytes might be the lanes' own, for all the
    // compiler knows, which would have it store and load each lane at every stripe.
    std::uint64_t lane0 = m_lanes[0], lane1 = m_lanes[1], lane2 = m_lanes[2], lane3 = m_lanes[3];
    for (; count >= kStripe; bytes += kStripe, count -= kStripe) {
        lane0 = Round(lane0, LoadLittleEndian(bytes));
        lane1 = Round(lane1, LoadLittleEndian(bytes + 8));
        lane2 = Round(lane2, LoadLittleEndian(bytes + 16));
        lane3 = Round(lane3, LoadLittleEndian(bytes + 24));
    }
    m_lanes[0] = lane0;
    m_lanes[1] = lane1;
    m_lanes[2] = lane2;
    m_lanes[3] = lane3;
    std::memcpy(m_tail, bytes, count);
    m_tailSize = count;
}

void CTextDigest::AddUtf16Le(std::u16string_view text) {
    if constexpr (std::endian::native == std::endian::little) {
        Add(reinterpret_cast<const unsigned char*>(text.data()), text.size() * sizeof(char16_t));
        return;
    }
    unsigned char buffer[8192];
    std::size_t used = 0;
    for (const char16_t unit : text) {
        if (used == sizeof buffer) {
            Add(buffer, used);
            used = 0;
        }
        buffer[used++] = static_cast<unsigned char>(unit & 0xFF);
        buffer[used++] = static_cast<unsigned char>(unit >> 8);
    }
    Add(buffer, used);
}

void CTextDigest::AddWideAsUtf16Le(std::wstring_view text) {
    // A block at a time through a small buffer; characters above the basic plane become pairs,
    // characters beyond Unicode U+FFFD, as WideToUtf16 makes them.
    constexpr std::size_t kBlock = 2048;
    char16_t units[kBlock + 1];
    std::size_t used = 0;
    for (const wchar_t wide : text) {
        if (used >= kBlock) {
            AddUtf16Le(std::u16string_view(units, used));
            used = 0;
        }
        auto c = static_cast<std::uint32_t>(wide);
        if (c < 0x10000) {
            units[used++] = static_cast<char16_t>(c);
        } else if (c <= 0x10FFFF) {
            c -= 0x10000;
            units[used++] = static_cast<char16_t>(0xD800 + (c >> 10));
            units[used++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            units[used++] = u'\xFFFD';
        }
    }
    AddUtf16Le(std::u16string_view(units, used));
}

std::uint64_t CTextDigest::Value() const {
    std::uint64_t state = m_length * kPrime1;
    for (const std::uint64_t lane : m_lanes) state = Round(state, lane);
    // The bytes of the last, incomplete stripe, eight at a time.
    for (std::size_t at = 0; at < m_tailSize; at += 8) {
        std::uint64_t word = 0;
        for (std::size_t k = std::min<std::size_t>(m_tailSize, at + 8); k-- > at;) word = (word << 8) | m_tail[k];
        state = Round(state, word);
    }
    state ^= state >> 33;
    state *= kPrime2;
    state ^= state >> 29;
    return state;
}
