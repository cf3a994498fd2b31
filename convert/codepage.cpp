#include "convert/codepage.h"

#include <iconv.h>
#include <algorithm>
#include <cerrno>

namespace mpp {

namespace {

const iconv_t no_descriptor = reinterpret_cast<iconv_t>(-1);

bool all_digits(const std::string& s)
{
    return !s.empty() && s.size() <= 5 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_ascii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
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
    std::string name;
    std::string upper;
    for (char c : code_page) {
        upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (upper.empty() || upper == "ANSI") {
        name = "CP1252";
    } else if (upper == "MAC" || upper == "10000") {
        // The Macintosh Roman character set, Windows code page 10000.
        name = "MACINTOSH";
    } else if (upper == "65001" || upper == "UTF-8" || upper == "UTF8") {
        name = "UTF-8";
    } else if (all_digits(code_page)) {
        name = "CP" + code_page;
    } else {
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
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    size_t used = 0;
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
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // An undefined or cut-off byte: mark it and go on after it.
            grow(3);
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
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    used = out.size() - dst_left;
    out.resize(used);
    return out;
}

}  // namespace mpp
