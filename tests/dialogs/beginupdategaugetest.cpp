// Schedule > Begin Update: the dialog's gauge shows where the picked date
// falls between the project start the schedule stores and the project
// finish, also when the first activity starts weeks after that start.
#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "dialogs/beginupdatedlg.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace beginupdategaugetest {

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using dialogtest::Opened;

// Picks `day` in the dialog's date picker as the user does: the picker
// changes and tells the dialog.
void pick(BeginUpdateDlg& dialog, date day)
{
    wxDatePickerCtrl* picker = dialog.datePicker();
    const wxDateTime when = toWxDateTime(ptime(day));
    picker->SetValue(when);
    wxDateEvent changed(picker, when, wxEVT_DATE_CHANGED);
    picker->GetEventHandler()->ProcessEvent(changed);
}

TEST(BeginUpdateGauge, RunsFromTheStoredProjectStart)
{
    DialogShell shell;  // today is Monday 4 March 2024, the project's start
    Opened o = dialogtest::openSchedule(shell);
    o.manager->deleteActivity("10");  // only the test's own activities
    // A (5 days) held to start no earlier than Monday 18 March, then B (5
    // days): the work runs from 18 to 29 March, the project from 4 March
    // to the end of Friday 29 March, 26 days.
    Activity* a = dialogtest::addTask(o, "A", 5);
    Activity values = *a;
    values.setConstraint(Constraint(Constraint::StartNoEarlier, ptime(date(2024, 3, 18))));
    o.manager->updateActivity(values);
    Activity* b = dialogtest::addTask(o, "B", 5);
    Relationship link(o.manager->findActivity("A"), b);
    link.setType(Relationship::FinishToStart);
    o.manager->relate(link, true);
    dialogtest::reschedule(o);
    ASSERT_EQ(o.storepoint->projectStart(), ptime(date(2024, 3, 4)));
    ASSERT_EQ(o.manager->projectStart(), ptime(date(2024, 3, 18)));
    ASSERT_EQ(o.manager->projectFinish(), ptime(date(2024, 3, 30))) << "the end of 29 March";

    struct Seen {
        bool enabled = false;
        int value = -1;
        int range = -1;
    };
    std::vector<Seen> seen;
    auto look = [&](BeginUpdateDlg& d) {
        seen.push_back({d.gauge()->IsEnabled(), d.gauge()->GetValue(), d.gauge()->GetRange()});
    };
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& d = dynamic_cast<BeginUpdateDlg&>(dialog);
        // Thirteen days in: half of the project, before the first activity.
        pick(d, date(2024, 3, 17));
        look(d);
        dialogtest::screenshot(d, "begin-update-gauge-stored-start.png");
        // Before the stored start the gauge is off and empty.
        pick(d, date(2024, 3, 1));
        look(d);
        dialogtest::pressAndClose(d, wxID_CANCEL);
    }});
    dialogtest::sendMenu(*dynamic_cast<wxFrame*>(o.view->getFrameWindow()), viewcmd::BeginUpdate);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].enabled);
    ASSERT_GT(seen[0].range, 0);
    EXPECT_EQ(seen[0].value, 13 * 86400);
    EXPECT_NEAR(double(seen[0].value) / seen[0].range, 0.5, 0.001);
    EXPECT_FALSE(seen[1].enabled);
    EXPECT_EQ(seen[1].value, 0);
    EXPECT_FALSE(o.document->getProject()->isUpdating());
}

}  // namespace

}  // namespace beginupdategaugetest
