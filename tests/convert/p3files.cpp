/*
 * Builds a small project as a set of binary .P3 tables for tests to read. Each record function
 * lays one struct out in a zero-filled buffer of fixed size, and Project::write collects the
 * records per table and passes them on with the layout found by the table's letters. The buffer
 * sizes and offsets have to agree with those layouts. StoreBackend is separate: while it lives,
 * Btrieve calls are answered by the record store.
 */
#include "p3files.h"

#include <algorithm>
#include <stdexcept>

#include "convert/btrieve.h"
#include "convert/recordstore.h"

namespace p3test {

namespace {

// A record of fixed size that starts as zeros, so fields nobody sets read as 0. Writes outside it
// throw instead of growing the string, which would break the table's record length.
class Bytes {
public:
    explicit Bytes(std::size_t size) : data_(size, '\0') {}

    // Negative values go through the unsigned cast and keep their low bytes, so -1 in two bytes is
    // FF FF. Values too large for the width lose their high bytes without an error.
    void i8(std::size_t at, int v) { put(at, 1, static_cast<std::uint32_t>(v)); }
    void i16(std::size_t at, int v) { put(at, 2, static_cast<std::uint32_t>(v)); }
    void i32(std::size_t at, std::int32_t v) { put(at, 4, static_cast<std::uint32_t>(v)); }
    // A text field: the text, then blanks to the width (a text as long as
    // the field has no terminating zero).
    void text(std::size_t at, std::size_t width, const std::string& s)
    {
        check(at, width);
        std::string field = s.substr(0, width);
        field.resize(width, ' ');
        data_.replace(at, width, field);
    }
    // Bytes as they stand, nothing added.
    void raw(std::size_t at, const std::string& s)
    {
        check(at, s.size());
        data_.replace(at, s.size(), s);
    }
    // Takes four bytes: day, month, then the year in two.
    void packed(std::size_t at, const Packed& d)
    {
        i8(at, d.day);
        i8(at + 1, d.month);
        i16(at + 2, d.year);
    }
    const std::string& str() const { return data_; }

private:
    void check(std::size_t at, std::size_t width) const
    {
        if (at + width > data_.size()) {
            throw std::logic_error("field outside the record");
        }
    }
    // Stores the lowest byte first, whatever the host's byte order: 480 (0x01E0) in two bytes
    // becomes E0 01.
    void put(std::size_t at, std::size_t width, std::uint32_t v)
    {
        check(at, width);
        for (std::size_t i = 0; i < width; ++i) {
            data_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }

    std::string data_;
};

// Packs four widths into one number, two decimal digits each: {3, 2, 1} gives 3, 302, 30201 and
// finally 3020100, as a missing width counts as 0. A width above 99 would run into its neighbour.
std::int32_t packWidths(const std::vector<int>& widths, std::size_t word)
{
    std::int32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t n = word * 4 + i;
        value = value * 100 + (n < widths.size() ? widths[n] : 0);
    }
    return value;
}

// Four blanks, then the number with its lowest byte first: 100003 (0x186A3) ends in A3 86 01 00.
// The eight bytes fill the key part of a DIR.P3 record.
std::string dirKey(std::uint32_t number)
{
    std::string key = "    ";
    for (int i = 0; i < 4; ++i) {
        key += static_cast<char>((number >> (8 * i)) & 0xFF);
    }
    return key;
}

struct Table {
    const char* letters;
    mpp::RecordFileLayout layout;
};

const Table tables[] = {
    {"DIR.P3", {504, 0, 8}}, {"TTL.P3", {65, 0, 16}},  {"STR.P3", {104, 8, 48}},
    {"WBS.P3", {61, 0, 10}}, {"ACT.P3", {244, 0, 10}}, {"REL.P3", {29, 0, 22}},
    {"HOL.P3", {10, 0, 10}}, {"ACC.P3", {16, 0, 16}},
};

const Table& table(const std::string& letters)
{
    for (const Table& t : tables) {
        if (letters == t.letters) {
            return t;
        }
    }
    throw std::logic_error("no table " + letters);
}

}  // namespace

// The first eight bytes stay zero, where the other DIR.P3 records carry a dirKey.
std::string headerRecord(const Header& h)
{
    Bytes b(504);
    b.i32(12, h.start);
    b.i32(16, h.holidayShift);
    b.i32(24, h.finish);
    for (std::size_t w = 0; w < 5; ++w) {
        // Words given outright replace the packed widths, so a test can also store numbers that
        // packWidths would not produce.
        b.i32(32 + 4 * w, h.codeWidthWords ? (*h.codeWidthWords)[w] : packWidths(h.codeWidths, w));
    }
    b.i32(60, h.dataDate);
    b.i32(64, h.creation);
    b.text(108, 36, h.title);
    b.i32(284, h.alternativeFinish);
    b.i16(312, h.dayField);
    b.i16(316, h.planningUnit);
    for (std::size_t l = 0; l < h.wbsLevels.size() && l < 20; ++l) {
        b.i8(328 + 2 * l, h.wbsLevels[l].first);
        b.i8(329 + 2 * l, h.wbsLevels[l].second);
    }
    return b.str();
}

std::string calendarNamesRecord(const std::vector<Calendar>& calendars)
{
    Bytes b(504);
    b.raw(0, dirKey(100003));
    for (const Calendar& c : calendars) {
        // Calendar numbers start at 1, with 16 bytes each: number 2 lies at 24. Number 31 ends
        // exactly at 504, and a 32nd would throw.
        b.text(8 + 16 * static_cast<std::size_t>(c.number - 1), 16, c.name);
    }
    return b.str();
}

std::string workWeeksRecord(const std::vector<Calendar>& calendars)
{
    Bytes b(504);
    b.raw(0, dirKey(100002));
    for (const Calendar& c : calendars) {
        for (std::size_t d = 0; d < 7; ++d) {
            // Seven days of two bytes make 14 per calendar. With 31 calendars the weeks end at
            // 442, just where the flags begin.
            b.i16(8 + 14 * static_cast<std::size_t>(c.number - 1) + 2 * d, c.week[d]);
        }
        b.i8(441 + static_cast<std::size_t>(c.number), c.flag);
    }
    return b.str();
}

std::string titleRecord(const Title& t)
{
    Bytes b(65);
    b.i32(0, t.field);
    b.text(4, 12, t.value);
    b.text(16, 48, t.description);
    b.i8(64, t.sort);
    return b.str();
}

std::string structureRecord(const Structure& s)
{
    Bytes b(104);
    b.text(8, 48, s.code);
    b.text(56, 48, s.title);
    return b.str();
}

std::string wbsRecord(const WbsAssignment& w)
{
    Bytes b(61);
    b.text(0, 10, w.activity);
    b.text(12, 48, w.code);
    return b.str();
}

std::string activityRecord(const Activity& a)
{
    Bytes b(244);
    b.text(0, 10, a.id);
    b.i16(12, a.freeFloat);
    b.i16(14, a.calendar);
    b.i16(20, a.duration);
    b.i16(22, a.remaining);
    b.i16(24, a.startCode);
    b.i16(26, a.finishCode);
    b.i32(40, a.startDate);
    b.i32(44, a.finishDate);
    b.i16(56, a.totalFloat);
    b.i8(68, a.type);
    // The codes are cut to 64 bytes because the description starts at 136. Unlike text fields,
    // shorter codes are followed by zeros, not blanks.
    b.raw(72, a.codes.substr(0, 64));
    b.text(136, 48, a.description);
    b.packed(212, a.firstStart);
    b.packed(216, a.secondStart);
    b.packed(220, a.firstFinish);
    b.packed(224, a.secondFinish);
    return b.str();
}

std::string relationshipRecord(const Relationship& r)
{
    Bytes b(29);
    b.text(0, 10, r.predecessor);
    b.text(12, 10, r.successor);
    b.i16(24, r.type);
    b.i16(26, r.lag);
    return b.str();
}

std::string holidayRecord(const Holiday& h)
{
    Bytes b(10);
    b.i16(0, h.calendar);
    // The dates follow the two-byte number without padding, so the record is exactly 10 bytes.
    b.i32(2, h.first);
    b.i32(6, h.last);
    return b.str();
}

void writeTable(const std::string& directory, const std::string& name, const std::string& letters,
                std::vector<std::string> records)
{
    mpp::writeRecordFile(directory + "/" + name + letters, table(letters).layout,
                         std::move(records));
}

// Writes the tables one by one, skipping those whose letters are in omit. Without calendarRecords,
// DIR.P3 holds the header alone.
void Project::write(const std::string& directory) const
{
    auto wanted = [&](const char* letters) {
        return std::find(omit.begin(), omit.end(), letters) == omit.end();
    };
    auto put = [&](const char* letters, std::vector<std::string> records) {
        if (wanted(letters)) {
            writeTable(directory, name, letters, std::move(records));
        }
    };

    std::vector<std::string> dir{headerRecord(header)};
    if (calendarRecords) {
        dir.push_back(calendarNamesRecord(calendars));
        dir.push_back(workWeeksRecord(calendars));
    }
    put("DIR.P3", std::move(dir));

    std::vector<std::string> records;
    for (const Title& t : titles) {
        records.push_back(titleRecord(t));
    }
    put("TTL.P3", std::move(records));
    // A moved-from vector has no specified content, so it is emptied before the next table uses
    // it.
    records.clear();
    for (const Structure& s : structure) {
        records.push_back(structureRecord(s));
    }
    put("STR.P3", std::move(records));
    records.clear();
    for (const WbsAssignment& w : wbs) {
        records.push_back(wbsRecord(w));
    }
    put("WBS.P3", std::move(records));
    records.clear();
    for (const Activity& a : activities) {
        records.push_back(activityRecord(a));
    }
    put("ACT.P3", std::move(records));
    records.clear();
    for (const Relationship& r : relationships) {
        records.push_back(relationshipRecord(r));
    }
    put("REL.P3", std::move(records));
    records.clear();
    for (const Holiday& h : holidays) {
        records.push_back(holidayRecord(h));
    }
    put("HOL.P3", std::move(records));
    // This table is written without records, so that the file exists unless it is omitted.
    put("ACC.P3", {});
}

StoreBackend::StoreBackend()
{
    mpp::setBtrieveClientLibrary("");
    mpp::setBtrieveBackend(&mpp::recordStoreCall);
}

// Sets no backend at all rather than the one before, so two of these objects must not overlap: the
// first to go would take the backend from the other.
StoreBackend::~StoreBackend()
{
    mpp::setBtrieveBackend(nullptr);
}

}  // namespace p3test
