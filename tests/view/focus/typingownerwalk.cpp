// Typing belongs to the activity it was typed for. Every field of the
// activity editor, found in the running editor, and the Task Notes are
// typed into (or clicked, or a choice moved) with real keys; then the
// selection moves on in each of the ways a user moves it: a click on
// another row, bar or node, Return, Up, Down, Page Down, Page Up and Tab
// from the field, the Predecessors and Successors panes' Go to, Find Next
// in Find & Replace, Edit > Find Activity, and a filter that hides the
// activity. The value lands on the activity it was typed for, every other
// activity keeps what it held, and the editor shows the next activity with
// nothing of the typing in it. Text in a date field that is no date holds
// the click, Save and F4 back with the editor's reason, and the calendar
// closed with Escape leaves the text as typed; typing the editor refuses
// holds every way of moving on back with its reason, and a date outside the
// years a schedule holds is refused for its years whichever way the field
// is left.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/fdrepdlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/filters.h"
#include "dialogs/findactdlg.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "editor/datefield.h"
#include "editor/editactivity.h"
#include "filter/appliedfilters.h"
#include "gatefixture.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "projecttabs.h"
#include "view/customchildframe.h"
#include "view/dockmanager.h"
#include "view/viewcommandids.h"

namespace typingownerwalk {

using namespace focustest;

namespace {

// What an activity holds that a field of the editor shows, as text.
std::string digest(ActivityManager& schedule, const Activity& a)
{
    std::ostringstream s;
    s << a.getId().ToStdString() << " | " << a.getDescription().ToStdString() << " | duration "
      << a.duration().count << " | remaining " << a.remainingDuration().count << " | percent "
      << a.percentComplete() << " | start " << a.currentStart() << " | last " << a.currentLast()
      << " | actual " << a.actualStart() << " to " << a.actualLast() << " | type "
      << int(a.getType()) << " | constraint " << int(a.getConstraint().type) << " at "
      << a.getConstraint().datetime << " | cost " << a.totalCost() << " billed " << a.billed()
      << (a.isBilledExplicit() ? " explicit" : "") << " | calendar "
      << (schedule.usesDefaultCalendar(&a) ? std::string("default")
                                           : schedule.calendarOf(&a)->getName());
    return s.str();
}

std::map<wxString, std::string> digests(ActivityManager& schedule)
{
    std::vector<const Activity*> all;
    schedule.listActivities(all);
    std::map<wxString, std::string> held;
    for (const Activity* a : all)
        held[a->getId()] = digest(schedule, *a);
    return held;
}

// Whether a modal window is up.
bool modalOpen()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal())
            return true;
    return false;
}

enum class Kind { Text, Date, Check, Choice, Notes };

struct Field {
    wxWindow* window = nullptr;  // the control the keys go to
    Kind kind = Kind::Text;
    std::string name;
    wxDatePickerCtrl* picker = nullptr;  // a date's
};

// The editor's fields that take input now, read from its window tree.
std::vector<Field> fieldsOf(EditActivity& editor)
{
    std::map<wxWindow*, std::string> names;
    const char* textNames[] = {
        "ID",     "Description", "Original Duration", "Percent Complete", "Remaining Duration",
        "Budget", "Billed"};
    for (int i = 0; i < kEditorTextCount; ++i)
        names[editor.textControl(EditorText(i))] = textNames[i];
    names[editor.startPicker()] = "Start";
    names[editor.finishPicker()] = "Finish";
    names[editor.constraintPicker()] = "Constraint date";
    names[editor.startActualBox()] = "Start Actual";
    names[editor.finishActualBox()] = "Finish Actual";
    names[editor.explicitBox()] = "Explicit";
    names[editor.typeChoice()] = "Type";
    names[editor.constraintChoice()] = "Constraint";
    names[editor.calendarChoice()] = "Calendar";
    std::vector<Field> fields;
    for (wxWindow* child : editor.GetChildren()) {
        if (!child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        const auto named = names.find(child);
        const std::string name =
            named != names.end() ? named->second
                                 : wxString(child->GetClassInfo()->GetClassName()).ToStdString();
        if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(child))
            fields.push_back({textFieldOf(*picker), Kind::Date, name, picker});
        else if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && text->IsEditable())
            fields.push_back({text, Kind::Text, name});
        else if (dynamic_cast<wxCheckBox*>(child))
            fields.push_back({child, Kind::Check, name});
        else if (dynamic_cast<wxChoice*>(child))
            fields.push_back({child, Kind::Choice, name});
    }
    return fields;
}

enum class Way {
    Row,
    Bar,
    Node,
    Return,
    Up,
    Down,
    PageDown,
    PageUp,
    Tab,
    GoTo,
    GoToPredecessor,
    FindNext,
    FindActivity,
    Filter
};

const char* nameOf(Way way)
{
    switch (way) {
        case Way::Row:
            return "a click on another row";
        case Way::Bar:
            return "a click on another bar";
        case Way::Node:
            return "a click on another node";
        case Way::Return:
            return "Return";
        case Way::Up:
            return "Up";
        case Way::Down:
            return "Down";
        case Way::PageDown:
            return "Page Down";
        case Way::PageUp:
            return "Page Up";
        case Way::Tab:
            return "Tab";
        case Way::GoTo:
            return "the Successors pane's Go to";
        case Way::GoToPredecessor:
            return "the Predecessors pane's Go to";
        case Way::FindNext:
            return "Find Next in Find & Replace";
        case Way::FindActivity:
            return "Edit > Find Activity";
        case Way::Filter:
            return "a filter that hides the activity";
    }
    return "";
}

