/*
 * Converts UUIDs to their 36-character text and back. Both directions go byte by byte, high digit
 * first, and must agree on where the dashes stand.
 */
#include "layout/uuidtext.h"

#include "base/asciitext.h"
#include "layout/valueerror.h"

namespace {

constexpr std::size_t kUuidTextLength = 36;

bool isDashPosition(std::size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

}  // namespace

std::string uuidText(const boost::uuids::uuid& id)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(kUuidTextLength);
    for (std::size_t byte = 0; byte < id.size(); ++byte) {
        // Dashes go before bytes 4, 6, 8 and 10, which are text positions 8, 13, 18 and 23.
        if (byte == 4 || byte == 6 || byte == 8 || byte == 10)
            text += '-';
        text += kDigits[id.data[byte] >> 4];
        text += kDigits[id.data[byte] & 0x0f];
    }
    return text;
}

boost::uuids::uuid parseUuid(std::string_view text)
{
    boost::uuids::uuid id{};
    bool valid = text.size() == kUuidTextLength;
    std::size_t byte = 0;
    // Each group has an even number of digits, so a pair does not straddle a dash, and the fixed
    // length yields exactly 16 bytes.
    for (std::size_t i = 0; valid && i < text.size();) {
        if (isDashPosition(i)) {
            valid = text[i] == '-';
            ++i;
            continue;
        }
        const int high = qrv::hexDigitValue(text[i]);
        const int low = i + 1 < text.size() ? qrv::hexDigitValue(text[i + 1]) : -1;
        valid = high >= 0 && low >= 0;
        // "a7" gives 10 << 4 | 7 = 167.
        if (valid)
            id.data[byte++] = static_cast<uint8_t>(high << 4 | low);
        i += 2;
    }
    if (!valid)
        throw ValueConversionError(conversionMessage("not a UUID", text));
    return id;
}
