/*
 * Opens a bus depot project for dialog tests and supplies the steps such tests share: adding
 * tasks, rescheduling, reading back results, and driving controls. A test starts with
 * openSchedule, whose Opened gives the other helpers one document, view and activity manager.
 * Tasks go straight to the manager, so reschedule has to follow before the views reflect them.
 * Keys and check box clicks are sent as synthetic events to the window's handler, without needing
 * the focus.
 */
#include "schedulefixture.h"

#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "view/projectview.h"

namespace dialogtest {

Opened openSchedule(DialogShell& shell)
{
    Opened o;
    o.document = shell.newProject(NewProjectChoice{"Depot", "Bus depot", kToday, "5 Day"});
    o.view = DialogShell::viewOf(o.document);
    o.storepoint = &DialogShell::storepointOf(o.document);
    o.manager = o.storepoint->activityManager();
    o.document->Modify(false);
    // Under real input the test goes on where a user begins: the window
    // manager has maximised the main frame (dialogs are centred on it) and
    // made it the active window.
    if (qvtest::realInputAvailable())
        if (MainQuorviaFrame* main = shell.app().mainFrame()) {
            // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a
            // value, so a timeout is recorded and the test goes on.
            EXPECT_TRUE(qvtest::waitUntil([main] { return main->IsMaximized(); }, 5000))
                << "the window manager did not maximise the main frame";
            EXPECT_TRUE(qvtest::waitForActive(*main));
        }
    return o;
}

// The processor's list keeps undone commands until a new one is submitted, so a name here does not
// prove its command is still in effect.
std::vector<wxString> commandNames(const Opened& o)
{
    std::vector<wxString> names;
    for (const wxObject* command : o.document->GetCommandProcessor()->GetCommands())
        names.push_back(static_cast<const wxCommand*>(command)->GetName());
    return names;
}

std::vector<wxString> selectedIds(const Opened& o)
{
    std::vector<wxString> ids;
    for (const Activity* a : *o.view->getSelection())
        ids.push_back(a->getId());
    return ids;
}

// Returns the manager's activity, not the local one, which ends with this call. With days = 5 the
// finish is midnight five calendar days after kToday, weekends included.
Activity* addTask(Opened& o, const wxString& id, int days, const wxString& description)
{
    Activity a(id, schedule::Day);
    a.setDescription(description);
    a.setDuration({days, schedule::Day});
    a.setAtCompletionDuration({days, schedule::Day});
    a.setRemainingDuration({days, schedule::Day});
    a.setCurrentStart(boost::posix_time::ptime(kToday));
    a.setCurrentFinish(boost::posix_time::ptime(kToday) + boost::gregorian::days(days));
    o.manager->addActivity(a);
    return o.manager->findActivity(id);
}

void reschedule(Opened& o)
{
    o.view->updateViews(UpdateMask::Reschedule | UpdateMask::RowsChanged);
    // Cleared after the update, so that changes it marks are dropped too.
    o.document->Modify(false);
    if (LayoutData* layout = o.document->getProject()->activeLayout())
        layout->setModified(false);
}

void pressAndClose(wxDialog& dialog, int id)
{
    qvtest::pressButton(dialog, id);
    // A dialog that stayed open after the button would otherwise keep its modal loop running.
    if (dialog.IsModal())
        dialog.EndModal(wxID_CANCEL);
}

std::size_t screenshot(wxWindow& window, const std::string& name)
{
    return qvtest::saveScreenshot(window, name);
}

bool sendKey(wxWindow& window, wxEventType type, int keyCode, bool shift, bool control)
{
    wxKeyEvent event(type);
    event.m_keyCode = keyCode;
    // 'A' (65) also carries its character; Tab (9) and the arrows, outside this range, carry none.
    event.m_uniChar = keyCode >= 32 && keyCode < WXK_START ? keyCode : WXK_NONE;
    event.m_shiftDown = shift;
    event.m_controlDown = control;
    event.SetEventObject(&window);
    event.SetId(window.GetId());
    return window.GetEventHandler()->ProcessEvent(event);
}

void clickCheckBox(wxWindow& box, bool checked)
{
    auto& check = dynamic_cast<wxCheckBox&>(box);
    // SetValue sends no event, so the click is sent separately for the handlers to run.
    check.SetValue(checked);
    wxCommandEvent click(wxEVT_CHECKBOX, check.GetId());
    click.SetEventObject(&check);
    click.SetInt(checked ? 1 : 0);
    check.GetEventHandler()->ProcessEvent(click);
}

}  // namespace dialogtest
