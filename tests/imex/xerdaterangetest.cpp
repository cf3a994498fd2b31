// Dates of an XER file beyond the years a schedule holds, as typed by
// mistake in the tool that wrote it: each is left unset, and the report at
// the end of the import says so; nothing is computed from it. A far date
// inside the years (9015 for 2015) is imported and scheduled.
#include <gtest/gtest.h>

#include "importfixture.h"
#include "model/activity.h"

namespace xerdaterangetest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using namespace imextest;

TEST(XerDateRange, DatesOutsideTheScheduleYearsAreReportedAndLeftUnset)
{
    XerText x;
    x.table("TASK",
            {"task_id", "clndr_id", "task_code", "task_name", "status_code", "target_drtn_hr_cnt",
             "remain_drtn_hr_cnt", "act_start_date", "early_start_date", "early_end_date"})
        .row({"1", "", "A10", "Typed 0215", "TK_Active", "40", "16", "0215-03-02 08:00",
              "2015-03-02 08:00", "2015-03-06 17:00"})
        .row({"2", "", "A20", "Last year", "TK_NotStart", "40", "40", "", "9999-03-01 08:00",
              "2015-03-06 17:00"})
        .row({"3", "", "A30", "Typed 9015", "TK_Active", "40", "16", "9015-03-02 08:00",
              "9015-03-02 08:00", "9015-03-06 17:00"});
    ImportFixture f;
    ASSERT_TRUE(f.importText(x.text()).success);

    ASSERT_EQ(f.notifier.messages().size(), 1u);
    const wxString& report = f.notifier.messages()[0].message;
    for (const char* line :
         {"TASK A10: act_start_date \"0215-03-02 08:00\" lies outside the years 1401 to 9998 "
          "that a schedule holds and is left out",
          "TASK A20: early_start_date \"9999-03-01 08:00\" lies outside the years 1401 to 9998 "
          "that a schedule holds and is left out"})
        EXPECT_NE(report.Find(line), wxNOT_FOUND) << line << "\n" << report;
    EXPECT_EQ(report.Find("A30"), wxNOT_FOUND) << report;

    EXPECT_TRUE(f.activity("A10").actualStart().is_not_a_date_time());
    // The import keeps the days of an XER file's dates.
    EXPECT_EQ(f.activity("A30").actualStart(), ptime(date(9015, 3, 2)));
}

}  // namespace xerdaterangetest
