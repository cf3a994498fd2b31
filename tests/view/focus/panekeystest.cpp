// The keys of the commands on the activities, those of the Edit menu
// (Delete, Ctrl+A, Ctrl+X and the others) and of the Insert menu (Ctrl+R,
// Ctrl+U), read from the running menu bar, typed with the keys on each
// control of the project window's panes: every control the toolkit lets
// hold the keys, found at run time, in the bar chart and in the network
// view. Typed there, a key is that control's: the activities, their
// selection, the clipboard's activities and the history stay as they were,
// nothing asks or opens, the keys stay on a control of the window, and the
// Resource Assignments rows stay as they were; a text field's Delete,
// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+U work on its own text. So they are under
// a keyboard layout that writes no Latin letters. Typed on the table or the
// chart, the same keys act on the activities, and chosen from the menu the
// command does what its item says wherever the keys are.
#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/mainquorviaframe.h"
#include "base/notifier.h"
#include "command/activityselection.h"
#include "command/simpleactivitydataobject.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "focusfixture.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "mousefixture.h"
#include "realinput.h"
#include "resource/assignresources.h"
#include "rowparts.h"
#include "view/customchildframe.h"
#include "view/directvisualtextctrl.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
#include "widgets/fieldlistctrl.h"

// After the toolkit's headers: X's own names (None, Status) clash with them.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace panekeystest {

using namespace focustest;

namespace {

// Answers every question No (or Cancel) and remembers it.
struct Questions : qrv::Notifier {
    std::vector<wxString> asked;
    int messageBox(const wxString& message, const wxString&, long style) override
    {
        asked.push_back(message);
        return (style & wxYES_NO) ? wxNO : wxCANCEL;
    }
};

// A command's key as the menu shows it.
struct Key {
    int id = wxID_NONE;
    std::string name;
    int code = 0;
    int modifiers = 0;
    // The toolkit's text fields keep it for their own text.
    bool textKey = false;
};

// The Edit menu's items that act on no activity: the history's and the
// finds', which open windows of their own. Every item of the Insert menu
// makes an activity.
bool notOnActivities(int id)
{
    return id == wxID_UNDO || id == wxID_REDO || id == viewcmd::FindActivity ||
           id == viewcmd::FindReplace;
}

void collectKeys(wxMenu& menu, std::vector<Key>& keys)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu()) {
            collectKeys(*sub, keys);
            continue;
        }
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (item->IsSeparator() || !accel || notOnActivities(item->GetId()))
            continue;
        Key key;
        key.id = item->GetId();
        key.name =
            item->GetItemLabelText().ToStdString() + " (" + accel->ToString().ToStdString() + ")";
        key.code = accel->GetKeyCode();
        const int flags = accel->GetFlags();
        key.modifiers = ((flags & wxACCEL_CTRL) ? wxMOD_CONTROL : 0) |
                        ((flags & wxACCEL_SHIFT) ? wxMOD_SHIFT : 0) |
                        ((flags & wxACCEL_ALT) ? wxMOD_ALT : 0);
        // Delete, and Ctrl with A, C, X, V or U (which takes back the line
        // typed so far): a text field's own.
        key.textKey = (flags == wxACCEL_NORMAL && key.code == WXK_DELETE) ||
                      (flags == wxACCEL_CTRL &&
                       std::string("ACXVU").find(char(key.code)) != std::string::npos);
        keys.push_back(key);
    }
}

// What a command on the activities would change, as the user sees it.
struct Look {
    std::vector<wxString> activities;  // sorted
    std::vector<wxString> selected;    // in the order of selection
    wxString focused;
    std::size_t history = 0;
    const wxCommand* current = nullptr;
    wxString currentName;             // for the failure message
    std::vector<wxString> clipboard;  // the activities on it
    std::size_t assignmentRows = 0;
    int chosenAssignment = -1;
    // The assignment row whose control holds the keys; -1 for none.
    int keysAssignment = -1;

    bool operator==(const Look& o) const
    {
        return activities == o.activities && selected == o.selected && focused == o.focused &&
               history == o.history && current == o.current && clipboard == o.clipboard &&
               assignmentRows == o.assignmentRows && chosenAssignment == o.chosenAssignment;
    }
};

// Whether a key left the activities as they were: a window's own copy (a
// grid's cells) may replace the clipboard's activities, but no others may
// take their place.
bool leftAlone(const Look& before, const Look& after)
{
    Look copied = after;
    if (after.clipboard.empty())
        copied.clipboard = before.clipboard;
    // A key that moves the keys onto an assignment row (Ctrl+I is a Tab)
    // chooses that row, as Tab does.
    if (after.keysAssignment >= 0 && after.keysAssignment != before.keysAssignment &&
        after.chosenAssignment == after.keysAssignment)
        copied.chosenAssignment = before.chosenAssignment;
    return copied == before;
}

std::string join(const std::vector<wxString>& ids)
{
    std::string text;
    for (const wxString& id : ids)
        text += (text.empty() ? "" : " ") + id.ToStdString();
    return text;
}

std::ostream& operator<<(std::ostream& out, const Look& l)
{
    return out << l.activities.size() << " activities; selected [" << join(l.selected) << "] focus "
               << l.focused << "; " << l.history << " commands, the last \"" << l.currentName
               << "\"; clipboard [" << join(l.clipboard) << "]; " << l.assignmentRows
               << " assignment rows, row " << l.chosenAssignment << " chosen";
}

bool isTextField(GtkWidget* widget)
{
    return GTK_IS_EDITABLE(widget) || GTK_IS_TEXT_VIEW(widget);
}

