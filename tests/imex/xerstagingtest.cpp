#include <gtest/gtest.h>

#include "imex/importproblems.h"
#include "imex/xerdatabase.h"
#include "imex/xerstaging.h"

namespace xerstagingtest {

using namespace qrvimp;

namespace {

// A database staged from lines (the header line excluded).
struct Staged {
    explicit Staged(const std::vector<std::string>& lines)
    {
        XerStaging staging(database, problems);
        for (const std::string& line : lines)
            staging.addLine(line);
        anyTable = staging.finish();
    }

    // The rows of a query, NULL as "<null>".
    std::vector<std::vector<std::string>> rows(const std::string& sql, int columns) const
    {
        XerStatement s(database, sql);
        EXPECT_TRUE(s.prepared()) << sql;
        std::vector<std::vector<std::string>> out;
        while (s.step() == XerStatement::Step::Row) {
            std::vector<std::string> row;
            for (int i = 0; i < columns; ++i)
                row.push_back(s.isNull(i) ? "<null>" : s.stdText(i));
            out.push_back(row);
        }
        return out;
    }

    bool hasTable(const std::string& name) const
    {
        return XerStatement(database, "SELECT * FROM " + quotedXerName(name)).prepared();
    }

    XerDatabase database;
    ImportProblems problems;
    bool anyTable = false;
};

using Rows = std::vector<std::vector<std::string>>;

TEST(XerStaging, RowsKeepTheirValuesEmptyOnesAreNull)
{
    const Staged s({"%T\tPROJECT", "%F\tproj_id\tproj_short_name\tlast_recalc_date",
                    "%R\t1\tRIVER\t2024-03-18 17:00", "%R\t2\t\t", "%R\t3", "%R\t4\tX\tY\textra",
                    "%E"});
    ASSERT_TRUE(s.anyTable);
    // Required columns the file lacks are added as NULL; short rows end in
    // NULLs, values beyond the field line are dropped.
    EXPECT_EQ(s.rows("SELECT proj_id, proj_short_name, last_recalc_date, plan_start_date FROM "
                     "PROJECT ORDER BY rowid",
                     4),
              (Rows{{"1", "RIVER", "2024-03-18 17:00", "<null>"},
                    {"2", "<null>", "<null>", "<null>"},
                    {"3", "<null>", "<null>", "<null>"},
                    {"4", "X", "Y", "<null>"}}));
    // Writers leave out the empty values at a row's end: nothing is wrong.
    EXPECT_TRUE(s.problems.empty()) << s.problems.summary("Staged");
}

// A row with fewer values than its field line is broken only where the
// line after it is the rest of it (no XER line), or where the file ends
// with it; before any other line it has only left out its empty values.
TEST(XerStaging, AShortRowIsReportedOnlyWhereItIsBroken)
{
    const std::string broken =
        "PROJECT row 2 holds only 1 of its table's 3 values (the line ends early, as at a line "
        "break inside a value); the missing values are read as empty";
    const std::string cut =
        "PROJECT row 2 holds only 1 of its table's 3 values (the file ends inside it, as a file "
        "cut short does); the missing values are read as empty";
    const struct {
        const char* what;
        std::vector<std::string> after;
        std::vector<std::string> problems;
    } cases[] = {
        {"a row after it", {"%R\t3\tC\tZ", "%E"}, {}},
        {"the next table", {"%T\tCALENDAR", "%F\tclndr_id", "%E"}, {}},
        {"the end line", {"%E"}, {}},
        {"an empty line, then a row", {"", "%R\t3", "%E"}, {}},
        {"the rest of the row", {"more\tZ", "%E"}, {broken, "Line 6 is no XER line"}},
        {"the rest, beginning with a tab", {"\t\tZ", "%E"}, {broken, "Line 6 is no XER line"}},
        {"the rest, beginning with %", {"% done\tZ", "%E"}, {broken, "Line 6 is no XER line"}},
        {"the rest, one tab", {"\t", "%E"}, {broken, "Line 6 is no XER line"}},
        {"nothing: the file ends", {}, {cut}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = {"%T\tPROJECT",
                                          "%F\tproj_id\tproj_short_name\tlast_recalc_date",
                                          "%R\t1\tA\tX", "%R\t2"};
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        const Staged s(lines);
        EXPECT_EQ(s.rows("SELECT proj_id, proj_short_name FROM PROJECT WHERE proj_id = '2'", 2),
                  (Rows{{"2", "<null>"}}));
        ASSERT_EQ(s.problems.count(), c.problems.size()) << s.problems.summary("Staged");
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_TRUE(s.problems.kept()[i].StartsWith(c.problems[i])) << s.problems.kept()[i];
    }
}

TEST(XerStaging, BrokenRowsAreNamedByTheirTaskCode)
{
    const Staged s({"%T\tTASK", "%F\ttask_id\tproj_id\ttask_code\ttask_name\tclndr_id",
                    "%R\t1\t7\tA10\ttwo", "lines\t100", "%R\t2\t7", "rest",
                    "%R\t3\t7\tA30\tWhole\t100", "%R", "more", "%R\t5\t7\tA50\tFive\t10", "0 more",
                    "%R\t6\t7\tA60\tSix\t100", "%E"});
    EXPECT_EQ(s.rows("SELECT task_id, task_code, task_name, clndr_id FROM TASK ORDER BY rowid", 4),
              (Rows{{"1", "A10", "two", "<null>"},
                    {"2", "<null>", "<null>", "<null>"},
                    {"3", "A30", "Whole", "100"},
                    {"<null>", "<null>", "<null>", "<null>"},
                    {"5", "A50", "Five", "10"},
                    {"6", "A60", "Six", "100"}}));
    const char* const expected[] = {
        "TASK A10 holds only 4 of its table's 5 values",
        "Line 5 is no XER line and is passed over: \"lines\t100\"",
        "TASK row with task_id 2 holds only 2 of its table's 5 values",
        "Line 7 is no XER line",
        "TASK row 4 holds only 0 of its table's 5 values",
        "Line 10 is no XER line",
        "TASK A50 ends at a line break inside its last value; the rest of that value is not read",
        "Line 12 is no XER line",
    };
    ASSERT_EQ(s.problems.count(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_TRUE(s.problems.kept()[i].StartsWith(expected[i])) << s.problems.kept()[i];
}

TEST(XerStaging, StagedColumnsAddWhatTheReadersNeed)
{
    EXPECT_EQ(
        XerStaging::stagedColumns("TASKPRED", {"pred_type", "task_id", "extra"}),
        (std::vector<std::string>{"pred_type", "task_id", "extra", "pred_task_id", "lag_hr_cnt"}));
    // Names are compared exactly: a lower-case table gets nothing added.
    EXPECT_EQ(XerStaging::stagedColumns("task", {"a"}), (std::vector<std::string>{"a"}));
    EXPECT_EQ(XerStaging::stagedColumns("TASK", {}).size(), 26u);
}

TEST(XerStaging, NamesOutsidePlainIdentifiersAreNotSpliced)
{
    const Staged s({
        // A table name that would end the statement and start another.
        "%T\tX (a); DROP TABLE TASK; --",
        "%F\ta",
        "%R\t1",
        // A column name that would close the quotes.
        "%T\tTASKPRED",
        "%F\ttask_id\tbad\" , \"x\tpred_task_id",
        "%R\t10\tzzz\t20",
        "%T\tTASK",
        "%F\ttask_id\ttask_code",
        "%R\t10\tA10",
        // Reserved words and odd case are fine once quoted.
        "%T\tORDER",
        "%F\tselect\tfrom",
        "%R\t1\t2",
    });
    EXPECT_FALSE(s.hasTable("X"));
    EXPECT_TRUE(s.hasTable("TASK"));
    EXPECT_EQ(s.rows("SELECT task_id, pred_task_id FROM TASKPRED", 2), (Rows{{"10", "20"}}));
    EXPECT_EQ(s.rows("SELECT \"select\", \"from\" FROM \"ORDER\"", 2), (Rows{{"1", "2"}}));
    // The refused table and column are reported, with the lost row.
    EXPECT_EQ(s.problems.count(), 3u);
}

TEST(XerStaging, RowsWithoutATableGoNowhere)
{
    const Staged s({"%R\tbefore any table", "%T\tCALENDAR", "%F\tclndr_id\tclndr_name",
                    "%R\t1\tStandard",
                    // The next table's rows before its field line must not
                    // reach CALENDAR.
                    "%T\tTASK", "%R\t99\tStray", "%F\ttask_id", "%R\t5",
                    // A table met again is not staged a second time.
                    "%T\tCALENDAR", "%F\tclndr_id\tclndr_name", "%R\t2\tOther"});
    EXPECT_EQ(s.rows("SELECT clndr_id, clndr_name FROM CALENDAR", 2), (Rows{{"1", "Standard"}}));
    EXPECT_EQ(s.rows("SELECT task_id FROM TASK", 1), (Rows{{"5"}}));
    EXPECT_GE(s.problems.count(), 3u);
}

TEST(XerStaging, TextIsStoredAsUtf8)
{
    const Staged s({"%T\tTASK", "%F\ttask_id\ttask_name",
                    "%R\t1\tGeb\xC3\xA4ude",     // UTF-8
                    "%R\t2\tGeb\xE4ude \x80",    // CP1252
                    "%R\t3\tok \xEF\xBF\xBD"});  // a replacement character stays
    EXPECT_EQ(s.rows("SELECT task_name FROM TASK ORDER BY rowid", 1),
              (Rows{{"Geb\xC3\xA4ude"}, {"Geb\xC3\xA4ude \xE2\x82\xAC"}, {"ok \xEF\xBF\xBD"}}));
}

TEST(XerStaging, NothingStagedWithoutAFieldLine)
{
    const Staged s({"%T\tTASK", "%R\t1", "%E"});
    EXPECT_FALSE(s.anyTable);
}

TEST(XerDatabase, OtherDatabasesAndSettingsAreOutOfReach)
{
    XerDatabase db;
    EXPECT_FALSE(db.execute("ATTACH DATABASE '/tmp/quorvia-attack.db' AS other"));
    EXPECT_FALSE(db.execute("PRAGMA writable_schema = 1"));
    EXPECT_FALSE(db.execute("DETACH DATABASE main"));
    // One statement at a time: a second one refuses the whole text.
    EXPECT_FALSE(db.execute("CREATE TABLE a (x); CREATE TABLE b (y)"));
    EXPECT_FALSE(XerStatement(db, "SELECT * FROM a").prepared());
    EXPECT_TRUE(db.execute("CREATE TABLE a (x);  "));
    EXPECT_TRUE(XerStatement(db, "SELECT * FROM a").prepared());
}

TEST(XerDatabase, AcceptedNames)
{
    for (const char* good : {"TASK", "task_id", "_x", "A1"})
        EXPECT_TRUE(isAcceptedXerName(good)) << good;
    for (const char* bad : {"", "1A", "a b", "a\"b", "a-b", "ä", "a;b", "a.b"})
        EXPECT_FALSE(isAcceptedXerName(bad)) << bad;
}

}  // namespace

}  // namespace xerstagingtest