class TypingOwner : public GateTest {
protected:
    void SetUp() override { setUpWithPanes({"pred", "succ", "tasknotes"}); }

    // The editor's fields that take input now, and the Task Notes.
    std::vector<Field> fields()
    {
        std::vector<Field> found = fieldsOf(editor());
        if (TaskNotes* notes = notesPane();
            notes && notes->textControl()->IsShownOnScreen() && notes->textControl()->IsEnabled())
            found.push_back({notes->textControl(), Kind::Notes, "Task Notes"});
        return found;
    }

    TaskNotes* notesPane()
    {
        wxWindow* pane = view->getDockManager()->GetPane("tasknotes").window;
        if (auto* notes = dynamic_cast<TaskNotes*>(pane))
            return notes;
        for (wxWindow* child : pane ? pane->GetChildren() : wxWindowList())
            if (auto* notes = dynamic_cast<TaskNotes*>(child))
                return notes;
        return nullptr;
    }

    // `id` chosen as the user chooses it in the shown view.
    void choose(const wxString& id)
    {
        if (view->getViewType() == 1)
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
        else
            clickRowOf(id);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            const Activity* a = focusedActivity(*view);
            return a && a->getId() == id && editor().textControl(EditorText::Id)->GetValue() == id;
        }));
        qvtest::waitForQuiet();
    }

    // An activity in progress with a predecessor and a successor, neither
    // the first row nor the last two: every field of the editor takes input
    // for it.
    wxString inProgress()
    {
        const std::vector<const Activity*> shown = rows(*view);
        for (std::size_t i = 2; i + 2 < shown.size(); ++i) {
            const Activity* a = shown[i];
            if (a->isStarted() && !a->isFinished() && !a->successors().empty() &&
                !a->predecessors().empty() && a->getType() == Activity::Task)
                return a->getId();
        }
        return wxString();
    }

    // The activity two rows above `id`'s in the table shown, as inProgress
    // leaves room for.
    wxString twoAbove(const wxString& id)
    {
        const std::vector<const Activity*> shown = rows(*view);
        const auto at = std::find(shown.begin(), shown.end(), schedule().findActivity(id));
        return (*(at - 2))->getId();
    }

    // The grid of the Predecessors ("pred") or Successors ("succ") pane.
    wxGrid& relationships(const char* pane)
    {
        auto* panel = dynamic_cast<PredSuccPanel*>(view->getDockManager()->GetPane(pane).window);
        EXPECT_NE(panel, nullptr);
        return *panel->grid();
    }

    // Types (or clicks, or moves) `field` to a value other than the one it
    // shows; answers what `typedFor` must hold afterwards, read by `read`.
    struct Edit {
        std::function<std::string(const Activity&)> read;
        std::string expected;
        wxString idAfter;  // the activity's identifier once applied
    };
    Edit edit(const Field& field, const wxString& typedFor)
    {
        Edit e;
        e.idAfter = typedFor;
        EditActivity& ed = editor();
        const Activity& a = *schedule().findActivity(typedFor);
        auto number = [](double v) {
            std::ostringstream s;
            s << v;
            return s.str();
        };
        switch (field.kind) {
            case Kind::Text: {
                auto* text = static_cast<wxTextCtrl*>(field.window);
                std::string typed;
                if (text == ed.textControl(EditorText::Id)) {
                    typed = "W" + typedFor.ToStdString();
                    e.idAfter = typed;
                    e.read = [](const Activity& x) { return x.getId().ToStdString(); };
                } else if (text == ed.textControl(EditorText::Description)) {
                    typed = "Typed for " + typedFor.ToStdString();
                    e.read = [](const Activity& x) { return x.getDescription().ToStdString(); };
                } else if (text == ed.textControl(EditorText::OriginalDuration)) {
                    typed = std::to_string(a.duration().count + 2);
                    e.read = [](const Activity& x) { return std::to_string(x.duration().count); };
                } else if (text == ed.textControl(EditorText::Remaining)) {
                    typed = std::to_string(a.remainingDuration().count + 1);
                    e.read = [](const Activity& x) {
                        return std::to_string(x.remainingDuration().count);
                    };
                } else if (text == ed.textControl(EditorText::Percent)) {
                    typed = "37.5";
                    e.read = [number](const Activity& x) { return number(x.percentComplete()); };
                } else if (text == ed.textControl(EditorText::Budget)) {
                    typed = "4321";
                    e.read = [number](const Activity& x) { return number(x.totalCost()); };
                } else {
                    typed = "1234";
                    e.read = [number](const Activity& x) { return number(x.billed()); };
                }
                e.expected = typed;
                typeInto(*text, typed);
                break;
            }
            case Kind::Date: {
                wxDatePickerCtrl& picker = *field.picker;
                const wxDateTime next = picker.GetValue() + wxDateSpan::Days(1);
                const std::string typed = qvtest::typingFor(picker, next);
                e.expected = next.FormatISODate().ToStdString();
                if (&picker == ed.startPicker())
                    e.read = [](const Activity& x) {
                        return boost::gregorian::to_iso_extended_string(x.currentStart().date());
                    };
                else if (&picker == ed.finishPicker())
                    e.read = [](const Activity& x) {
                        return boost::gregorian::to_iso_extended_string(x.currentLast().date());
                    };
                else
                    e.read = [](const Activity& x) {
                        return boost::gregorian::to_iso_extended_string(
                            x.getConstraint().datetime.date());
                    };
                typeInto(*field.window, typed);
                break;
            }
            case Kind::Notes: {
                const std::string typed = "Noted for " + typedFor.ToStdString();
                e.expected = typed;
                e.read = [](const Activity& x) { return x.getNotes().ToStdString(); };
                typeInto(*field.window, typed);
                break;
            }
            case Kind::Check: {
                auto* box = static_cast<wxCheckBox*>(field.window);
                const bool checked = !box->GetValue();
                e.expected = checked ? "yes" : "no";
                if (box == ed.startActualBox())
                    e.read = [](const Activity& x) { return x.isStarted() ? "yes" : "no"; };
                else if (box == ed.finishActualBox())
                    e.read = [](const Activity& x) { return x.isFinished() ? "yes" : "no"; };
                else
                    e.read = [](const Activity& x) { return x.isBilledExplicit() ? "yes" : "no"; };
                clickMiddle(*box);
                EXPECT_TRUE(qvtest::waitUntil([&] { return box->GetValue() == checked; }));
                break;
            }
            case Kind::Choice: {
                auto* choice = static_cast<wxChoice*>(field.window);
                qvtest::focusOn(*choice);
                const bool atFirst = choice->GetSelection() <= 0;
                qvtest::pressKey(atFirst ? WXK_END : WXK_HOME);
                const int chosen = atFirst ? int(choice->GetCount()) - 1 : 0;
                EXPECT_TRUE(qvtest::waitUntil([&] { return choice->GetSelection() == chosen; }))
                    << field.name << " did not move";
                e.expected = choice->GetString(chosen).ToStdString();
                ActivityManager* owner = &schedule();
                if (choice == ed.typeChoice()) {
                    static const char* const types[] = {
                        "Task",       "Start Milestone", "Finish Milestone",
                        "Start Flag", "Finish Flag",     "Hammock"};
                    e.read = [](const Activity& x) { return std::string(types[int(x.getType())]); };
                } else if (choice == ed.constraintChoice()) {
                    e.read = [](const Activity& x) {
                        static const std::map<int, std::string> names = {
                            {0, "None"},          {2, "Finish no earlier"}, {3, "Finish no later"},
                            {4, "Must start on"}, {5, "Must finish on"},    {6, "Start no earlier"},
                            {7, "Start no later"}};
                        const auto found = names.find(int(x.getConstraint().type));
                        return found != names.end() ? found->second : std::string("?");
                    };
                } else {
                    // The calendar's entry names the calendar.
                    const std::string entry = e.expected;
                    e.read = [owner, entry](const Activity& x) {
                        const std::string name = owner->calendarOf(&x)->getName();
                        return entry.find(name) != std::string::npos ? entry : name;
                    };
                }
                break;
            }
        }
        qvtest::waitForQuiet();
        return e;
    }

    // A row other than `except` whose description no other row's holds:
    // what Find Next finds first when that description is searched.
    wxString foundByItsDescription(const wxString& except)
    {
        const std::vector<const Activity*> shown = rows(*view);
        for (const Activity* a : shown) {
            const wxString wanted = a->getDescription().Lower();
            if (a->getId() == except || wanted.empty())
                continue;
            const bool alone = std::none_of(shown.begin(), shown.end(), [&](const Activity* b) {
                return b != a && b->getDescription().Lower().Contains(wanted);
            });
            if (alone)
                return a->getId();
        }
        return wxString();
    }

    wxFindReplaceDialog* findDialog()
    {
        auto* frame = dynamic_cast<CustomMDIChildFrame*>(view->getFrameWindow());
        return frame ? frame->findDialog() : nullptr;
    }

    // What a way of moving on needs before the typing: Find & Replace is
    // opened from the table, with `next`'s description typed as what to
    // find (opened while typing waits, it would keep the typing first).
    void prepare(Way way, const wxString& next)
    {
        if (way != Way::FindNext)
            return;
        qvtest::pressKey('F', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::waitUntil([&] { return findDialog() != nullptr; }));
        wxFindReplaceDialog& dialog = *findDialog();
        ASSERT_TRUE(qvtest::waitForActive(dialog));
        wxTextCtrl* what = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && !what)
                what = text;
        ASSERT_NE(what, nullptr);
        clickMiddle(*what);
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(schedule().findActivity(next)->getDescription().ToStdString());
        qvtest::waitForQuiet();
    }

    // Ends what the way left open: the Find & Replace window closed with
    // its Cancel, the script of the modal windows dropped.
    void finish()
    {
        if (wxFindReplaceDialog* dialog = findDialog()) {
            if (wxWindow* cancel = dialog->FindWindow(wxID_CANCEL))
                clickMiddle(*cancel);
            EXPECT_TRUE(qvtest::waitUntil([&] { return findDialog() == nullptr; }));
            EXPECT_TRUE(qvtest::waitForActive(*main));
        }
        script_.reset();
    }

    // The row `id` of Find Activity's list, found and chosen with a double
    // click, as the user chooses it.
    static void chooseFound(wxDialog& dialog, const wxString& id)
    {
        auto& find = dynamic_cast<FindActDlg&>(dialog);
        EXPECT_TRUE(qvtest::waitForActive(find));
        clickMiddle(*find.textControl());
        qvtest::typeText(id.ToStdString());
        qvtest::pressKey(WXK_RETURN);
        wxListCtrl& list = *find.listControl();
        long row = -1;
        EXPECT_TRUE(qvtest::waitUntil([&] {
            for (long i = 0; i < list.GetItemCount() && row < 0; ++i)
                if (list.GetItemText(i) == id)
                    row = i;
            return row >= 0;
        })) << id.ToStdString()
            << " was not found";
        wxRect rect;
        if (row >= 0 && list.GetItemRect(row, rect))
            qvtest::doubleClickAt(list, wxPoint(rect.x + 12, rect.y + rect.height / 2));
        if (!qvtest::waitUntil([&] { return !find.IsModal(); }, 5000)) {
            ADD_FAILURE() << "the double click did not end Find Activity";
            find.EndModal(wxID_CANCEL);
        }
    }

    // The sample's "Work In-Progress" filter chosen with the keys and added
    // to the active ones, Hide chosen and OK clicked: the activities in
    // progress are hidden.
    static void hideWorkInProgress(wxDialog& dialog)
    {
        auto& filters = dynamic_cast<Filters&>(dialog);
        EXPECT_TRUE(qvtest::waitForActive(filters));
        wxListBox& available = *filters.availableList();
        qvtest::focusOn(available);
        qvtest::pressKey(WXK_HOME);
        for (unsigned i = 0; i <= available.GetCount(); ++i) {
            if (available.GetStringSelection() == "Work In-Progress")
                break;
            const int was = available.GetSelection();
            qvtest::pressKey(WXK_DOWN);
            if (!qvtest::waitUntil([&] { return available.GetSelection() != was; })) {
                ADD_FAILURE() << "Down did not move the choice";
                break;
            }
        }
        EXPECT_EQ(available.GetStringSelection(), "Work In-Progress");
        // Added with its button: Return on the row would add it too, but
        // its echo on the default button, late on a loaded machine, would
        // be an OK before Hide is chosen.
        clickMiddle(*filters.button(10012));  // "Add To Active Filters"
        EXPECT_TRUE(qvtest::waitUntil([&] { return filters.workingApplied().count() == 1; }));
        wxRadioButton& hide = *filters.modeButton(AppliedFilters::Hide);
        clickMiddle(hide);
        EXPECT_TRUE(qvtest::waitUntil([&] { return hide.GetValue(); }));
        clickMiddle(*filters.FindWindow(wxID_OK));
        if (!qvtest::waitUntil([&] { return !filters.IsModal(); }, 5000)) {
            ADD_FAILURE() << "OK did not end Filters";
            filters.EndModal(wxID_CANCEL);
        }
    }

    // A click on the menu bar's `menu`, then on its item `id` once the
    // menu is up.
    void chooseFromMenuBar(const char* menu, int id)
    {
        wxMenuBar& bar = *view->menuBar();
        const int at = bar.FindMenu(menu);
        ASSERT_NE(at, wxNOT_FOUND) << menu;
        wxMenuItem* item = bar.FindItem(id);
        ASSERT_NE(item, nullptr);
        bool chosen = false;
        wxTimer clicks;
        clicks.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* grab = gtk_grab_get_current();
            if (chosen || !grab || !GTK_IS_MENU(grab) ||
                !gtk_widget_get_mapped(item->GetMenuItem()))
                return;
            chosen = true;
            clicks.Stop();
            qvtest::clickWidget(item->GetMenuItem(), 50);
        });
        clicks.Start(50);
        qvtest::clickWidget(bar.GetMenu(at)->m_owner, 50);
        EXPECT_TRUE(qvtest::waitUntil([&] { return chosen; }, 8000)) << "the menu did not open";
        clicks.Stop();
    }

    // Moves the selection on from the field holding the keys; `next` is
    // the activity a click, Go to or a find chooses.
    void move(Way way, const wxString& next)
    {
        switch (way) {
            case Way::Row: {
                ListControlView& table = *view->getTable();
                qvtest::clickAt(table, pvtest::descriptionCellOf(table, next));
                break;
            }
            case Way::Bar:
                qvtest::clickAt(*view->getVisualWindow(), barOf(*view, next));
                break;
            case Way::Node:
                qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, next));
                break;
            case Way::Return:
                qvtest::pressKey(WXK_RETURN);
                break;
            case Way::Up:
                qvtest::pressKey(WXK_UP);
                break;
            case Way::Down:
                qvtest::pressKey(WXK_DOWN);
                break;
            case Way::PageDown:
                qvtest::pressKey(WXK_PAGEDOWN);
                break;
            case Way::PageUp:
                qvtest::pressKey(WXK_PAGEUP);
                break;
            case Way::Tab:
                qvtest::pressKey(WXK_TAB);
                break;
            case Way::GoTo:
            case Way::GoToPredecessor: {
                wxGrid& grid = relationships(way == Way::GoTo ? "succ" : "pred");
                const wxRect cell = grid.CellToRect(0, PredSuccPanel::ColDescription);
                qvtest::clickAt(*grid.GetGridWindow(), cell.GetPosition() + wxPoint(4, 4));
                qvtest::waitForQuiet();
                auto* button =
                    dynamic_cast<wxButton*>(grid.GetParent()->FindWindow(PredSuccPanel::ID_GO_TO));
                EXPECT_NE(button, nullptr);
                if (button)
                    clickMiddle(*button);
                break;
            }
            case Way::FindNext: {
                wxFindReplaceDialog* dialog = findDialog();
                wxWindow* findNext = dialog ? dialog->FindWindow(wxID_FIND) : nullptr;
                EXPECT_NE(findNext, nullptr) << "Find & Replace is not open";
                if (findNext)
                    clickMiddle(*findNext);
                break;
            }
            case Way::FindActivity:
                script_ =
                    std::make_unique<qvtest::ModalScript>(std::vector<qvtest::ModalScript::Step>{
                        [next](wxDialog& dialog) { chooseFound(dialog, next); }});
                qvtest::pressKey('F', wxMOD_CONTROL | wxMOD_SHIFT);
                break;
            case Way::Filter:
                script_ = std::make_unique<qvtest::ModalScript>(
                    std::vector<qvtest::ModalScript::Step>{hideWorkInProgress});
                filtersBefore_ = view->activeLayout()->appliedFilters();
                chooseFromMenuBar("Tools", viewcmd::Filters);
                break;
        }
        qvtest::waitForQuiet();
    }

    // The filters as they were before a walk's Filter row.
    void restoreFilters()
    {
        if (!filtersBefore_)
            return;
        view->activeLayout()->setAppliedFilters(*filtersBefore_);
        filtersBefore_.reset();
        view->updateViews(UpdateMask::RowsChanged);
        qvtest::waitForQuiet();
    }

    std::unique_ptr<qvtest::ModalScript> script_;
    std::optional<AppliedFilters> filtersBefore_;

    // One field, one way: the typed value ends on `typedFor`, every other
    // activity keeps what it held, and nothing of the typing is left in the
    // editor for the activity it shows next.
    void walk(const std::string& fieldName, Way way, bool network = false)
    {
        showView(network ? 1 : 0);
        const wxString typedFor = inProgress();
        ASSERT_FALSE(typedFor.empty()) << "the sample has no activity in progress";
        choose(typedFor);
        const Field* field = nullptr;
        const std::vector<Field> shownFields = fields();
        for (const Field& f : shownFields)
            if (f.name == fieldName)
                field = &f;
        ASSERT_NE(field, nullptr) << fieldName << " takes no input";
        const wxString clicked = twoAbove(typedFor);
        wxString next = clicked;
        if (way == Way::GoTo)
            next = schedule().findActivity(typedFor)->successors().front().getSuccessor()->getId();
        else if (way == Way::GoToPredecessor)
            next =
                schedule().findActivity(typedFor)->predecessors().front().getPredecessor()->getId();
        else if (way == Way::FindNext)
            next = foundByItsDescription(typedFor);
        ASSERT_FALSE(next.empty()) << "nothing to move on to";
        prepare(way, next);
        if (HasFatalFailure())
            return;
        wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
        const wxCommand* mark = history.GetCurrentCommand();
        std::map<wxString, std::string> before = digests(schedule());
        before.erase(typedFor);

        const Edit e = edit(*field, typedFor);
        move(way, next);
        if (script_)
            EXPECT_TRUE(qvtest::waitUntil([&] { return script_->shown() > 0 && !modalOpen(); }))
                << "the window did not open";

        const Activity* now = focusedActivity(*view);
        const Activity* edited = schedule().findActivity(e.idAfter);
        if (way == Way::Filter) {
            const std::vector<const Activity*> left = rows(*view);
            EXPECT_TRUE(std::find(left.begin(), left.end(), edited) == left.end())
                << "the filter did not hide the activity";
        }
        if (way == Way::FindNext || way == Way::FindActivity) {
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->getId(), next) << "the find chose another activity";
        }
        if (!now || now->getId() != e.idAfter) {
            // Moved on, or the activity hidden: the value is its activity's,
            // nobody else's.
            ASSERT_NE(edited, nullptr) << "the typing was not applied";
            EXPECT_EQ(e.read(*edited), e.expected);
            std::map<wxString, std::string> after = digests(schedule());
            after.erase(e.idAfter);
            for (const auto& [id, held] : before)
                EXPECT_EQ(after[id], held) << id.ToStdString() << " changed";
            EXPECT_FALSE(editor().hasPendingChanges()) << "the editor holds typing";
            if (now)
                EXPECT_EQ(editor().textControl(EditorText::Id)->GetValue(), now->getId());
        } else {
            // Still on it: the value is applied or waits in the editor.
            const bool applied = edited && e.read(*edited) == e.expected;
            EXPECT_TRUE(applied || editor().hasPendingChanges()) << "the typing is gone";
            if (way == Way::Filter)
                EXPECT_TRUE(applied) << "the filter came before the typing";
        }
        finish();
        EXPECT_KEYS_IN(*view);

        // Back to the sample as it was, for the next pair.
        view->dropTyping();
        restoreFilters();
        while (history.GetCurrentCommand() != mark && history.CanUndo())
            history.Undo();
        qvtest::waitForQuiet();
    }
};

}  // namespace