TaskNotes* notesPane(wxWindow* window)
{
    if (auto* notes = dynamic_cast<TaskNotes*>(window))
        return notes;
    for (wxWindow* child : window->GetChildren())
        if (TaskNotes* notes = notesPane(child))
            return notes;
    return nullptr;
}

// A text field of the toolkit's, an entry or a text view, as the user sees
// it: its text, whether it takes typing, and its selection in characters.
struct TextField {
    GtkWidget* widget;

    bool isView() const { return GTK_IS_TEXT_VIEW(widget); }
    GtkTextBuffer* buffer() const { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)); }

    std::string text() const
    {
        gchar* chars = nullptr;
        if (isView()) {
            GtkTextIter from, to;
            gtk_text_buffer_get_bounds(buffer(), &from, &to);
            chars = gtk_text_buffer_get_text(buffer(), &from, &to, FALSE);
        } else {
            chars = gtk_editable_get_chars(GTK_EDITABLE(widget), 0, -1);
        }
        const std::string held = chars ? chars : "";
        g_free(chars);
        return held;
    }

    bool editable() const
    {
        return isView() ? gtk_text_view_get_editable(GTK_TEXT_VIEW(widget))
                        : gtk_editable_get_editable(GTK_EDITABLE(widget));
    }

    // `text` in the field, the caret before it.
    void set(const std::string& text) const
    {
        if (isView()) {
            gtk_text_buffer_set_text(buffer(), text.c_str(), -1);
            GtkTextIter start;
            gtk_text_buffer_get_start_iter(buffer(), &start);
            gtk_text_buffer_place_cursor(buffer(), &start);
        } else {
            gtk_entry_set_text(GTK_ENTRY(widget), text.c_str());
            gtk_editable_set_position(GTK_EDITABLE(widget), 0);
        }
    }

    std::pair<int, int> selection() const
    {
        gint from = 0, to = 0;
        if (isView()) {
            GtkTextIter a, b;
            gtk_text_buffer_get_selection_bounds(buffer(), &a, &b);
            from = gtk_text_iter_get_offset(&a);
            to = gtk_text_iter_get_offset(&b);
        } else {
            gtk_editable_get_selection_bounds(GTK_EDITABLE(widget), &from, &to);
        }
        return {from, to};
    }
};

std::string clipboardText()
{
    gchar* held = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    const std::string text = held ? held : "";
    g_free(held);
    return text;
}

class PaneKeys : public FocusTest {
public:
    ProjectView& view() { return *activeView(); }

    FieldListCtrl* assignmentRows()
    {
        return dynamic_cast<FieldListCtrl*>(
            view().getFrameWindow()->FindWindow(AssignResources::ID_LIST));
    }

    Look look()
    {
        Look l;
        ProjectView& v = view();
        std::vector<const Activity*> all;
        v.activityManager()->listActivities(all);
        for (const Activity* a : all)
            l.activities.push_back(a->getId());
        std::sort(l.activities.begin(), l.activities.end());
        for (const Activity* a : *v.getSelection())
            l.selected.push_back(a->getId());
        if (const Activity* f = v.getSelection()->focusedActivity())
            l.focused = f->getId();
        wxCommandProcessor& history = *v.GetDocument()->GetCommandProcessor();
        l.history = history.GetCommands().GetCount();
        l.current = history.GetCurrentCommand();
        if (l.current)
            l.currentName = l.current->GetName();
        {
            wxClipboardLocker locker;
            SimpleActivityDataObject copied;
            if (!!locker && wxTheClipboard->GetData(copied))
                for (const Activity& a : copied.bundle().activities)
                    l.clipboard.push_back(a.getId());
        }
        if (FieldListCtrl* rows = assignmentRows()) {
            l.assignmentRows = rows->getRowCount();
            l.chosenAssignment =
                rows->hasSelection() ? int(rows->getRowIndex(rows->getSelectedRowId())) : -1;
            if (wxWindow* keys = qvtest::realFocus())
                l.keysAssignment = rows->rowHolding(keys);
        }
        return l;
    }

    // The first activity shown with two assignments or more, and two other
    // activities shown.
    void pickActivities()
    {
        ActivityManager& schedule = *view().activityManager();
        for (const Activity* a : rows(view())) {
            const auto range = schedule.resourceLibrary().assignmentsOfActivity(a);
            if (withAssignments.empty() && std::distance(range.begin(), range.end()) >= 2)
                withAssignments = a->getId();
            else if (second.empty())
                second = a->getId();
            else if (onClipboard.empty())
                onClipboard = a->getId();
        }
        ASSERT_FALSE(withAssignments.empty()) << "no activity of the sample has two assignments";
        ASSERT_FALSE(onClipboard.empty());
    }

    // A click on the activity in the table, or on its node; with Ctrl held,
    // it joins the chosen ones.
    void clickActivity(const wxString& id, bool control = false)
    {
        ProjectView& v = view();
        const Activity* activity = v.activityManager()->findActivity(id);
        ASSERT_NE(activity, nullptr) << id;
        wxWindow* window = nullptr;
        wxPoint at;
        if (v.getViewType() == 1) {
            window = v.getVisualWindow();
            at = nodeOf(v, activity->getId());
        } else {
            v.scrollToActivity(activity, false);
            qvtest::waitForQuiet();
            window = v.getTable();
            at = pvtest::descriptionCellOf(*v.getTable(), activity->getId());
        }
        if (control)
            qvtest::keyDown(WXK_CONTROL);
        qvtest::clickAt(*window, at);
        if (control)
            qvtest::keyUp(WXK_CONTROL);
    }

