// A finish milestone in the activity editor of the shipped sample, under
// real input: the Finish field names the day the table names, an edit of
// another field leaves the milestone's moment where it was, and a day typed
// into the Finish field is the day the milestone is then named by.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "command/projectviewupdatehints.h"
#include "editor/datefield.h"
#include "editor/editactivity.h"
#include "editorfixture.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "pickerinput.h"
#include "realinput.h"
#include "sampleeditor.h"
#include "view/projectview.h"

namespace editormilestoneinputtest {

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using qvtest::focusOn;

class EditorMilestone : public edtest::SampleEditor {
protected:
    // Adds the finish milestone `id` with nothing before or after it and
    // `constraint`, and schedules the project as F9 does.
    void addFinishMilestone(const wxString& id, const Constraint& constraint)
    {
        ActivityManager& schedule = pvtest::ViewShell::scheduleOf(o.document);
        const ptime dataDate = o.view->activeLayout()->storepoint()->dataDate;
        Activity m(id, schedule::Day);
        m.setDescription("Inspection sign-off");
        m.setCurrentStart(dataDate);
        m.setCurrentFinish(dataDate);
        schedule.addActivity(m);
        Activity held = *schedule.findActivity(id);
        held.setType(Activity::FinishMilestone);
        held.setConstraint(constraint);
        ASSERT_TRUE(schedule.updateActivity(held));
        o.view->updateViews(UpdateMask::Reschedule | UpdateMask::RowsChanged);
        pvtest::pump();
    }

    wxDateTime finishShown() const { return o.editor->finishPicker()->GetValue(); }
};

wxDateTime day(int year, wxDateTime::Month month, int d)
{
    return wxDateTime(wxDateTime::wxDateTime_t(d), month, year);
}

}  // namespace

// The sample's data date is Monday 12 May 2025. A finish milestone with
// nothing before it stands at the data date, where Monday's work starts;
// one that must start on Saturday 17 May stands where Monday 19 May's work
// starts. The table names each by that Monday; so does the editor, and
// neither the Finish label nor Enter takes the day shown for an edit.
TEST_F(EditorMilestone, TheFinishShowsTheTablesDayAndAnotherEditKeepsTheMoment)
{
    QV_REQUIRE_REAL_INPUT();
    ASSERT_EQ(o.view->activeLayout()->storepoint()->dataDate, ptime(date(2025, 5, 12)));
    struct Case {
        const char* id;
        Constraint constraint;
        ptime moment;
        wxDateTime shown;
    };
    const Case cases[] = {
        {"M900", Constraint(), ptime(date(2025, 5, 12)), day(2025, wxDateTime::May, 12)},
        {"M910", Constraint(Constraint::MustStartOn, ptime(date(2025, 5, 17))),
         ptime(date(2025, 5, 19)), day(2025, wxDateTime::May, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        addFinishMilestone(c.id, c.constraint);
        ASSERT_EQ(activity(c.id).currentFinish(), c.moment);
        showAndChoose(c.id);
        EXPECT_TRUE(finishShown().IsSameDate(c.shown)) << finishShown().FormatISODate();
        EXPECT_FALSE(o.editor->enterButton()->IsEnabled());

        wxTextCtrl& description = field(EditorText::Description);
        focusOn(description);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("Inspection passed");
        ASSERT_TRUE(o.editor->enterButton()->IsEnabled());
        qvtest::pressKey(WXK_RETURN);
        ASSERT_TRUE(qvtest::waitUntil(
            [&] { return activity(c.id).getDescription() == "Inspection passed"; }));
        EXPECT_EQ(activity(c.id).currentFinish(), c.moment);
        EXPECT_EQ(activity(c.id).currentStart(), c.moment);
    }
}

// A day typed into the Finish field is stored as the end of that day's
// work, so the milestone is then named by the day typed; typing back the
// day shown is no edit.
TEST_F(EditorMilestone, ATypedFinishIsTheDayThenShown)
{
    QV_REQUIRE_REAL_INPUT();
    addFinishMilestone("M900", Constraint());
    showAndChoose("M900");
    wxDatePickerCtrl& finish = *o.editor->finishPicker();
    ASSERT_TRUE(finishShown().IsSameDate(day(2025, wxDateTime::May, 12)))
        << finishShown().FormatISODate();

    // The day shown, typed again: nothing to apply.
    qvtest::typeIntoPicker(finish, qvtest::typingFor(finish, day(2025, wxDateTime::May, 12)));
    EXPECT_FALSE(o.editor->enterButton()->IsEnabled());

    // Wednesday 14 May: the milestone ends that day's work.
    qvtest::typeIntoPicker(finish, qvtest::typingFor(finish, day(2025, wxDateTime::May, 14)));
    ASSERT_TRUE(qvtest::waitUntil([&] { return o.editor->enterButton()->IsEnabled(); }));
    qvtest::pressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::waitUntil([&] {
        return activity("M900").currentFinish() == ptime(date(2025, 5, 15));
    })) << activity("M900").currentFinish();
    showAndChoose("M900");
    EXPECT_TRUE(finishShown().IsSameDate(day(2025, wxDateTime::May, 14)))
        << finishShown().FormatISODate();
}

}  // namespace editormilestoneinputtest
