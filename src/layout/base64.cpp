/*
 * Converts bytes to base64 text with line breaks and back, both by appending to the caller's
 * buffer. The encoder takes three bytes at a time and pads what remains; the decoder collects four
 * valid characters at a time through a reverse table computed at compile time. No state is kept
 * between calls, so a picture must be passed whole: line counting and padding start afresh with
 * each call.
 */
#include "layout/base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;

// 64 for a character outside the alphabet.
constexpr std::array<unsigned char, 256> makeSextets()
{
    // Everything starts at 64, one above the largest six-bit value, so a single comparison with 64
    // tells valid characters from the others.
    std::array<unsigned char, 256> table{};
    for (auto& t : table)
        t = 64;
    for (unsigned char i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<unsigned char, 256> kSextets = makeSextets();

}  // namespace

void base64Encode(const unsigned char* data, std::size_t size, std::string& out)
{
    // Room for four characters per started group and two per line break, rounded up. For 57 bytes
    // that is 76 + 4, where 78 are used.
    out.reserve(out.size() + (size + 2) / 3 * 4 + (size / 57 + 1) * 2);
    std::size_t lineCount = 0;
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // Three bytes become one 24-bit number, read off six bits at a time. The bytes 77, 97, 110
        // give 19, 22, 5, 46, which is "TWFu".
        const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
        lineCount += 4;
        if (lineCount >= kLineLength) {
            out += "\r\n";
            lineCount = 0;
        }
    }
    // A partial group never completes a line: a line holds whole groups.
    const std::size_t rest = size - i;
    // The missing low bits are zero: the single byte 77 gives 19 and 16, so "TQ==".
    if (rest == 1) {
        const unsigned group = data[i] << 16;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned group = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += '=';
    }
}

void base64Decode(std::string_view text, std::vector<unsigned char>& out)
{
    out.reserve(out.size() + text.size() / 4 * 3);
    std::size_t pos = 0;
    for (;;) {
        unsigned char sextets[4];
        int count = 0;
        bool ended = false;
        while (count < 4 && pos < text.size()) {
            const char c = text[pos++];
            if (c == '=') {
                ended = true;
                break;
            }
            // The cast keeps characters above 127 from becoming negative indexes.
            const unsigned char s = kSextets[static_cast<unsigned char>(c)];
            if (s < 64)
                sextets[count++] = s;
        }
        // n collected characters give n - 1 bytes. The casts to unsigned char cut off the high
        // bits that already went into the byte before.
        if (count >= 2)
            out.push_back(static_cast<unsigned char>((sextets[0] << 2) | (sextets[1] >> 4)));
        if (count >= 3)
            out.push_back(static_cast<unsigned char>((sextets[1] << 4) | (sextets[2] >> 2)));
        if (count == 4)
            out.push_back(static_cast<unsigned char>((sextets[2] << 6) | sextets[3]));
        // A short group means the text or the data has ended. After text of whole groups, one more
        // round collects nothing and returns here.
        if (count < 4 || ended)
            return;
    }
}