    // The activities the keys are typed over: the one with assignments
    // focused, so that Resource Assignments shows rows, and with `two`
    // another one, so that the commands on two activities are offered (the
    // editor and the relationship panes are switched off then).
    void choose(bool two)
    {
        chosenTwo = two;
        if (two) {
            clickActivity(second);
            clickActivity(withAssignments, true);
        } else {
            // A click on one of several chosen keeps them all: another
            // first.
            clickActivity(onClipboard);
            clickActivity(withAssignments);
        }
        ASSERT_EQ(view().getSelection()->count(), two ? 2u : 1u);
        ASSERT_EQ(focusedActivity(view())->getId(), withAssignments);
        ASSERT_NE(assignmentRows(), nullptr) << "Resource Assignments is not shown";
        ASSERT_GE(assignmentRows()->getRowCount(), 2u);
    }

    // The activity `onClipboard` copied with Ctrl+C on the activities'
    // window, so that a Paste would open its window and a Copy or a Cut
    // would change what the clipboard holds.
    void copyOne()
    {
        if (look().clipboard == std::vector<wxString>{onClipboard})
            return;
        clickActivity(onClipboard);
        ASSERT_KEYS_IN(view(), keysHome());
        qvtest::pressKey('C', wxMOD_CONTROL);
        ASSERT_EQ(look().clipboard, std::vector<wxString>{onClipboard});
    }

    wxWindow* keysHome()
    {
        ProjectView& v = view();
        return v.getViewType() == 1 ? static_cast<wxWindow*>(v.getVisualWindow()) : v.getTable();
    }

    // Every pane and the resource graph, shown by their View menu items.
    void showEveryPane()
    {
        const std::pair<const char*, int> panes[] = {
            {"ae", viewcmd::ActivityEditor},   {"acs", viewcmd::ActivityCodes},
            {"pred", viewcmd::Predecessors},   {"succ", viewcmd::Successors},
            {"tasknotes", viewcmd::TaskNotes}, {"resources", viewcmd::ResourceAssignments}};
        for (const auto& [pane, command] : panes)
            if (!view().isPaneShown(pane))
                menu(view(), command);
        if (!view().isResourceGraphShown())
            menu(view(), viewcmd::ResourceGraph);
        qvtest::waitForQuiet();
        for (const auto& [pane, command] : panes)
            ASSERT_TRUE(view().isPaneShown(pane)) << pane;
    }

    // Which pane, or the resource graph, `window` lies in.
    static std::string paneOf(wxWindow* window)
    {
        for (wxWindow* w = window; w; w = w->GetParent()) {
            if (dynamic_cast<EditActivity*>(w))
                return "the activity editor";
            if (dynamic_cast<ActivityCodeSelector*>(w))
                return "the code strip";
            if (auto* relationships = dynamic_cast<PredSuccPanel*>(w))
                return relationships->isPredecessorPanel() ? "Predecessors" : "Successors";
            if (dynamic_cast<TaskNotes*>(w))
                return "Task Notes";
            if (dynamic_cast<AssignResources*>(w))
                return "Resource Assignments";
            if (w->GetName() == "resourceutilizationwindow")
                return "the resource graph";
        }
        return "no pane";
    }

