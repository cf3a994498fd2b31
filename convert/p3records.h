// The records of the files of a P3 or SureTrak project, as the record
// manager returns them: fixed-length byte arrays. Every field is read at its
// offset within its width; the offsets are checked against the record's
// length when this compiles. Numbers are little-endian; texts are 8-bit,
// padded with blanks and not always terminated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/btrievefields.h"

namespace mpp {

// Day, month and year in four bytes (ACT.P3's dates). A year below 1 is no
// date.
struct PackedDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

template <std::size_t N>
struct P3Record {
    static constexpr std::size_t size = N;
    std::array<unsigned char, N> bytes{};

    void clear() { bytes.fill(0); }

protected:
    template <std::size_t Offset>
    std::int8_t int8At() const
    {
        static_assert(Offset + 1 <= N, "field outside the record");
        return static_cast<std::int8_t>(bytes[Offset]);
    }
    template <std::size_t Offset>
    std::uint8_t uint8At() const
    {
        static_assert(Offset + 1 <= N, "field outside the record");
        return bytes[Offset];
    }
    template <std::size_t Offset>
    std::int16_t int16At() const
    {
        static_assert(Offset + 2 <= N, "field outside the record");
        return static_cast<std::int16_t>(bytes[Offset] | (bytes[Offset + 1] << 8));
    }
    template <std::size_t Offset>
    std::int32_t int32At() const
    {
        static_assert(Offset + 4 <= N, "field outside the record");
        const std::uint32_t v =
            std::uint32_t(bytes[Offset]) | (std::uint32_t(bytes[Offset + 1]) << 8) |
            (std::uint32_t(bytes[Offset + 2]) << 16) | (std::uint32_t(bytes[Offset + 3]) << 24);
        return static_cast<std::int32_t>(v);
    }
    template <std::size_t Offset, std::size_t Width>
    std::string_view rawAt() const
    {
        static_assert(Offset + Width <= N, "field outside the record");
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + Offset, Width);
    }
    template <std::size_t Offset, std::size_t Width>
    std::string textAt() const
    {
        return trimmedFieldText(rawAt<Offset, Width>(), Width);
    }
    template <std::size_t Offset>
    PackedDate packedDateAt() const
    {
        static_assert(Offset + 4 <= N, "field outside the record");
        return PackedDate{static_cast<std::int8_t>(bytes[Offset]),
                          static_cast<std::int8_t>(bytes[Offset + 1]),
                          static_cast<std::int16_t>(bytes[Offset + 2] | (bytes[Offset + 3] << 8))};
    }
    // Reads of a field chosen at run time: outside the record they give 0
    // or an empty text.
    std::int16_t int16Near(std::size_t offset) const
    {
        if (offset + 2 > N) {
            return 0;
        }
        return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    std::int32_t int32Near(std::size_t offset) const
    {
        if (offset + 4 > N) {
            return 0;
        }
        const std::uint32_t v =
            std::uint32_t(bytes[offset]) | (std::uint32_t(bytes[offset + 1]) << 8) |
            (std::uint32_t(bytes[offset + 2]) << 16) | (std::uint32_t(bytes[offset + 3]) << 24);
        return static_cast<std::int32_t>(v);
    }
    std::uint8_t byteNear(std::size_t offset) const { return offset < N ? bytes[offset] : 0; }
    std::string textNear(std::size_t offset, std::size_t width) const
    {
        if (offset + width > N) {
            return std::string();
        }
        return trimmedFieldText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()) + offset, width), width);
    }
};

// DIR.P3: the project header (the first record) and the calendar records
// 100003 (names) and 100002 (work weeks and flags).
struct P3DirRecord : P3Record<504> {
    static constexpr int calendarCount = 31;
    static constexpr int codeWidthWords = 5;
    static constexpr int wbsLevelCount = 20;

