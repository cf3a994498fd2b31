// An activity added with nothing focused starts where the schedule starts,
// whatever its data date.
#include <gtest/gtest.h>

#include "app/projectdocument.h"
#include "layout/layoutdata.h"
#include "menufixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace newactivitystarttest {

namespace {

using boost::posix_time::ptime;

TEST(NewActivityStart, WithoutAFocusTheNewActivityStartsAtTheScheduleStart)
{
    menutest::SampleShell shell;
    menutest::Sample sample(shell);
    ASSERT_TRUE(sample.ok());
    Storepoint& storepoint = *sample.view->activeLayout()->storepoint();
    // The sample's schedule starts on Monday 3 March 2025; its data date
    // is set 30 days later.
    const ptime start(boost::gregorian::date(2025, 3, 3));
    ASSERT_EQ(sample.schedule->storedProjectStart(), start);
    storepoint.dataDate = ptime(boost::gregorian::date(2025, 4, 2));
    menutest::select(*sample.view, {});

    ASSERT_TRUE(menutest::send(*sample.view, viewcmd::NewActivity));
    // After the last row, A1440, at the increment of 10.
    ASSERT_TRUE(sample.schedule->hasActivity("A1450"));
    const Activity* added = sample.schedule->findActivity("A1450");
    EXPECT_EQ(added->currentStart(), start);
    // One day in the default calendar: Monday is a work day.
    EXPECT_EQ(added->currentFinish(), ptime(boost::gregorian::date(2025, 3, 4)));
    EXPECT_EQ(menutest::selected(*sample.view), std::vector<wxString>{"A1450"});
    sample.view->activeLayout()->setModified(false);
}

}  // namespace

}  // namespace newactivitystarttest
