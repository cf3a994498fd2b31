/*
 * Compares activity tables with their expected HTML, character by character, and checks
 * filterActivities and sortActivities on their own. The table tests share the fixture's small
 * schedule, while the filter tests fill the fixture's empty one with activities of known percent
 * complete. Filtering edits a list of activity pointers in place, and a sort by id then fixes its
 * order. The sort test needs no project, just four local activities.
 */
#include <vector>

#include <gtest/gtest.h>

#include "report/activitytablemodifier.h"
#include "reportfixture.h"

namespace reporttest {

namespace activitytabletest {
namespace {

const char kHead[] = "<table width=\"100%\" border=\"0\" cellspacing=\"2\" cellpadding=\"1\">\n";
const char kNbsp4[] = "&nbsp;&nbsp;&nbsp;&nbsp;";

class ActivityTable : public ReportFixture {
protected:
    ActivityTable() { buildSmallSchedule(); }

    wxString table(const char* argument, bool byCodes = false)
    {
        return ActivityTableModifier::table(project, argument, byCodes);
    }
};

TEST_F(ActivityTable, ColumnsRelationshipsAndNotesEscaped)
{
    // The divider's colspan of 6 is the two chosen columns plus the four that pred-succ adds.
    // Links follow their activity in rows of their own, so each is written twice: A10 to A20
    // stands under A10 with A20 as Succ and under A20 with A10 as Pred. The notes row is written
    // even when there are no notes, as for A20 and A30.
    const wxString expected =
        wxString(kHead) +
        "<tr><td><b>ID</b></td><td><b>Activity &amp; Name</b></td>"
        "<td><b>Pred</b></td><td><b>Succ</b></td><td><b>Type</b></td><td><b>Lag</b></td></tr>\n"
        "<tr><td colspan=\"6\" bgcolor=\"#000000\"></td></tr>\n"
        "<tr><td>A10</td><td>Design &lt;main&gt; &amp; &#39;review&#39;</td>"
        "<td>---</td><td>---</td><td>---</td><td>---</td></tr>\n"
        "<tr><td colspan=\"2\"></td><td></td><td>A20</td><td>FS</td><td>0</td></tr>\n"
        "<tr><td colspan=\"2\">line one<br>line &lt;two&gt;<br>line three</td></tr>\n"
        "<tr><td>A20</td><td>Build &quot;shell&quot;</td>"
        "<td>---</td><td>---</td><td>---</td><td>---</td></tr>\n"
        "<tr><td colspan=\"2\"></td><td>A10</td><td></td><td>FS</td><td>0</td></tr>\n"
        "<tr><td colspan=\"2\"></td><td></td><td>A30</td><td>FF</td><td>2</td></tr>\n"
        "<tr><td colspan=\"2\"></td></tr>\n"
        "<tr><td>A30</td><td>Handover</td>"
        "<td>---</td><td>---</td><td>---</td><td>---</td></tr>\n"
        "<tr><td colspan=\"2\"></td><td>A20</td><td></td><td>FF</td><td>2</td></tr>\n"
        "<tr><td colspan=\"2\"></td></tr>\n"
        "</table>\n";
    EXPECT_EQ(table("=columns [id, description = Activity & Name], pred-succ, show-notes"),
              expected);
}

TEST_F(ActivityTable, WithoutColumns)
{
    // An empty argument picks no columns rather than a default set: the heading row, the divider
    // and the three activity rows are still written, without fields.
    EXPECT_EQ(table(""), wxString(kHead) +
                             "<tr></tr>\n<tr><td colspan=\"0\" bgcolor=\"#000000\"></td></tr>\n"
                             "<tr></tr>\n<tr></tr>\n<tr></tr>\n</table>\n");
    // The relationship rows start with a cell spanning no columns.
    const wxString withLinks = table("=pred-succ, filter [type, equals, milestone]");
    // The filter keeps A30 alone, yet its link still names A20: filtering removes activity rows,
    // not the links of the activities that stay.
    EXPECT_EQ(withLinks,
              wxString(kHead) +
                  "<tr><td><b>Pred</b></td><td><b>Succ</b></td><td><b>Type</b></td>"
                  "<td><b>Lag</b></td></tr>\n"
                  "<tr><td colspan=\"4\" bgcolor=\"#000000\"></td></tr>\n"
                  "<tr><td>---</td><td>---</td><td>---</td><td>---</td></tr>\n"
                  "<tr><td colspan=\"0\"></td><td>A20</td><td></td><td>FF</td><td>2</td></tr>\n"
                  "</table>\n");
}

TEST_F(ActivityTable, UnknownColumnKeyAndEmptyResult)
{
    // An unknown key keeps its column under a fallback heading, so the colspan is 1 + 4 = 5. With
    // no activity at 50 percent, a message row replaces the activity rows.
    EXPECT_EQ(table("=columns [nonsense], filter [percent-complete, equals, 50], pred-succ"),
              wxString(kHead) +
                  "<tr><td><b>Unassigned Type</b></td><td><b>Pred</b></td><td><b>Succ</b></td>"
                  "<td><b>Type</b></td><td><b>Lag</b></td></tr>\n"
                  "<tr><td colspan=\"5\" bgcolor=\"#000000\"></td></tr>\n"
                  "<tr><td colspan=\"5\">No activities found for this report.</td></tr>\n"
                  "</table>\n");
}

TEST_F(ActivityTable, GroupsByTheShownCodes)
{
    // Zone becomes a second level below Phase. Only A10 gets a value, so A20 lacks one code and
    // A30 both, which puts them under Unassigned headings.
    ASSERT_TRUE(schedule().addActivityCode("Zone"));
    ASSERT_TRUE(schedule().addActivityCodeValue("Zone", "North"));
    schedule().setCodeValue("A10", "Zone", "North");
    const wxString one = kNbsp4;
    const wxString two = one + kNbsp4;
    auto heading = [](const wxString& indent, const wxString& text) {
        return "<tr><td colspan=\"1\"><b>" + indent + text + "</b></td></tr>\n";
    };
    const wxString expected =
        wxString(kHead) +
        "<tr><td><b>ID</b></td></tr>\n<tr><td colspan=\"1\" bgcolor=\"#000000\"></td></tr>\n" +
        heading(one, "Design") + heading(two, "North") + "<tr><td>A10</td></tr>\n" +
        heading(one, "Build &amp; &lt;Test&gt;") + heading(two, "Unassigned") +
        "<tr><td>A20</td></tr>\n" + heading(one, "Unassigned") + heading(two, "Unassigned") +
        "<tr><td>A30</td></tr>\n</table>\n";
    EXPECT_EQ(table("=columns [id]", true), expected);

    // Without the template's flag, or with no shown code, the plain rows.
    const wxString plain =
        wxString(kHead) +
        "<tr><td><b>ID</b></td></tr>\n<tr><td colspan=\"1\" bgcolor=\"#000000\"></td></tr>\n"
        "<tr><td>A10</td></tr>\n<tr><td>A20</td></tr>\n<tr><td>A30</td></tr>\n</table>\n";
    EXPECT_EQ(table("=columns [id]", false), plain);
    // The options are edited in a local vector, so hiding them changes nothing in the layout until
    // setCodeOptions puts them back.
    std::vector<CodeOption> options = layout().codeOptions();
    for (CodeOption& option : options)
        option.hide();
    layout().setCodeOptions(options);
    EXPECT_EQ(table("=columns [id]", true), plain);
}

// Activities of known percent complete: at-completion 10000 days, so each
// remaining day is 0.01 percent.
class ActivityFilter : public ReportFixture {
protected:
    ActivityFilter()
    {
        // T1 and T9999 are named in hundredths of a percent: 9999 of 10000 days left is 0.01
        // percent done, 1 day left is 99.99.
        percentTask("T0", 10000);
        percentTask("T1", 9999);
        percentTask("T50", 5000)->setNotes("noted");
        percentTask("T9999", 1);
        percentTask("T100", 0);
        task("M1", "", 0, Activity::StartMilestone);
        task("M2", "", 0, Activity::FinishMilestone);
        task("F1", "", 0, Activity::StartFlag);
    }