    std::int32_t projectStart() const { return int32At<12>(); }
    std::int32_t holidayShiftField() const { return int32At<16>(); }
    std::int32_t projectFinish() const { return int32At<24>(); }
    // The five numbers that pack the activity code widths (index 0..4).
    std::int32_t codeWidthWord(int index) const;
    std::int32_t dataDate() const { return int32At<60>(); }
    std::int32_t creationDate() const { return int32At<64>(); }
    std::string title() const { return textAt<108, 36>(); }
    std::int32_t alternativeFinish() const { return int32At<284>(); }
    std::int16_t dayField() const { return int16At<312>(); }
    std::int16_t planningUnit() const { return int16At<316>(); }
    // WBS level 0..19: width and separator character.
    std::int8_t wbsWidth(int level) const;
    char wbsSeparator(int level) const;

    // Calendar n = 1..31; outside that range, empty, 0 or 0.
    std::string calendarName(int n) const;
    // Day 0 Monday .. 6 Sunday of calendar n's work week; 0 is a non-work day.
    std::int16_t workWeekValue(int n, int day) const;
    std::uint8_t calendarFlag(int n) const;
};

// TTL.P3: one activity code title or value.
struct P3TitleRecord : P3Record<65> {
    std::int32_t fieldNumber() const { return int32At<0>(); }
    // The value field up to its end or first zero byte, untrimmed.
    std::string rawValue() const;
    std::string value() const { return textAt<4, 12>(); }
    // A title record's value holds eight asterisks before the code's name.
    bool isTitle() const;
    // The code's short name: the value field from its ninth character on.
    std::string codeName() const;
    std::string description() const { return textAt<16, 48>(); }
    std::int8_t sortNumber() const { return int8At<64>(); }
};

// STR.P3: one WBS element.
struct P3StructureRecord : P3Record<104> {
    std::string code() const { return textAt<8, 48>(); }
    std::string title() const { return textAt<56, 48>(); }
};

// WBS.P3: the WBS element of one activity.
struct P3WbsRecord : P3Record<61> {
    std::string activityId() const { return textAt<0, 10>(); }
    std::string code() const { return textAt<12, 48>(); }
};

// ACT.P3: one activity.
struct P3ActivityRecord : P3Record<244> {
    // The code values run from offset 72 to the first zero byte, and never
    // into the description at 136.
    static constexpr std::size_t codeAreaOffset = 72;
    static constexpr std::size_t codeAreaWidth = 64;

    std::string id() const { return textAt<0, 10>(); }
    std::int16_t freeFloat() const { return int16At<12>(); }
    std::int16_t calendar() const { return int16At<14>(); }
    std::int16_t duration() const { return int16At<20>(); }
    std::int16_t remainingDuration() const { return int16At<22>(); }
    std::int16_t startCode() const { return int16At<24>(); }
    std::int16_t finishCode() const { return int16At<26>(); }
    std::int32_t startDate() const { return int32At<40>(); }
    std::int32_t finishDate() const { return int32At<44>(); }
    std::int16_t totalFloat() const { return int16At<56>(); }
    std::uint8_t typeCode() const { return uint8At<68>(); }
    std::string codeArea() const;
    std::string description() const { return textAt<136, 48>(); }
    PackedDate firstStart() const { return packedDateAt<212>(); }
    PackedDate secondStart() const { return packedDateAt<216>(); }
    PackedDate firstFinish() const { return packedDateAt<220>(); }
    PackedDate secondFinish() const { return packedDateAt<224>(); }
};

// REL.P3: one relationship.
struct P3RelationshipRecord : P3Record<29> {
    std::string predecessor() const { return textAt<0, 10>(); }
    std::string successor() const { return textAt<12, 10>(); }
    std::int16_t typeCode() const { return int16At<24>(); }
    std::int16_t lag() const { return int16At<26>(); }
};

// HOL.P3: one holiday or non-work period.
struct P3HolidayRecord : P3Record<10> {
    std::int16_t calendar() const { return int16At<0>(); }
    std::int32_t firstDay() const { return int32At<2>(); }
    std::int32_t lastDay() const { return int32At<6>(); }
};

}  // namespace mpp
