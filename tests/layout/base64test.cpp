/*
 * Checks a base64 encoder and decoder that both append to a buffer the caller passes in. The
 * encoder is compared with fixed texts and with its line length of 76 characters, the decoder with
 * text that has foreign characters, early padding or none. The helpers start from an empty buffer
 * and return it, so that a test can compare whole results and chain the two directions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/base64.h"

namespace base64test {

namespace {

std::vector<unsigned char> bytesOf(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

std::vector<unsigned char> counting(std::size_t n)
{
    // The step 37 is odd, so 256 bytes in a row are all different: 11, 48, 85 and so on, wrapping
    // at 256 (i = 7 gives 270, stored as 14).
    std::vector<unsigned char> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    return bytes;
}

std::string encoded(const std::vector<unsigned char>& bytes)
{
    std::string out;
    base64Encode(bytes, out);
    return out;
}

std::vector<unsigned char> decoded(const std::string& text)
{
    std::vector<unsigned char> out;
    base64Decode(text, out);
    return out;
}

}  // namespace

TEST(Base64, KnownVectors)
{
    const struct {
        const char* plain;
        const char* coded;
    } kCases[] = {{"", ""},
                  {"f", "Zg=="},
                  {"fo", "Zm8="},
                  {"foo", "Zm9v"},
                  {"foob", "Zm9vYg=="},
                  {"fooba", "Zm9vYmE="},
                  {"foobar", "Zm9vYmFy"},
                  {"\xff\xfe\xfd", "//79"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(encoded(bytesOf(c.plain)), c.coded);
        EXPECT_EQ(decoded(c.coded), bytesOf(c.plain));
    }
}

TEST(Base64, LinesOf76CharactersEndInCrLf)
{
    // 57 bytes are 19 groups of three, which make 76 characters; the break follows even though no
    // more data comes.
    const std::string full = encoded(counting(57));
    ASSERT_EQ(full.size(), 78u);
    EXPECT_EQ(full.substr(76), "\r\n");
    EXPECT_EQ(full.find_first_of("=\r\n"), 76u);

    const std::string more = encoded(counting(58));
    ASSERT_EQ(more.size(), 82u);
    EXPECT_EQ(more.substr(0, 78), full);
    EXPECT_EQ(more.substr(80), "==");

    // Two full lines and a short last one without a break.
    const std::string longer = encoded(counting(57 * 2 + 3));
    // Each 57 bytes take 78 characters with their break, and the last three bytes add 4.
    EXPECT_EQ(longer.size(), 78u * 2 + 4);
    EXPECT_EQ(longer.substr(76, 2), "\r\n");
    EXPECT_EQ(longer.substr(154, 2), "\r\n");
}

TEST(Base64, RoundTripAcrossLineBreaksAndGroupSizes)
{
    for (std::size_t n : {1u, 2u, 3u, 56u, 57u, 58u, 59u, 114u, 1000u}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(decoded(encoded(counting(n))), counting(n));
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding)
{
    EXPECT_EQ(decoded("Zm9v\r\nYm\n Fy"), bytesOf("foobar"));
    EXPECT_EQ(decoded("Zm8=Zm9v"), bytesOf("fo"));
    EXPECT_EQ(decoded("Zm9v=Zm9v"), bytesOf("foo"));
    // A lone last character carries too few bits for a byte.
    EXPECT_EQ(decoded("Zm9vY"), bytesOf("foo"));
    // Appends to what the caller has.
    std::vector<unsigned char> out = bytesOf("x");
    // Missing padding does not cost the second byte.
    base64Decode("Zm8", out);
    EXPECT_EQ(out, bytesOf("xfo"));
}

}  // namespace base64test
