// The P3 project files through our record manager: the header of DIR.P3,
// its calendar records, every table's records field by field, the record
// counts, and what the reader does with missing or damaged files.
#include <gtest/gtest.h>

#include "convert/p3projectreader.h"
#include "convert/recordstore.h"
#include "p3files.h"
#include "tempdir.h"

namespace p3projectreadertest {

using namespace mpp;

namespace {

// Every test here writes a small project into a temporary directory and reads it back through
// P3ProjectReader with our record store installed. The members outlive the test body, so readers
// and cursors declared in a test are gone before TearDown looks.
class P3Reader : public ::testing::Test {
protected:
    // Runs after the test body's locals are destroyed but while the store is still installed, so
    // the count shows any file that a reader or cursor left open, even in a test that ended in a
    // caught error.
    void TearDown() override { EXPECT_EQ(recordStoreOpenFiles(), 0u) << "a file was left open"; }

    const std::string& dir() const { return dir_.path(); }

    // Declared before the backend, hence destroyed after it: the store is taken away first, then
    // the directory with its files.
    qvtest::TempDir dir_;
    p3test::StoreBackend backend_;
};

// Takes the parts in the order day, month, year, while the header fields hold them as one number
// with the year first: 19980302 is checked as 2, 3, 1998.
void expectDate(const DateParts& d, int day, int month, int year)
{
    EXPECT_EQ(d.day, day);
    EXPECT_EQ(d.month, month);
    EXPECT_EQ(d.year, year);
}

}  // namespace

// Two rounds through one reader: the second write replaces the files, so the second read must also
// replace the values kept from the first.
TEST_F(P3Reader, ReadDirectoryDecodesTheHeader)
{
    p3test::Project p;
    p.header.start = 19980302;
    p.header.holidayShift = 0;
    // With 0 here the reader has to fall back on alternativeFinish, which is why 31 December 1998
    // is expected below.
    p.header.finish = 0;
    p.header.alternativeFinish = 19981231;
    p.header.dataDate = 19980315;
    p.header.creation = 19971201;
    p.header.title = "Riverside Clinic";
    // The reader gives the stored day plus one, and 7 wraps round to 1; the second round stores 3
    // and expects 4.
    p.header.dayField = 7;
    p.header.planningUnit = 5;
    p.header.codeWidths = {2, 3, 4};
    p.header.wbsLevels = {{1, '.'}, {2, '-'}, {2, '.'}};
    p.write(dir());

    P3ProjectReader reader;
    EXPECT_FALSE(reader.headerLoaded());
    ASSERT_TRUE(reader.readDirectory("DEMO", dir()));
    EXPECT_TRUE(reader.headerLoaded());
    EXPECT_EQ(reader.projectName(), "DEMO");
    EXPECT_EQ(reader.title(), "Riverside Clinic");
    EXPECT_EQ(reader.dayValue(), 1);
    EXPECT_EQ(reader.planningUnit(), 5);
    expectDate(reader.startDate(), 2, 3, 1998);
    expectDate(reader.finishDate(), 31, 12, 1998);
    expectDate(reader.dataDate(), 15, 3, 1998);
    expectDate(reader.creationDate(), 1, 12, 1997);
    // The flag is inverted on reading: a stored 0 gives true, and the 1 of the second round gives
    // false.
    EXPECT_TRUE(reader.holidayShift());
    EXPECT_EQ(reader.codeFieldCount(), 3);
    EXPECT_EQ(reader.codeFieldWidths()[0], 2);
    EXPECT_EQ(reader.codeFieldWidths()[1], 3);
    EXPECT_EQ(reader.codeFieldWidths()[2], 4);
    // Only three widths were written; the entry after the last one must read 0, as must the first
    // WBS level that was not written, at index 3.
    EXPECT_EQ(reader.codeFieldWidths()[3], 0);
    EXPECT_EQ(reader.wbsLevels()[1].width, 2);
    EXPECT_EQ(reader.wbsLevels()[1].separator, "-");
    EXPECT_EQ(reader.wbsLevels()[3].width, 0);

    // The finish at offset 24 wins when set; other day values count on.
    p.header.finish = 19981130;
    p.header.holidayShift = 1;
    p.header.dayField = 3;
    p.header.planningUnit = -3;
    p.write(dir());
    ASSERT_TRUE(reader.readDirectory("DEMO", dir()));
    expectDate(reader.finishDate(), 30, 11, 1998);
    EXPECT_FALSE(reader.holidayShift());
    EXPECT_EQ(reader.dayValue(), 4);
    EXPECT_EQ(reader.planningUnit(), -3);
}

// Each of the five numbers holds four widths as two decimal digits each, highest pair first, which
// makes twenty widths at most. 5040302 is 05 04 03 02 and gives 5, 4, 3, 2.
TEST_F(P3Reader, CodeWidthsAreDigitPairsUpToTheFirstBelowOne)
{
    using Words = std::array<std::int32_t, 5>;
    // A width below one ends the whole list, not just its own number. In 1020304, 5000607 the
    // pairs run 01 02 03 04 05 00, so five widths are kept and the 06 and 07 after the zero are
    // dropped. A zero or negative first number gives no widths, even with a good number behind it.
    struct Case {
        Words words;
        std::vector<int> widths;
    } cases[] = {
        {Words{0, 5040302, 0, 0, 0}, {}},
        {Words{5040302, 0, 0, 0, 0}, {5, 4, 3, 2}},
        {Words{1020304, 5000607, 0, 0, 0}, {1, 2, 3, 4, 5}},
        {Words{1010101, 1010101, 1010101, 1010101, 1010101}, std::vector<int>(20, 1)},
        {Words{-5, 0, 0, 0, 0}, {}},
        {Words{99999999, 99999999, 0, 0, 0}, {99, 99, 99, 99, 99, 99, 99, 99}},
    };
    for (const Case& c : cases) {
        p3test::Project p;
        p.header.codeWidthWords = c.words;
        p.write(dir());
        P3ProjectReader reader;
        ASSERT_TRUE(reader.readDirectory("DEMO", dir()));
        // Copies only as many widths as the reader counts, so one comparison checks both the count
        // and the values.
        std::vector<int> widths(reader.codeFieldWidths().begin(),
                                reader.codeFieldWidths().begin() + reader.codeFieldCount());
        EXPECT_EQ(widths, c.widths) << c.words[0];
    }
}

// One call fills two records, the names and the work weeks with their flags, and both are looked
// up by calendar number, not by position in the list written.
TEST_F(P3Reader, CalendarRecordsHoldNamesWorkWeeksAndFlags)
{
    p3test::Project p;
    // Covers the highest number, 31, an empty name, and a week of 8s, which shows that the day
    // values come back as stored and are not reduced to 0 or 1.
    p.calendars = {{1, "Standard", {1, 1, 1, 1, 1, 0, 0}, 5},
                   {2, "", {8, 8, 8, 8, 8, 8, 8}, 5},
                   {31, "Night shift", {0, 1, 1, 1, 1, 1, 0}, 4}};
    p.write(dir());
    P3ProjectReader reader;
    P3DirRecord names;
    P3DirRecord weeks;
    ASSERT_TRUE(reader.readCalendarRecords("DEMO", dir(), names, weeks));
    EXPECT_EQ(names.calendarName(1), "Standard");
    EXPECT_EQ(names.calendarName(2), "");
    EXPECT_EQ(names.calendarName(31), "Night shift");
    // The second argument counts days from Monday as 0, so 4 is Friday, a work day of calendar 1,
    // and 5 is Saturday, which is not.
    EXPECT_EQ(weeks.workWeekValue(1, 4), 1);
    EXPECT_EQ(weeks.workWeekValue(1, 5), 0);
    EXPECT_EQ(weeks.workWeekValue(2, 6), 8);
    EXPECT_EQ(weeks.workWeekValue(31, 0), 0);
    EXPECT_EQ(weeks.workWeekValue(31, 1), 1);
    EXPECT_EQ(weeks.calendarFlag(1), 5);
    EXPECT_EQ(weeks.calendarFlag(31), 4);
    // Calendar 3 lies within the range but was not written, so its flag reads 0.
    EXPECT_EQ(weeks.calendarFlag(3), 0);
    // Numbers outside 1..31 read nothing rather than another calendar.
    EXPECT_EQ(names.calendarName(0), "");
    EXPECT_EQ(names.calendarName(32), "");
    EXPECT_EQ(weeks.calendarFlag(32), 0);
    // The days run from 0 to 6; a day of 7 reads 0 as well.
    EXPECT_EQ(weeks.workWeekValue(1, 7), 0);

    // DIR.P3 is written again with its header alone. The file still opens, so the false below
    // comes from the missing calendar records.
    p.calendarRecords = false;
    p.write(dir());
    EXPECT_FALSE(reader.readCalendarRecords("DEMO", dir(), names, weeks));
}

// The titles are listed in the order they are expected back: by field, then by value, where an
// asterisk sorts before the digits and so puts the code's own title ahead of its values.
TEST_F(P3Reader, TitleRecordsKeepEveryFieldWithinItsWidth)
{
    p3test::Project p;
    p.titles = {{1, "********RESP", "Responsibility", 0},
                {1, "01", "Owner", 2},
                {1, "02", "", -56},
                {21, "X", "skipped by the import, read here", 0}};
    p.write(dir());
    P3ProjectReader reader;
    BtrieveFile cursor = reader.newCursor();
    P3TitleRecord r;
    // The same cursor goes into every call and keeps the place: the first call gives the first
    // record, and each later one the next.
    ASSERT_TRUE(reader.readTitles("DEMO", dir(), r, &cursor));
    EXPECT_EQ(r.fieldNumber(), 1);
    EXPECT_TRUE(r.isTitle());
    // The value field is full: the name ends with it, not in the description.
    EXPECT_EQ(r.codeName(), "RESP");
    EXPECT_EQ(r.value(), "********RESP");
    EXPECT_EQ(r.description(), "Responsibility");
    ASSERT_TRUE(reader.readTitles("DEMO", dir(), r, &cursor));
    EXPECT_FALSE(r.isTitle());
    EXPECT_EQ(r.value(), "01");
    EXPECT_EQ(r.description(), "Owner");
    EXPECT_EQ(r.sortNumber(), 2);
    ASSERT_TRUE(reader.readTitles("DEMO", dir(), r, &cursor));
    EXPECT_EQ(r.value(), "02");
    EXPECT_EQ(r.sortNumber(), -56);
    ASSERT_TRUE(reader.readTitles("DEMO", dir(), r, &cursor));
    EXPECT_EQ(r.fieldNumber(), 21);
    // The read past the last record returns false and also closes the cursor, leaving status 0
    // rather than an end-of-file status, so a caller can tell a finished walk from an error.
    EXPECT_FALSE(reader.readTitles("DEMO", dir(), r, &cursor));
    EXPECT_FALSE(cursor.isOpen());
    EXPECT_EQ(cursor.status(), 0);
}

// The structure records are written with the longer code first but are expected in key order, "A"
// before "A0102".
TEST_F(P3Reader, StructureAndWbsRecords)
{
    p3test::Project p;
    p.structure = {{"A0102", "Foundations"}, {"A", ""}};
    p.wbs = {{"1000", "A0102"}};
    p.write(dir());
    P3ProjectReader reader;
    BtrieveFile cursor = reader.newCursor();
    P3StructureRecord s;
    ASSERT_TRUE(reader.readStructure("DEMO", dir(), s, &cursor));
    EXPECT_EQ(s.code(), "A");
    EXPECT_EQ(s.title(), "");
    ASSERT_TRUE(reader.readStructure("DEMO", dir(), s, &cursor));
    EXPECT_EQ(s.code(), "A0102");
    EXPECT_EQ(s.title(), "Foundations");
    EXPECT_FALSE(reader.readStructure("DEMO", dir(), s, &cursor));

    // A cursor belongs to the table it walks, so the second table gets a new one.
    BtrieveFile wbsCursor = reader.newCursor();
    P3WbsRecord w;
    ASSERT_TRUE(reader.readWbs("DEMO", dir(), w, &wbsCursor));
    EXPECT_EQ(w.activityId(), "1000");
    EXPECT_EQ(w.code(), "A0102");
    EXPECT_FALSE(reader.readWbs("DEMO", dir(), w, &wbsCursor));
}

// Gives the fields distinct values where it can, so that a field read at a wrong offset shows up,
// and uses negative numbers to check the signed ones.
TEST_F(P3Reader, ActivityRecordsDecodeEveryField)
{
    p3test::Activity a;
    a.id = "A1000";
    a.freeFloat = 3;
    a.calendar = 4;
    a.duration = 10;
    a.remaining = -2;
    a.startCode = 99;
    a.finishCode = 4;
    a.startDate = 19980302;
    a.finishDate = 19980306;
    a.totalFloat = -7;
    // Above 127 on purpose: read as a signed byte it would come back as -56.
    a.type = 200;
    a.codes = "AB123";
    a.description = "Pour footings";
    a.firstStart = {2, 3, 1998};
    a.secondStart = {3, 3, 1998};
    a.firstFinish = {10, 6, 1998};
    a.secondFinish = {11, 6, -1};
    // Its 64 codes fill the code area from offset 72 to 136 with no room for a terminating zero.
    // The id begins with Z so that this record sorts after A1000 and is the second one read.
    p3test::Activity full;
    full.id = "ZFULLCODES";
    full.codes = std::string(64, 'C');
    full.description = "Description after the codes";
    p3test::Project p;
    p.activities = {a, full};
    p.write(dir());

    P3ProjectReader reader;
    BtrieveFile cursor = reader.newCursor();
    P3ActivityRecord r;
    ASSERT_TRUE(reader.readActivities("DEMO", dir(), r, &cursor));
    EXPECT_EQ(r.id(), "A1000");
    EXPECT_EQ(r.freeFloat(), 3);
    EXPECT_EQ(r.calendar(), 4);
    EXPECT_EQ(r.duration(), 10);
    EXPECT_EQ(r.remainingDuration(), -2);
    EXPECT_EQ(r.startCode(), 99);
    EXPECT_EQ(r.finishCode(), 4);
    EXPECT_EQ(r.startDate(), 19980302);
    EXPECT_EQ(r.finishDate(), 19980306);
    EXPECT_EQ(r.totalFloat(), -7);
    EXPECT_EQ(r.typeCode(), 200);
    EXPECT_EQ(r.codeArea(), "AB123");
    EXPECT_EQ(r.description(), "Pour footings");
    EXPECT_EQ(r.firstStart().day, 2);
    EXPECT_EQ(r.firstStart().month, 3);
    EXPECT_EQ(r.firstStart().year, 1998);
    EXPECT_EQ(r.secondStart().day, 3);
    EXPECT_EQ(r.firstFinish().day, 10);
    EXPECT_EQ(r.firstFinish().month, 6);
    // A year of -1 is handed on as stored; the reader does not reject the date.
    EXPECT_EQ(r.secondFinish().year, -1);

    // A code area without a terminating zero ends where the description
    // begins.
    ASSERT_TRUE(reader.readActivities("DEMO", dir(), r, &cursor));
    EXPECT_EQ(r.codeArea(), std::string(64, 'C'));
    EXPECT_EQ(r.description(), "Description after the codes");
    EXPECT_FALSE(reader.readActivities("DEMO", dir(), r, &cursor));
    EXPECT_FALSE(cursor.isOpen());
}

// The holiday of calendar 32 is written first but read second, since the records come in order of
// calendar number. The number 32 and a last day of 0 are passed on unchanged, though 32 is no
// calendar of the project.
TEST_F(P3Reader, RelationshipAndHolidayRecords)
{
    p3test::Project p;
    p.relationships = {{"A1000", "A1010", 3, -2}};
    p.holidays = {{32, 19701225, 0}, {2, 19980502, 19980504}};
    p.write(dir());
    P3ProjectReader reader;
    BtrieveFile rel = reader.newCursor();
    P3RelationshipRecord r;
    ASSERT_TRUE(reader.readRelationships("DEMO", dir(), r, &rel));
    EXPECT_EQ(r.predecessor(), "A1000");
    EXPECT_EQ(r.successor(), "A1010");
    EXPECT_EQ(r.typeCode(), 3);
    EXPECT_EQ(r.lag(), -2);
    EXPECT_FALSE(reader.readRelationships("DEMO", dir(), r, &rel));

    BtrieveFile hol = reader.newCursor();
    P3HolidayRecord h;
    ASSERT_TRUE(reader.readHolidays("DEMO", dir(), h, &hol));
    EXPECT_EQ(h.calendar(), 2);
    EXPECT_EQ(h.firstDay(), 19980502);
    EXPECT_EQ(h.lastDay(), 19980504);
    ASSERT_TRUE(reader.readHolidays("DEMO", dir(), h, &hol));
    EXPECT_EQ(h.calendar(), 32);
    EXPECT_EQ(h.firstDay(), 19701225);
    EXPECT_EQ(h.lastDay(), 0);
    EXPECT_FALSE(reader.readHolidays("DEMO", dir(), h, &hol));
}

TEST_F(P3Reader, CloseAfterReadsOneRecordAndClosesTheCursor)
{
    p3test::Project p;
    p.relationships = {{"A", "B"}, {"B", "C"}};
    p.write(dir());
    P3ProjectReader reader;
    BtrieveFile cursor = reader.newCursor();
    P3RelationshipRecord r;
    // The last argument asks for the cursor to be closed after this one read, although a second
    // record is still waiting.
    ASSERT_TRUE(reader.readRelationships("DEMO", dir(), r, &cursor, true));
    EXPECT_EQ(r.predecessor(), "A");
    EXPECT_FALSE(cursor.isOpen());
}

TEST_F(P3Reader, CountRecordsAddsActivitiesTitlesAndRelationships)
{
    p3test::Project p;
    p.activities = {{"A"}, {"B"}, {"C"}};
    p.titles = {{1, "********X"}, {1, "1"}};
    p.relationships = {{"A", "B"}};
    // Holidays do not enter the count: three activities, two titles and one relationship make the
    // 6 expected below.
    p.holidays = {{1, 19980101}};
    p.write(dir());
    P3ProjectReader reader;
    EXPECT_EQ(reader.countRecords("DEMO", dir()), 6);
    EXPECT_EQ(reader.countRecords("NONE", dir()), 0);

    // A missing table counts nothing, and the reader still reads the rest.
    p.name = "PART";
    // Without the title file its two records drop out, which leaves 3 + 1 = 4.
    p.omit = {"TTL.P3"};
    p.write(dir());
    EXPECT_EQ(reader.countRecords("PART", dir()), 4);
    EXPECT_TRUE(reader.readDirectory("PART", dir()));
}

// The same reader object goes through two failed reads and then a good one, so nothing of a
// failure may stay behind in it.
TEST_F(P3Reader, AFailedOpenLeavesTheReaderUsable)
{
    p3test::Project p;
    p.header.title = "Second project";
    p.name = "GOOD";
    p.write(dir());
    P3ProjectReader reader;
    EXPECT_FALSE(reader.readDirectory("NONE", dir()));
    EXPECT_FALSE(reader.headerLoaded());
    P3DirRecord a;
    P3DirRecord b;
    EXPECT_FALSE(reader.readCalendarRecords("NONE", dir(), a, b));
    ASSERT_TRUE(reader.readDirectory("GOOD", dir()));
    EXPECT_EQ(reader.title(), "Second project");
    EXPECT_TRUE(reader.file().isReady());
}

// The activity files are written directly here, because Project would give them records of the
// proper length.
TEST_F(P3Reader, RecordManagerErrorsThrowAndShortRecordsLeaveZeros)
{
    // A record of 300 bytes is longer than the reader's activity record, which the record manager
    // refuses with status 22.
    writeRecordFile(dir() + "/DEMOACT.P3", {300, 0, 10}, {std::string(300, 'x')});
    // A record of 20 bytes holds the id but ends long before the description.
    writeRecordFile(dir() + "/SHRTACT.P3", {20, 0, 10}, {"SHORT     "});
    p3test::Project full;
    full.name = "FULL";
    full.activities = {{"LONG"}};
    full.activities[0].description = "Left over";
    full.write(dir());

    P3ProjectReader reader;
    BtrieveFile cursor = reader.newCursor();
    P3ActivityRecord r;
    // Caught by hand, since the text must be checked as well; without an exception the next line
    // reports the failure.
    try {
        reader.readActivities("DEMO", dir(), r, &cursor);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "getFirst[ Btrieve Status: 22 ]");
    }

