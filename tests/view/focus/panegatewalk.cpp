// Changes made in the panes and strips of a project window pass the same
// gate as its commands. Every button, grid row and field of every docked
// pane and strip, found in the running window, is worked with a new
// description typed into the activity editor and not applied, in the bar
// chart and in the network: the description ends on its activity before
// anything the pane does, or waits in the editor; nothing drops it; and
// the keys stay in the pane, or go where the same work takes them with
// nothing typed: the typing applied on the pane's behalf moves them to no
// other window. With
// typing the editor refuses, nothing a pane does reaches the project, and
// the typing stays. A Resource Assignments amount that is no number holds
// a click on another activity back with its reason. And the relationship
// panes stay where the user scrolled them when the project changes.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "dialogs/predsuccpanel.h"
#include "editor/editactivity.h"
#include "editor/keyboardfocus.h"
#include "gatefixture.h"
#include "model/activitymanager.h"
#include "pickerinput.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"
#include "view/dockmanager.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/focusreturn.h"

namespace panegatewalk {

using namespace focustest;

namespace {

// Ends every modal window with Cancel once its loop runs, keeping its
// title.
class CancelDialogs : public wxModalDialogHook {
public:
    CancelDialogs() { Register(); }
    ~CancelDialogs() override { Unregister(); }
    CancelDialogs(const CancelDialogs&) = delete;
    CancelDialogs& operator=(const CancelDialogs&) = delete;
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        wxWeakRef<wxDialog> target(dialog);
        wxTheApp->CallAfter([target] {
            if (target && target->IsModal())
                target->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// One thing of a pane the user works: a button, a grid's cell, a field.
struct Spot {
    std::string name;
    std::function<void()> work;
    // The dock name of its pane.
    std::string pane;
};

class PaneGate : public GateTest {
protected:
    void SetUp() override
    {
        GateTest::SetUp();
        if (HasFatalFailure())
            return;
        view->setAutoScheduling(false);
        for (const char* pane : {"pred", "succ", "resources", "tasknotes", "acs"})
            if (!view->isPaneShown(pane))
                view->togglePane(pane);
        qvtest::waitForQuiet();
    }

    void showView(int type)
    {
        if (view->getViewType() == type)
            return;
        qvtest::pressKey(type == 1 ? 'D' : 'B', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::waitUntil([&] { return view->getViewType() == type; }));
        qvtest::waitForQuiet();
    }

    // An activity with a predecessor, a successor and a resource
    // assignment, so that every pane has rows.
    wxString busy()
    {
        for (const Activity* a : rows(*view))
            if (!a->predecessors().empty() && !a->successors().empty() &&
                !schedule().resourceLibrary().assignmentsOfActivity(a).empty() &&
                a->getType() == Activity::Task)
                return a->getId();
        return wxString();
    }

    void choose(const wxString& id)
    {
        if (view->getViewType() == 1) {
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
        } else {
            ListControlView& table = *view->getTable();
            view->scrollToActivity(schedule().findActivity(id), false);
            qvtest::waitForQuiet();
            qvtest::clickAt(table, pvtest::descriptionCellOf(table, id));
        }
        ASSERT_TRUE(qvtest::waitUntil([&] {
            const Activity* a = focusedActivity(*view);
            return a && a->getId() == id;
        }));
        qvtest::waitForQuiet();
    }

    // `id` chosen, unless it is shown already.
    void chooseAgain(const wxString& id)
    {
        const Activity* a = focusedActivity(*view);
        if (!a || a->getId() != id || view->getSelection()->count() != 1 ||
            editor().textControl(EditorText::Id)->GetValue() != id)
            choose(id);
    }

    // Everything of the docked panes (the editor itself left out) the user
    // can work, read from the running window.
    std::vector<Spot> spots(const wxString& focused)
    {
        std::vector<Spot> found;
        wxAuiPaneInfoArray& panes = view->getDockManager()->GetAllPanes();
        for (std::size_t i = 0; i < panes.GetCount(); ++i) {
            wxAuiPaneInfo& pane = panes.Item(i);
            if (!pane.IsShown() || !pane.window || pane.name == "ae" ||
                !pane.window->IsShownOnScreen())
                continue;
            const std::size_t from = found.size();
            collect(*pane.window, pane.name.ToStdString(), focused, found);
            for (std::size_t at = from; at < found.size(); ++at)
                found[at].pane = pane.name.ToStdString();
        }
        // Rows of one kind are worked once: the first relationship row and
        // the entry row of each grid, the first assignment's fields.
        std::vector<Spot> kinds;
        std::set<std::string> seen;
        for (Spot& spot : found)
            if (seen.insert(spot.name).second)
                kinds.push_back(std::move(spot));
        return kinds;
    }

    void collect(wxWindow& window, const std::string& pane, const wxString& focused,
                 std::vector<Spot>& found)
    {
        for (wxWindow* child : window.GetChildren()) {
            if (!child->IsShownOnScreen() || !child->IsEnabled())
                continue;
            const std::string at = pane + " > ";
            if (auto* button = dynamic_cast<wxButton*>(child)) {
                found.push_back({at + "button " + button->GetLabelText().ToStdString(),
                                 [button] { clickMiddle(*button); }});
            } else if (auto* grid = dynamic_cast<wxGrid*>(child)) {
                for (int row = 0; row < grid->GetNumberRows(); ++row) {
                    const bool entry = row == grid->GetNumberRows() - 1;
                    const int col = entry ? PredSuccPanel::ColId : PredSuccPanel::ColLag;
                    // The entry row relates an activity not yet related;
                    // a lag cell takes a new lag.
                    const std::string typed = entry ? unrelatedTo(focused) : "3";
                    found.push_back({at + (entry ? "entry row" : "relationship row's lag"),
                                     [grid, row, col, typed] {
                                         const wxRect cell = grid->CellToRect(row, col);
                                         qvtest::clickAt(*grid->GetGridWindow(),
                                                         cell.GetPosition() + wxPoint(4, 4));
                                         qvtest::waitForQuiet();
                                         qvtest::typeText(typed);
                                         qvtest::pressKey(WXK_RETURN);
                                     }});
                }
                continue;
            } else if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
                found.push_back({at + "box " + combo->GetName().ToStdString(), [combo] {
                                     clickMiddle(*combo);
                                     qvtest::pressKey('A', wxMOD_CONTROL);
                                     qvtest::typeText("Walked");
                                     qvtest::pressKey(WXK_RETURN);
                                 }});
                continue;
            } else if (auto* radio = dynamic_cast<wxRadioButton*>(child)) {
                found.push_back({at + "radio", [radio] { clickMiddle(*radio); }});
            } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
                found.push_back({at + "check " + box->GetLabelText().ToStdString(),
                                 [box] { clickMiddle(*box); }});
            } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
                found.push_back({at + "choice", [choice] {
                                     qvtest::focusOn(*choice);
                                     qvtest::pressKey(choice->GetSelection() <= 0 ? WXK_END
                                                                                  : WXK_HOME);
                                 }});
            } else if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && text->IsEditable()) {
                // The notes are one of the editor's own fields; an amount is
                // the assignments' own typing, left with Tab.
                found.push_back({at + "field " + text->GetName().ToStdString(), [text] {
                                     clickMiddle(*text);
                                     qvtest::pressKey('A', wxMOD_CONTROL);
                                     qvtest::typeText("2");
                                     qvtest::pressKey(WXK_TAB);
                                 }});
            }
            collect(*child, pane, focused, found);
        }
    }

