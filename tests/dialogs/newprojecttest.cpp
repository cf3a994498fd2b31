// The New Project dialog from File > New: what it opens with, the project
// its answers make, shown scheduled, and Cancel.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/startpage.h"
#include "calendar/calendar.h"
#include "dialogfixture.h"
#include "dialogs/newproject.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"

namespace newprojecttest {

using boost::gregorian::date;
using dialogtest::DialogShell;

// Drives the dialog through the real menu command: the script answers it while it is open, and the
// checks after the pump compare the answers it showed with the project made from them.
TEST(NewProjectDialog, OpensOnTodayAndFiveDaysAndOkTakesItAsItIs)
{
    DialogShell shell;
    NewProjectChoice shown;
    // Set up before the menu command is sent, since the dialog is modal and this step has to
    // answer it while it is open.
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& form = dynamic_cast<NewProject&>(dialog);
        EXPECT_EQ(form.GetTitle(), "New Project");
        // Copied out into a local of the test, because the form is only at hand inside this step
        // while the checks on its answers come after it.
        shown = form.choice();
        EXPECT_EQ(form.startControl()->GetValue().GetHour(), 0);
        EXPECT_EQ(form.calendarControl()->GetCount(), 3u);
        EXPECT_GT(qvtest::saveScreenshot(form, "new-project-dialog.png"), 8u);
        qvtest::pressButton(form, wxID_OK);
    }});
    dialogtest::sendMenu(*shell.app().mainFrame(), wxID_NEW);
    dialogtest::pump();

    EXPECT_EQ(shown.title, "");
    EXPECT_EQ(shown.description, "");
    EXPECT_EQ(shown.start, dialogtest::kToday);
    EXPECT_EQ(shown.calendarName, "5 Day");
    ProjectDocument* document = shell.onlyDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getProject()->title(), "");
    // A ptime built from a date alone stands at midnight, so a start carrying a time of day would
    // fail here.
    EXPECT_EQ(DialogShell::storepointOf(document).projectStart(),
              boost::posix_time::ptime(dialogtest::kToday));
    EXPECT_FALSE(shell.app().startPage()->IsShown());
}

TEST(NewProjectDialog, NewProjectIsShownScheduled)
{
    // A project starting on a Saturday: on five working days a week its
    // first activity starts on Monday, on seven on the Saturday itself.
    struct Case {
        const char* calendar;
        date start;
        date firstWork;
    };
    const date saturday(2024, 3, 9);
    // 9 March 2024 is a Saturday, so only the 5 Day calendar moves the work, to Monday the 11th.
    // The last case starts on Wednesday the 6th, a working day, and shows that such a start is not
    // moved.
    for (const Case& c :
         {Case{"5 Day", saturday, date(2024, 3, 11)}, Case{"6 Day", saturday, saturday},
          Case{"7 Day", saturday, saturday}, Case{"5 Day", date(2024, 3, 6), date(2024, 3, 6)}}) {
        SCOPED_TRACE(std::string(c.calendar) + " " + boost::gregorian::to_iso_string(c.start));
        DialogShell shell;
        ProjectDocument* document =
            shell.newProject(NewProjectChoice{"Harbour", "Quay wall", c.start, c.calendar});
        ASSERT_NE(document, nullptr);
        ProjectData& project = *document->getProject();
        EXPECT_EQ(project.title(), "Harbour");
        EXPECT_EQ(project.description(), "Quay wall");
        Storepoint& storepoint = DialogShell::storepointOf(document);
        EXPECT_EQ(storepoint.projectStart(), boost::posix_time::ptime(c.start));
        // The data date stays on the chosen start even when no work falls there: in the first case
        // it is the 9th while activity 10 starts on the 11th.
        EXPECT_EQ(storepoint.dataDate, boost::posix_time::ptime(c.start));
        const ActivityManager& schedule = *storepoint.activityManager();
        EXPECT_EQ(schedule.getDefaultCalendar()->getName(), c.calendar);
        const Activity* first = schedule.findActivity("10");
        ASSERT_NE(first, nullptr);
        // Only the dates are compared, so the hour at which the calendar's working day begins does
        // not matter.
        EXPECT_EQ(first->earlyStart().date(), c.firstWork);
        EXPECT_EQ(first->currentStart().date(), c.firstWork);
        // Nothing the user did yet.
        EXPECT_FALSE(document->IsModified());
    }
}

TEST(NewProjectDialog, CancelLeavesNoProject)
{
    DialogShell shell;
    qvtest::ModalScript script({[](wxDialog& dialog) {
        // A title is filled in first, so that Cancel has an answer to drop.
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(NewProject::ID_TITLE))->SetValue("Dropped");
        qvtest::pressButton(dialog, wxID_CANCEL);
    }});
    dialogtest::sendMenu(*shell.app().mainFrame(), wxID_NEW);
    dialogtest::pump();
    // Shows that the dialog did open; without this, the empty document list below would also pass
    // if the menu command had done nothing.
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_TRUE(shell.app().docManager()->GetDocumentsVector().empty());
    EXPECT_TRUE(shell.notifier.messages().empty());
}

}  // namespace newprojecttest
