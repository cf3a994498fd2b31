#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "report/reporttemplate.h"
#include "reportfixture.h"
#include "tempdir.h"

namespace reporttest {

namespace reporttemplatetest {
namespace {

class ReportTemplateTest : public ReportFixture {
protected:
    ReportTemplateTest() : clock_(day(2024, 3, 4) + boost::posix_time::hours(9)), scoped_(clock_)
    {
        project.setTitle("Tom & Jerry <Co>");
    }

    void write(const std::string& name, const std::string& text)
    {
        std::ofstream out(dir.path() + "/" + name, std::ios::binary);
        out << text;
    }

    qvtest::TempDir dir;

private:
    qrv::FixedClock clock_;
    qrv::ScopedClock scoped_;
};

TEST_F(ReportTemplateTest, DictionaryEscapedByTheTemplateAndTablesInPlace)
{
    buildSmallSchedule();
    // Two of three activities finished.
    for (const char* id : {"A10", "A20"}) {
        Activity* a = schedule().findActivity(id);
        a->setActualStart(a->currentStart());
        ASSERT_TRUE(a->setRemainingDuration({0, schedule::Day}));
    }
    write("summary.tpl",
          "<html><head><meta name=\"report-title\" content=\"Summary &amp; more\">\n"
          "<meta name=\"report-description\" content=\"All of it\"></head><body>\n"
          "<h1>{{project_title:h}}</h1>\nraw={{project_title}}\n"
          "{{number_of_activities}}|{{activities_completed}}|{{activities_completed_percent}}|"
          "{{activities_remaining}}|{{activities_in_progress}}|{{base_units}}|{{calendar}}|"
          "{{cpm_checker_result}}|{{cpm_checker_run_date}}|{{budgeted_total}}|"
          "{{billed_total_percent}}|{{run_date}}\n"
          "{{T:x-activity-table=columns [id, description], filter [has-notes]}}"
          "{{C:x-activity-code-table=}}</body></html>\n");
    ReportTemplate report(dir.at(), "summary.tpl", &project);
    EXPECT_EQ(report.getTitle(), "Summary & more");
    EXPECT_EQ(report.getDescription(), "All of it");

    const wxString html = report.expand();
    EXPECT_EQ(ReportTemplate::current, nullptr);
    EXPECT_NE(html.find("<h1>Tom &amp; Jerry &lt;Co&gt;</h1>\nraw=Tom & Jerry <Co>\n"),
              wxString::npos)
        << html;
    EXPECT_NE(html.find("\n3|2|66|1|0|Days|5 Day|Unknown|Never|$0.00|100|" +
                        project.formatDate(day(2024, 3, 4)) + "\n"),
              wxString::npos)
        << html;
    EXPECT_NE(html.find("<tr><td>A10</td><td>Design &lt;main&gt; &amp; &#39;review&#39;</td>"
                        "</tr>\n</table>\n<table"),
              wxString::npos)
        << html;
    EXPECT_NE(html.find("rowspan=\"2\">Phase</td>"), wxString::npos) << html;
    EXPECT_TRUE(html.EndsWith("</table>\n</body></html>\n")) << html;
}

TEST_F(ReportTemplateTest, EditedTemplateIsReadAgain)
{
    write("a.tpl", "first {{base_units}}");
    ReportTemplate report(dir.at(), "a.tpl", &project);
    EXPECT_EQ(report.getTitle(), "");
    EXPECT_EQ(report.expand(), "first Days");
    write("a.tpl", "second {{base_units}}");
    EXPECT_EQ(report.expand(), "second Days");
}

TEST_F(ReportTemplateTest, MissingTemplateGivesNothing)
{
    ReportTemplate report(dir.at(), "missing.tpl", &project);
    EXPECT_EQ(report.getTitle(), "");
    EXPECT_EQ(report.getDescription(), "");
    EXPECT_EQ(report.expand(), "");
    EXPECT_EQ(ReportTemplate::current, nullptr);
}

TEST_F(ReportTemplateTest, EmptyScheduleFigures)
{
    write("e.tpl",
          "{{number_of_activities}}|{{activities_completed_percent}}|{{crew_days_total}}|"
          "{{percent_complete}}|{{billed_total}}");
    ReportTemplate report(dir.at(), "e.tpl", &project);
    EXPECT_EQ(report.expand(), "0|100|0|0|$0.00");
}

// The project finish names the last day of work: a 5-day task from Monday
// 1 January 2024 ends on Friday the 5th, not on the Saturday its finish
// (the moment after the work) falls on. A schedule without activities
// finishes where it starts, on the 1st, and not on the day before.
TEST_F(ReportTemplateTest, ProjectFinishIsTheLastDayOfWork)
{
    write("f.tpl", "{{project_start}}|{{project_finish}}");
    const struct {
        int taskDays;  // 0: no activity
        boost::posix_time::ptime finish;
    } cases[] = {
        {0, day(2024, 1, 1)},
        {5, day(2024, 1, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taskDays);
        if (c.taskDays > 0) {
            ASSERT_NE(task("A10", "Work", c.taskDays), nullptr);
            run();
        }
        ReportTemplate report(dir.at(), "f.tpl", &project);
        EXPECT_EQ(report.expand().ToStdString(),
                  (project.formatDate(day(2024, 1, 1)) + "|" + project.formatDate(c.finish))
                      .ToStdString());
    }
}

// A schedule that ends with a milestone finishes on the day the table names
// the milestone. After a 5-day task from Monday 1 January 2024 (to Friday
// the 5th), a finish milestone that must start on Saturday the 6th stands
// where Monday the 8th's work starts, and the project finishes on Monday
// the 8th, not the Sunday before; a start milestone no earlier than Tuesday
// the 9th then ends it on the 9th, not the Monday before.
TEST_F(ReportTemplateTest, ProjectFinishIsTheDayOfAMilestoneThatEndsIt)
{
    write("f.tpl", "{{project_finish}}");
    ASSERT_NE(task("A10", "Work", 5), nullptr);
    Activity* done = task("A20", "Done", 0, Activity::FinishMilestone);
    ASSERT_NE(done, nullptr);
    Activity values = *done;
    values.setConstraint(Constraint(Constraint::MustStartOn, day(2024, 1, 6)));
    ASSERT_TRUE(schedule().updateActivity(values));
    run();
    ASSERT_EQ(schedule().projectFinish(), day(2024, 1, 8));
    EXPECT_EQ(ReportTemplate(dir.at(), "f.tpl", &project).expand(),
              project.formatDate(day(2024, 1, 8)));

    Activity* opens = task("A30", "Opens", 0, Activity::StartMilestone);
    ASSERT_NE(opens, nullptr);
    values = *opens;
    values.setConstraint(Constraint(Constraint::StartNoEarlier, day(2024, 1, 9)));
    ASSERT_TRUE(schedule().updateActivity(values));
    run();
    ASSERT_EQ(schedule().projectFinish(), day(2024, 1, 9));
    EXPECT_EQ(ReportTemplate(dir.at(), "f.tpl", &project).expand(),
              project.formatDate(day(2024, 1, 9)));
}

}  // namespace

}  // namespace reporttemplatetest

}  // namespace reporttest
