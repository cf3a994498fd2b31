// The files of one P3 or SureTrak project: DIR.P3 (the header and the
// calendar records) and the tables walked record by record. A project is
// the files named by its four-character name and the file's letters in one
// directory (ABCD: ABCDDIR.P3, ABCDACT.P3, ...).
#pragma once

#include <array>
#include <string>

#include "convert/btrieve.h"
#include "convert/btrievefields.h"
#include "convert/p3records.h"

namespace mpp {

struct P3WbsLevel {
    int width = 0;
    std::string separator;
};

class P3ProjectReader {
public:
    static constexpr int maxCodeFields = 20;
    static constexpr int wbsLevelCount = P3DirRecord::wbsLevelCount;
    static constexpr std::uint32_t calendarNamesRecord = 100003;
    static constexpr std::uint32_t workWeeksRecord = 100002;

    // Registers with the record manager (when one can be loaded).
    P3ProjectReader();

    // The full path of one of a project's files ("ACT.P3", ...).
    static std::string filePath(const std::string& directory, const std::string& name,
                                const char* letters);

    // A cursor for one walk over a table: a copy of this reader's file.
    BtrieveFile newCursor() const { return BtrieveFile(file_); }
    const BtrieveFile& file() const { return file_; }

    // Reads and decodes the header of DIR.P3. False when the record
    // manager is not ready, the file cannot be opened or has no record.
    bool readDirectory(const std::string& name, const std::string& directory);
    // Fetches the calendar name and work week records of DIR.P3; true only
    // when both exist.
    bool readCalendarRecords(const std::string& name, const std::string& directory,
                             P3DirRecord& names, P3DirRecord& workWeeks);

    // One record of a table per call over `cursor`: the first call opens the
    // file and reads the first record, later calls the next. False at the
    // end (the cursor is then closed) or when the file cannot be read;
    // errors of the record manager throw std::runtime_error.
    bool readTitles(const std::string& name, const std::string& directory, P3TitleRecord& record,
                    BtrieveFile* cursor, bool closeAfter = false);
    bool readStructure(const std::string& name, const std::string& directory,
                       P3StructureRecord& record, BtrieveFile* cursor, bool closeAfter = false);
    bool readWbs(const std::string& name, const std::string& directory, P3WbsRecord& record,
                 BtrieveFile* cursor, bool closeAfter = false);
    bool readActivities(const std::string& name, const std::string& directory,
                        P3ActivityRecord& record, BtrieveFile* cursor, bool closeAfter = false);
    bool readRelationships(const std::string& name, const std::string& directory,
                           P3RelationshipRecord& record, BtrieveFile* cursor,
                           bool closeAfter = false);
    bool readHolidays(const std::string& name, const std::string& directory,
                      P3HolidayRecord& record, BtrieveFile* cursor, bool closeAfter = false);

    // The records of ACT.P3, TTL.P3 and REL.P3 together; a file that cannot
    // be opened counts nothing; -1 when the statistics fail.
    int countRecords(const std::string& name, const std::string& directory);

    // The header, valid after readDirectory.
    bool headerLoaded() const { return headerLoaded_; }
    const std::string& projectName() const { return projectName_; }
    const std::string& title() const { return title_; }
    int dayValue() const { return dayValue_; }
    int planningUnit() const { return planningUnit_; }
    const DateParts& creationDate() const { return creationDate_; }
    const DateParts& startDate() const { return startDate_; }
    const DateParts& dataDate() const { return dataDate_; }
    const DateParts& finishDate() const { return finishDate_; }
    bool holidayShift() const { return holidayShift_; }
    int codeFieldCount() const { return codeFieldCount_; }
    const std::array<int, maxCodeFields>& codeFieldWidths() const { return codeFieldWidths_; }
    const std::array<P3WbsLevel, wbsLevelCount>& wbsLevels() const { return wbsLevels_; }

private:
    template <class Record>
    bool walk(const char* letters, const std::string& name, const std::string& directory,
              Record& record, BtrieveFile* cursor, bool closeAfter);
    void decodeHeader(const std::string& name, const P3DirRecord& record);

    std::string projectName_;
    std::string title_;
    int dayValue_ = 0;
    int planningUnit_ = 0;
    DateParts creationDate_;
    DateParts startDate_;
    DateParts dataDate_;
    DateParts finishDate_;
    bool holidayShift_ = false;
    int codeFieldCount_ = 0;
    std::array<int, maxCodeFields> codeFieldWidths_{};
    std::array<P3WbsLevel, wbsLevelCount> wbsLevels_{};
    BtrieveFile file_;
    bool headerLoaded_ = false;
};

// The key of a DIR.P3 record by number: four blanks and the number.
std::string p3DirectoryKey(std::uint32_t recordNumber);

// The activity code widths packed in the header's five numbers: 20 pairs of
// decimal digits, up to the first below 1.
int unpackCodeWidths(const P3DirRecord& header, std::array<int, 20>& widths);

}  // namespace mpp
