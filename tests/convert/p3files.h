// Writes the files of a small P3 project in the record files of our own
// record manager, each field at its offset in the record, so tests of the
// readers and the import can build exactly the project they need.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace p3test {

struct Header {
    std::int32_t start = 0;
    std::int32_t holidayShift = 0;  // 0: annual holidays on non-work days move
    std::int32_t finish = 0;
    std::int32_t alternativeFinish = 0;
    std::int32_t dataDate = 0;
    std::int32_t creation = 0;
    std::string title;
    std::int16_t dayField = 0;
    std::int16_t planningUnit = 5;
    // Widths of the activity code fields, packed as digit pairs; or the five
    // packed numbers as they stand when `codeWidthWords` is set.
    std::vector<int> codeWidths;
    std::optional<std::array<std::int32_t, 5>> codeWidthWords;
    // Width and separator of each WBS level.
    std::vector<std::pair<int, char>> wbsLevels;
};

struct Calendar {
    int number = 1;
    std::string name;
    // Monday first; 0 is a non-work day.
    std::array<std::int16_t, 7> week{1, 1, 1, 1, 1, 0, 0};
    std::uint8_t flag = 5;
};

struct Title {
    std::int32_t field = 1;
    std::string value;  // "********NAME" for the code's title
    std::string description;
    std::int8_t sort = 0;
};

struct Structure {
    std::string code;
    std::string title;
};

struct WbsAssignment {
    std::string activity;
    std::string code;
};

struct Packed {
    int day = 0;
    int month = 0;
    int year = 0;
};

struct Activity {
    std::string id;
    std::int16_t freeFloat = 0;
    std::int16_t calendar = 1;
    std::int16_t duration = 0;
    std::int16_t remaining = 0;
    std::int16_t startCode = 0;
    std::int16_t finishCode = 0;
    std::int32_t startDate = 0;
    std::int32_t finishDate = 0;
    std::int16_t totalFloat = 0;
    std::uint8_t type = 0;
    std::string codes;  // the code area from offset 72, written as given
    std::string description;
    Packed firstStart;
    Packed secondStart;
    Packed firstFinish;
    Packed secondFinish;
};

struct Relationship {
    std::string predecessor;
    std::string successor;
    std::int16_t type = 2;
    std::int16_t lag = 0;
};

struct Holiday {
    std::int16_t calendar = 1;
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The raw records, at the offsets of the files.
std::string headerRecord(const Header& h);
std::string calendarNamesRecord(const std::vector<Calendar>& calendars);
std::string workWeeksRecord(const std::vector<Calendar>& calendars);
std::string titleRecord(const Title& t);
std::string structureRecord(const Structure& s);
std::string wbsRecord(const WbsAssignment& w);
std::string activityRecord(const Activity& a);
std::string relationshipRecord(const Relationship& r);
std::string holidayRecord(const Holiday& h);

// The project; `write` makes <dir>/<name>ACC.P3 (the file the chooser lists
// projects by) and one file per table. Files listed in `omit` ("TTL.P3",
// ...) are not written; without `calendarRecords` DIR.P3 holds only the
// header.
struct Project {
    std::string name = "DEMO";
    Header header;
    bool calendarRecords = true;
    std::vector<Calendar> calendars;
    std::vector<Title> titles;
    std::vector<Structure> structure;
    std::vector<WbsAssignment> wbs;
    std::vector<Activity> activities;
    std::vector<Relationship> relationships;
    std::vector<Holiday> holidays;
    std::vector<std::string> omit;

    void write(const std::string& directory) const;
};

// Writes one record file of a table ("ACT.P3", ...) from raw records.
void writeTable(const std::string& directory, const std::string& name, const std::string& letters,
                std::vector<std::string> records);

// Installs our record store as the record manager for one scope, and takes
// every backend away afterwards.
class StoreBackend {
public:
    StoreBackend();
    ~StoreBackend();
    StoreBackend(const StoreBackend&) = delete;
    StoreBackend& operator=(const StoreBackend&) = delete;
};

}  // namespace p3test
