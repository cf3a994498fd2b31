// Typing in the activity editor not yet applied, then a command that
// reloads the editor or the panes (a reschedule, a view switch, a dialog
// of the Schedule, View, Tools and Info menus, the update cycle, a view
// setting): the typing is applied first and kept in the project, never
// dropped by the reload.
#include <functional>

#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "editfocus.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "view/dockmanager.h"
#include "view/viewcommandids.h"

namespace keeptypingtest {

using namespace focustest;

namespace {

class KeepTyping : public EditFocus {
public:
    ActivityManager& schedule()
    {
        return pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view->GetDocument()));
    }
    EditActivity& editor() { return *dynamic_cast<EditActivity*>(view->getEditor()); }
    // A menu command whose dialog is closed as `close` does.
    void throughDialog(int id, const std::function<void(wxDialog&)>& close)
    {
        qvtest::ModalScript script({[close](wxDialog& dialog) {
            EXPECT_TRUE(qvtest::waitForActive(dialog));
            close(dialog);
        }});
        menu(*view, id);
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(script.unexpected(), 0u);
        EXPECT_TRUE(qvtest::waitForActive(*main)) << "the project window is not active again";
    }
};

void cancel(wxDialog& dialog)
{
    dialog.EndModal(wxID_CANCEL);
}

void ok(wxDialog& dialog)
{
    qvtest::pressButton(dialog, wxID_OK);
}

struct Command {
    const char* name;
    std::function<void(KeepTyping&)> run;
};

// A click on the item at `position` (0 is the first) of the list a choice
// pops up, once it is up.
void chooseWithTheMouse(wxChoice& choice, int position)
{
    bool chosen = false;
    wxTimer clicks;
    clicks.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWidget* grab = gtk_grab_get_current();
        if (chosen || !grab || !GTK_IS_MENU(grab))
            return;
        chosen = true;
        clicks.Stop();
        GList* items = gtk_container_get_children(GTK_CONTAINER(grab));
        auto* item = static_cast<GtkWidget*>(g_list_nth_data(items, position));
        g_list_free(items);
        if (!item)
            return;
        qvtest::clickWidget(item, 50);
    });
    clicks.Start(50);
    clickMiddle(choice);
    EXPECT_TRUE(qvtest::waitUntil([&] { return chosen; }, 8000)) << "the list did not pop up";
    clicks.Stop();
    qvtest::waitForQuiet();
}

}  // namespace

TEST_F(KeepTyping, EveryCommandThatReloadsTheEditorKeepsItsTypingFirst)
{
    const Command commands[] = {
        {"F9", [](KeepTyping&) { qvtest::pressKey(WXK_F9); }},
        {"F2", [](KeepTyping&) { qvtest::pressKey(WXK_F2); }},
        {"Ctrl+D", [](KeepTyping&) { qvtest::pressKey('D', wxMOD_CONTROL); }},
        {"Ctrl+B", [](KeepTyping&) { qvtest::pressKey('B', wxMOD_CONTROL); }},
        {"Ctrl+T", [](KeepTyping&) { qvtest::pressKey('T', wxMOD_CONTROL); }},
        {"Zoom Out", [](KeepTyping& t) { t.menu(*t.view, viewcmd::ZoomOut); }},
        {"Tools > Filters...", [](KeepTyping& t) { t.throughDialog(viewcmd::Filters, cancel); }},
        {"Schedule > Sort...", [](KeepTyping& t) { t.throughDialog(viewcmd::Sort, cancel); }},
        {"Schedule > Scheduling Options...",
         [](KeepTyping& t) { t.throughDialog(viewcmd::SchedulingOptions, cancel); }},
        {"View > Manage Layouts...",
         [](KeepTyping& t) { t.throughDialog(viewcmd::ManageLayouts, cancel); }},
        {"Schedule > Create Storepoint...",
         [](KeepTyping& t) { t.throughDialog(viewcmd::CreateStorepoint, cancel); }},
        {"Schedule > Manage Storepoints...",
         [](KeepTyping& t) { t.throughDialog(viewcmd::ManageStorepoints, cancel); }},
        {"Schedule > Begin Update",
         [](KeepTyping& t) { t.throughDialog(viewcmd::BeginUpdate, ok); }},
        {"Schedule > End Update", [](KeepTyping& t) { t.menu(*t.view, viewcmd::EndUpdate); }},
    };
    int n = 0;
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // The typing: a new description of the focused activity, in the
        // editor's field, not applied. In the network view the row is
        // chosen before, and the field is clicked.
        const wxString typed = wxString::Format("Kept %d", ++n);
        wxTextCtrl* description = editor().textControl(EditorText::Description);
        if (view->getViewType() == 0)
            clickDescription(1 + n % 3);
        clickMiddle(*description);
        ASSERT_KEYS_IN(*view, description);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(typed.ToStdString());
        ASSERT_EQ(description->GetValue(), typed);
        const wxString id = focusedActivity(*view)->getId();
        ASSERT_NE(schedule().findActivity(id)->getDescription(), typed);

        command.run(*this);
        ASSERT_TRUE(schedule().hasActivity(id));
        EXPECT_EQ(schedule().findActivity(id)->getDescription(), typed);
        EXPECT_TRUE(shell->notifier.messages().empty());
        EXPECT_KEYS_IN(*view);
    }
}