    // One key typed as the user types it: the X server's key events, sent
    // through its test extension as the toolkit's simulator sends them,
    // without the simulator's waits between them (the walk types a
    // thousand keys).
    static void type(const Key& key)
    {
        Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
        std::vector<KeyCode> held;
        if (key.modifiers & wxMOD_CONTROL)
            held.push_back(XKeysymToKeycode(display, XK_Control_L));
        if (key.modifiers & wxMOD_SHIFT)
            held.push_back(XKeysymToKeycode(display, XK_Shift_L));
        if (key.modifiers & wxMOD_ALT)
            held.push_back(XKeysymToKeycode(display, XK_Alt_L));
        KeySym symbol = NoSymbol;
        if (key.code == WXK_DELETE)
            symbol = XK_Delete;
        else if (key.code >= 'A' && key.code <= 'Z')
            symbol = XK_a + (key.code - 'A');
        ASSERT_NE(symbol, KeySym(NoSymbol)) << "no X key for " << key.name;
        for (KeyCode code : held)
            XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), False, CurrentTime);
        for (auto code = held.rbegin(); code != held.rend(); ++code)
            XTestFakeKeyEvent(display, *code, False, CurrentTime);
        XSync(display, False);
        qvtest::waitForQuiet();
    }

    // Every control outside the table and the chart that the toolkit lets
    // hold the keys and that `tried` does not hold gets them in turn, and
    // each key is typed there. The panes holding a control tried are
    // added to `panes`.
    void typeOnEveryPaneControl(const std::vector<Key>& keys, std::set<GtkWidget*>& tried,
                                std::set<std::string>& panes)
    {
        ProjectView& v = view();
        for (GtkWidget* widget : focusableWidgets(v.getFrameWindow()->m_widget)) {
            if (tried.count(widget) || widgetWithin(widget, v.getTable()) ||
                widgetWithin(widget, v.getVisualWindow()))
                continue;
            // A control before it may have been built anew since.
            if (!gtk_widget_get_mapped(widget) || !gtk_widget_is_sensitive(widget))
                continue;
            GtkWindow* top = GTK_WINDOW(gtk_widget_get_toplevel(widget));
            gtk_widget_grab_focus(widget);
            qvtest::waitForQuiet();
            // A window that passes the keys on to a control of its own, or
            // gives them back (a panel, a list's header), is no place the
            // user leaves them.
            if (gtk_window_get_focus(top) != widget)
                continue;
            tried.insert(widget);
            wxWindow* holder = qvtest::realFocus();
            panes.insert(paneOf(holder));
            SCOPED_TRACE("the keys on " + windowName(holder) + " (" + G_OBJECT_TYPE_NAME(widget) +
                         ") in " + paneOf(holder));
            wxGrid* grid = nullptr;
            for (wxWindow* w = holder; w && !grid; w = w->GetParent())
                grid = dynamic_cast<wxGrid*>(w);
            const bool text = isTextField(widget);
            const bool inEditor = paneOf(holder) == "the activity editor";
            for (const Key& key : keys) {
                if (text && key.textKey)
                    continue;
                SCOPED_TRACE(key.name);
                // Related and Unrelated are the editor's own buttons: their
                // keys typed in it reach their commands (heard and held
                // here, so that nothing changes).
                const bool editorsOwn = inEditor && (key.id == viewcmd::RelatedActivity ||
                                                     key.id == viewcmd::UnrelatedActivity);
                // A key may move the keys on (Ctrl+I is a Tab to a window
                // of wx's); each is typed on the control.
                if (gtk_window_get_focus(top) != widget) {
                    gtk_widget_grab_focus(widget);
                    qvtest::waitForQuiet();
                }
                // A grid's cursor on its entry row, where the grid's own
                // Delete has no relationship to remove.
                if (grid)
                    grid->SetGridCursor(grid->GetNumberRows() - 1, 0);
                const Look before = look();
                const std::size_t asked = questions.asked.size();
                const std::size_t opened = dialogs->shown();
                struct Probe {
                    int heard = wxID_NONE;
                    void onMenu(wxCommandEvent& event) { heard = event.GetId(); }
                } probe;
                if (editorsOwn)
                    v.Bind(wxEVT_MENU, &Probe::onMenu, &probe);
                type(key);
                if (editorsOwn) {
                    v.Unbind(wxEVT_MENU, &Probe::onMenu, &probe);
                    EXPECT_EQ(probe.heard, key.id);
                }
                const Look after = look();
                EXPECT_TRUE(leftAlone(before, after))
                    << "before: " << before << "\nafter: " << after;
                EXPECT_EQ(questions.asked.size(), asked)
                    << "asked: " << questions.asked.back().ToStdString();
                EXPECT_EQ(dialogs->shown(), opened)
                    << "opened: " << dialogs->titles().back().ToStdString();
                EXPECT_KEYS_IN(v);
                if (leftAlone(before, after))
                    continue;
                // What the command changed is put back, for the next key.
                wxCommandProcessor& history = *v.GetDocument()->GetCommandProcessor();
                while (history.GetCurrentCommand() != before.current && history.CanUndo())
                    history.Undo();
                copyOne();
                choose(chosenTwo);
                if (HasFatalFailure())
                    return;
            }
        }
    }

    // Delete (the caret before the text), Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V
    // and Ctrl+U typed on the text field `widget`, which holds the keys,
    // work on its text: a field that takes no typing has its text chosen
    // and copied, and keeps it. The activities stay as they were, nothing asks
    // or opens, and the keys stay on the field. The typing is dropped
    // afterwards.
    void typeTextKeys(GtkWidget* widget, const std::vector<Key>& keys)
    {
        ProjectView& v = view();
        GtkWindow* top = GTK_WINDOW(gtk_widget_get_toplevel(widget));
        const TextField field{widget};
        const bool editable = field.editable();
        SCOPED_TRACE(editable ? "its own text" : "its own text, which takes no typing");
        auto keyOf = [&](int code, int modifiers) -> const Key* {
            for (const Key& key : keys)
                if (key.code == code && key.modifiers == modifiers)
                    return &key;
            return nullptr;
        };
        struct Step {
            int code;
            int modifiers;
            // What the field then shows, what of it is chosen, and what the
            // clipboard holds as text (empty: not asked).
            std::string text;
            std::pair<int, int> chosen;
            std::string clipboard;
        };
        // The caret before "2468": Delete takes the 2.
        const std::string held = editable ? "468" : "2468";
        const int end = int(held.size());
        const std::pair<int, int> all{0, end};
        const bool lineTaken = editable && !field.isView();
        const Step steps[] = {
            {WXK_DELETE, 0, held, {0, 0}, ""},
            {'A', wxMOD_CONTROL, held, all, ""},
            {'C', wxMOD_CONTROL, held, all, held},
            {'X', wxMOD_CONTROL, editable ? "" : held, editable ? std::pair{0, 0} : all, held},
            {'V', wxMOD_CONTROL, held, editable ? std::pair{end, end} : all, held},
            // The caret at the end: a line field takes back the whole line;
            // a text of several lines has no use for the key.
            {'U', wxMOD_CONTROL, lineTaken ? "" : held,
             lineTaken  ? std::pair{0, 0}
             : editable ? std::pair{end, end}
                        : all,
             held},
        };
        field.set("2468");
        qvtest::waitForQuiet();
        for (const Step& step : steps) {
            const Key* key = keyOf(step.code, step.modifiers);
            ASSERT_NE(key, nullptr) << "the Edit menu has no key " << step.code;
            SCOPED_TRACE(key->name + " on the field's text");
            const Look before = look();
            const std::size_t asked = questions.asked.size();
            const std::size_t opened = dialogs->shown();
            type(*key);
            EXPECT_EQ(field.text(), step.text);
            EXPECT_EQ(field.selection(), step.chosen);
            if (!step.clipboard.empty())
                EXPECT_EQ(clipboardText(), step.clipboard);
            const Look after = look();
            EXPECT_TRUE(leftAlone(before, after)) << "before: " << before << "\nafter: " << after;
            EXPECT_EQ(questions.asked.size(), asked);
            EXPECT_EQ(dialogs->shown(), opened);
            EXPECT_EQ(gtk_window_get_focus(top), widget);
        }
        v.dropTyping();
        qvtest::waitForQuiet();
    }

    // The text fields' own keys on every text field of the panes that takes
    // the keys, one activity chosen. Found afresh for each field: dropping
    // the typing may build a pane's rows anew.
    void typeTextKeysOnEveryField(const std::vector<Key>& keys, std::set<std::string>& panes)
    {
        ProjectView& v = view();
        for (std::size_t k = 0;; ++k) {
            std::vector<GtkWidget*> fields;
            for (GtkWidget* widget : focusableWidgets(v.getFrameWindow()->m_widget))
                if (isTextField(widget) && !widgetWithin(widget, v.getTable()) &&
                    !widgetWithin(widget, v.getVisualWindow()))
                    fields.push_back(widget);
            if (k >= fields.size())
                break;
            GtkWidget* widget = fields[k];
            gtk_widget_grab_focus(widget);
            qvtest::waitForQuiet();
            if (gtk_window_get_focus(GTK_WINDOW(gtk_widget_get_toplevel(widget))) != widget)
                continue;
            wxWindow* holder = qvtest::realFocus();
            panes.insert(paneOf(holder));
            SCOPED_TRACE("the keys on " + windowName(holder) + " (" + G_OBJECT_TYPE_NAME(widget) +
                         ") in " + paneOf(holder));
            typeTextKeys(widget, keys);
            if (HasFatalFailure())
                return;
        }
        // The activity the next keys may paste, and the activities chosen.
        copyOne();
        choose(chosenTwo);
    }

    // Each key whose item is offered, typed on the table (the network in
    // its view), reaches its command: heard before the view's handlers,
    // and held there, so that nothing changes.
    void typeOnTheActivities(const std::vector<Key>& keys)
    {
        struct Probe {
            int heard = wxID_NONE;
            void onMenu(wxCommandEvent& event) { heard = event.GetId(); }
        } probe;
        ProjectView& v = view();
        choose(true);
        if (HasFatalFailure())
            return;
        v.Bind(wxEVT_MENU, &Probe::onMenu, &probe);
        int typed = 0;
        for (const Key& key : keys) {
            v.getFrameWindow()->DoMenuUpdates();
            if (!v.menuBar()->FindItem(key.id)->IsEnabled())
                continue;
            SCOPED_TRACE(key.name + " on the activities");
            EXPECT_KEYS_IN(v, keysHome());
            probe.heard = wxID_NONE;
            type(key);
            EXPECT_EQ(probe.heard, key.id);
            ++typed;
        }
        v.Unbind(wxEVT_MENU, &Probe::onMenu, &probe);
        // Cut, Copy, Paste, Delete, Select All, Invert Selection, Link F to
        // S and Unlink All are offered with two activities chosen.
        EXPECT_GE(typed, 8);
    }

    // The keys of the Edit and the Insert menus' commands on the activities.
    std::vector<Key> activityKeys()
    {
        std::vector<Key> keys;
        wxMenuBar& bar = *view().menuBar();
        for (const char* menu : {"Edit", "Insert"})
            collectKeys(*bar.GetMenu(bar.FindMenu(menu)), keys);
        // The Edit menu's ten and the Insert menu's two at least.
        EXPECT_GE(keys.size(), 12u);
        return keys;
    }

    // Both walks in the view shown: with two activities chosen, then with
    // one, over the controls the first walk found switched off; in the bar
    // chart the text fields' own keys; then the keys on the activities.
    void walkTheView(const std::vector<Key>& keys)
    {
        std::set<GtkWidget*> tried;
        std::set<std::string> panes;
        copyOne();
        for (bool two : {true, false}) {
            choose(two);
            if (HasFatalFailure())
                return;
            typeOnEveryPaneControl(keys, tried, panes);
            if (HasFatalFailure())
                return;
        }
        // The text fields' own keys once, in the bar chart, one activity
        // chosen.
        if (view().getViewType() == 0) {
            std::set<std::string> withText;
            typeTextKeysOnEveryField(keys, withText);
            if (HasFatalFailure())
                return;
            const std::set<std::string> texts = {"the activity editor", "the code strip",
                                                 "Task Notes", "Resource Assignments"};
            EXPECT_EQ(withText, texts);
        }
        const std::set<std::string> every = {
            "the activity editor", "the code strip",       "Predecessors",      "Successors",
            "Task Notes",          "Resource Assignments", "the resource graph"};
        EXPECT_EQ(panes, every);
        typeOnTheActivities(keys);
    }

    Questions questions;
    std::unique_ptr<qrv::ScopedNotifier> answering;
    std::unique_ptr<qvtest::ModalScript> dialogs;
    // Identifiers: an activity deleted and restored by Undo is another
    // object.
    wxString withAssignments, second, onClipboard;
    bool chosenTwo = false;
};

}  // namespace

