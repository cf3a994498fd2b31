// The P3 readers on arbitrary record files of our own record manager: the
// input is written as every table of one project, then the header, the
// calendar records, the counts and every record of every table are read
// and decoded. A record manager error is the expected answer to bad input.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "convert/btrieve.h"
#include "convert/p3projectreader.h"
#include "convert/recordstore.h"

namespace {

// Made once per process in LLVMFuzzerInitialize; each input overwrites the table files in it.
std::string directory;
// Appended to the project name, so ACT.P3 becomes FUZZACT.P3.
const char* const tables[] = {"DIR.P3", "TTL.P3", "STR.P3", "WBS.P3", "ACT.P3", "REL.P3", "HOL.P3"};

// Calls the member function `read` with one cursor until it returns false, handing each record to
// `use`. Record appears in no parameter, so callers must name it.
template <class Record, class Read, class Use>
void walk(mpp::P3ProjectReader& reader, Read read, Use use)
{
    mpp::BtrieveFile cursor = reader.newCursor();
    Record r;
    // The cap ends the walk even if a damaged file makes the reader return records without end.
    for (int i = 0; i < 100000 && (reader.*read)("FUZZ", directory, r, &cursor, false); ++i) {
        use(r);
    }
}

// Volatile, so the stores must happen and the decoded values count as used.
volatile std::size_t sink = 0;

void touch(const std::string& s)
{
    sink = sink + s.size();
}

void touch(long v)
{
    sink = sink + static_cast<std::size_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/p3fuzz-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::abort();
    }
    directory = pattern;
    // Must be set before the first reader opens a table.
    mpp::setBtrieveBackend(&mpp::recordStoreCall);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const char* table : tables) {
        // The temporary stream closes at the end of this statement, so the whole table is on disk
        // before a reader opens it. Truncating removes the tail of a longer earlier input.
        std::ofstream(directory + "/FUZZ" + table, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    using mpp::P3ProjectReader;
    P3ProjectReader reader;
    // One try spans all steps: the first std::runtime_error ends this input, while other
    // exceptions escape and count as crashes. A step that merely returns false lets the next ones
    // run.
    try {
        if (reader.readDirectory("FUZZ", directory)) {
            touch(reader.title());
            touch(reader.codeFieldCount());
            for (const auto& level : reader.wbsLevels()) {
                touch(level.width);
            }
        }
        mpp::P3DirRecord names, weeks;
        // One call fills both records, so they are decoded only when it succeeds.
        if (reader.readCalendarRecords("FUZZ", directory, names, weeks)) {
            for (int n = 0; n <= 32; ++n) {
                touch(names.calendarName(n));
                touch(weeks.calendarFlag(n));
                for (int d = 0; d < 8; ++d) {
                    touch(weeks.workWeekValue(n, d));
                }
            }
        }
        touch(reader.countRecords("FUZZ", directory));
        walk<mpp::P3TitleRecord>(reader, &P3ProjectReader::readTitles, [](const auto& r) {
            touch(r.fieldNumber());
            touch(r.codeName());
            touch(r.value());
            touch(r.description());
            touch(r.isTitle());
        });
        // Joining the texts decodes both fields in one touch.
        walk<mpp::P3StructureRecord>(reader, &P3ProjectReader::readStructure,
                                     [](const auto& r) { touch(r.code() + r.title()); });
        walk<mpp::P3WbsRecord>(reader, &P3ProjectReader::readWbs,
                               [](const auto& r) { touch(r.activityId() + r.code()); });
        walk<mpp::P3ActivityRecord>(reader, &P3ProjectReader::readActivities, [](const auto& r) {
            touch(r.id() + r.codeArea() + r.description());
            // Splits whatever number the record's bytes give, however odd the date.
            touch(mpp::splitDateNumber(r.startDate()).day);
            touch(r.firstFinish().year);
        });
        walk<mpp::P3RelationshipRecord>(
            reader, &P3ProjectReader::readRelationships,
            [](const auto& r) { touch(r.predecessor() + r.successor()); });
        walk<mpp::P3HolidayRecord>(reader, &P3ProjectReader::readHolidays, [](const auto& r) {
            touch(mpp::splitDateNumber(r.firstDay()).year);
        });
    } catch (const std::runtime_error&) {
    }
    return 0;
}
