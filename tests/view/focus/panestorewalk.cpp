// Where the keys are after typing in a pane is stored. Every docked pane of
// the project window, found in the running window (the activity editor,
// the task notes, the code strip, the resource assignments, the
// relationship panes, the Text Editor of a text drawn on the network), is
// typed into at its first field or cell, and the typing stored in each way
// the user has: Ctrl+S, F9, the pane's own storing button, Return (where
// Return stores), a click on the activity's row. Then one ordinary key is
// typed. The typing must be stored; the keys must be on a visible control
// of the same pane (on the table after the click, where the user put
// them, and after Return in the code strip or the editor, which is their
// "done"), and the key must go there: never to the table by surprise,
// where a letter starts a new description.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/predsuccpanel.h"
#include "editor/editactivity.h"
#include "gatefixture.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "mousefixture.h"
#include "view/activityeditorpane.h"
#include "view/dockmanager.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
#include "widgets/focusreturn.h"

namespace panestorewalk {

using namespace focustest;

namespace {

// Where a pane is typed into: a field (a text, a box) or a grid's cell.
struct TypingSpot {
    std::string pane;
    wxWindow* field = nullptr;
    wxGrid* grid = nullptr;
    int row = 0;
    int col = 0;
};

class PaneStore : public GateTest {
protected:
    void SetUp() override
    {
        setUpWithPanes({"pred", "succ", "resources", "tasknotes", "acs"});
    }

    wxCommandProcessor& history() { return *view->GetDocument()->GetCommandProcessor(); }