    // task sets all three durations to 10000 days, then the remaining one is replaced. The id must
    // be one that addActivity accepts, since task returns null otherwise.
    Activity* percentTask(const char* id, int remaining)
    {
        Activity* a = task(id, id, 10000);
        a->setActualStart(day(2024, 1, 1));
        a->setRemainingDuration({remaining, schedule::Day});
        return a;
    }

    // The filter is passed as the words of the option, key first. Sorting afterwards makes the
    // result independent of the order in which listActivities fills the list.
    std::vector<wxString> kept(std::vector<wxString> filter)
    {
        std::vector<const Activity*> list;
        schedule().listActivities(list);
        wxArrayString items;
        for (const wxString& item : filter)
            items.Add(item);
        ActivityTableModifier::filterActivities(project, list, items);
        sortActivities(list, "id");
        std::vector<wxString> ids;
        for (const Activity* a : list)
            ids.push_back(a->getId());
        return ids;
    }
};

TEST_F(ActivityFilter, CriteriaKeepWhatTheyName)
{
    const std::vector<wxString> all = {"F1", "M1", "M2", "T0", "T1", "T50", "T100", "T9999"};
    // A filter that is not understood keeps everything: a bound that is no number, a missing
    // second bound, an unknown comparison, type or key. Both ends of within-range are exclusive,
    // so 0 to 100 drops T0 and T100. Milestone covers the start and the finish kind, but not the
    // flag F1.
    const struct {
        std::vector<wxString> filter;
        std::vector<wxString> ids;
    } cases[] = {
        {{}, all},
        {{"percent-complete", "less-than", "100"}, {"F1", "M1", "M2", "T0", "T1", "T50", "T9999"}},
        {{"percent-complete", "within-range", "0", "100"}, {"T1", "T50", "T9999"}},
        {{"percent-complete", "equals", "50"}, {"T50"}},
        {{"percent-complete", "greater-than", "50"}, {"T100", "T9999"}},
        {{"percent-complete", "less-than", "half"}, all},
        {{"percent-complete", "within-range", "0"}, all},
        {{"percent-complete", "about", "50"}, all},
        {{"type", "equals", "milestone"}, {"M1", "M2"}},
        {{"type", "equals", "task"}, all},
        {{"type"}, all},
        {{"has-notes"}, {"T50"}},
        {{"colour", "equals", "red"}, all},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kept(c.filter), c.ids) << (c.filter.empty() ? wxString("(none)") : c.filter[0]);
}

TEST_F(ActivityFilter, CriticalLeavesOutFinishedWork)
{
    run();
    // With a threshold this high everything unfinished counts as critical, so T100 is missing just
    // because it is complete. The negative one lets nothing through.
    layout().setCriticalThreshold(1000000);
    EXPECT_EQ(kept({"is-critical"}),
              (std::vector<wxString>{"F1", "M1", "M2", "T0", "T1", "T50", "T9999"}));
    layout().setCriticalThreshold(-1000000);
    EXPECT_TRUE(kept({"is-critical"}).empty());
}

std::vector<wxString> ids(const std::vector<const Activity*>& list)
{
    std::vector<wxString> out;
    for (const Activity* a : list)
        out.push_back(a->getId());
    return out;
}

TEST(ActivitySort, OrderingsWithTheirTies)
{
    Activity a9("A9", schedule::Day), a10("A10", schedule::Day), b1("B1", schedule::Day),
        c3("C3", schedule::Day);
    a10.setCurrentStart(day(2024, 1, 3));
    b1.setCurrentStart(day(2024, 1, 2));
    c3.setCurrentStart(day(2024, 1, 2));
    a9.setTotalCost(10.0);
    a10.setTotalCost(10.000001);
    b1.setTotalCost(5.0);
    c3.setTotalCost(12.0);
    a9.setDescription("same");
    a10.setDescription("same");
    b1.setDescription("alpha");
    c3.setDescription("zulu");

    std::vector<const Activity*> list = {&c3, &b1, &a10, &a9};
    sortActivities(list, "id");
    // The digits compare as a number: a plain text comparison would put A10 before A9.
    EXPECT_EQ(ids(list), (std::vector<wxString>{"A9", "A10", "B1", "C3"}));
    // A9 has no start: it comes last.
    sortActivities(list, "early-start");
    EXPECT_EQ(ids(list), (std::vector<wxString>{"B1", "C3", "A10", "A9"}));
    sortActivities(list, "budgeted-cost");
    EXPECT_EQ(ids(list), (std::vector<wxString>{"B1", "A9", "A10", "C3"}));
    sortActivities(list, "description");
    EXPECT_EQ(ids(list), (std::vector<wxString>{"B1", "A9", "A10", "C3"}));
    // An unknown key sorts by id. The list came in with B1 first, so it is not simply left as it
    // was.
    sortActivities(list, "no-such-key");
    EXPECT_EQ(ids(list), (std::vector<wxString>{"A9", "A10", "B1", "C3"}));
}

}  // namespace

}  // namespace activitytabletest

}  // namespace reporttest