    BtrieveFile first = reader.newCursor();
    // Fills r with a description first, so the short read into the same r proves that the bytes it
    // does not reach are cleared, not left over.
    ASSERT_TRUE(reader.readActivities("FULL", dir(), r, &first, true));
    EXPECT_EQ(r.description(), "Left over");
    BtrieveFile shortCursor = reader.newCursor();
    ASSERT_TRUE(reader.readActivities("SHRT", dir(), r, &shortCursor, true));
    EXPECT_EQ(r.id(), "SHORT");
    EXPECT_EQ(r.description(), "");
}

// Uses no fixture, because the fixture would install the record store that must be absent here.
TEST(P3ReaderNoRecordManager, ReadsNothing)
{
    qvtest::TempDir dir;
    {
        // Lives only in this block. The project is on disk when the store goes away, so the
        // failures below come from the missing record manager and not from missing files.
        p3test::StoreBackend backend;
        p3test::Project p;
        p.activities = {{"A"}};
        p.write(dir.path());
    }
    P3ProjectReader reader;
    EXPECT_FALSE(reader.file().isReady());
    EXPECT_FALSE(reader.readDirectory("DEMO", dir.path()));
    BtrieveFile cursor = reader.newCursor();
    P3ActivityRecord r;
    EXPECT_FALSE(reader.readActivities("DEMO", dir.path(), r, &cursor));
    EXPECT_EQ(reader.countRecords("DEMO", dir.path()), 0);
}

}  // namespace p3projectreadertest