    // An activity with a predecessor, a successor and an assignment, so
    // that every pane has a row to type into.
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
        const Activity* a = focusedActivity(*view);
        if (a && a->getId() == id && view->getSelection()->count() == 1)
            return;
        if (view->getViewType() == 1)
            qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
        else
            clickRowOf(id);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            const Activity* now = focusedActivity(*view);
            return now && now->getId() == id;
        }));
        qvtest::waitForQuiet();
    }

    // The dock name of the pane `window` lies in, "activities" for the
    // table and the chart, empty for none.
    std::string paneOf(wxWindow* window)
    {
        if (!window)
            return "";
        for (wxWindow* activities : {static_cast<wxWindow*>(view->getTable()),
                                     static_cast<wxWindow*>(view->getVisualWindow())})
            if (activities && focusdetail::within(window, activities))
                return "activities";
        wxAuiPaneInfoArray& panes = view->getDockManager()->GetAllPanes();
        for (std::size_t i = 0; i < panes.GetCount(); ++i)
            if (panes.Item(i).window && focusdetail::within(window, panes.Item(i).window))
                return panes.Item(i).name.ToStdString();
        return windowName(window);
    }

    // The first place of `window` the user types into, in window order.
    static bool firstSpot(wxWindow& window, TypingSpot& spot)
    {
        for (wxWindow* child : window.GetChildren()) {
            if (!child->IsShownOnScreen() || !child->IsEnabled())
                continue;
            if (auto* grid = dynamic_cast<wxGrid*>(child)) {
                for (int row = 0; row < grid->GetNumberRows(); ++row)
                    for (int col = 0; col < grid->GetNumberCols(); ++col)
                        if (!grid->IsReadOnly(row, col) && grid->GetColSize(col) > 0 &&
                            col == PredSuccPanel::ColLag) {
                            spot.grid = grid;
                            spot.field = grid->GetGridWindow();
                            spot.row = row;
                            spot.col = col;
                            return true;
                        }
                continue;
            }
            if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
                spot.field = combo;
                return true;
            }
            if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && text->IsEditable()) {
                spot.field = text;
                return true;
            }
            if (firstSpot(*child, spot))
                return true;
        }
        return false;
    }

    // The panes shown, each with the first place it is typed into.
    std::vector<TypingSpot> spots()
    {
        std::vector<TypingSpot> found;
        wxAuiPaneInfoArray& panes = view->getDockManager()->GetAllPanes();
        for (std::size_t i = 0; i < panes.GetCount(); ++i) {
            wxAuiPaneInfo& pane = panes.Item(i);
            if (!pane.IsShown() || !pane.window || !pane.window->IsShownOnScreen())
                continue;
            TypingSpot spot;
            spot.pane = pane.name.ToStdString();
            if (firstSpot(*pane.window, spot))
                found.push_back(spot);
        }
        return found;
    }

    // Gives the keys to the spot and types there: a digit after a field's
    // text (an identifier, a description, notes and an amount all take
    // it), another value of the code strip's box, a new lag in a cell.
    // The control that then holds the keys.
    wxWindow* typeAt(const TypingSpot& spot)
    {
        if (spot.grid) {
            spot.grid->MakeCellVisible(spot.row, spot.col);
            const wxRect cell = spot.grid->CellToRect(spot.row, spot.col);
            qvtest::clickAt(*spot.grid->GetGridWindow(),
                            spot.grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(4, 4));
            qvtest::waitForQuiet();
            qvtest::typeText("4");
            qvtest::waitForQuiet();
            return qvtest::realFocus();
        }
        clickMiddle(*spot.field);
        if (auto* combo = dynamic_cast<wxComboBox*>(spot.field)) {
            const wxString now = combo->GetValue();
            wxString other;
            for (unsigned i = 0; i < combo->GetCount() && other.empty(); ++i)
                if (combo->GetString(i) != now && !combo->GetString(i).StartsWith("<"))
                    other = combo->GetString(i);
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(other.ToStdString());
        } else {
            qvtest::pressKey(WXK_END, wxMOD_CONTROL);
            qvtest::typeText("4");
        }
        qvtest::waitForQuiet();
        return qvtest::realFocus();
    }

    // The pane's own button that stores its typing, enabled by it; null
    // when the pane has none (the editor's buttons are hidden by default).
    static wxButton* storingButton(wxWindow& pane)
    {
        for (const char* label : {"Apply", "Save"})
            if (wxButton* button = buttonLabelled(pane, label);
                button && button->IsShownOnScreen() && button->IsEnabled())
                return button;
        return nullptr;
    }

    // Whether Return in `keys` stores the typing: a field of one line, a
    // box, a grid.
    static bool returnStores(wxWindow* keys)
    {
        auto* text = dynamic_cast<wxTextCtrl*>(keys);
        return !text || !text->IsMultiLine();
    }

    // Walks every pane shown now, each way, from `id`; `walked` keeps the
    // panes done.
    void walk(const wxString& id, std::set<std::string>& walked)
    {
        choose(id);
        // The Text Editor is empty and off while an activity is chosen.
        if (text_ >= 0)
            reloadText();
        const std::vector<TypingSpot> now = spots();
        for (std::size_t p = 0; p < now.size(); ++p) {
            const std::string pane = now[p].pane;
            if (!walked.insert(pane).second)
                continue;
            for (const char* way : {"Ctrl+S", "F9", "the pane's button", "Return", "a click"}) {
                SCOPED_TRACE(pane + ", stored by " + way);
                choose(id);
                if (view->getViewType() == 1 && pane == "loosetext")
                    reloadText();
                TypingSpot spot;
                for (const TypingSpot& found : spots())
                    if (found.pane == pane)
                        spot = found;
                ASSERT_NE(spot.field, nullptr) << "the pane has no field now";
                const wxCommand* mark = history().GetCurrentCommand();
                const std::size_t told = answers.count();
                wxWindow* keys = typeAt(spot);
                ASSERT_EQ(paneOf(keys), pane) << qvtest::describeFocus();
                ASSERT_TRUE(holdsPaneTyping(*view) || view->holdsTyping())
                    << "the typing is not held";
                const std::string way_ = way;
                bool userMoved = false;
                if (way_ == "Ctrl+S") {
                    qvtest::pressKey('S', wxMOD_CONTROL);
                } else if (way_ == "F9") {
                    qvtest::pressKey(WXK_F9);
                } else if (way_ == "the pane's button") {
                    wxWindow* paneWindow = view->getDockManager()->GetPane(pane).window;
                    wxButton* button = storingButton(*paneWindow);
                    if (!button) {
                        undoTo(mark);
                        continue;
                    }
                    clickMiddle(*button);
                } else if (way_ == "Return") {
                    if (!returnStores(keys)) {
                        undoTo(mark);
                        continue;
                    }
                    qvtest::pressKey(WXK_RETURN);
                } else {
                    if (view->getViewType() == 1)
                        qvtest::clickAt(*view->getVisualWindow(), nodeOf(*view, id));
                    else
                        clickRowOf(id);
                    userMoved = true;
                }
                qvtest::waitForQuiet();
                EXPECT_EQ(answers.since(told), "");
                EXPECT_NE(history().GetCurrentCommand(), mark) << "nothing was stored";
                EXPECT_FALSE(holdsPaneTyping(*view) || view->holdsTyping())
                    << "the typing still waits";
                EXPECT_KEYS_IN(*view);
                wxWindow* after = qvtest::realFocus();
                // The code strip's and the editor's Return are their "done":
                // they hand the keys to the activities (the editor's after
                // stepping to the next one), as the user asks of them.
                const bool done = (pane == "acs" || pane == "ae") && way_ == "Return";
                EXPECT_EQ(paneOf(after), userMoved || done ? std::string("activities") : pane)
                    << qvtest::describeFocus();
                // One ordinary key: it stays where the keys are, and starts
                // no change of the activities unless they hold the keys.
                const wxCommand* stored = history().GetCurrentCommand();
                qvtest::typeText("k");
                qvtest::waitForQuiet();
                EXPECT_EQ(history().GetCurrentCommand(), stored);
                // On the activities a letter starts a new description in the
                // editor; in a pane it stays there (a grid opens its cell).
                const Activity* shown = focusedActivity(*view);
                if (!userMoved && !done) {
                    EXPECT_EQ(paneOf(qvtest::realFocus()), pane) << qvtest::describeFocus();
                    if (pane != "ae" && shown)
                        EXPECT_EQ(editor().textControl(EditorText::Description)->GetValue(),
                                  shown->getDescription())
                            << "the key reached the activities";
                }
                undoTo(mark);
            }
        }
    }

    // Drops what was typed and takes back every step after `mark`.
    void undoTo(const wxCommand* mark)
    {
        view->dropTyping();
        while (history().GetCurrentCommand() != mark && history().CanUndo())
            history().Undo();
        qvtest::waitForQuiet();
    }

    // The text drawn on the network shown in the Text Editor again.
    void reloadText() { showInTextEditor(text_); }

    // A text drawn on the network, as Insert > Text and a click where
    // nothing is draw it; the Edit tool chosen again after it.
    void drawText() { drawLooseText(text_); }

    int text_ = -1;
};

}  // namespace

TEST_F(PaneStore, TheKeysStayInThePaneTheTypingWasStoredFrom)
{
    showView(0);
    const wxString id = busy();
    ASSERT_FALSE(id.empty()) << "no activity with relationships and an assignment";
    std::set<std::string> walked;
    walk(id, walked);
    for (const char* pane : {"ae", "tasknotes", "acs", "resources", "pred", "succ"})
        EXPECT_TRUE(walked.count(pane)) << "the walk did not reach " << pane;
    // The Text Editor takes typing in the network, for a text drawn there.
    showView(1);
    drawText();
    reloadText();
    walk(id, walked);
    EXPECT_TRUE(walked.count("loosetext")) << "the walk did not reach the Text Editor";
}

}  // namespace panestorewalk