// The case as it was met: a date typed into A1150's Start, no Enter, then
// a click on A1140's row. A1150 starts on the typed day; A1140, in
// progress, keeps its actual start and percent, and the editor shows it
// with nothing to apply, also after the next command.
TEST_F(TypingOwner, ADateTypedThenAClickOnAnotherRowStaysWithItsActivity)
{
    view->scrollToActivity(schedule().findActivity("A1150"), false);
    qvtest::waitForQuiet();
    choose("A1150");
    const std::string a1140 = digest(schedule(), *schedule().findActivity("A1140"));
    wxDatePickerCtrl& start = *editor().startPicker();
    const wxDateTime typed(8, wxDateTime::May, 2025);
    typeInto(*textFieldOf(start), qvtest::typingFor(start, typed));
    ListControlView& table = *view->getTable();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1140"));
    ASSERT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view)->getId() == "A1140"; }));
    qvtest::waitForQuiet();

    EXPECT_EQ(schedule().findActivity("A1150")->currentStart().date(),
              boost::gregorian::date(2025, 5, 8));
    EXPECT_EQ(digest(schedule(), *schedule().findActivity("A1140")), a1140);
    EXPECT_FALSE(editor().hasPendingChanges());
    EXPECT_EQ(editor().textControl(EditorText::Id)->GetValue(), "A1140");
    const boost::gregorian::date shownStart =
        schedule().findActivity("A1140")->currentStart().date();
    EXPECT_EQ(editor().startPicker()->GetValue().FormatISODate().ToStdString(),
              boost::gregorian::to_iso_extended_string(shownStart));
    // The next command writes nothing of it on A1140.
    const boost::posix_time::ptime actual = schedule().findActivity("A1140")->actualStart();
    const double percent = schedule().findActivity("A1140")->percentComplete();
    qvtest::pressKey(WXK_F9);
    qvtest::waitForQuiet();
    EXPECT_EQ(schedule().findActivity("A1140")->actualStart(), actual);
    EXPECT_EQ(schedule().findActivity("A1140")->percentComplete(), percent);
}

