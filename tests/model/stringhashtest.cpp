/*
 * Checks the string hash against fixed values and its use as the hasher of an unordered map keyed
 * by wxString.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "model/stringhash.h"

namespace stringhashtest {

TEST(StringHash, KnownValues)
{
    // Published values of the one-at-a-time hash, and one over multi-byte
    // UTF-8 (each byte counted as a signed char) worked out independently.
    const struct {
        wxString text;
        uint32_t expected;
    } cases[] = {
        {"", 0u},
        {"a", 0xca2e9442u},
        {"The quick brown fox jumps over the lazy dog", 0x519e91f5u},
        {wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 0x1a03010au},  // é€😀
    };
    for (const auto& c : cases)
        EXPECT_EQ(hash_value(c.text), c.expected) << c.text.utf8_str().data();
}

TEST(StringHash, StopsAtTheFirstNul)
{
    // The explicit length keeps the characters after the NUL in the string; without it,
    // construction would stop at "ab" and the two strings would be equal.
    const wxString first(wxT("ab\0cd"), 5);
    const wxString second(wxT("ab\0xy"), 5);
    ASSERT_EQ(first.length(), 5u);
    EXPECT_NE(first, second);
    // Unequal strings may share a hash: a map still tells them apart by comparing keys, at the
    // cost of a collision.
    EXPECT_EQ(hash_value(first), hash_value(second));
    EXPECT_EQ(hash_value(first), hash_value(wxString("ab")));
}

TEST(StringHash, KeysAnUnorderedMap)
{
    std::unordered_map<wxString, int, WxStringHash> index;
    index[wxString::FromUTF8("Kran \xC3\xA9")] = 1;
    // Differs from the next key only in case, and both must keep their own entry.
    index["crane"] = 2;
    index["Crane"] = 3;
    EXPECT_EQ(index.size(), 3u);
    EXPECT_EQ(index.at(wxString::FromUTF8("Kran \xC3\xA9")), 1);
    EXPECT_EQ(index.at("Crane"), 3);
}

}  // namespace stringhashtest
