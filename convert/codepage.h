// Texts of 8-bit files in the code page the file names, turned into UTF-8,
// and UTF-8 texts turned into a code page for the files a writer makes.
#pragma once

#include <string>

namespace mpp {

class code_page_converter {
public:
    // Windows code page 1252.
    code_page_converter();
    // A Windows code page by number ("1252", "850", "65001"); "ANSI" and an
    // empty name stand for 1252, "MAC" for 10000 (Macintosh Roman), "UTF-8"
    // for 65001, in any case. ok() tells whether the platform knows it.
    explicit code_page_converter(const std::string& code_page);
    ~code_page_converter();
    code_page_converter(const code_page_converter&) = delete;
    code_page_converter& operator=(const code_page_converter&) = delete;

    bool ok() const { return ok_; }

    // Bytes the code page does not define become U+FFFD.
    std::string to_utf8(const std::string& text) const;

private:
    void open(const std::string& code_page);

    void* cd_ = nullptr;  // an iconv descriptor
    bool ok_ = false;
};

class code_page_encoder {
public:
    // The code page names of code_page_converter.
    explicit code_page_encoder(const std::string& code_page);
    ~code_page_encoder();
    code_page_encoder(const code_page_encoder&) = delete;
    code_page_encoder& operator=(const code_page_encoder&) = delete;

    bool ok() const { return ok_; }

    // Each character the code page cannot write, and each byte that is no
    // part of a UTF-8 character, becomes '?'.
    std::string from_utf8(const std::string& text) const;

private:
    void* cd_ = nullptr;  // an iconv descriptor
    bool ok_ = false;
};

}  // namespace mpp