// Every field of the editor, left by a click on another row and by Down.
TEST_F(TypingOwner, EveryFieldStaysWithItsActivity)
{
    showView(0);
    const wxString typedFor = inProgress();
    ASSERT_FALSE(typedFor.empty());
    choose(typedFor);
    std::vector<std::string> names;
    for (const Field& f : fieldsOf(editor()))
        names.push_back(f.name);
    // Text, number, date, choice and check box fields are all among them.
    ASSERT_GE(names.size(), 12u);
    for (const std::string& name : names)
        for (const Way way : {Way::Row, Way::Down}) {
            SCOPED_TRACE(name + ", then " + nameOf(way));
            walk(name, way);
        }
}

// A date field and a text field, left in every way the selection moves;
// the Task Notes, whose keys are the text's own, left by a click on another
// row and by the Predecessors pane's Go to.
TEST_F(TypingOwner, EveryWayOfMovingOnKeepsTheTypingWithItsActivity)
{
    for (const char* name : {"Start", "Description"}) {
        for (const Way way : {Way::Row, Way::Bar, Way::Return, Way::Up, Way::Down, Way::PageDown,
                              Way::PageUp, Way::Tab, Way::GoTo, Way::GoToPredecessor}) {
            SCOPED_TRACE(std::string(name) + ", then " + nameOf(way));
            walk(name, way);
        }
        SCOPED_TRACE(std::string(name) + ", then a click on a node");
        walk(name, Way::Node, true);
    }
    for (const Way way : {Way::Row, Way::GoToPredecessor}) {
        SCOPED_TRACE(std::string("Task Notes, then ") + nameOf(way));
        walk("Task Notes", way);
    }
}

