// Changes made in the panes and strips of a project window pass the same
// gate as its commands. Every button, grid row and field of every docked
// or floating pane and strip (the Text Editor of a text drawn on the
// network among them), found in the running window, is worked with a new
// description typed into the activity editor and not applied, in the bar
// chart and in the network: the description ends on its activity before
// anything the pane does, or waits in the editor; nothing drops it; and
// the keys stay in the pane, or go where the same work takes them with
// nothing typed: the typing applied on the pane's behalf moves them to no
// other window. With typing the editor refuses, nothing a pane does
// reaches the project (its history, its layout's code ticks, texts and
// lines), the typing stays, and once it is dropped every pane shows what
// the project stores. A Resource Assignments amount that is no number
// holds a click on another activity back with its reason. And the
// relationship panes stay where the user scrolled them when the project
// changes.
#include <functional>
#include <iterator>
#include <map>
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
#include <wx/toplevel.h>

#include "app/commandids.h"
#include "app/projectdocument.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "editor/codeselector.h"
#include "editor/editactivity.h"
#include "editor/keyboardfocus.h"
#include "gatefixture.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "mousefixture.h"
#include "pickerinput.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"
#include "view/dockmanager.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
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
    void SetUp() override { setUpWithPanes({"pred", "succ", "resources", "tasknotes", "acs"}); }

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
        if (view->getViewType() == 1)
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
        else
            clickRowOf(id);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            const Activity* a = focusedActivity(*view);
            return a && a->getId() == id;
        }));
        qvtest::waitForQuiet();
    }

    // `id` chosen, unless it is shown already; in the network the text
    // drawn there is in the Text Editor as well (a press on a node lets go
    // of it).
    void chooseAgain(const wxString& id)
    {
        const Activity* a = focusedActivity(*view);
        if (!a || a->getId() != id || view->getSelection()->count() != 1 ||
            editor().textControl(EditorText::Id)->GetValue() != id)
            choose(id);
        if (text_ == -1 || view->getViewType() != 1)
            return;
        showInTextEditor(text_);
    }

    bool reachesTextEditor(const wxString& id)
    {
        for (const Spot& spot : spots(id))
            if (spot.pane == "loosetext")
                return true;
        return false;
    }

    LooseTextEdit* textEditor()
    {
        return dynamic_cast<LooseTextEdit*>(view->getDockManager()->GetPane("loosetext").window);
    }

    // A text drawn on the network, as Insert > Text and a click where
    // nothing is draw it, for the Text Editor to be walked with the panes;
    // the Edit tool chosen again after it.
    void drawText() { drawLooseText(text_); }

    // What the layout keeps that the panes change without the history
    // when they go wrong: the codes' ticks, the texts, the network lines.
    std::string layoutState()
    {
        LayoutData& layout = *view->activeLayout();
        std::string state = "ticks:";
        for (const CodeOption& option : layout.codeOptions())
            state += " " + option.codeName().ToStdString() + (option.isShown() ? "+" : "-");
        state += "\ntexts:";
        for (const auto& [id, text] : layout.looseTexts())
            state += " " + std::to_string(id) + "=\"" + text->text().ToStdString() + "\" " +
                     text->font.face.ToStdString() + " " + std::to_string(text->line);
        state += "\nlines:";
        for (const auto& [id, line] : layout.networkLines())
            state += " " + id.ToStdString() + "=" + std::to_string(line);
        return state;
    }

    // What a pane shows that the project does not store for `id`, typing
    // dropped: one line each, empty when every pane shows the store.
    std::string panesUnlikeStore(const wxString& id)
    {
        std::string unlike;
        const Activity* a = schedule().findActivity(id);
        if (!a)
            return "the activity is gone";
        if (editor().textControl(EditorText::Id)->GetValue() != id ||
            editor().textControl(EditorText::Description)->GetValue() != a->getDescription())
            unlike += "the editor\n";
        DockManager& dock = *view->getDockManager();
        if (auto* strip = dynamic_cast<ActivityCodeSelector*>(dock.GetPane("acs").window)) {
            std::set<wxString> seen;
            std::map<wxString, wxString> values = schedule().codeValuesOf(id);
            for (const CodeOption& option : view->activeLayout()->codeOptions()) {
                const CodeCtrl* box = strip->box(option.codeName());
                // The first option naming a code is the one its box shows.
                if (!box || !seen.insert(option.codeName()).second)
                    continue;
                if (box->checkBox() && box->checkBox()->GetValue() != option.isShown())
                    unlike += "the strip's tick of " + option.codeName().ToStdString() + "\n";
                const auto value = values.find(option.codeName());
                const wxString stored = value != values.end() ? value->second : "<unassigned>";
                if (box->combo() && box->combo()->GetValue() != stored)
                    unlike += "the strip's value of " + option.codeName().ToStdString() + "\n";
            }
        }
        // The relationship rows, by the activity at their other end (what a
        // cell holds typed is the grid's own typing, kept or dropped by its
        // own rules).
        for (const char* name : {"pred", "succ"}) {
            auto* panel = dynamic_cast<PredSuccPanel*>(dock.GetPane(name).window);
            if (!panel)
                continue;
            const bool preds = panel->isPredecessorPanel();
            std::multiset<wxString> stored, shown;
            for (const Relationship& r : preds ? a->predecessors() : a->successors())
                stored.insert((preds ? r.getPredecessor() : r.getSuccessor())->getId());
            wxGrid& grid = *panel->grid();
            for (int row = 0; row + 1 < grid.GetNumberRows(); ++row)
                shown.insert(grid.GetCellValue(row, PredSuccPanel::ColId));
            if (shown != stored)
                unlike += std::string("the ") + name + " pane's rows\n";
        }
        if (auto* assignments = dynamic_cast<AssignResources*>(dock.GetPane("resources").window)) {
            const auto range = schedule().resourceLibrary().assignmentsOfActivity(a);
            const auto held = static_cast<std::size_t>(std::distance(range.begin(), range.end()));
            if (assignments->holdsEdits() || assignments->list()->getRowCount() != held)
                unlike += "the assignments\n";
        }
        if (auto* notes = dynamic_cast<TaskNotes*>(dock.GetPane("tasknotes").window);
            notes && notes->textControl()->GetValue() != a->getNotes())
            unlike += "the task notes\n";
        if (LooseTextEdit* texts = textEditor(); texts && text_ != -1) {
            LayoutData& layout = *view->activeLayout();
            if (texts->holdsTyping() || !layout.hasLooseText(text_) ||
                (view->selectedLooseText() == text_ &&
                 texts->textControl()->GetValue() != layout.looseText(text_).text()))
                unlike += "the Text Editor\n";
        }
        return unlike;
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

    // The text drawn for the network's walks; -1 before.
    int text_ = -1;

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
        if (viewType == 1 && text_ == -1)
            drawText();
        chooseAgain(id);
        const std::size_t count = spots(id).size();
        ASSERT_GE(count, 8u);
        if (viewType == 1)
            ASSERT_TRUE(reachesTextEditor(id)) << "the walk does not reach the Text Editor";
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
        if (viewType == 1 && text_ == -1)
            drawText();
        chooseAgain(id);
        const std::size_t count = spots(id).size();
        if (viewType == 1)
            ASSERT_TRUE(reachesTextEditor(id)) << "the walk does not reach the Text Editor";
        CancelDialogs cancel;
        const wxString taken = rows(*view).front()->getId();
        ASSERT_NE(taken, id);
        for (std::size_t i = 0; i < count; ++i) {
            chooseAgain(id);
            std::vector<Spot> now = spots(id);
            ASSERT_LT(i, now.size());
            SCOPED_TRACE(now[i].name);
            const wxCommand* mark = history().GetCurrentCommand();
            const std::string layout = layoutState();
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
            // Nothing the pane did reached the layout past the history, and
            // with the typing dropped each pane shows what is stored: a
            // control left as the refused work set it would store it later,
            // unasked.
            EXPECT_EQ(layoutState(), layout);
            EXPECT_EQ(panesUnlikeStore(id), "");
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
    clickRowOf(other);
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
    clickRowOf(next);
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

    // Identifiers entered into the entry row one after another, with Return,
    // until the rows overflow the pane and beyond: after each the new
    // entry row is in sight, holding the keys for the next one. The
    // activities entered are tasks that do not lead to the chosen one, so
    // that no relationship makes a loop.
    most = schedule().findActivity(most->getId());
    ASSERT_NE(most, nullptr);
    std::set<const Activity*> leading{most};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Activity* a : rows(*view))
            if (!leading.count(a))
                for (const Relationship& r : a->successors())
                    if (leading.count(r.getSuccessor())) {
                        leading.insert(a);
                        grew = true;
                        break;
                    }
    }
    std::vector<const Activity*> free;
    for (const Activity* a : rows(*view)) {
        bool related = false;
        for (const Relationship& r : most->successors())
            related = related || r.getSuccessor() == a;
        if (!related && !leading.count(a) && a->getType() == Activity::Task)
            free.push_back(a);
    }
    const int entry = grid.GetNumberRows() - 1;
    grid.MakeCellVisible(entry, PredSuccPanel::ColId);
    ASSERT_TRUE(qvtest::waitUntil([&] { return grid.IsVisible(entry, PredSuccPanel::ColId); }));
    const wxRect cell = grid.CellToRect(entry, PredSuccPanel::ColId);
    int cx = 0, cy = 0;
    grid.CalcScrolledPosition(cell.x + 4, cell.y + cell.height / 2, &cx, &cy);
    qvtest::clickAt(*grid.GetGridWindow(), wxPoint(cx, cy));
    ASSERT_TRUE(qvtest::waitUntil([&] { return grid.GetGridCursorRow() == entry; }));
    // The pane's own window, floated, has the keys before they type.
    auto* floated = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&grid));
    ASSERT_NE(floated, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*floated));
    ASSERT_KEYS_IN(*view, grid.GetGridWindow());
    int overflowed = 0;
    for (std::size_t i = 0; i < free.size() && overflowed < 2; ++i) {
        SCOPED_TRACE("entered " + free[i]->getId().ToStdString());
        const std::size_t before = most->successors().size();
        const std::size_t told = answers.count();
        qvtest::typeText(free[i]->getId().ToStdString());
        qvtest::pressKey(WXK_RETURN);
        ASSERT_TRUE(qvtest::waitUntil([&] { return most->successors().size() == before + 1; }))
            << "no relationship was made: " << answers.since(told);
        const int last = grid.GetNumberRows() - 1;
        EXPECT_TRUE(qvtest::waitUntil([&] { return grid.IsVisible(last, PredSuccPanel::ColId); }))
            << "the entry row is out of sight";
        EXPECT_EQ(grid.GetGridCursorRow(), last);
        EXPECT_KEYS_IN(*view, grid.GetGridWindow());
        if (!grid.IsVisible(0, PredSuccPanel::ColId, false))
            ++overflowed;
    }
    EXPECT_EQ(overflowed, 2) << "the rows never overflowed the pane";
}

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