    std::string unrelatedTo(const wxString& id)
    {
        const Activity* focused = schedule().findActivity(id);
        std::set<const Activity*> related{focused};
        for (const Relationship& r : focused->predecessors())
            related.insert(r.getPredecessor());
        for (const Relationship& r : focused->successors())
            related.insert(r.getSuccessor());
        for (const Activity* a : rows(*view))
            if (!related.count(a) && a->getType() == Activity::Task)
                return a->getId().ToStdString();
        return "";
    }

    wxCommandProcessor& history() { return *view->GetDocument()->GetCommandProcessor(); }

    // The dock name of the pane that holds the keys, "activities" for the
    // table and the chart, else the window's name.
    std::string keysAt()
    {
        wxWindow* keys = qvtest::realFocus();
        if (!keys)
            return "nothing";
        for (wxWindow* activities : {static_cast<wxWindow*>(view->getTable()),
                                     static_cast<wxWindow*>(view->getVisualWindow())})
            if (activities && focusdetail::within(keys, activities))
                return "activities";
        wxAuiPaneInfoArray& panes = view->getDockManager()->GetAllPanes();
        for (std::size_t i = 0; i < panes.GetCount(); ++i)
            if (panes.Item(i).window && focusdetail::within(keys, panes.Item(i).window))
                return panes.Item(i).name.ToStdString();
        return windowName(keys);
    }