// The ways that choose the next activity from a window of their own: Find
// Next in Find & Replace (open beside the editor while typing waits),
// Edit > Find Activity, and a filter that hides the activity being edited,
// each with one field of every kind the editor shows (the first found) and
// the Task Notes.
TEST_F(TypingOwner, FindsAndFiltersKeepTheTypingWithItsActivity)
{
    showView(0);
    const wxString typedFor = inProgress();
    ASSERT_FALSE(typedFor.empty());
    choose(typedFor);
    std::map<Kind, std::string> firstOfKind;
    for (const Field& f : fields())
        firstOfKind.emplace(f.kind, f.name);
    ASSERT_EQ(firstOfKind.size(), 5u) << "a kind of field takes no input";
    for (const auto& [kind, name] : firstOfKind)
        for (const Way way : {Way::FindNext, Way::FindActivity, Way::Filter}) {
            SCOPED_TRACE(name + ", then " + nameOf(way));
            walk(name, way);
        }
}

// Typing the editor refuses (a constraint date's text that is no date, an
// ID another activity has), then each way of moving on that keys or a find
// give: nothing moves and nothing is done, the user is told the editor's
// reason (Return in a date field tells the field's own), and the text stays
// as typed in its field, which has the keys.
TEST_F(TypingOwner, RefusedTypingHoldsEveryWayOfMovingOnWithTheReason)
{
    showView(0);
    const wxString id = inProgress();
    ASSERT_FALSE(id.empty());
    choose(id);
    const wxString other = twoAbove(id);
    wxDatePickerCtrl& constraintDate = *editor().constraintPicker();
    struct Refused {
        const char* name;
        wxTextCtrl* field;
        std::string typed;
        // What every way says, Return in the field included.
        std::string reason;
        std::vector<Way> ways;
    };
    const Refused refusals[] = {
        {"a constraint date's text that is no date",
         textFieldOf(constraintDate),
         "31/31/2025",
         "The Constraint must be one of those the list offers, with a date.",
         {Way::Up, Way::Down, Way::Return, Way::PageDown, Way::FindNext, Way::FindActivity,
          Way::Filter}},
        // A text field's typing takes the same ways: one of the keys, and
        // the find that is open beside the editor.
        {"an ID another activity has",
         editor().textControl(EditorText::Id),
         other.ToStdString(),
         "belongs to another activity",
         {Way::Down, Way::FindNext}},
    };
    wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
    for (const Refused& refused : refusals) {
        for (const Way way : refused.ways) {
            SCOPED_TRACE(std::string(refused.name) + ", then " + nameOf(way));
            const wxString next = way == Way::FindNext ? foundByItsDescription(id) : other;
            prepare(way, next);
            if (HasFatalFailure())
                return;
            const wxCommand* mark = history.GetCurrentCommand();
            const std::string held = digest(schedule(), *schedule().findActivity(id));
            const std::size_t told = answers.count();
            if (refused.field == textFieldOf(constraintDate)) {
                // The last constraint, which has a date.
                wxChoice& constraint = *editor().constraintChoice();
                qvtest::focusOn(constraint);
                qvtest::pressKey(WXK_END);
                ASSERT_TRUE(qvtest::waitUntil([&] { return constraintDate.IsShownOnScreen(); }));
            }
            typeInto(*refused.field, refused.typed);
            ASSERT_EQ(refused.field->GetValue(), refused.typed);

            move(way, next);
            // Page Down in a field moves nothing: there is nothing to wait for.
            if (way != Way::PageDown) {
                EXPECT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
                    << "nothing was said";
                EXPECT_TRUE(answers.saidSince(told, refused.reason)) << answers.since(told);
                // Return is the field's own: no command was held back.
                if (way != Way::Return)
                    EXPECT_TRUE(answers.saidSince(told, kRefusedCommand)) << answers.since(told);
            }
            if (script_)
                EXPECT_EQ(script_->shown(), 0u) << "its window opened";
            ASSERT_NE(focusedActivity(*view), nullptr);
            EXPECT_EQ(focusedActivity(*view)->getId(), id);
            EXPECT_EQ(refused.field->GetValue(), refused.typed);
            EXPECT_EQ(history.GetCurrentCommand(), mark);
            EXPECT_EQ(digest(schedule(), *schedule().findActivity(id)), held);
            // Find & Replace keeps the keys; closed, they are in the field.
            finish();
            EXPECT_KEYS_IN(*view, refused.field);

            view->dropTyping();
            restoreFilters();
            qvtest::waitForQuiet();
            choose(id);
        }
    }
}