// A calendar chosen with the mouse and not applied is kept by F9 as typed
// text is.
TEST_F(KeepTyping, ACalendarChosenWithTheMouseIsKeptByScheduleNow)
{
    clickDescription(2);
    const Activity* activity = focusedActivity(*view);
    ASSERT_NE(activity, nullptr);
    const wxString id = activity->getId();
    wxChoice& calendars = *editor().calendarChoice();
    ASSERT_GE(calendars.GetCount(), 3u);
    // The first entry is the default calendar; another is chosen by name.
    const std::string before = schedule().calendarOf(activity)->getName();
    int other = 1;
    while (other < int(calendars.GetCount()) && calendars.GetString(other).ToStdString() == before)
        ++other;
    ASSERT_LT(other, int(calendars.GetCount()));
    const std::string chosen = calendars.GetString(other).ToStdString();
    chooseWithTheMouse(calendars, other);
    ASSERT_EQ(calendars.GetSelection(), other);

    qvtest::pressKey(WXK_F9);
    EXPECT_EQ(schedule().calendarOf(schedule().findActivity(id))->getName(), chosen);
    EXPECT_FALSE(schedule().usesDefaultCalendar(schedule().findActivity(id)));
    EXPECT_KEYS_IN(*view);
}

// A value typed into the code strip and not applied with Enter is kept by
// F9 as the editor's typing is.
TEST_F(KeepTyping, AValueTypedIntoTheCodeStripIsKeptByScheduleNow)
{
    qvtest::pressKey(WXK_F3);
    ASSERT_TRUE(qvtest::waitUntil([&] { return view->isPaneShown("acs"); }));
    clickDescription(2);
    const wxString id = focusedActivity(*view)->getId();
    auto* strip =
        dynamic_cast<ActivityCodeSelector*>(view->getDockManager()->GetPane("acs").window);
    ASSERT_NE(strip, nullptr);
    const CodeCtrl* phase = strip->box("Phase");
    ASSERT_NE(phase, nullptr);
    wxComboBox& combo = *phase->combo();
    ASSERT_TRUE(qvtest::waitUntil([&] { return combo.IsShownOnScreen(); }));
    clickMiddle(combo);
    ASSERT_KEYS_IN(*view);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("Fit-out");
    ASSERT_EQ(combo.GetValue(), "Fit-out");
    ASSERT_NE(schedule().codeValuesOf(id)["Phase"], "Fit-out");

    qvtest::pressKey(WXK_F9);
    EXPECT_EQ(schedule().codeValuesOf(id)["Phase"], "Fit-out");
    EXPECT_TRUE(shell->notifier.messages().empty());
    EXPECT_KEYS_IN(*view);
}

}  // namespace keeptypingtest