TEST_F(PaneKeys, ActivityCommandsTypedOnAPaneLeaveTheActivities)
{
    start({samplePath()});
    ASSERT_NE(activeView(), nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    answering = std::make_unique<qrv::ScopedNotifier>(questions);
    dialogs = std::make_unique<qvtest::ModalScript>(std::vector<qvtest::ModalScript::Step>{});
    showEveryPane();
    const std::vector<Key> keys = activityKeys();
    pickActivities();
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("the bar chart");
        walkTheView(keys);
        if (HasFatalFailure())
            return;
    }
    {
        SCOPED_TRACE("the network view");
        menu(view(), viewcmd::ShowNetwork);
        ASSERT_EQ(view().getViewType(), 1);
        walkTheView(keys);
    }
}

namespace {

// Where the keys are when the command is given, and how it is given: its
// key, or its item in the Edit menu opened by a click on the menu's title
// and chosen by a click, by Down and Return, or by its underlined letter;
// or its tool clicked on the toolbar.
enum class Where { Activities, AssignmentRows };
enum class How { Key, MenuClick, MenuDownReturn, MenuLetter, Tool };

struct Case {
    const char* name;
    int view;  // 0 the bar chart, 1 the network
    Where where;
    How how;
    int command;
};

const Case kCases[] = {
    {"Ctrl+A on the table", 0, Where::Activities, How::Key, viewcmd::SelectAll},
    {"Delete on the table", 0, Where::Activities, How::Key, viewcmd::Delete},
    {"Ctrl+I on the table", 0, Where::Activities, How::Key, viewcmd::InvertSelection},
    {"Edit > Select All chosen, the keys on the assignment rows", 0, Where::AssignmentRows,
     How::MenuClick, viewcmd::SelectAll},
    {"Edit > Delete chosen, the keys on the assignment rows", 0, Where::AssignmentRows,
     How::MenuClick, viewcmd::Delete},
    {"Edit > Delete chosen by Down and Return, the keys on the assignment rows", 0,
     Where::AssignmentRows, How::MenuDownReturn, viewcmd::Delete},
    {"Edit > Select All chosen by its letter, the keys on the assignment rows", 0,
     Where::AssignmentRows, How::MenuLetter, viewcmd::SelectAll},
    {"Copy clicked on the toolbar, the keys on the assignment rows", 0, Where::AssignmentRows,
     How::Tool, viewcmd::Copy},
    {"Ctrl+A on the network", 1, Where::Activities, How::Key, viewcmd::SelectAll},
    {"Delete on the network", 1, Where::Activities, How::Key, viewcmd::Delete},
    {"Ctrl+I on the network", 1, Where::Activities, How::Key, viewcmd::InvertSelection},
};

// The keys of a case's command.
int keyOf(int command)
{
    return command == viewcmd::Delete ? WXK_DELETE : command == viewcmd::SelectAll ? 'A' : 'I';
}

}  // namespace