// A year typed wrong in a date field ("0215" for 2015) makes a date outside
// the years a schedule holds, and the editor's Enter is not offered. Every
// way away from the field tells that reason, once: Return and the keypad's
// Enter, a click on another row, Tab, Up, Down and a command, from the
// Start; Return, the click and Tab from the Finish and the constraint's
// date. Nothing is applied and the activity stays chosen.
TEST_F(TypingOwner, ADateOutsideTheYearsIsRefusedForItsYearsEveryWayAway)
{
    showView(0);
    const wxString id = inProgress();
    ASSERT_FALSE(id.empty());
    choose(id);
    const wxString other = twoAbove(id);
    wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
    struct Way {
        const char* name;
        std::function<void()> away;
    };
    const Way returnKey{"Return", [] { qvtest::pressKey(WXK_RETURN); }};
    const Way click{"a click on another row", [&] {
                        ListControlView& table = *view->getTable();
                        qvtest::clickAt(table, pvtest::descriptionCellOf(table, other));
                    }};
    const Way tab{"Tab", [] { qvtest::pressKey(WXK_TAB); }};
    const struct {
        const char* name;
        wxDatePickerCtrl* picker;
        std::vector<Way> ways;
    } fields[] = {
        {"Start",
         editor().startPicker(),
         {returnKey,
          {"the keypad's Enter", [] { qvtest::pressKey(WXK_NUMPAD_ENTER); }},
          click,
          tab,
          {"Up", [] { qvtest::pressKey(WXK_UP); }},
          {"Down", [] { qvtest::pressKey(WXK_DOWN); }},
          {"F9", [] { qvtest::pressKey(WXK_F9); }}}},
        {"Finish", editor().finishPicker(), {returnKey, click, tab}},
        {"the constraint's date", editor().constraintPicker(), {returnKey, click, tab}},
    };
    for (const auto& field : fields) {
        wxDatePickerCtrl& picker = *field.picker;
        for (const Way& way : field.ways) {
            SCOPED_TRACE(std::string(field.name) + ", then " + way.name);
            const wxCommand* mark = history.GetCurrentCommand();
            const std::string held = digest(schedule(), *schedule().findActivity(id));
            if (&picker == editor().constraintPicker()) {
                // The last constraint, which has a date.
                wxChoice& constraint = *editor().constraintChoice();
                qvtest::focusOn(constraint);
                qvtest::pressKey(WXK_END);
                ASSERT_TRUE(qvtest::waitUntil([&] { return picker.IsShownOnScreen(); }));
            }
            std::string typed = qvtest::typingFor(picker, wxDateTime(8, wxDateTime::May, 2015));
            const std::size_t year = typed.find("2015");
            ASSERT_NE(year, std::string::npos) << typed;
            typed.replace(year, 4, "0215");
            typeInto(*textFieldOf(picker), typed);
            ASSERT_EQ(textFieldOf(picker)->GetValue(), typed);
            // The editor's Enter is not offered for it.
            EXPECT_FALSE(editor().enterButton()->IsEnabled());
            const std::size_t told = answers.count();
            way.away();
            ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
                << "nothing was said";
            // Once the keys have come to rest, the reason was told once.
            EXPECT_KEYS_IN(*view);
            qvtest::waitForQuiet();
            EXPECT_EQ(answers.count(), told + 1) << answers.since(told);
            EXPECT_TRUE(answers.saidSince(told, "215-05-08 lies outside the years 1401 to 9998"))
                << answers.since(told);
            ASSERT_NE(focusedActivity(*view), nullptr);
            EXPECT_EQ(focusedActivity(*view)->getId(), id);
            EXPECT_EQ(history.GetCurrentCommand(), mark);
            EXPECT_EQ(digest(schedule(), *schedule().findActivity(id)), held);

            view->dropTyping();
            qvtest::waitForQuiet();
            choose(id);
        }
    }
}

