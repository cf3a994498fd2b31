/*
 * Converts text between Windows code pages and UTF-8 through iconv, with one class for each
 * direction. Both constructors translate the code page name with iconv_name and open a descriptor,
 * which the object owns until its destructor closes it. When ok_ is false, or the text is pure
 * ASCII, both conversions return the text unchanged, so a caller who needs to know must ask ok().
 * Input that cannot be converted is replaced by a mark and never reported as an error.
 */
#include "convert/codepage.h"

#include <iconv.h>
#include <algorithm>
#include <cerrno>

namespace mpp {

namespace {

// What iconv_open returns on failure. It is never stored in cd_, where null means no descriptor,
// so the destructors need only the null test.
const iconv_t no_descriptor = reinterpret_cast<iconv_t>(-1);

bool all_digits(const std::string& s)
{
    // Five digits are enough for any 16-bit code page number, and the limit keeps longer strings
    // out of the iconv name.
    return !s.empty() && s.size() <= 5 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_ascii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

// The iconv name of a Windows code page; empty for a name we do not know.
std::string iconv_name(const std::string& code_page)
{
    std::string upper;
    // Only a to z are changed, so the result does not depend on the locale.
    for (char c : code_page) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (upper.empty() || upper == "ANSI") {
        return "CP1252";
    }
    if (upper == "MAC" || upper == "10000") {
        // The Macintosh Roman character set, Windows code page 10000.
        return "MACINTOSH";
    }
    if (upper == "65001" || upper == "UTF-8" || upper == "UTF8") {
        return "UTF-8";
    }
    // The special numbers 10000 and 65001 must be handled before this, or they would become
    // CP10000 and CP65001. An ordinary number just gets the prefix: 850 becomes CP850.
    if (all_digits(code_page)) {
        return "CP" + code_page;
    }
    return std::string();
}

// The length of the UTF-8 character that starts with `lead`; 0 for a byte
// that starts none.
std::size_t utf8_length(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only start overlong forms.
    // Above 0xF4 lie values past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

code_page_converter::code_page_converter()
{
    open("1252");
}

code_page_converter::code_page_converter(const std::string& code_page)
{
    open(code_page);
}

code_page_converter::~code_page_converter()
{
    if (cd_ != nullptr) {
        iconv_close(static_cast<iconv_t>(cd_));
    }
}

void code_page_converter::open(const std::string& code_page)
{
    const std::string name = iconv_name(code_page);
    if (name.empty()) {
        return;
    }
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == no_descriptor) {
        return;
    }
    // The readers find separators, quotes and digits as ASCII bytes, and pass
    // ASCII texts through unconverted: a code page must agree with ASCII.
    std::string ascii;
    for (int c = 1; c < 0x80; ++c) {
        ascii.push_back(static_cast<char>(c));
    }
    ok_ = true;
    // Stored before the check, so that the destructor closes the descriptor even when the code
    // page is then rejected.
    cd_ = cd;
    std::string converted;
    {
        // Convert without the ASCII shortcut.
        char* in = ascii.data();
        size_t in_left = ascii.size();
        converted.resize(ascii.size() * 4);
        char* out = converted.data();
        size_t out_left = converted.size();
        const size_t r = iconv(cd, &in, &in_left, &out, &out_left);
        converted.resize(converted.size() - out_left);
        if (r == static_cast<size_t>(-1) || in_left != 0) {
            ok_ = false;
        }
    }
    // An EBCDIC page such as 500 fails here, since its bytes for letters and digits differ from
    // ASCII.
    if (converted != ascii) {
        ok_ = false;
    }
}

std::string code_page_converter::to_utf8(const std::string& text) const
{
    if (!ok_ || is_ascii(text)) {
        return text;
    }
    iconv_t cd = static_cast<iconv_t>(cd_);
    // Returns the descriptor to its initial state, as an earlier text may have left it in another.
    // The method is const but changes this state, so threads must not share a converter.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    size_t used = 0;
    // Makes room for at_least more bytes after used. Resizing can move the string, so dst is taken
    // afresh after each call.
    auto grow = [&out, &used](size_t at_least) {
        if (out.size() - used < at_least) {
            out.resize(std::max(out.size() * 2, used + at_least));
        }
    };
    while (in_left > 0) {
        grow(16);
        char* dst = out.data() + used;
        size_t dst_left = out.size() - used;
        const size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
        used = out.size() - dst_left;
        if (r != static_cast<size_t>(-1)) {
            break;
        }
        // iconv has already moved in and in_left past what it converted, so the next round resumes
        // there with a larger buffer.
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // An undefined or cut-off byte: mark it and go on after it.
            grow(3);
            // The three bytes are U+FFFD in UTF-8. In code page 1252, the bytes A, 0x81, B become
            // A, this mark and B: five bytes in all.
            out.replace(used, 3, "\xEF\xBF\xBD");
            used += 3;
            ++in;
            --in_left;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    grow(16);
    char* dst = out.data() + used;
    size_t dst_left = out.size() - used;
    // A null input makes iconv write out whatever it still holds back, so this must come after the
    // last input.
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    used = out.size() - dst_left;
    out.resize(used);
    return out;
}

code_page_encoder::code_page_encoder(const std::string& code_page)
{
    const std::string name = iconv_name(code_page);
    if (name.empty()) {
        return;
    }
    // iconv_open takes the target first, so the arguments stand the other way round than in the
    // converter.
    iconv_t cd = iconv_open(name.c_str(), "UTF-8");
    if (cd == no_descriptor) {
        return;
    }
    cd_ = cd;
    ok_ = true;
}

code_page_encoder::~code_page_encoder()
{
    if (cd_ != nullptr) {
        iconv_close(static_cast<iconv_t>(cd_));
    }
}

std::string code_page_encoder::from_utf8(const std::string& text) const
{
    if (!ok_ || is_ascii(text)) {
        return text;
    }
    iconv_t cd = static_cast<iconv_t>(cd_);
    std::string out;
    out.reserve(text.size());
    // One character at a time, so that a character the code page lacks
    // costs only itself.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t n = utf8_length(lead);
        for (std::size_t k = 1; k < n; ++k) {
            // A character cut off by the end of the text or by a byte that continues nothing
            // counts as invalid. Only its lead byte is then skipped, so that a valid character
            // right after it is still read.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 0;
                break;
            }
        }
        if (n == 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        char buffer[16];
        char* in = const_cast<char*>(text.data() + i);
        size_t in_left = n;
        char* dst = buffer;
        size_t dst_left = sizeof buffer;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
        // In code page 1252, the three bytes of the euro sign become the single byte 0x80, while a
        // Chinese character becomes one question mark, not three.
        if (r == static_cast<size_t>(-1) || in_left != 0 || dst == buffer) {
            out.push_back('?');
        } else {
            out.append(buffer, dst);
        }
        i += n;
    }
    return out;
}

}  // namespace mpp