    // Where the spot `i` leaves the keys with nothing typed, the project
    // given back afterwards.
    std::string keysWithNothingTyped(const wxString& id, std::size_t i)
    {
        chooseAgain(id);
        std::vector<Spot> now = spots(id);
        if (i >= now.size())
            return "no such spot";
        const wxCommand* mark = history().GetCurrentCommand();
        now[i].work();
        qvtest::waitForQuiet();
        const std::string keys = keysAt();
        view->dropTyping();
        qvtest::pressKey(WXK_ESCAPE);
        while (history().GetCurrentCommand() != mark && history().CanUndo())
            history().Undo();
        qvtest::waitForQuiet();
        return keys;
    }

    // Each spot worked with a new description typed for `id`.
    void walkValid(int viewType)
    {
        showView(viewType);
        const wxString id = busy();
        ASSERT_FALSE(id.empty()) << "no activity with relationships and an assignment";
        choose(id);
        const std::size_t count = spots(id).size();
        ASSERT_GE(count, 8u);
        CancelDialogs cancel;
        for (std::size_t i = 0; i < count; ++i) {
            chooseAgain(id);
            std::vector<Spot> now = spots(id);
            ASSERT_LT(i, now.size());
            SCOPED_TRACE(now[i].name);
            const wxCommand* mark = history().GetCurrentCommand();
            const std::string typed = "W" + std::to_string(i);
            typeInto(*editor().textControl(EditorText::Description), typed);
            now[i].work();
            qvtest::waitForQuiet();
            EXPECT_KEYS_IN(*view);
            const std::string keys = keysAt();
            const std::string pane = now[i].pane;
            const Activity* held = schedule().findActivity(id);
            ASSERT_NE(held, nullptr);
            const bool applied = held->getDescription() == typed;
            const bool waits = editor().hasPendingChanges() &&
                               editor().textControl(EditorText::Id)->GetValue() == id &&
                               editor().textControl(EditorText::Description)->GetValue() == typed;
            EXPECT_TRUE(applied || waits) << "the description typed is gone";
            // Whatever the pane did came after the typing: the typing is
            // the first step after the mark.
            if (applied) {
                const wxList& done = history().GetCommands();
                const wxList::compatibility_iterator first =
                    mark ? done.Find(const_cast<wxCommand*>(mark))->GetNext() : done.GetFirst();
                ASSERT_TRUE(first);
                EXPECT_EQ(static_cast<wxCommand*>(first->GetData())->GetName(), "Activity Change");
            }
            view->dropTyping();
            qvtest::pressKey(WXK_ESCAPE);
            while (history().GetCurrentCommand() != mark && history().CanUndo())
                history().Undo();
            qvtest::waitForQuiet();
            // Keys that left the pane are checked against the same work
            // done with nothing typed (the code strip's Return hands them
            // to the activities itself).
            if (keys != pane)
                EXPECT_EQ(keys, keysWithNothingTyped(id, i))
                    << "the typing applied for the pane moved the keys";
        }
    }

