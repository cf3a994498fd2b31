// The Predecessors and Successors panes of a copy of the sample, shown
// and typed into with real keys and clicks: what the tests of their cells'
// typing share.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "app/commandids.h"
#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "dialogs/activityeditoroptionsdlg.h"
#include "dialogs/predsuccpanel.h"
#include "editor/editactivity.h"
#include "gatefixture.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "projecttabs.h"
#include "view/customchildframe.h"
#include "view/dockmanager.h"

namespace gridtyping {

using namespace focustest;

class GridTyping : public GateTest {
protected:
    void SetUp() override
    {
        setUpWithPanes({"pred", "succ"});
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(qvtest::waitUntil([&] { return grid("succ").IsShownOnScreen(); }));
    }

    PredSuccPanel& panel(const char* name)
    {
        return *dynamic_cast<PredSuccPanel*>(view->getDockManager()->GetPane(name).window);
    }
    wxGrid& grid(const char* name) { return *panel(name).grid(); }
    wxCommandProcessor& history() { return *view->GetDocument()->GetCommandProcessor(); }
    // Every step done since `mark` undone.
    void undoTo(const wxCommand* mark)
    {
        while (history().GetCurrentCommand() != mark && history().CanUndo())
            history().Undo();
    }

    // A task with a predecessor and a successor.
    const Activity* busy()
    {
        for (const Activity* a : rows(*view))
            if (!a->predecessors().empty() && !a->successors().empty() &&
                a->getType() == Activity::Task)
                return a;
        return nullptr;
    }

    // A task not related to `to`, other than `besides`.
    const Activity* unrelated(const Activity* to, const Activity* besides = nullptr)
    {
        for (const Activity* a : rows(*view)) {
            if (a == to || a == besides || a->getType() != Activity::Task)
                continue;
            bool related = false;
            for (const Relationship& r : to->predecessors())
                related = related || r.getPredecessor() == a;
            for (const Relationship& r : to->successors())
                related = related || r.getSuccessor() == a;
            if (!related)
                return a;
        }
        return nullptr;
    }

    // A busy task chosen, and two tasks related to it in no way; the ID
    // field holds the second one's identifier, which the editor refuses.
    // `third` is null when the rows lack any of them.
    struct Refused {
        const Activity* shown = nullptr;
        const Activity* other = nullptr;
        const Activity* third = nullptr;
    };
    Refused chooseWithTheIdRefused()
    {
        Refused r;
        const Activity* shown = busy();
        const Activity* other = shown ? unrelated(shown) : nullptr;
        const Activity* third = other ? unrelated(shown, other) : nullptr;
        if (!third)
            return r;
        choose(shown);
        if (::testing::Test::HasFatalFailure())
            return r;
        typeInto(*editor().textControl(EditorText::Id), third->getId().ToStdString());
        return {shown, other, third};
    }

    void choose(const Activity* activity)
    {
        clickRowOf(activity->getId());
        ASSERT_TRUE(qvtest::waitUntil([&] { return focusedActivity(*view) == activity; }));
        ASSERT_TRUE(qvtest::waitUntil([&] { return panel("succ").shownActivity() == activity; }));
    }

    // `text` typed into cell (row, col) of `pane` after a click on it,
    // without Return: the cell's editor is left open.
    void typeIntoCell(const char* pane, int row, int col, const std::string& text)
    {
        wxGrid& g = grid(pane);
        g.MakeCellVisible(row, col);
        qvtest::waitForQuiet();
        const wxRect cell = g.CellToRect(row, col);
        wxPoint at = cell.GetPosition() + wxPoint(4, cell.height / 2);
        int x = 0, y = 0;
        g.CalcScrolledPosition(at.x, at.y, &x, &y);
        qvtest::clickAt(*g.GetGridWindow(), wxPoint(x, y));
        ASSERT_TRUE(qvtest::waitUntil(
            [&] { return g.GetGridCursorRow() == row && g.GetGridCursorCol() == col; }));
        qvtest::typeText(text);
        ASSERT_TRUE(qvtest::waitUntil([&] { return cellText(g) == wxString(text); }))
            << "the cell's editor holds \"" << cellText(g) << "\"";
    }

    // A change typed into `pane`: `other`'s identifier into its entry row,
    // or 4 more than the lag of `first`, the relationship of its first row.
    void typeChange(const char* pane, bool entry, const Activity* other, const Relationship& first)
    {
        if (entry)
            typeIntoCell(pane, grid(pane).GetNumberRows() - 1, PredSuccPanel::ColId,
                         other->getId().ToStdString());
        else
            typeIntoCell(pane, 0, PredSuccPanel::ColLag, std::to_string(first.getLag().count + 4));
    }

    // Whether the lag typeChange typed is `first`'s now; `dropped` says
    // when not.
    static void expectLagTyped(const Relationship& first, const char* dropped)
    {
        const Relationship now =
            findRelationship(first.getPredecessor(), first.getSuccessor(), first.getType());
        EXPECT_EQ(now.getLag().count, first.getLag().count + 4) << dropped;
    }

