// The digest the modified test compares: the same bytes give the same digest however they are
// fed; a text's digest is that of its UTF-16 little-endian bytes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/text_digest.h"

namespace {

// Feeds the bytes in order in pieces of the given size, the last one shorter: 3172 bytes cut by
// 500 make six full pieces and one of 172. piece must be above 0, or the loop would not advance.
std::uint64_t DigestInPieces(const std::string& bytes, std::size_t piece) {
    CTextDigest digest;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        digest.Add(reinterpret_cast<const unsigned char*>(bytes.data()) + at, std::min(piece, bytes.size() - at));
    return digest.Value();
}

TEST(TextDigest, TheSameBytesGiveTheSameDigestHoweverTheyAreCut) {
    // Over three blocks of sixteen 64-byte stripes, and a piece of one more.
    std::string bytes;
    for (int i = 0; i < 3 * 1024 + 100; ++i) bytes += static_cast<char>(i * 37 % 251);
    const std::uint64_t whole = DigestInPieces(bytes, bytes.size());
    // The sizes lie just below, at and just above 8, 32, 64 and 1024, so cuts fall on and beside
    // the stripe and block borders.
    for (std::size_t piece : {1u, 3u, 7u, 8u, 31u, 32u, 33u, 63u, 64u, 65u, 500u, 1023u, 1024u, 1025u})
        EXPECT_EQ(DigestInPieces(bytes, piece), whole) << piece;
}

TEST(TextDigest, OtherBytesGiveAnotherDigest) {
    std::string bytes;
    // The pattern repeats after 251 bytes. The swaps below move bytes by 8, 192 and 1024, none a
    // multiple of 251, so they do change the text.
    for (int i = 0; i < 3 * 1024 + 100; ++i) bytes += static_cast<char>(i * 37 % 251);
    const std::uint64_t whole = DigestInPieces(bytes, 64);
    // Works on a copy; the two ranges must not overlap and must end within the bytes.
    auto swapped = [&bytes](std::size_t a, std::size_t b, std::size_t length) {
        std::string text = bytes;
        for (std::size_t k = 0; k < length; ++k) std::swap(text[a + k], text[b + k]);
        return text;
    };
    std::string changed = bytes;
    changed[500] ^= 1;
    std::string lastChanged = bytes;
    // The last byte lies in the incomplete stripe: 3172 is 49 stripes of 64 and 36 bytes.
    lastChanged.back() ^= 1;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"one byte changed", changed},
        {"the last byte changed", lastChanged},
        {"one byte more", bytes + "x"},
        {"a zero byte more", bytes + std::string(1, '\0')},
        {"two words of a stripe swapped", swapped(0, 8, 8)},
        {"two stripes of a block swapped", swapped(64, 256, 64)},
        {"two blocks swapped", swapped(0, 1024, 1024)},
        {"the first stripes of two blocks swapped", swapped(0, 1024, 64)},
    };
    for (const auto& c : cases) EXPECT_NE(DigestInPieces(c.text, 64), whole) << c.name;
    // Zero bytes differ in nothing but their number, so the length itself must count: 5 against 6
    // here, 16 against 17 full stripes below.
    EXPECT_NE(DigestInPieces(std::string(5, '\0'), 5), DigestInPieces(std::string(6, '\0'), 6));
    EXPECT_NE(DigestInPieces(std::string(1024, '\0'), 64), DigestInPieces(std::string(1088, '\0'), 64));
}

TEST(TextDigest, TextCountsAsItsUtf16LittleEndianBytes) {
    // Holds a unit above ASCII and a character that takes two units: 14 units, so 28 bytes.
    const std::u16string text = u"<A B=\"\u00e9\"/>\U0001F600\r\n";
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    CTextDigest digest;
    // Cut after the equals sign, 10 bytes in, while the byte digest below is fed by threes, which
    // splits units.
    digest.AddUtf16Le(std::u16string_view(text).substr(0, 5));
    digest.AddUtf16Le(std::u16string_view(text).substr(5));
    EXPECT_EQ(digest.Value(), DigestInPieces(bytes, 3));
}

}  // namespace
