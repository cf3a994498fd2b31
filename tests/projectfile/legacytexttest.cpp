/*
 * Checks the conversion of text to UTF-8: sequences that are valid UTF-8 pass unchanged, and a
 * byte outside such a sequence is read as Windows-1252. The result must be valid UTF-8 for each
 * case.
 */
#include <gtest/gtest.h>

#include "projectfile/legacytext.h"

TEST(LegacyText, Utf8WithCp1252Fallback)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A malformed sequence is converted byte by byte: in the cut one, E2 becomes U+00E2 and 82
    // becomes U+201A, two characters from two bytes.
    const Case cases[] = {
        {"ascii", "plain text", "plain text"},
        {"utf-8 stays", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"latin letter", "Caf\xE9", "Caf\xC3\xA9"},
        {"euro and quotes", "\x80 \x93\x94", "\xE2\x82\xAC \xE2\x80\x9C\xE2\x80\x9D"},
        {"undefined byte keeps its code point", "\x81", "\xC2\x81"},
        {"mixed in one text", "\xC3\xA9\xE9", "\xC3\xA9\xC3\xA9"},
        {"sequence cut short", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A"},
        {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = utf8WithCp1252Fallback(c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_TRUE(isValidUtf8(out));
    }
}
