/*
 * Decodes file bytes of uncertain encoding. Text that is wholly valid UTF-8 is taken as it is;
 * otherwise valid sequences are kept and each remaining byte is read as Windows-1252, so no input
 * is refused. One strict sequence test, utf8SequenceLength, serves both the check and the repair.
 */
#include "base/legacytext.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace qrv {

namespace {

// Windows-1252 for 0x80..0x9F. The five bytes the code page leaves
// undefined keep their C1 control code points, as Windows maps them.
const uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Stops at three bytes, enough for the table's values: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool inRange(std::string_view t, std::size_t i, unsigned lo, unsigned hi)
{
    if (i >= t.size())
        return false;
    const unsigned b = static_cast<unsigned char>(t[i]);
    return b >= lo && b <= hi;
}

}  // namespace

std::size_t utf8SequenceLength(std::string_view t, std::size_t i)
{
    const unsigned b = static_cast<unsigned char>(t[i]);
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return inRange(t, i + 1, 0x80, 0xBF) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // After E0 a second byte below A0 would make an overlong form, after ED one above 9F a
        // surrogate; both are invalid UTF-8.
        const unsigned lo = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = b == 0xED ? 0x9F : 0xBF;
        return inRange(t, i + 1, lo, hi) && inRange(t, i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // Likewise F0 needs 90 or more to rule out overlong forms, and F4 at most 8F to stay
        // within U+10FFFF.
        const unsigned lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = b == 0xF4 ? 0x8F : 0xBF;
        return inRange(t, i + 1, lo, hi) && inRange(t, i + 2, 0x80, 0xBF) &&
                       inRange(t, i + 3, 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        // Files are mostly ASCII: step over eight such bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t word;
            // The mask tests the top bit of eight bytes at once, whatever the byte order; memcpy
            // allows an unaligned start.
            std::memcpy(&word, text.data() + i, sizeof word);
            if (word & 0x8080808080808080u)
                break;
            i += 8;
        }
        // The fast loop can stop exactly at the end, where utf8SequenceLength would have no byte
        // to read.
        if (i == text.size())
            break;
        const std::size_t n = utf8SequenceLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string utf8WithCp1252Fallback(std::string text)
{
    if (isValidUtf8(text))
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8SequenceLength(text, i);
        if (n > 0) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // A length of 0 means a byte of 0x80 or more, so the table index is not negative. From
        // 0xA0 up the byte equals its code point: E9 gives U+00E9.
        const unsigned b = static_cast<unsigned char>(text[i]);
        appendUtf8(out, b < 0xA0 ? kCp1252High[b - 0x80] : b);
        ++i;
    }
    return out;
}

wxString textFromFile(std::string_view text)
{
    if (text.empty())
        return wxString();
    if (isValidUtf8(text))
        return wxString::FromUTF8(text.data(), text.size());
    const std::string utf8 = utf8WithCp1252Fallback(std::string(text));
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

}  // namespace qrv
