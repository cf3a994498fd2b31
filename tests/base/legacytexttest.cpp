/*
 * Checks the reading of bytes that may be UTF-8 or old CP1252 text. One function repairs a string
 * piece by piece into valid UTF-8, the other turns a file's bytes into a wxString; both tests feed
 * them valid, broken and mixed sequences.
 */
#include <gtest/gtest.h>

#include "base/legacytext.h"
#include "base/text.h"

namespace legacytexttest {

TEST(LegacyText, Utf8WithCp1252Fallback)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Valid sequences stay and each other byte is converted alone. In the mixed case C3 A9 is kept
    // while the single E9 becomes C3 A9, so the result holds the same letter twice.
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
        const std::string out = qrv::utf8WithCp1252Fallback(c.in);
        EXPECT_EQ(out, c.out);
        // Holds for the broken inputs too, so callers may pass the result on as UTF-8.
        EXPECT_TRUE(qrv::isValidUtf8(out));
    }
}

TEST(LegacyText, FileTextsAreUtf8OrOldEightBitText)
{
    const struct {
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {"", L""},
        {"Beton", L"Beton"},
        {"B\xc3\xa9ton \xe6\x97\xa5 \xf0\x9f\x93\x85", L"B\u00e9ton \u65e5 \U0001F4C5"},
        {"B\xe9ton \x80", L"B\u00e9ton \u20ac"},  // CP1252
        // Beyond U+10FFFF. Every byte keeps its CP1252 meaning although 8D is
        // one the code page leaves undefined.
        {"\xf4\x9e\x8d\x93", L"\u00f4\u017e\u008d\u201c"},
        {"\xed\xa0\x80", L"\u00ed\u00a0\u20ac"},  // a surrogate
        {"\xc0\xaf", L"\u00c0\u00af"},            // overlong
        {"\xe6\x97", L"\u00e6\u2014"},            // cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const wxString text = qrv::textFromFile(c.bytes);
        EXPECT_EQ(text, wxString(c.text));
        // Text once written as UTF-8 must not be taken for CP1252 on the next reading: E9 is read
        // as U+00E9, written as C3 A9 and read as U+00E9 again.
        EXPECT_EQ(qrv::textFromFile(qrv::toUtf8(text)), text);
    }
}

}  // namespace legacytexttest