    // Each spot worked with an identifier typed that another activity has:
    // nothing reaches the project and the typing stays.
    void walkRefused(int viewType)
    {
        showView(viewType);
        const wxString id = busy();
        ASSERT_FALSE(id.empty());
        choose(id);
        const std::size_t count = spots(id).size();
        CancelDialogs cancel;
        const wxString taken = rows(*view).front()->getId();
        ASSERT_NE(taken, id);
        for (std::size_t i = 0; i < count; ++i) {
            chooseAgain(id);
            std::vector<Spot> now = spots(id);
            ASSERT_LT(i, now.size());
            SCOPED_TRACE(now[i].name);
            const wxCommand* mark = history().GetCurrentCommand();
            typeInto(*editor().textControl(EditorText::Id), taken.ToStdString());
            now[i].work();
            qvtest::waitForQuiet();
            EXPECT_EQ(history().GetCurrentCommand(), mark) << "the project changed";
            EXPECT_EQ(editor().textControl(EditorText::Id)->GetValue(), taken);
            EXPECT_TRUE(editor().hasPendingChanges());
            ASSERT_NE(focusedActivity(*view), nullptr);
            EXPECT_EQ(focusedActivity(*view)->getId(), id);
            view->dropTyping();
            qvtest::pressKey(WXK_ESCAPE);
            while (history().GetCurrentCommand() != mark && history().CanUndo())
                history().Undo();
            qvtest::waitForQuiet();
        }
    }
};

}  // namespace

TEST_F(PaneGate, EveryPaneKeepsTheEditorsTypingInTheBarChart)
{
    walkValid(0);
}

TEST_F(PaneGate, EveryPaneKeepsTheEditorsTypingInTheNetwork)
{
    walkValid(1);
}

TEST_F(PaneGate, NothingAPaneDoesPassesTypingTheEditorRefuses)
{
    walkRefused(0);
    walkRefused(1);
}

// An amount of the Resource Assignments that is no number, then a click on
// another row: the click waits with the reason, the keys back on the
// amount, the text as typed; Cancel under the assignments drops it and the
// click goes through.
TEST_F(PaneGate, AnAmountThatIsNoNumberHoldsAClickOnAnotherActivity)
{
    showView(0);
    const wxString id = busy();
    ASSERT_FALSE(id.empty());
    choose(id);
    auto* pane =
        dynamic_cast<AssignResources*>(view->getDockManager()->GetPane("resources").window);
    ASSERT_NE(pane, nullptr);
    ASSERT_GT(pane->list()->getRowCount(), 0u);
    FixedFieldCtrl* locked =
        pane->totalField(0)->isLocked() ? pane->totalField(0) : pane->dailyField(0);
    wxTextCtrl& amount = *locked->text();
    const wxCommand* mark = history().GetCurrentCommand();
    typeInto(amount, "12x");
    ASSERT_EQ(amount.GetValue(), "12x");
    const wxString other = rows(*view).front()->getId();
    const std::size_t told = answers.count();
    ListControlView& table = *view->getTable();
    view->scrollToActivity(schedule().findActivity(other), false);
    qvtest::waitForQuiet();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, other));
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }));
    EXPECT_TRUE(answers.saidSince(told, "is not a number")) << answers.since(told);
    EXPECT_EQ(focusedActivity(*view)->getId(), id);
    EXPECT_EQ(amount.GetValue(), "12x");
    EXPECT_EQ(history().GetCurrentCommand(), mark);
    EXPECT_KEYS_IN(*view, &amount);
    // Dropped, the next click goes through (on another row: the same spot
    // again at once would be a double click).
    view->dropTyping();
    wxString next;
    for (const Activity* a : rows(*view))
        if (next.empty() && a->getId() != id && a->getId() != other)
            next = a->getId();
    view->scrollToActivity(schedule().findActivity(next), false);
    qvtest::waitForQuiet();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, next));
    EXPECT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view)->getId() == next; }))
        << "the click after the typing was dropped did not choose";
}

