// The digest the modified test compares: the same bytes give the same digest however they are
// fed; a text's digest is that of its UTF-16 little-endian bytes.
#include <gtest/gtest.h>

#include <string>

#include "model/text_digest.h"

namespace {

std::uint64_t DigestInPieces(const std::string& bytes, std::size_t piece) {
    CTextDigest digest;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        digest.Add(reinterpret_cast<const unsigned char*>(bytes.data()) + at, std::min(piece, bytes.size() - at));
    return digest.Value();
}

TEST(TextDigest, TheSameBytesGiveTheSameDigestHoweverTheyAreCut) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 37 % 251);
    const std::uint64_t whole = DigestInPieces(bytes, bytes.size());
    for (std::size_t piece : {1u, 3u, 7u, 8u, 31u, 32u, 33u, 500u}) EXPECT_EQ(DigestInPieces(bytes, piece), whole) << piece;

    // One byte changed, one byte more, or a zero byte more all give another digest.
    std::string changed = bytes;
    changed[500] ^= 1;
    EXPECT_NE(DigestInPieces(changed, 64), whole);
    EXPECT_NE(DigestInPieces(bytes + "x", 64), whole);
    EXPECT_NE(DigestInPieces(bytes + std::string(1, '\0'), 64), whole);
    EXPECT_NE(DigestInPieces(std::string(5, '\0'), 5), DigestInPieces(std::string(6, '\0'), 6));
}

TEST(TextDigest, TextCountsAsItsUtf16LittleEndianBytes) {
    const std::u16string text = u"<A B=\"\u00e9\"/>\U0001F600\r\n";
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    CTextDigest digest;
    digest.AddUtf16Le(std::u16string_view(text).substr(0, 5));
    digest.AddUtf16Le(std::u16string_view(text).substr(5));
    EXPECT_EQ(digest.Value(), DigestInPieces(bytes, 3));
}

}  // namespace
