#include "model/text_digest.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/vector_clones.h"

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kStir = 0x9E3779B1ULL;

constexpr std::size_t kLanes = CTextDigest::kLanes;
constexpr std::size_t kStripes = CTextDigest::kStripesPerBlock;

// The keys: one word per stripe of a block and lane, from a fixed sequence, and one per lane for
// the stirring after a block.
struct Keys {
    std::uint64_t stripe[kStripes][kLanes];
    std::uint64_t stir[kLanes];
};
constexpr Keys kKeys = [] {
    Keys keys{};
    std::uint64_t state = 0x243F6A8885A308D3ULL;
    auto next = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    for (auto& row : keys.stripe)
        for (std::uint64_t& key : row) key = next();
    for (std::uint64_t& key : keys.stir) key = next();
    return keys;
}();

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

// Takes count whole stripes into the lanes, the first at place stripe of its block, and gives
// the place of the next. Each word goes into its own lane as it is and into the one beside as
// the product of its keyed halves; the loops over the lanes are what the vector units take.
VORN_VECTOR_CLONES
std::size_t TakeStripes(std::uint64_t* __restrict lanes, const unsigned char* __restrict bytes, std::size_t count,
                        std::size_t stripe) {
    std::uint64_t acc[kLanes];
    for (std::size_t k = 0; k < kLanes; ++k) acc[k] = lanes[k];
    for (; count > 0; --count, bytes += CTextDigest::kStripe) {
        std::uint64_t words[kLanes];
        for (std::size_t k = 0; k < kLanes; ++k) words[k] = LoadLittleEndian(bytes + 8 * k);
        for (std::size_t k = 0; k < kLanes; ++k) {
            const std::uint64_t keyed = words[k] ^ kKeys.stripe[stripe][k];
            acc[k ^ 1] += words[k];
            acc[k] += (keyed & 0xFFFFFFFFULL) * (keyed >> 32);
        }
        if (++stripe == kStripes) {
            stripe = 0;
            for (std::size_t k = 0; k < kLanes; ++k)
                acc[k] = (acc[k] ^ (acc[k] >> 47) ^ kKeys.stir[k]) * kStir;
        }
    }
    for (std::size_t k = 0; k < kLanes; ++k) lanes[k] = acc[k];
    return stripe;
}

}  // namespace

void CTextDigest::Add(const unsigned char* bytes, std::size_t count) {
    m_length += count;
    if (m_tailSize > 0) {
        const std::size_t take = std::min(count, kStripe - m_tailSize);
        std::memcpy(m_tail + m_tailSize, bytes, take);
        m_tailSize += take;
        bytes += take;
        count -= take;
        if (m_tailSize < kStripe) return;
        m_stripeInBlock = TakeStripes(m_lanes, m_tail, 1, m_stripeInBlock);
        m_tailSize = 0;
    }
    const std::size_t stripes = count / kStripe;
    m_stripeInBlock = TakeStripes(m_lanes, bytes, stripes, m_stripeInBlock);
    bytes += stripes * kStripe;
    count -= stripes * kStripe;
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