// The keys on the table or the network, or an item chosen from the Edit
// menu wherever the keys are: the command acts on the activities. Ctrl+I
// reaches the table as a Tab character, which is the menu's key all the
// same.
TEST_F(PaneKeys, ActivityCommandsFromTheActivitiesOrTheMenuActOnThem)
{
    start({samplePath()});
    ASSERT_NE(activeView(), nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    answering = std::make_unique<qrv::ScopedNotifier>(questions);
    dialogs = std::make_unique<qvtest::ModalScript>(std::vector<qvtest::ModalScript::Step>{});
    if (!view().isPaneShown("resources"))
        menu(view(), viewcmd::ResourceAssignments);
    pickActivities();
    if (HasFatalFailure())
        return;
    // Every activity, as no filter hides any.
    const std::vector<wxString> every = look().activities;
    ASSERT_EQ(every.size(), 45u);
    ASSERT_EQ(rows(view()).size(), every.size());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (view().getViewType() != c.view)
            menu(view(), c.view == 1 ? viewcmd::ShowNetwork : viewcmd::ShowBarChart);
        choose(true);
        if (HasFatalFailure())
            return;
        if (c.where == Where::AssignmentRows)
            assignmentRows()->focusRows();
        wxWindow* keys = c.where == Where::Activities ? keysHome() : assignmentRows()->body();
        ASSERT_KEYS_IN(view(), keys);
        const Look before = look();
        questions.asked.clear();
        if (c.how == How::Key) {
            qvtest::pressKey(keyOf(c.command), c.command == viewcmd::Delete ? 0 : wxMOD_CONTROL);
        } else if (c.how == How::Tool) {
            ASSERT_TRUE(qvtest::clickTool(*main->toolbar(), c.command)) << "no tool " << c.command;
            qvtest::waitForQuiet();
        } else {
            wxMenu& edit = *view().menuBar()->GetMenu(view().menuBar()->FindMenu("Edit"));
            qvtest::clickWidget(edit.m_owner);
            wxMenuItem& entry = *edit.FindItem(c.command);
            GtkWidget* item = entry.GetMenuItem();
            ASSERT_TRUE(qvtest::waitUntil([&] { return gtk_widget_get_mapped(item); }, 5000))
                << "the Edit menu did not open";
            if (c.how == How::MenuClick) {
                qvtest::clickWidget(item);
            } else if (c.how == How::MenuDownReturn) {
                for (int down = 0; down < 20; ++down) {
                    if (gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(edit.m_menu)) == item)
                        break;
                    qvtest::pressKey(WXK_DOWN);
                }
                ASSERT_EQ(gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(edit.m_menu)), item);
                qvtest::pressKey(WXK_RETURN);
            } else {
                const wxString label = entry.GetItemLabel();
                const int mark = label.Find('&');
                ASSERT_NE(mark, wxNOT_FOUND) << "the item has no underlined letter";
                // A menu opened by a click hands its letters to the menu
                // bar until one of its items is lit: Down lights the first.
                // The letter as the user types it, without Shift.
                qvtest::pressKey(WXK_DOWN);
                qvtest::pressKey(int(wxTolower(label[std::size_t(mark) + 1])));
            }
            EXPECT_TRUE(qvtest::waitUntil([&] { return !gtk_widget_get_mapped(item); }, 5000));
            qvtest::waitForQuiet();
        }
        if (c.command == viewcmd::Delete) {
            // Answered No: nothing else changes.
            ASSERT_EQ(questions.asked.size(), 1u);
            EXPECT_EQ(questions.asked[0],
                      "Are you sure you want to delete all selected activities?");
            EXPECT_EQ(look(), before);
        } else if (c.command == viewcmd::Copy) {
            // The two chosen activities, and nothing else changes.
            EXPECT_TRUE(questions.asked.empty());
            Look after = look();
            std::vector<wxString> copied = after.clipboard;
            std::sort(copied.begin(), copied.end());
            std::vector<wxString> chosen = {second, withAssignments};
            std::sort(chosen.begin(), chosen.end());
            EXPECT_EQ(join(copied), join(chosen));
            after.clipboard = before.clipboard;
            EXPECT_EQ(after, before);
        } else {
            EXPECT_TRUE(questions.asked.empty());
            std::vector<wxString> selected = look().selected;
            std::sort(selected.begin(), selected.end());
            // Select All chooses every one; Invert every one but the two
            // chosen.
            std::vector<wxString> expected = every;
            if (c.command == viewcmd::InvertSelection)
                expected.erase(std::remove_if(expected.begin(), expected.end(),
                                              [&](const wxString& id) {
                                                  return id == second || id == withAssignments;
                                              }),
                               expected.end());
            EXPECT_EQ(join(selected), join(expected));
        }
        EXPECT_EQ(dialogs->shown(), 0u);
        EXPECT_KEYS_IN(view(), keys);
    }
}

