/*
 * Checks the HTML of three report tables: the CPM checker's results, the cost account tree and the
 * activity codes. The tests change the fixture's small schedule or its project, then call the
 * table function, which reads everything from the project. Costs must be rolled up with
 * recomputeCostAccountTotals before the account table is written. The last test uses a bare
 * project, because the fixture class here already adds a code.
 */
#include <gtest/gtest.h>

#include "model/treeaccount.h"
#include "report/reporttablemodifiers.h"
#include "reportfixture.h"

namespace reporttest {

namespace reporttablestest {
namespace {

const char kHead[] = "<table width=\"100%\" border=\"0\" cellspacing=\"2\" cellpadding=\"1\">\n";

// Gives seven rows the same result, with the limits that apply when a test sets none. Percent
// Critical is left to the tests, because its limit is a range that one of them changes.
wxString checkerRows(const char* result)
{
    const char* rows[][2] = {
        {"Open Starts", "1"},           {"Open Finishes", "1"},
        {"Excessive Free Float", "45"}, {"Excessive Total Float", "45"},
        {"Excessive Duration", "45"},   {"Excessive Lag", "30"},
        {"Constraints", "1"},
    };
    wxString out;
    for (const auto& row : rows)
        out += wxString("<tr><td>") + row[0] + "</td><td>" + row[1] + "</td><td>" + result +
               "</td></tr>\n";
    return out;
}

const char kCheckerHead[] =
    "<tr><td><b>Parameter</b></td><td><b>Limit</b></td><td><b>Result</b></td></tr>\n"
    "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n";
// Closes the table first, so the expected strings that use it have no closing tag of their own.
const char kExplanationsHead[] =
    "</table><p>\n\n<font size=\"+1\"><b>Explanations</b></font><p>\n\n";

class ReportTables : public ReportFixture {
protected:
    ReportTables() { buildSmallSchedule(); }
};

TEST_F(ReportTables, CheckerNeverRun)
{
    // Before any results are stored the table still lists every parameter with its limit, and the
    // result reads Unknown.
    EXPECT_EQ(CPMCheckerTableModifier::table(project),
              wxString(kHead) + kCheckerHead + checkerRows("Unknown") +
                  "<tr><td>Percent Critical</td><td>10-25%</td><td>Unknown</td></tr>\n" +
                  kExplanationsHead + "No explanations found.\n\n");
}

TEST_F(ReportTables, CheckerResultsAndExplanations)
{
    // The results are filled in by hand instead of running the checker. The table prints them as
    // stored: Excessive Lag stays Passed although an explanation for it is added below.
    CPMResults results;
    results.dateran = day(2024, 1, 2);
    results.parameters.perclow = 5;
    results.parameters.perchigh = 40;
    results.openstart = CPMResultType::Passed;
    results.openfinish = CPMResultType::Passed;
    results.freefloat = CPMResultType::Passed;
    results.totalfloat = CPMResultType::Passed;
    results.duration = CPMResultType::Passed;
    results.lag = CPMResultType::Passed;
    results.constraints = CPMResultType::Passed;
    results.percentcritical = CPMResultType::Explained;
    project.setCpmResults(results);

    Explanation lag("Waiting on <permit>\nsecond line", ExplanationType::ExcessiveLag);
    lag.used = true;
    ASSERT_TRUE(schedule().addExplanation(schedule().findActivity("A20"), lag));
    ASSERT_TRUE(
        schedule().addExplanation(schedule().findActivity("A10"),
                                  Explanation("Long & slow", ExplanationType::ExcessiveDuration)));
    ASSERT_TRUE(schedule().addExplanation(schedule().findActivity("A30"),
                                          Explanation("start", ExplanationType::OpenStart)));
    ASSERT_TRUE(schedule().addExplanation(schedule().findActivity("A10"),
                                          Explanation("'early'", ExplanationType::OpenStart)));

    // Explanations are grouped by type and then ordered by activity, not by when they were added:
    // the lag one went in first but comes last, and A10's open start precedes A30's. Only the one
    // with used set reads In Use.
    EXPECT_EQ(CPMCheckerTableModifier::table(project),
              wxString(kHead) + kCheckerHead + checkerRows("Passed") +
                  "<tr><td>Percent Critical</td><td>5-40%</td><td>Passed with "
                  "Explanations</td></tr>\n" +
                  kExplanationsHead +
                  "<b>Open Start - A10 (Not in Use)</b><br>\n&#39;early&#39;<p>\n"
                  "<b>Open Start - A30 (Not in Use)</b><br>\nstart<p>\n"
                  "<b>Excessive Duration - A10 (Not in Use)</b><br>\nLong &amp; slow<p>\n"
                  "<b>Excessive Lag - A20 (In Use)</b><br>\n"
                  "Waiting on &lt;permit&gt;<br>second line<p>\n");
}

TEST_F(ReportTables, CostAccountTreeWithChosenColumns)
{
    ASSERT_TRUE(schedule().addCostAccount(0, "Site & <Civil>", 0));  // brings Misc (1), is 2
    // The last argument is the parent, so this account becomes number 3, below account 2.
    ASSERT_TRUE(schedule().addCostAccount(0, "Foundations", 2));
    Activity* a10 = schedule().findActivity("A10");
    a10->setTotalCost(1000.0);
    a10->setBilled(250.0, true);
    a10->setCostAccount(2);
    // Fifty million dollars is more cents than 32 bits hold.
    Activity* a20 = schedule().findActivity("A20");
    a20->setTotalCost(50000000.0);
    a20->setCostAccount(3);
    // Has to follow the last change of cost or account, so that the totals in the table include
    // it.
    schedule().recomputeCostAccountTotals();

    const wxString one = "&nbsp;&nbsp;&nbsp;&nbsp;";
    // Account Name comes first without being asked for. Totals include the accounts below: 1,000
    // of A10 plus 50,000,000 from Foundations gives 50,001,000 for the Civil account and for the
    // project. The variance of minus 250 is written in parentheses.
    EXPECT_EQ(CostAccountTableModifier::table(
                  project, "=columns [budget, billed=Invoiced, est-total-variance]"),
              wxString(kHead) +
                  "<tr><td><b>Account Name</b></td><td><b>Budget</b></td><td><b>Invoiced</b></td>"
                  "<td><b>Est. Total Variance</b></td></tr>\n"
                  "<tr><td colspan=\"4\" bgcolor=\"#000000\"></td></tr>\n"
                  "<tr><td>Total Project</td><td>$50,001,000.00</td><td>$250.00</td>"
                  "<td>($250.00)</td></tr>\n"
                  "<tr><td>" +
                  one +
                  "Misc - Project</td><td>$0.00</td><td>$0.00</td>"
                  "<td>$0.00</td></tr>\n"
                  "<tr><td>" +
                  one +
                  "Site &amp; &lt;Civil&gt;</td><td>$50,001,000.00</td>"
                  "<td>$250.00</td><td>($250.00)</td></tr>\n"
                  "<tr><td>" +
                  one + one +
                  "Foundations</td><td>$50,000,000.00</td><td>$0.00</td>"
                  "<td>$0.00</td></tr>\n"
                  "</table>\n");

    // The other money columns, on the leaf account: nothing billed, all of
    // its cost still to come.
    const wxString all = CostAccountTableModifier::table(
        project, "=columns [budget-remaining, est-remaining-cost, est-total-cost, name]");
    EXPECT_NE(all.find("<td><b>Budget Remaining</b></td><td><b>Est. Remaining Cost</b></td>"
                       "<td><b>Est. Total Cost</b></td><td><b>Account Name</b></td>"),
              wxString::npos);
    // Choosing name as well repeats the account name in its own column, there without the indent.
    EXPECT_NE(all.find("<tr><td>" + one + one +
                       "Foundations</td><td>$50,000,000.00</td><td>$50,000,000.00</td>"
                       "<td>$50,000,000.00</td><td>Foundations</td></tr>\n"),
              wxString::npos);
}

TEST_F(ReportTables, CostAccountLoopIsWrittenOnce)
{
    // The two accounts are each other's children, so a walk that only followed children would
    // never end. Each must be written once, with Loop one level below the root. The empty argument
    // leaves just the Account Name column.
    TreeAccount root(0, "Total Project", 0, -1);
    root.children = {1};
    TreeAccount loop(0, "Loop", 1, 0);
    loop.children = {0};
    ASSERT_TRUE(schedule().setCostAccounts({root, loop}, 2));
    const wxString table = CostAccountTableModifier::table(project, "");
    EXPECT_EQ(table, wxString(kHead) +
                         "<tr><td><b>Account Name</b></td></tr>\n"
                         "<tr><td colspan=\"1\" bgcolor=\"#000000\"></td></tr>\n"
                         "<tr><td>Total Project</td></tr>\n"
                         "<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;Loop</td></tr>\n"
                         "</table>\n");
}

TEST_F(ReportTables, ActivityCodesWithTheirCarriers)
{
    ASSERT_TRUE(schedule().addActivityCode("Zone <x>"));
    for (const char* value : {"North", "South", "East"})
        ASSERT_TRUE(schedule().addActivityCodeValue("Zone <x>", value));
    schedule().setCodeValue("A10", "Zone <x>", "South");
    schedule().setCodeValue("A20", "Zone <x>", "South");
    ASSERT_TRUE(schedule().addActivityCode("Empty"));

    // The code's cell stands in the first row of its values and spans them all, so rowspan is the
    // number of values. Values keep the order in which they were added, with East after South. The
    // code named Empty has no values and gets no row.
    EXPECT_EQ(ActivityCodeTableModifier::table(project),
              wxString(kHead) +
                  "<tr><td><b>Code</b></td><td><b>Value</b></td><td><b>Assigned "
                  "Activities</b></td></tr>\n"
                  "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n"
                  "<tr><td valign=\"top\" rowspan=\"2\">Phase</td><td>Design</td><td>1</td></tr>\n"
                  "<tr><td>Build &amp; &lt;Test&gt;</td><td>1</td></tr>\n"
                  "<tr><td valign=\"top\" rowspan=\"3\">Zone &lt;x&gt;</td><td>North</td>"
                  "<td>0</td></tr>\n"
                  "<tr><td>South</td><td>2</td></tr>\n"
                  "<tr><td>East</td><td>0</td></tr>\n"
                  "</table>\n");
}

TEST(ReportTablesEmpty, NoCodesRow)
{
    ProjectData project;
    project.createStorepoint("Current", true);
    // Looks for the message row alone, which spans the table's three columns.
    EXPECT_NE(ActivityCodeTableModifier::table(project).find(
                  "<tr><td colspan=\"3\">No activity codes found for this report.</td></tr>\n"),
              wxString::npos);
}

}  // namespace

}  // namespace reporttablestest

}  // namespace reporttest