    // The control of the open editor of `g`; null when none is open.
    static wxWindow* cellControl(wxGrid& g)
    {
        if (!g.IsCellEditControlShown())
            return nullptr;
        wxGridCellEditor* editor = g.GetCellEditor(g.GetGridCursorRow(), g.GetGridCursorCol());
        wxWindow* control = editor->GetControl();
        editor->DecRef();
        return control;
    }

    // What the open editor of `g` holds; empty when none is open.
    static wxString cellText(wxGrid& g)
    {
        if (!g.IsCellEditControlShown())
            return wxString();
        wxGridCellEditor* editor = g.GetCellEditor(g.GetGridCursorRow(), g.GetGridCursorCol());
        const wxString text = editor->GetValue();
        editor->DecRef();
        return text;
    }

    // The type after the one row 0 of `pane` shows (as Down reaches it),
    // chosen from the cell's list with the mouse or the keys; `wanted` is
    // that type.
    void chooseNextType(const char* pane, bool mouse, Relationship::Type& wanted);
};

// Every message in the toolkit's own box, which takes the keys from the
// window as on a desktop; each is answered with its OK (a question that
// offers Cancel, with Cancel) once the window manager has made it the
// active window.
class RealBoxes : public qrv::Notifier {
public:
    int messageBox(const wxString& message, const wxString& caption, long style) override
    {
        told.push_back(message);
        wxTimer answer;
        const int response = (style & wxCANCEL) ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK;
        answer.Bind(wxEVT_TIMER, [response](wxTimerEvent&) {
            GList* tops = gtk_window_list_toplevels();
            for (GList* at = tops; at; at = at->next)
                if (GTK_IS_MESSAGE_DIALOG(at->data) && gtk_window_is_active(GTK_WINDOW(at->data)))
                    gtk_dialog_response(GTK_DIALOG(at->data), response);
            g_list_free(tops);
        });
        answer.Start(50);
        return WxNotifier().messageBox(message, caption, style);
    }
    std::vector<wxString> told;
};

// Where the user goes after typing into a cell.
enum class Away { ClickOnAnother, F9 };

// The items of the list a combo box has popped up, in its order; empty
// while none is up.
inline std::vector<GtkWidget*> poppedUpItems()
{
    std::vector<GtkWidget*> items;
    GtkWidget* grab = gtk_grab_get_current();
    if (!grab || !GTK_IS_MENU(grab) || !gtk_widget_get_mapped(grab))
        return items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(grab));
    for (GList* each = children; each; each = each->next)
        if (GTK_IS_MENU_ITEM(each->data) && gtk_widget_get_visible(GTK_WIDGET(each->data)))
            items.push_back(GTK_WIDGET(each->data));
    g_list_free(children);
    return items;
}

// With the mouse: a double click on the cell, a click opening the list, a
// click on the type; with the keys: Alt+Down, Down, Return.
inline void GridTyping::chooseNextType(const char* pane, bool mouse, Relationship::Type& wanted)
{
    PredSuccPanel& p = panel(pane);
    wxGrid& g = grid(pane);
    const wxArrayString choices = p.typeChoices(0);
    ASSERT_GE(choices.size(), 2u) << "the first row offers one type";
    const Relationship was = p.shownRelationships().front();
    const int now = choices.Index(relationshipTypeNames().at(was.getType()));
    ASSERT_NE(now, wxNOT_FOUND);
    const int next = (now + 1) % int(choices.size());
    for (const auto& [type, name] : relationshipTypeNames())
        if (name == choices[next])
            wanted = type;
    const wxRect cell = g.CellToRect(0, PredSuccPanel::ColType);
    int x = 0, y = 0;
    g.CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    qvtest::doubleClickAt(*g.GetGridWindow(), wxPoint(x, y));
    ASSERT_TRUE(qvtest::waitUntil([&] { return cellControl(g) != nullptr; }))
        << "no list opened in the cell";
    auto* combo = dynamic_cast<wxComboBox*>(cellControl(g));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(qvtest::waitUntil([&] { return combo->IsShownOnScreen(); }));
    if (mouse) {
        qvtest::clickAt(*combo, wxPoint(combo->GetSize().x - 8, combo->GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] {
            return int(poppedUpItems().size()) == int(choices.size());
        })) << "the list did not open";
        qvtest::clickWidget(poppedUpItems().at(next), 50);
    } else {
        ASSERT_KEYS_IN(*view, combo);
        qvtest::pressKey(WXK_DOWN, wxMOD_ALT);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !poppedUpItems().empty(); }))
            << "the list did not open";
        qvtest::pressKey(WXK_DOWN);
        qvtest::pressKey(WXK_RETURN);
    }
}

}  // namespace gridtyping
