/*
 * Pins the text form of UUIDs: writing gives 36 lower-case characters grouped 8-4-4-4-12, and
 * reading takes that form in either letter case and throws ValueConversionError for the malformed
 * texts.
 */
#include <gtest/gtest.h>

#include "layout/uuidtext.h"
#include "layout/valueerror.h"

namespace uuidtexttest {

TEST(UuidText, WrittenLowerCaseAndReadInEitherCase)
{
    boost::uuids::uuid id{};
    // Byte i is 0x0f + i * 0x11 cut to eight bits, so all sixteen differ and a swapped position
    // shows; the last, 0x10e, becomes 0e.
    for (int i = 0; i < 16; ++i)
        id.data[i] = static_cast<uint8_t>(0x0f + i * 0x11);
    const std::string text = uuidText(id);
    EXPECT_EQ(text, "0f203142-5364-7586-97a8-b9cadbecfd0e");
    EXPECT_EQ(parseUuid(text), id);
    EXPECT_EQ(parseUuid("0F203142-5364-7586-97A8-B9CADBECFD0E"), id);
    EXPECT_EQ(uuidText(boost::uuids::uuid{}), "00000000-0000-0000-0000-000000000000");
}

TEST(UuidText, AnyOtherFormFails)
{
    // The leading space and plus sign matter because strtoul-like number readers accept both.
    const char* const kBad[] = {
        "",
        "0f2031425364758697a8b9cadbecfd0e",
        "{0f203142-5364-7586-97a8-b9cadbecfd0e}",
        "0f203142-5364-7586-97a8-b9cadbecfd0",
        "0f203142-5364-7586-97a8-b9cadbecfd0e0",
        "0f203142-5364-7586-97a8b-9cadbecfd0e",
        "0f20314-25364-7586-97a8-b9cadbecfd0e",
        "0g203142-5364-7586-97a8-b9cadbecfd0e",
        " f203142-5364-7586-97a8-b9cadbecfd0e",
        "0f203142-5364-7586-97a8-b9cadbecfd0 ",
        "0f203142_5364_7586_97a8_b9cadbecfd0e",
        "+f203142-5364-7586-97a8-b9cadbecfd0e",
    };
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseUuid(text), ValueConversionError);
    }
}

}  // namespace uuidtexttest
