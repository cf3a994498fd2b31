// The activity and relationship CSV exports against files worked out by
// hand, and how they fail.
#include <filesystem>

#include <gtest/gtest.h>

#include "exportfixture.h"
#include "imex/csvexportengine.h"
#include "imex/relexportengine.h"

namespace csvexporttest {

using namespace imextest;

namespace {

// The argument goes through allSwitches and replaces the whole switches value, so no default of
// CsvExportOptions survives in it. The tests never delete the result: each one goes straight into
// exportTo or Exporter::run.
qrvexp::CsvExportOptions* withRelationships(bool on)
{
    auto* options = new qrvexp::CsvExportOptions;
    options->switches = qrvexp::allSwitches(on);
    return options;
}

TEST(CsvExport, WritesTheSampleAsWorkedOutByHand)
{
    ExportFixture f;
    ASSERT_TRUE(f.exportTo(withRelationships(true), "plan.csv"));
    EXPECT_EQ(f.read("plan.csv"), goldenFile("pumpstation.csv"));
    // An ASSERT, because the next two lines index questions[0]. The count also shows that one
    // export asks for a file name once.
    ASSERT_EQ(f.ui.questions.size(), 1u);
    EXPECT_EQ(f.ui.questions[0].first, "Export CSV File...");
    EXPECT_EQ(f.ui.questions[0].second, "CSV Files|*.csv");
    // No confirmation: a completed export is silent.
    EXPECT_TRUE(f.notifier.messages().empty());
}

TEST(CsvExport, WithoutTheRelationshipSwitchThereIsNoPredecessorColumn)
{
    // Both routes have to agree: runDefault with the format alone, and run with the switches
    // turned off explicitly. This is what pins the default to a file without predecessors.
    for (bool viaDefault : {true, false}) {
        ExportFixture f;
        // The path is the prepared answer to the file dialog. It is set by hand here because this
        // test drives Exporter directly instead of going through exportTo.
        f.ui.path = f.dir.at("plan.csv");
        qrvexp::Exporter exporter(&f.project, &f.ui);
        ASSERT_TRUE(viaDefault ? exporter.runDefault(qrvexp::ExportCsv)
                               : exporter.run(withRelationships(false)));
        const std::string text = f.read("plan.csv");
        // Cutting at the first line end keeps the search to the header, so a description holding
        // the word could not fail the test.
        EXPECT_EQ(text.substr(0, text.find("\r\n")).find("Predecessors"), std::string::npos);
        // The line ends on both sides make this a match of the whole row. The three empty fields
        // after 07/03/24 are constraint type, constraint date and milestone, and the line end
        // right after $0.00 shows that no column follows the cost to date.
        EXPECT_NE(text.find("\r\nA130,Backfill,4d,4d,0%,Early,06/28/24,Early,07/03/24,,,,"
                            "Total Project,$1234.50,$0.00\r\n"),
                  std::string::npos)
            << text;
    }
}

TEST(CsvExport, AnEmptyScheduleGivesTheHeaderLineAlone)
{
    ExportFixture f(true);
    ASSERT_TRUE(f.exportTo(new qrvexp::CsvExportOptions, "empty"));
    // The extension is added to a name without one.
    EXPECT_EQ(f.read("empty.csv"),
              "Activity ID,Description,Original Duration,Remaining Duration,Percent Complete,"
              "Start Type,Start Date,Finish Type,Finish Date,Constraint Type,Constraint Date,"
              "Milestone,Cost Account,Budgeted Cost,Cost to Date\r\n");
}

TEST(CsvExport, ANameWithALeadingOrTrailingDotKeepsIt)
{
    // A dot at either end of the chosen name counts as its extension.
    for (const std::string name : {".plan", "plan."}) {
        // Only ".plan" needs special care: std::filesystem gives it an empty extension, so a test
        // built on extension() would turn it into ".plan.csv". For "plan." the extension is the
        // dot itself.
        ExportFixture f(true);
        ASSERT_TRUE(f.exportTo(new qrvexp::CsvExportOptions, name)) << name;
        EXPECT_TRUE(std::filesystem::exists(f.path(name))) << name;
        EXPECT_FALSE(std::filesystem::exists(f.path(name + ".csv"))) << name;
    }
}

TEST(CsvExport, FieldsWithCommasQuotesAndLineBreaksAreQuoted)
{
    ExportFixture f(true);
    Activity a("X,1", schedule::Day);
    a.setDescription("two\nlines");
    f.schedule().addActivity(a);
    f.schedule().addCostAccount(0.0, "Civil, \"wet\"", 0);
    Activity b("X2", schedule::Day);
    // Account 2 has to be the one added above, since the row checked below carries its name.
    b.setCostAccount(2);
    f.schedule().addActivity(b);
    ASSERT_TRUE(f.exportTo(new qrvexp::CsvExportOptions, "q.csv"));
    const std::string text = f.read("q.csv");
    // The break inside the quotes stays a bare \n, while rows end in \r\n. Opening the file in
    // text mode or unifying the line ends would break this.
    EXPECT_NE(text.find("\r\n\"X,1\",\"two\nlines\",1d,"), std::string::npos) << text;
    // Each inner quote is doubled and the whole field quoted, so Civil, "wet" is written as
    // "Civil, ""wet""".
    EXPECT_NE(text.find(",\"Civil, \"\"wet\"\"\",$0.00,$0.00\r\n"), std::string::npos) << text;
}

TEST(RelationshipExport, WritesEveryRelationshipOnceAndConfirms)
{
    ExportFixture f;
    ASSERT_TRUE(f.exportTo(new qrvexp::RelExportOptions, "links.csv"));
    EXPECT_EQ(f.read("links.csv"), goldenFile("pumpstation-relationships.csv"));
    EXPECT_EQ(f.ui.questions.at(0).first, "Export Relationships...");
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].message, "Relationships exported successfully");
    EXPECT_EQ(f.notifier.messages()[0].caption, "Exporter");