// A click on any part of a Resource Assignments row, found at run time (the
// resource's name, the locks and amounts, the accrual choice), the keys on
// the table before: the row is chosen and the keys are on the clicked part,
// or on the rows where the part takes none; Ctrl+A and Delete typed next
// are theirs and leave the activities alone.
TEST_F(PaneKeys, AClickOnAnyPartOfAnAssignmentRowGivesItTheKeys)
{
    start({samplePath()});
    ASSERT_NE(activeView(), nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    answering = std::make_unique<qrv::ScopedNotifier>(questions);
    dialogs = std::make_unique<qvtest::ModalScript>(std::vector<qvtest::ModalScript::Step>{});
    if (!view().isPaneShown("resources"))
        menu(view(), viewcmd::ResourceAssignments);
    pickActivities();
    if (HasFatalFailure())
        return;
    const Key keys[] = {{viewcmd::SelectAll, "Ctrl+A", 'A', wxMOD_CONTROL, true},
                        {viewcmd::Delete, "Delete", WXK_DELETE, 0, true}};
    for (const unsigned row : {1u, 0u}) {
        for (std::size_t k = 0;; ++k) {
            clickActivity(withAssignments);
            ASSERT_KEYS_IN(view(), keysHome());
            ASSERT_NE(assignmentRows(), nullptr);
            ASSERT_GE(assignmentRows()->getRowCount(), 2u);
            // Parts found afresh for each click: dropping the typing may
            // build the rows anew.
            const std::vector<wxWindow*> parts = qvtest::partsOfRow(*assignmentRows(), row);
            if (k == 0) {
                ASSERT_GE(parts.size(), 4u) << "a name, two amounts and a choice";
            }
            if (k >= parts.size())
                break;
            wxWindow* part = parts[k];
            FieldListCtrl& list = *assignmentRows();
            SCOPED_TRACE("row " + std::to_string(row) + ", " + windowName(part));
            clickMiddle(*part);
            qvtest::closeChoiceOpened(part);
            ASSERT_TRUE(list.hasSelection());
            EXPECT_EQ(list.getRowIndex(list.getSelectedRowId()), row);
            ASSERT_KEYS_IN(view());
            wxWindow* holder = qvtest::realFocus();
            EXPECT_TRUE(qvtest::inside(holder, part) || holder == list.body())
                << "the keys on " << windowName(holder);
            for (const Key& key : keys) {
                SCOPED_TRACE(key.name);
                const Look before = look();
                type(key);
                EXPECT_EQ(look(), before);
                EXPECT_TRUE(questions.asked.empty()) << questions.asked.back().ToStdString();
                questions.asked.clear();
                EXPECT_EQ(dialogs->shown(), 0u);
                EXPECT_KEYS_IN(view(), holder);
            }
            view().dropTyping();
            qvtest::waitForQuiet();
        }
    }
}

namespace {

// The test display's keyboard with a second layout, Russian, locked on as a
// user chooses it: every letter key writes a Cyrillic letter. The one US
// layout again as it goes.
class CyrillicLayout {
public:
    CyrillicLayout() { ok_ = setLayouts("us,ru") && lockGroup(1); }
    ~CyrillicLayout()
    {
        lockGroup(0);
        setLayouts("us");
    }
    CyrillicLayout(const CyrillicLayout&) = delete;
    CyrillicLayout& operator=(const CyrillicLayout&) = delete;

    bool ok() const { return ok_; }

private:
    static Display* display() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

    static bool setLayouts(const char* layouts)
    {
        const char* const command[] = {"setxkbmap", "-layout", layouts, nullptr};
        return wxExecute(command, wxEXEC_SYNC | wxEXEC_NOEVENTS) == 0;
    }

    // The toolkit has taken the new keymap once it knows where Cyrillic
    // letters are, or no longer does.
    static bool keymapHasCyrillic()
    {
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        const bool has =
            gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                              GDK_KEY_Cyrillic_ef, &keys, &count);
        g_free(keys);
        return has;
    }

    static bool lockGroup(unsigned group)
    {
        if (group > 0 && !qvtest::waitUntil(keymapHasCyrillic))
            return false;
        if (!XkbLockGroup(display(), XkbUseCoreKbd, group))
            return false;
        XSync(display(), False);
        XkbStateRec state{};
        return qvtest::waitUntil([&] {
            return XkbGetState(display(), XkbUseCoreKbd, &state) == Success &&
                   state.locked_group == group;
        });
    }

    bool ok_ = false;
};

}  // namespace

