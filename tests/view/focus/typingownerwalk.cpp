// Typing belongs to the activity it was typed for. Every field of the
// activity editor, found in the running editor, is typed into (or clicked,
// or its choice moved) with real keys; then the selection moves on in each
// of the ways a user moves it: a click on another row, bar or node, Return,
// Up, Down, Page Down and Tab from the field, the Successors pane's Go to.
// The value lands on the activity it was typed for, every other activity
// keeps what it held, and the editor shows the next activity with nothing
// of the typing in it. Text in a date field that is no date holds the
// click, Save and F4 back with the editor's reason, and the calendar closed
// with Escape leaves the text as typed.
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "calendar/calendar.h"
#include "dialogs/predsuccpanel.h"
#include "editor/datefield.h"
#include "editor/editactivity.h"
#include "gatefixture.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "view/dockmanager.h"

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

enum class Kind { Text, Date, Check, Choice };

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

enum class Way { Row, Bar, Node, Return, Up, Down, PageDown, Tab, GoTo };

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
        case Way::Tab:
            return "Tab";
        case Way::GoTo:
            return "the Successors pane's Go to";
    }
    return "";
}

class TypingOwner : public GateTest {
protected:
    void SetUp() override
    {
        GateTest::SetUp();
        if (HasFatalFailure())
            return;
        // Nothing moves but what the typing moves.
        view->setAutoScheduling(false);
        if (!view->isPaneShown("succ"))
            view->togglePane("succ");
        qvtest::settle();
    }

    void showView(int type)
    {
        if (view->getViewType() == type)
            return;
        qvtest::pressKey(type == 1 ? 'D' : 'B', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::waitUntil([&] { return view->getViewType() == type; }));
        qvtest::settle(200);
    }

    // `id` chosen as the user chooses it in the shown view.
    void choose(const wxString& id)
    {
        if (view->getViewType() == 1) {
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
        } else {
            ListControlView& table = *view->getTable();
            view->scrollToActivity(schedule().findActivity(id), false);
            qvtest::settle();
            qvtest::clickAt(table, pvtest::descriptionCellOf(table, id));
        }
        ASSERT_TRUE(qvtest::waitUntil([&] {
            const Activity* a = focusedActivity(*view);
            return a && a->getId() == id && editor().textControl(EditorText::Id)->GetValue() == id;
        }));
        qvtest::settle();
    }

    // An activity in progress with a successor, neither the first row nor
    // the last two: every field of the editor takes input for it.
    wxString inProgress()
    {
        const std::vector<const Activity*> shown = rows(*view);
        for (std::size_t i = 2; i + 2 < shown.size(); ++i) {
            const Activity* a = shown[i];
            if (a->isStarted() && !a->isFinished() && !a->successors().empty() &&
                a->getType() == Activity::Task)
                return a->getId();
        }
        return wxString();
    }

    // The Successors pane's grid.
    wxGrid& successors()
    {
        auto* panel = dynamic_cast<PredSuccPanel*>(view->getDockManager()->GetPane("succ").window);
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
        qvtest::settle();
        return e;
    }

    // Moves the selection on from the field holding the keys; `next` is
    // the activity a click or Go to chooses.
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
            case Way::Tab:
                qvtest::pressKey(WXK_TAB);
                break;
            case Way::GoTo: {
                wxGrid& grid = successors();
                const wxRect cell = grid.CellToRect(0, PredSuccPanel::ColDescription);
                qvtest::clickAt(*grid.GetGridWindow(), cell.GetPosition() + wxPoint(4, 4));
                qvtest::settle();
                auto* button =
                    dynamic_cast<wxButton*>(grid.GetParent()->FindWindow(PredSuccPanel::ID_GO_TO));
                EXPECT_NE(button, nullptr);
                if (button)
                    clickMiddle(*button);
                break;
            }
        }
        qvtest::settle(200);
    }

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
        const std::vector<Field> fields = fieldsOf(editor());
        for (const Field& f : fields)
            if (f.name == fieldName)
                field = &f;
        ASSERT_NE(field, nullptr) << fieldName << " takes no input";
        const std::vector<const Activity*> shown = rows(*view);
        const auto at = std::find(shown.begin(), shown.end(), schedule().findActivity(typedFor));
        const wxString clicked = (*(at - 2))->getId();
        const wxString goTo =
            schedule().findActivity(typedFor)->successors().front().getSuccessor()->getId();
        wxCommandProcessor& history = *view->GetDocument()->GetCommandProcessor();
        const wxCommand* mark = history.GetCurrentCommand();
        std::map<wxString, std::string> before = digests(schedule());
        before.erase(typedFor);

        const Edit e = edit(*field, typedFor);
        move(way, way == Way::GoTo ? goTo : clicked);

        const Activity* now = focusedActivity(*view);
        ASSERT_NE(now, nullptr);
        const Activity* edited = schedule().findActivity(e.idAfter);
        if (now->getId() != e.idAfter) {
            // Moved on: the value is its activity's, nobody else's.
            ASSERT_NE(edited, nullptr) << "the typing was not applied";
            EXPECT_EQ(e.read(*edited), e.expected);
            std::map<wxString, std::string> after = digests(schedule());
            after.erase(e.idAfter);
            for (const auto& [id, held] : before)
                EXPECT_EQ(after[id], held) << id.ToStdString() << " changed";
            EXPECT_FALSE(editor().hasPendingChanges())
                << "the editor holds typing for " << now->getId().ToStdString();
            EXPECT_EQ(editor().textControl(EditorText::Id)->GetValue(), now->getId());
        } else {
            // Still on it: the value is applied or waits in the editor.
            const bool applied = edited && e.read(*edited) == e.expected;
            EXPECT_TRUE(applied || editor().hasPendingChanges()) << "the typing is gone";
        }
        EXPECT_KEYS_IN(*view);

        // Back to the sample as it was, for the next pair.
        view->dropTyping();
        while (history.GetCurrentCommand() != mark && history.CanUndo())
            history.Undo();
        qvtest::settle();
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
    qvtest::settle();
    choose("A1150");
    const std::string a1140 = digest(schedule(), *schedule().findActivity("A1140"));
    wxDatePickerCtrl& start = *editor().startPicker();
    const wxDateTime typed(8, wxDateTime::May, 2025);
    typeInto(*textFieldOf(start), qvtest::typingFor(start, typed));
    ListControlView& table = *view->getTable();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1140"));
    ASSERT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view)->getId() == "A1140"; }));
    qvtest::settle(300);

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
    qvtest::settle(200);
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

// A date field and a text field, left in every way the selection moves.
TEST_F(TypingOwner, EveryWayOfMovingOnKeepsTheTypingWithItsActivity)
{
    for (const char* name : {"Start", "Description"}) {
        for (const Way way : {Way::Row, Way::Bar, Way::Return, Way::Up, Way::Down, Way::PageDown,
                              Way::Tab, Way::GoTo}) {
            SCOPED_TRACE(std::string(name) + ", then " + nameOf(way));
            walk(name, way);
        }
        SCOPED_TRACE(std::string(name) + ", then a click on a node");
        walk(name, Way::Node, true);
    }
}

// Text that reads as no date in the Start field is typing the editor
// refuses: a click on another row waits with the reason and the keys back
// in the field, Save is offered and waits likewise, F4 keeps the editor
// with the text instead of opening the calendar, and the calendar opened
// and closed with Escape leaves the text as typed.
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
        {"a click on another row",
         [&] {
             ListControlView& table = *view->getTable();
             view->scrollToActivity(schedule().findActivity(other), false);
             qvtest::settle();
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

}  // namespace typingownerwalk