// Text that reads as no date in the Start field is typing the editor
// refuses, with one reason whichever way the keys take: Return and Tab in
// the field, a click on another row, which waits with the keys back in the
// field; Save is offered and waits likewise, F4 keeps the editor with the
// text instead of opening the calendar, and the calendar opened and closed
// with Escape leaves the text as typed.
TEST_F(TypingOwner, TextThatIsNoDateWaitsWithTheEditorsReason)
{
    const wxString id = inProgress();
    ASSERT_FALSE(id.empty());
    choose(id);
    const std::string held = digest(schedule(), *schedule().findActivity(id));
    wxDatePickerCtrl& start = *editor().startPicker();
    wxTextCtrl& text = *textFieldOf(start);
    wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
    const wxCommand* mark = history.GetCurrentCommand();
    typeInto(text, "31/31/2025");
    ASSERT_EQ(text.GetValue(), "31/31/2025");
    EXPECT_TRUE(view->GetDocument()->IsModified()) << "Save is not offered";

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<const Activity*> shown = rows(*view);
    const wxString other = shown.front()->getId();
    const Step steps[] = {
        {"Return in the field",
         [&] {
             clickMiddle(text);
             qvtest::pressKey(WXK_RETURN);
         }},
        {"Tab from the field",
         [&] {
             clickMiddle(text);
             qvtest::pressKey(WXK_TAB);
         }},
        {"a click on another row",
         [&] {
             ListControlView& table = *view->getTable();
             view->scrollToActivity(schedule().findActivity(other), false);
             qvtest::waitForQuiet();
             qvtest::clickAt(table, pvtest::descriptionCellOf(table, other));
         }},
        {"Ctrl+S", [&] { qvtest::pressKey('S', wxMOD_CONTROL); }},
        {"F4 in the field",
         [&] {
             clickMiddle(text);
             qvtest::pressKey(WXK_F4);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::size_t told = answers.count();
        step.act();
        ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
            << "nothing was said";
        EXPECT_TRUE(answers.saidSince(told, "The Start must be a date.")) << answers.since(told);
        EXPECT_FALSE(popupShown(start));
        EXPECT_TRUE(view->isPaneShown("ae"));
        EXPECT_EQ(focusedActivity(*view)->getId(), id);
        EXPECT_EQ(text.GetValue(), "31/31/2025");
        EXPECT_EQ(history.GetCurrentCommand(), mark);
        EXPECT_EQ(digest(schedule(), *schedule().findActivity(id)), held);
        EXPECT_KEYS_IN(*view, &text);
    }

    // The calendar, opened on its button and closed with Escape.
    ASSERT_TRUE(qvtest::popUp(start));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !popupShown(start); }));
    EXPECT_EQ(text.GetValue(), "31/31/2025");
    EXPECT_TRUE(editor().hasPendingChanges());
}