// Under a layout that writes no Latin letters, the keys of the commands on
// the activities are still known by the key itself: typed on the Resource
// Assignments rows they are the rows' (Ctrl+A chooses no activity, Ctrl+C
// copies none, Ctrl+R makes none), and typed on the table they reach
// their commands.
TEST_F(PaneKeys, UnderALayoutWithoutLatinLettersTheKeysAreKnownByTheirKey)
{
    start({samplePath()});
    ASSERT_NE(activeView(), nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    answering = std::make_unique<qrv::ScopedNotifier>(questions);
    dialogs = std::make_unique<qvtest::ModalScript>(std::vector<qvtest::ModalScript::Step>{});
    const std::pair<const char*, int> panes[] = {{"resources", viewcmd::ResourceAssignments},
                                                 {"tasknotes", viewcmd::TaskNotes}};
    for (const auto& [pane, command] : panes)
        if (!view().isPaneShown(pane))
            menu(view(), command);
    const std::vector<Key> keys = activityKeys();
    pickActivities();
    if (HasFatalFailure())
        return;
    copyOne();
    CyrillicLayout layout;
    ASSERT_TRUE(layout.ok()) << "the keyboard layout could not be switched";
    choose(false);
    if (HasFatalFailure())
        return;

    // The layout is on: the A key writes its Cyrillic letter into the
    // notes.
    TaskNotes* pane = notesPane(view().getFrameWindow());
    ASSERT_NE(pane, nullptr);
    wxTextCtrl* notes = pane->textControl();
    clickMiddle(*notes);
    ASSERT_KEYS_IN(view(), notes);
    type(Key{wxID_NONE, "A", 'A', 0, false});
    EXPECT_TRUE(notes->GetValue().Contains(wxString::FromUTF8("\xd1\x84"))) << notes->GetValue();
    view().dropTyping();

    assignmentRows()->focusRows();
    ASSERT_KEYS_IN(view(), assignmentRows()->body());
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name + " on the assignment rows");
        const Look before = look();
        type(key);
        EXPECT_EQ(look(), before);
        EXPECT_TRUE(questions.asked.empty()) << questions.asked.back().ToStdString();
        EXPECT_EQ(dialogs->shown(), 0u);
        EXPECT_KEYS_IN(view(), assignmentRows()->body());
    }
    typeOnTheActivities(keys);
}

// Under the same layout, a letter typed on the table starts the focused
// cell's field in the activity editor with it, as a Latin letter does,
// also on the activity Ctrl+R has just made; typed over the one node
// chosen in the network, it starts the node's new description.
TEST_F(PaneKeys, ALetterOfAnyAlphabetStartsTheCellOrTheNode)
{
    start({samplePath()});
    ASSERT_NE(activeView(), nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main));
    answering = std::make_unique<qrv::ScopedNotifier>(questions);
    pickActivities();
    if (HasFatalFailure())
        return;
    CyrillicLayout layout;
    ASSERT_TRUE(layout.ok()) << "the keyboard layout could not be switched";
    // The A key writes ef under the Russian layout.
    const wxString ef = wxString::FromUTF8("\xd1\x84");
    auto editorField = []() -> wxTextCtrl* {
        wxWindow* holder = qvtest::realFocus();
        for (wxWindow* w = holder; w; w = w->GetParent())
            if (dynamic_cast<EditActivity*>(w))
                return dynamic_cast<wxTextCtrl*>(holder);
        return nullptr;
    };

    clickActivity(second);
    ASSERT_KEYS_IN(view(), view().getTable());
    EditActivity* editor = dynamic_cast<EditActivity*>(view().getEditor());
    ASSERT_NE(editor, nullptr);
    qvtest::pressKey('A');
    EXPECT_EQ(editorField(), editor->textControl(EditorText::Description))
        << qvtest::describeFocus();
    EXPECT_EQ(editor->textControl(EditorText::Description)->GetValue(), ef);
    qvtest::pressKey(WXK_ESCAPE);
    ASSERT_KEYS_IN(view(), view().getTable());

    const std::size_t activities = look().activities.size();
    qvtest::pressKey('R', wxMOD_CONTROL);
    ASSERT_EQ(look().activities.size(), activities + 1) << "Ctrl+R made no activity";
    ASSERT_KEYS_IN(view(), view().getTable());
    qvtest::pressKey('A');
    wxTextCtrl* started = editorField();
    EXPECT_NE(started, nullptr) << qvtest::describeFocus();
    if (started)
        EXPECT_EQ(started->GetValue(), ef);
    qvtest::pressKey(WXK_ESCAPE);

    menu(view(), viewcmd::ShowNetwork);
    clickActivity(second);
    ASSERT_KEYS_IN(view(), view().getVisualWindow());
    qvtest::pressKey('A');
    ASSERT_NE(view().textEditor(), nullptr) << "no field opened on the node";
    EXPECT_EQ(view().textEditor()->GetValue(), ef);
    qvtest::pressKey(WXK_ESCAPE);
    view().dropTyping();
}

}  // namespace panekeystest
