/*
 * Reads record fields whose place depends on an index, and text fields that stop at a zero byte.
 * Each indexed read checks its range first and then computes a byte offset; a bad index gives 0 or
 * empty text. rawValue serves both isTitle and codeName.
 */
#include "convert/p3records.h"

namespace mpp {

namespace {

bool calendarInRange(int n)
{
    return n >= 1 && n <= P3DirRecord::calendarCount;
}

}  // namespace

std::int32_t P3DirRecord::codeWidthWord(int index) const
{
    if (index < 0 || index >= codeWidthWords) {
        return 0;
    }
    return int32Near(32 + 4 * static_cast<std::size_t>(index));
}

std::int8_t P3DirRecord::wbsWidth(int level) const
{
    if (level < 0 || level >= wbsLevelCount) {
        return 0;
    }
    // Width and separator bytes alternate from 328: level 2 has its width at 332 and its separator
    // at 333.
    return static_cast<std::int8_t>(byteNear(328 + 2 * static_cast<std::size_t>(level)));
}

char P3DirRecord::wbsSeparator(int level) const
{
    if (level < 0 || level >= wbsLevelCount) {
        return 0;
    }
    return static_cast<char>(byteNear(329 + 2 * static_cast<std::size_t>(level)));
}

std::string P3DirRecord::calendarName(int n) const
{
    if (!calendarInRange(n)) {
        return std::string();
    }
    return textNear(8 + 16 * static_cast<std::size_t>(n - 1), 16);
}

std::int16_t P3DirRecord::workWeekValue(int n, int day) const
{
    if (!calendarInRange(n) || day < 0 || day > 6) {
        return 0;
    }
    // Each calendar takes seven 16-bit values, 14 bytes: calendar 2, day 3 is at 8 + 14 + 6 = 28.
    return int16Near(8 + 14 * static_cast<std::size_t>(n - 1) + 2 * static_cast<std::size_t>(day));
}

std::uint8_t P3DirRecord::calendarFlag(int n) const
{
    if (!calendarInRange(n)) {
        return 0;
    }
    return byteNear(441 + static_cast<std::size_t>(n));
}

std::string P3TitleRecord::rawValue() const
{
    const std::string_view field = rawAt<4, 12>();
    return std::string(field.substr(0, field.find('\0')));
}

bool P3TitleRecord::isTitle() const
{
    return rawValue().find("********") != std::string::npos;
}

std::string P3TitleRecord::codeName() const
{
    const std::string raw = rawValue();
    // "********DEPT" gives "DEPT"; the size check keeps substr from throwing on a shorter value.
    return raw.size() > 8 ? trimmedFieldText(raw.substr(8)) : std::string();
}

std::string P3ActivityRecord::codeArea() const
{
    // Without a zero byte the whole area is returned, trailing blanks included.
    const std::string_view area = rawAt<codeAreaOffset, codeAreaWidth>();
    return std::string(area.substr(0, area.find('\0')));
}

}  // namespace mpp