// The Successors pane scrolled down and to the right by the user keeps its
// place when the project changes under it (F9, Undo); an identifier
// entered into the entry row brings the new entry row into sight.
TEST_F(PaneGate, TheRelationshipPanesStayWhereTheyAreScrolled)
{
    showView(0);
    // The activity with the most successors.
    const Activity* most = nullptr;
    for (const Activity* a : rows(*view))
        if (!most || a->successors().size() > most->successors().size())
            most = a;
    ASSERT_NE(most, nullptr);
    choose(most->getId());
    auto* panel = dynamic_cast<PredSuccPanel*>(view->getDockManager()->GetPane("succ").window);
    ASSERT_NE(panel, nullptr);
    wxGrid& grid = *panel->grid();
    // Narrow and low, so that the rows and columns do not all show.
    view->getDockManager()->GetPane("succ").Float().FloatingSize(wxSize(220, 110));
    view->getDockManager()->Update();
    ASSERT_TRUE(qvtest::waitForMapped(grid));
    int x0 = 0, y0 = 0;
    grid.GetViewStart(&x0, &y0);
    const wxPoint middle(grid.GetGridWindow()->GetSize().x / 2,
                         grid.GetGridWindow()->GetSize().y / 2);
    qvtest::wheelAt(*grid.GetGridWindow(), middle, -2);
    qvtest::wheelAt(*grid.GetGridWindow(), middle, -2, true);
    qvtest::waitForQuiet();
    int x1 = 0, y1 = 0;
    grid.GetViewStart(&x1, &y1);
    ASSERT_TRUE(x1 != x0 || y1 != y0) << "the pane did not scroll";
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"F9",
         [&] {
             focusActivities(*view);
             qvtest::pressKey(WXK_F9);
         }},
        {"a description applied, then Undo",
         [&] {
             typeInto(*editor().textControl(EditorText::Description), "Scrolled");
             // Applied where it stays: Ctrl+Return.
             qvtest::pressKey(WXK_RETURN, wxMOD_CONTROL);
             qvtest::waitForQuiet();
             focusActivities(*view);
             qvtest::pressKey('Z', wxMOD_CONTROL);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        qvtest::waitForQuiet();
        int x = 0, y = 0;
        grid.GetViewStart(&x, &y);
        EXPECT_EQ(x, x1);
        EXPECT_EQ(y, y1);
    }
}

}  // namespace panegatewalk

namespace panegatewalk {
namespace {

wxButton* buttonLabelled(wxWindow& window, const wxString& label)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabelText() == label)
            return button;
        if (wxButton* found = buttonLabelled(*child, label))
            return found;
    }
    return nullptr;
}

}  // namespace

// The Resource Assignments' Library... with typing the editor refuses: the
// library, whose OK changes the project, does not open over typing it
// could never store past (the refused field is out of reach behind it);
// the reason is told and the typing stays. Dropped, the button opens it.
TEST_F(PaneGate, TheResourceLibraryWaitsForTypingTheEditorRefuses)
{
    showView(0);
    const wxString id = busy();
    ASSERT_FALSE(id.empty());
    choose(id);
    wxWindow* pane = view->getDockManager()->GetPane("resources").window;
    ASSERT_NE(pane, nullptr);
    wxButton* library = buttonLabelled(*pane, "Library...");
    ASSERT_NE(library, nullptr);
    const wxString taken = rows(*view).front()->getId();
    ASSERT_NE(taken, id);
    const wxCommand* mark = history().GetCurrentCommand();
    CancelDialogs opened;
    typeInto(*editor().textControl(EditorText::Id), taken.ToStdString());
    const std::size_t told = answers.count();
    clickMiddle(*library);
    ASSERT_TRUE(qvtest::waitUntil([&] { return answers.count() > told; }))
        << "no reason was told";
    qvtest::waitForQuiet();
    EXPECT_TRUE(opened.titles.empty()) << "a window opened over the refused typing: "
                                       << opened.titles.front();
    EXPECT_EQ(editor().textControl(EditorText::Id)->GetValue(), taken);
    EXPECT_EQ(history().GetCurrentCommand(), mark);
    view->dropTyping();
    qvtest::waitForQuiet();
    clickMiddle(*library);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !opened.titles.empty(); }))
        << "the library did not open once the typing was dropped";
}

}  // namespace panegatewalk
