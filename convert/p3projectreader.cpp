/*
 * Reads a project's Btrieve tables: readDirectory decodes the DIR.P3 header into the members, and
 * the table readers return one record per call through the shared walk. The table readers take
 * name and directory each time and do not look at the decoded header, so they can run without it.
 * Their position lives in the caller's cursor, which has to be the same one for the whole of a
 * walk.
 */
#include "convert/p3projectreader.h"

#include <climits>
#include <stdexcept>

namespace mpp {

namespace {

// The files counted for the progress of an import.
const char* const countedFiles[] = {"ACT.P3", "TTL.P3", "REL.P3"};

DateParts dateOf(std::int32_t value)
{
    return splitDateNumber(value);
}

}  // namespace

// Record 100003 is 0x000186A3, so its key is four blanks and then the bytes A3 86 01 00, low byte
// first. The key can contain zero bytes and is 8 long; passing it on as a C string would cut it
// short.
std::string p3DirectoryKey(std::uint32_t recordNumber)
{
    std::string key = "    ";
    for (int i = 0; i < 4; ++i) {
        key += static_cast<char>((recordNumber >> (8 * i)) & 0xFF);
    }
    return key;
}

int unpackCodeWidths(const P3DirRecord& header, std::array<int, 20>& widths)
{
    std::string digits;
    for (int i = 0; i < P3DirRecord::codeWidthWords; ++i) {
        // Padding to eight digits restores the leading zeros a number loses, which keeps the pairs
        // aligned: 2030000 becomes 02030000 and gives the widths 2 and 3.
        digits += zeroPadded(std::to_string(header.codeWidthWord(i)), 8);
    }
    widths.fill(0);
    const int length = static_cast<int>(digits.size());
    int count = 0;
    for (int i = 0; i < 20; ++i) {
        const int width = digitPairAt(digits, i, length);
        if (width < 1) {
            // The first pair below 1 ends the list, so later pairs are ignored and their widths
            // stay 0.
            break;
        }
        widths[static_cast<std::size_t>(i)] = width;
        ++count;
    }
    return count;
}

P3ProjectReader::P3ProjectReader() = default;

std::string P3ProjectReader::filePath(const std::string& directory, const std::string& name,
                                      const char* letters)
{
    std::string path = directory;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path + name + letters;
}

// Every table operation works on a copy of the reader's file, never on the
// file itself: a failed open or read leaves its status behind, and the
// status would refuse every later call of this reader.
bool P3ProjectReader::readDirectory(const std::string& name, const std::string& directory)
{
    // Cleared first, because a failed read leaves the previous project's fields in place and only
    // this flag tells.
    headerLoaded_ = false;
    if (!file_.isReady()) {
        return false;
    }
    BtrieveFile dir(file_);
    if (!dir.open(filePath(directory, name, "DIR.P3"))) {
        return false;
    }
    P3DirRecord record;
    if (!dir.getFirst(record)) {
        dir.close();
        return false;
    }
    decodeHeader(name, record);
    headerLoaded_ = true;
    return dir.close();
}

void P3ProjectReader::decodeHeader(const std::string& name, const P3DirRecord& record)
{
    projectName_ = name;
    title_ = record.title();
    const int day = record.dayField();
    // Moves the day number on by one, with 7 wrapping to 1: 1 becomes 2, 6 becomes 7.
    dayValue_ = day == 7 ? 1 : day + 1;
    planningUnit_ = record.planningUnit();
    creationDate_ = dateOf(record.creationDate());
    startDate_ = dateOf(record.projectStart());
    dataDate_ = dateOf(record.dataDate());
    finishDate_ =
        dateOf(record.projectFinish() != 0 ? record.projectFinish() : record.alternativeFinish());
    // The field is inverted: 0 in the file turns the shift on.
    holidayShift_ = record.holidayShiftField() == 0;
    codeFieldCount_ = unpackCodeWidths(record, codeFieldWidths_);
    for (int level = 0; level < wbsLevelCount; ++level) {
        P3WbsLevel& l = wbsLevels_[static_cast<std::size_t>(level)];
        l.width = record.wbsWidth(level);
        // Built with a count, so a zero separator byte gives a one-character string, not an empty
        // one.
        l.separator = std::string(1, record.wbsSeparator(level));
    }
}

bool P3ProjectReader::readCalendarRecords(const std::string& name, const std::string& directory,
                                          P3DirRecord& names, P3DirRecord& workWeeks)
{
    if (!file_.isReady()) {
        return false;
    }
    BtrieveFile dir(file_);
    if (!dir.open(filePath(directory, name, "DIR.P3"))) {
        return false;
    }
    names.clear();
    workWeeks.clear();
    const bool found = dir.getEqual(p3DirectoryKey(calendarNamesRecord), names) &&
                       dir.getEqual(p3DirectoryKey(workWeeksRecord), workWeeks);
    dir.close();
    return found;
}

// Steps the caller's cursor by one record. A closed cursor is opened first, then its readFirst()
// chooses between the first record and the next. Callers must stop at the first false, since
// another call after the end would find the cursor closed and open the file again.
template <class Record>
bool P3ProjectReader::walk(const char* letters, const std::string& name,
                           const std::string& directory, Record& record, BtrieveFile* cursor,
                           bool closeAfter)
{
    if (!cursor || !cursor->isReady()) {
        return false;
    }
    if (!cursor->isOpen() && !cursor->open(filePath(directory, name, letters))) {
        return false;
    }
    // A record shorter than ours leaves zeros behind, not the last one.
    record.clear();
    const bool found = cursor->readFirst() ? cursor->getFirst(record) : cursor->getNext(record);
    if (!found) {
        cursor->close();
        return false;
    }
    if (closeAfter) {
        cursor->close();
    }
    return true;
}

bool P3ProjectReader::readTitles(const std::string& name, const std::string& directory,
                                 P3TitleRecord& record, BtrieveFile* cursor, bool closeAfter)
{
    return walk("TTL.P3", name, directory, record, cursor, closeAfter);
}

bool P3ProjectReader::readStructure(const std::string& name, const std::string& directory,
                                    P3StructureRecord& record, BtrieveFile* cursor, bool closeAfter)
{
    return walk("STR.P3", name, directory, record, cursor, closeAfter);
}

bool P3ProjectReader::readWbs(const std::string& name, const std::string& directory,
                              P3WbsRecord& record, BtrieveFile* cursor, bool closeAfter)
{
    return walk("WBS.P3", name, directory, record, cursor, closeAfter);
}

bool P3ProjectReader::readActivities(const std::string& name, const std::string& directory,
                                     P3ActivityRecord& record, BtrieveFile* cursor, bool closeAfter)
{
    return walk("ACT.P3", name, directory, record, cursor, closeAfter);
}

bool P3ProjectReader::readRelationships(const std::string& name, const std::string& directory,
                                        P3RelationshipRecord& record, BtrieveFile* cursor,
                                        bool closeAfter)
{
    return walk("REL.P3", name, directory, record, cursor, closeAfter);
}

bool P3ProjectReader::readHolidays(const std::string& name, const std::string& directory,
                                   P3HolidayRecord& record, BtrieveFile* cursor, bool closeAfter)
{
    return walk("HOL.P3", name, directory, record, cursor, closeAfter);
}

int P3ProjectReader::countRecords(const std::string& name, const std::string& directory)
{
    // Three unsigned 32-bit counts can add up to more than an int holds, so the sum is kept wide
    // and cut to INT_MAX at the end.
    long long total = 0;
    for (const char* letters : countedFiles) {
        BtrieveFile table(file_);
        if (!table.open(filePath(directory, name, letters))) {
            continue;
        }
        std::array<unsigned char, btrieve::statSize> stat{};
        // A thrown error and a false result both end in -1, dropping any counts already added.
        try {
            if (!table.getStat(stat.data())) {
                return -1;
            }
        } catch (const std::runtime_error&) {
            return -1;
        }
        const unsigned char* count = stat.data() + btrieve::statRecordCountOffset;
        // The count is little-endian: bytes 2C 01 00 00 give 300.
        total += std::uint32_t(count[0]) | (std::uint32_t(count[1]) << 8) |
                 (std::uint32_t(count[2]) << 16) | (std::uint32_t(count[3]) << 24);
        table.close();
    }
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

}  // namespace mpp