    // An unset type ends the line after the lag; no relationships, no
    // lines, and the confirmation all the same.
    ExportFixture g(true);
    g.schedule().addActivity(Activity("B1", schedule::Day));
    g.schedule().addActivity(Activity("B2", schedule::Day));
    Relationship r(g.schedule().findActivity("B1"), g.schedule().findActivity("B2"));
    // Only the count of the lag reaches the file: minus two weeks is written as -2, neither
    // converted to days nor marked with its unit.
    r.setLag(schedule::BaseSpan(-2, schedule::Week));
    g.schedule().relate(r, true);
    ASSERT_TRUE(g.exportTo(new qrvexp::RelExportOptions, "links.csv"));
    EXPECT_EQ(g.read("links.csv"), "B1,B2,-2,\r\n");
    ExportFixture h(true);
    ASSERT_TRUE(h.exportTo(new qrvexp::RelExportOptions, "none.csv"));
    // This format has no header line, so an export without relationships is a file of zero bytes,
    // unlike the activity export of an empty schedule.
    EXPECT_EQ(h.read("none.csv"), "");
    EXPECT_EQ(h.notifier.messages().size(), 1u);
}

TEST(CsvExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    ExportFixture f;
    // A folder that does not exist.
    EXPECT_FALSE(f.exportTo(withRelationships(true), "missing/plan.csv"));
    ASSERT_EQ(f.notifier.messages().size(), 1u);
    EXPECT_EQ(f.notifier.messages()[0].caption, "Export Error");
    EXPECT_NE(f.notifier.messages()[0].message.Find("Could not write the specified file"),
              wxNOT_FOUND);
    // The export must not create missing parent folders on the way to failing.
    EXPECT_FALSE(std::filesystem::exists(f.path("missing")));

    // A folder in the file's place stays a folder.
    std::filesystem::create_directory(f.path("taken.csv"));
    EXPECT_FALSE(f.exportTo(new qrvexp::RelExportOptions, "taken.csv"));
    EXPECT_TRUE(std::filesystem::is_directory(f.path("taken.csv")));
    // The fixture is the same as for the first failure, so its messages add up and the new one is
    // at index 1.
    ASSERT_EQ(f.notifier.messages().size(), 2u);
    EXPECT_EQ(f.notifier.messages()[1].caption, "Export Error");
    // Nothing else was left in the folder (no temporary file).
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path())) {
        (void)entry;
        ++entries;
    }
    // The one entry is taken.csv itself. A leftover from either failed export would raise the
    // count to 2.
    EXPECT_EQ(entries, 1u);
}

TEST(CsvExport, CancelWritesNothingAndSaysNothing)
{
    ExportFixture f;
    // An empty path stands for a dialog closed without a choice.
    f.ui.path.reset();
    qrvexp::Exporter exporter(&f.project, &f.ui);
    // A failed write returns false as well, so what sets a cancel apart is that no message is
    // shown.
    EXPECT_FALSE(exporter.run(withRelationships(true)));
    EXPECT_TRUE(f.notifier.messages().empty());
    EXPECT_TRUE(std::filesystem::is_empty(f.dir.path()));
}

TEST(CsvExport, OptionsOfAnotherFormatAreRefused)
{
    ExportFixture f;
    try {
        // The check sits in the constructor, so options of the wrong type are refused before any
        // export is started.
        qrvexp::CsvExportEngine engine(&f.project, new qrvexp::RelExportOptions);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Export failure: Could not get the export options");
    }
}

}  // namespace

}  // namespace csvexporttest