// Text that is no date in the Start field is the editor's typing, but the
// ways that leave it alone say nothing of it: the editor's Cancel drops it
// (a refusal told as the button is pressed would take the click away), and
// a click on another project's tab takes the keys there, the text kept
// for when the user comes back.
TEST_F(TypingOwner, TextThatIsNoDateGoesWithCancelAndWaitsBehindAnotherProject)
{
    const wxString id = inProgress();
    ASSERT_FALSE(id.empty());
    choose(id);
    const std::string held = digest(schedule(), *schedule().findActivity(id));
    wxTextCtrl& text = *textFieldOf(*editor().startPicker());
    const wxString before = text.GetValue();
    wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
    const wxCommand* mark = history.GetCurrentCommand();

    typeInto(text, "31/31/2025");
    std::size_t told = answers.count();
    wxWindow* cancel = editor().FindWindow(EditActivity::ID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    clickMiddle(*cancel);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !editor().hasPendingChanges(); }))
        << "Cancel did not drop the typing";
    qvtest::watchFor(300);
    EXPECT_EQ(answers.count(), told) << answers.since(told);
    EXPECT_EQ(text.GetValue(), before);
    EXPECT_EQ(history.GetCurrentCommand(), mark);
    EXPECT_EQ(digest(schedule(), *schedule().findActivity(id)), held);

    ProjectView& first = *view;
    ProjectView& second = newProject(3);
    ASSERT_NE(&second, &first);
    clickTabOf(*first.getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &first; }));
    typeInto(text, "31/31/2025");
    told = answers.count();
    clickTabOf(*second.getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &second; }));
    qvtest::watchFor(300);
    EXPECT_EQ(answers.count(), told) << answers.since(told);
    EXPECT_FALSE(text.IsShownOnScreen());
    EXPECT_EQ(text.GetValue(), "31/31/2025");
    EXPECT_TRUE(qvtest::waitUntil([&] {
        for (const wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
            if (w == second.getFrameWindow())
                return true;
        return false;
    })) << qvtest::describeFocus();
    clickTabOf(*first.getFrameWindow());
    ASSERT_TRUE(qvtest::waitUntil([&] { return activeView() == &first; }));
    EXPECT_EQ(text.GetValue(), "31/31/2025");
    EXPECT_TRUE(editor().hasPendingChanges());
    EXPECT_EQ(digest(schedule(), *schedule().findActivity(id)), held);
}

}  // namespace typingownerwalk
