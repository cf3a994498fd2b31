// A walk through a working session with two projects, one ordinary action
// at a time, each through real clicks and keys. After every action the
// toolkit must hold the keys on a visible, enabled control of the active
// project (and, where the row names one, on that control), so that the
// next key acts where the user looks.
//
// A row is short: what the user does and, optionally, which control must
// hold the keys afterwards. Add rows for new actions where they fall in
// the session.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/mainquorviaframe.h"
#include "dialogs/predsuccpanel.h"
#include "dialogs/tasknotes.h"
#include "editor/editactivity.h"
#include "focusfixture.h"
#include "base/notifier.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "mousefixture.h"
#include "picture.h"
#include "print/previewcontrolbar.h"
#include "projecttabs.h"
#include "realinput.h"
#include "resource/assignresources.h"
#include "view/customchildframe.h"
#include "view/directvisualtextctrl.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/networklinewindow.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
#include "widgets/fieldlistctrl.h"

namespace focuswalktest {

using namespace focustest;

namespace {

class FocusWalk : public FocusTest {
public:
    using FocusTest::barOf;
    using FocusTest::menu;
    using FocusTest::newProject;
    using FocusTest::nodeOf;
    using FocusTest::rows;

    // Project A is the sample opened from the command line; B is made by
    // File > New on the way.
    ProjectView* a = nullptr;
    ProjectView* b = nullptr;

    ProjectView& active() { return *activeView(); }
    ListControlView* table() { return active().getTable(); }
    ProjectViewVisualWindow* chart() { return active().getVisualWindow(); }
    wxTextCtrl* editorField(EditorText field)
    {
        auto* editor = dynamic_cast<EditActivity*>(active().getEditor());
        return editor ? editor->textControl(field) : nullptr;
    }
    wxButton* editorButton(int id)
    {
        auto* editor = dynamic_cast<EditActivity*>(active().getEditor());
        return editor ? dynamic_cast<wxButton*>(editor->FindWindow(id)) : nullptr;
    }
    void clickEditorButton(int id)
    {
        wxButton* button = editorButton(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(qvtest::waitUntil(
            [&] { return button->IsEnabled() && button->IsShownOnScreen(); }, 3000))
            << "the editor's button is disabled or not shown";
        clickMiddle(*button);
    }
    void clickDescription(int row)
    {
        // In sight first: clicks on the scroll bars may have scrolled it.
        active().scrollToActivity(rows(active()).at(row), false);
        qvtest::waitForQuiet();
        qvtest::clickAt(*table(),
                        pvtest::descriptionCellOf(*table(), rows(active()).at(row)->getId()));
    }
    void clickNode(int row)
    {
        qvtest::clickAt(*chart(), nodeOf(active(), rows(active()).at(row)->getId()));
    }
    // Opens a modal dialog with `open` and closes it as `close` does, once
    // it is the active window.
    void throughDialog(const std::function<void()>& open,
                       const std::function<void(wxDialog&)>& close)
    {
        qvtest::ModalScript script({[close](wxDialog& dialog) {
            EXPECT_TRUE(qvtest::waitForActive(dialog));
            close(dialog);
            if (!qvtest::waitUntil([&] { return !dialog.IsModal(); })) {
                ADD_FAILURE() << "the dialog did not close";
                dialog.EndModal(wxID_CANCEL);
            }
        }});
        open();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_TRUE(qvtest::waitForActive(*main)) << "the project window is not active again";
    }
    // Opens the print preview and closes it as `close` does.
    void throughPreview(const std::function<void(wxFrame&)>& close)
    {
        menu(active(), viewcmd::PrintPreview);
        PrintPreviewControlBar* bar = PrintPreviewControlBar::current();
        ASSERT_NE(bar, nullptr);
        auto* preview = dynamic_cast<wxFrame*>(wxGetTopLevelParent(bar));
        ASSERT_TRUE(qvtest::waitForActive(*preview));
        close(*preview);
        ASSERT_TRUE(qvtest::waitUntil([] { return PrintPreviewControlBar::current() == nullptr; }));
        EXPECT_TRUE(qvtest::waitForActive(*main)) << "the project window is not active again";
    }
    // Clicks every window of the active project a click reaches, found
    // afresh from the window tree after each click. A window whose keys
    // act, as the toolkit shows it while the button is down, keeps them;
    // after a click on any other the keys stay on `holder`.
    void clickEveryPassiveWindow(wxWindow* holder)
    {
        ASSERT_NE(holder, nullptr);
        ASSERT_KEYS_IN(active(), holder);
        std::set<wxWindow*> clicked;
        std::size_t tried = 0, made = 0;
        std::string unpressed;
        for (;;) {
            const std::vector<ClickSpot> spots = clickSpots(active());
            const auto next = std::find_if(spots.begin(), spots.end(), [&](const ClickSpot& s) {
                return !clicked.count(s.window);
            });
            if (next == spots.end())
                break;
            clicked.insert(next->window);
            SCOPED_TRACE("a click on " + next->name);
            const PressedKeys pressed = pressAndProbe(*next, *holder);
            ++tried;
            if (!pressed.pressed)
                unpressed += "\n  " + next->name;
            else
                ++made;
            const std::string problem =
                waitForKeys(active(), pressed.keeper ? pressed.keeper : holder);
            EXPECT_EQ(problem, std::string());
            // The next window is tried from where the keys should be.
            if (pressed.keeper || !problem.empty()) {
                holder->SetFocus();
                qvtest::waitForQuiet();
            }
        }
        // A spot whose window moved away is not pressed; the walk proves
        // nothing of more than a few such.
        EXPECT_LE((tried - made) * 10, tried) << "not pressed:" << unpressed;
        // What the user sees of the window is among them, whatever else the
        // window holds.
        for (wxWindow* expected : {static_cast<wxWindow*>(active().getFrameWindow()),
                                   static_cast<wxWindow*>(active().getTimescale())})
            EXPECT_TRUE(clicked.count(expected)) << windowName(expected) << " was not clicked";
        if (active().getViewType() == 0)
            EXPECT_TRUE(clicked.count(active().getHeader())) << "the column header was not clicked";
        else
            EXPECT_TRUE(clicked.count(active().getLineWindow()))
                << "the line numbers were not clicked";
    }

    // The panes of kind `Pane` shown in the active project window.
    template <typename Pane>
    std::vector<Pane*> shownPanes()
    {
        std::vector<Pane*> panes;
        std::function<void(wxWindow&)> find = [&](wxWindow& window) {
            if (auto* pane = dynamic_cast<Pane*>(&window); pane && pane->IsShownOnScreen())
                panes.push_back(pane);
            for (wxWindow* child : window.GetChildren())
                find(*child);
        };
        find(*active().getFrameWindow());
        return panes;
    }
    // A click on `where` in `control`, then Escape: the keys go to the
    // activities (`holder`), whatever the pane.
    void escapeFrom(wxWindow& control, const wxPoint& where, wxWindow* holder)
    {
        qvtest::clickAt(control, where);
        EXPECT_EQ(waitForKeys(active(), &control), std::string()) << "the click gave no keys";
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_EQ(waitForKeys(active(), holder), std::string());
    }
    // Escape in every pane the user types into: the Predecessors and
    // Successors grids, Task Notes and Resource Assignments, all shown.
    void escapeFromEveryPane(wxWindow* holder)
    {
        for (const std::string pane : {"Task Notes", "Resource Assignments"}) {
            const bool shown = pane == "Task Notes" ? !shownPanes<TaskNotes>().empty()
                                                    : !shownPanes<AssignResources>().empty();
            if (!shown)
                menu(active(), pane == "Task Notes" ? viewcmd::TaskNotes
                                                    : viewcmd::ResourceAssignments);
        }
        qvtest::waitForQuiet();
        const std::vector<PredSuccPanel*> grids = shownPanes<PredSuccPanel>();
        EXPECT_EQ(grids.size(), 2u) << "the relationship panes are not both shown";
        for (PredSuccPanel* pane : grids) {
            SCOPED_TRACE("Escape in a relationship grid");
            wxGrid& grid = *pane->grid();
            const wxRect cell = grid.CellToRect(0, 0);
            escapeFrom(*grid.GetGridWindow(), grid.CalcScrolledPosition(cell.GetPosition()) +
                                                  wxPoint(cell.width / 2, cell.height / 2),
                       holder);
        }
        for (TaskNotes* notes : shownPanes<TaskNotes>()) {
            SCOPED_TRACE("Escape in Task Notes");
            escapeFrom(*notes->FindWindow(TaskNotes::ID_TEXT), wxPoint(20, 10), holder);
        }
        for (AssignResources* resources : shownPanes<AssignResources>()) {
            SCOPED_TRACE("Escape in Resource Assignments");
            // A field of the first assignment's row.
            wxTextCtrl* field = nullptr;
            std::function<void(wxWindow&)> find = [&](wxWindow& window) {
                if (auto* text = dynamic_cast<wxTextCtrl*>(&window);
                    text && !field && text->IsShownOnScreen())
                    field = text;
                for (wxWindow* child : window.GetChildren())
                    find(*child);
            };
            find(*resources->FindWindow(AssignResources::ID_LIST));
            ASSERT_NE(field, nullptr) << "the activity has no assignment";
            escapeFrom(*field, wxPoint(10, field->GetClientSize().y / 2), holder);
        }
        EXPECT_EQ(shownPanes<TaskNotes>().size() + shownPanes<AssignResources>().size(), 2u)
            << "Task Notes or Resource Assignments is not shown";
    }

    // Chooses, with a click on its description, the first row of the
    // table whose activity has two resource assignments or more.
    void chooseActivityWithAssignments()
    {
        ActivityManager& schedule = *active().activityManager();
        const std::vector<const Activity*> all = rows(active());
        for (std::size_t row = 0; row < all.size(); ++row) {
            const auto range = schedule.resourceLibrary().assignmentsOfActivity(all[row]);
            if (std::distance(range.begin(), range.end()) >= 2) {
                // Centred: with every pane and the graph shown the table
                // holds only a few rows.
                active().scrollToActivity(all[row], true);
                qvtest::waitForQuiet();
                clickDescription(int(row));
                return;
            }
        }
        FAIL() << "no activity of the sample has two assignments";
    }
    // The Resource Assignments list shown in the active project.
    FieldListCtrl* assignmentList()
    {
        const std::vector<AssignResources*> panes = shownPanes<AssignResources>();
        return panes.empty() ? nullptr : panes.front()->list();
    }
    // A point of the list's rows' window inside the first row, between its
    // controls: the blank part of the row.
    static bool blankOfFirstRow(FieldListCtrl& list, wxPoint& at)
    {
        wxWindow& body = *list.body();
        const auto controls = list.getRow(list.getRowId(0)).getControls();
        wxRect row;
        std::vector<wxRect> taken;
        for (const auto& [column, control] : controls) {
            row.Union(control->GetScreenRect());
            // Clear of each control by a few pixels: the toolkit may draw a
            // label a little beyond the rectangle wx gives it.
            taken.push_back(control->GetScreenRect().Inflate(6, 0));
        }
        const int y = row.GetTop() + row.GetHeight() / 2;
        for (int x = row.GetLeft(); x < body.GetScreenRect().GetRight(); ++x) {
            const wxPoint p(x, y);
            if (std::any_of(taken.begin(), taken.end(),
                            [&](const wxRect& r) { return r.Contains(p); }))
                continue;
            if (wxFindWindowAtPoint(p) == &body) {
                at = body.ScreenToClient(p);
                return true;
            }
        }
        return false;
    }
    static int chosenRow(FieldListCtrl& list)
    {
        return list.hasSelection() ? int(list.getRowIndex(list.getSelectedRowId())) : -1;
    }

    // The control that held the keys before the last preview or dialog.
    wxWindow* before = nullptr;
};

void pressEscape(wxDialog&)
{
    qvtest::pressKey(WXK_ESCAPE);
}

void clickCancel(wxDialog& dialog)
{
    wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    clickMiddle(*cancel);
}

struct Step {
    const char* action;
    std::function<void(FocusWalk&)> run;
    // The control that must hold the keys afterwards; none: any visible,
    // enabled control of the active project.
    std::function<wxWindow*(FocusWalk&)> holder;
};

wxWindow* theTable(FocusWalk& w)
{
    return w.table();
}
wxWindow* theChart(FocusWalk& w)
{
    return w.chart();
}
wxWindow* theOneBefore(FocusWalk& w)
{
    return w.before;
}
wxWindow* theDescription(FocusWalk& w)
{
    return w.editorField(EditorText::Description);
}

const Step kWalk[] = {
    {"the sample opened from the command line", [](FocusWalk&) {}, theTable},
    {"Down", [](FocusWalk&) { qvtest::pressKey(WXK_DOWN); }, theTable},
    {"a click on a row's description", [](FocusWalk& w) { w.clickDescription(2); }, theTable},
    {"a letter on the row", [](FocusWalk&) { qvtest::typeText("R"); }, theDescription},
    {"Escape in the editor", [](FocusWalk&) { qvtest::pressKey(WXK_ESCAPE); }, theTable},
    {"typing and Return in the editor",
     [](FocusWalk& w) {
         w.clickDescription(2);
         qvtest::typeText("Roof");
         qvtest::pressKey(WXK_RETURN);
     },
     theTable},
    {"Ctrl+Z", [](FocusWalk&) { qvtest::pressKey('Z', wxMOD_CONTROL); }, nullptr},
    {"Ctrl+Y", [](FocusWalk&) { qvtest::pressKey('Y', wxMOD_CONTROL); }, nullptr},
    {"Ctrl+Z with typing in the editor",
     [](FocusWalk& w) {
         w.clickDescription(3);
         qvtest::typeText("Wall");
         qvtest::pressKey('Z', wxMOD_CONTROL);
     },
     nullptr},
    {"typing and the editor's Enter button",
     [](FocusWalk& w) {
         w.clickDescription(2);
         qvtest::typeText("Roofing");
         w.clickEditorButton(EditActivity::ID_ENTER);
     },
     theTable},
    {"typing and the editor's Cancel button",
     [](FocusWalk& w) {
         w.clickDescription(3);
         qvtest::typeText("Walls");
         w.clickEditorButton(EditActivity::ID_CANCEL);
     },
     theTable},
    {"Down in the editor",
     [](FocusWalk& w) {
         w.clickDescription(2);
         qvtest::typeText("R");
         qvtest::pressKey(WXK_DOWN);
     },
     nullptr},
    {"the editor's Related button",
     [](FocusWalk& w) {
         w.clickDescription(2);
         w.clickEditorButton(EditActivity::ID_RELATED);
     },
     nullptr},
    {"the editor's Unrelated button",
     [](FocusWalk& w) { w.clickEditorButton(EditActivity::ID_UNRELATED); }, nullptr},
    {"the editor's Delete button",
     [](FocusWalk& w) {
         w.clickDescription(3);
         w.clickEditorButton(EditActivity::ID_DELETE);
     },
     nullptr},
    {"Find Activity closed by Escape",
     [](FocusWalk& w) {
         w.clickDescription(1);
         qvtest::pressKey(WXK_ESCAPE);
         w.before = w.table();
         w.throughDialog([&w] { w.menu(w.active(), viewcmd::FindActivity); }, pressEscape);
     },
     theOneBefore},
    {"Sort closed by its Cancel button",
     [](FocusWalk& w) {
         w.throughDialog([&w] { w.menu(w.active(), viewcmd::Sort); }, clickCancel);
     },
     theOneBefore},
    {"the print preview closed by Escape",
     [](FocusWalk& w) {
         w.before = w.table();
         w.throughPreview([](wxFrame&) { qvtest::pressKey(WXK_ESCAPE); });
     },
     theOneBefore},
    {"a click on a bar",
     [](FocusWalk& w) {
         qvtest::clickAt(*w.chart(), w.barOf(w.active(), w.rows(w.active()).at(2)->getId()));
     },
     theChart},
    {"the print preview closed by its Close button",
     [](FocusWalk& w) {
         w.before = w.chart();
         w.throughPreview([](wxFrame& preview) {
             wxWindow* close = preview.FindWindow(wxID_PREVIEW_CLOSE);
             ASSERT_NE(close, nullptr);
             clickMiddle(*close);
         });
     },
     theOneBefore},
    {"a second project made by File > New", [](FocusWalk& w) { w.b = &w.newProject(4); }, theTable},
    {"a click on the first project's tab", [](FocusWalk& w) { clickTabOf(*w.a->getFrameWindow()); },
     theChart},
    {"a click on the second project's tab",
     [](FocusWalk& w) { clickTabOf(*w.b->getFrameWindow()); }, theTable},
    {"Ctrl+PageUp", [](FocusWalk&) { qvtest::pressKey(WXK_PAGEUP, wxMOD_CONTROL); }, theChart},
    {"Ctrl+PageDown", [](FocusWalk&) { qvtest::pressKey(WXK_PAGEDOWN, wxMOD_CONTROL); }, nullptr},
    {"the network view",
     [](FocusWalk& w) {
         w.menu(w.active(), viewcmd::ShowNetwork);
         w.clickNode(1);
     },
     theChart},
    {"a letter on the selected node", [](FocusWalk&) { qvtest::typeText("W"); },
     [](FocusWalk& w) -> wxWindow* { return w.active().textEditor(); }},
    {"Return in the node's field", [](FocusWalk&) { qvtest::pressKey(WXK_RETURN); }, theChart},
    {"a letter and Escape in the node's field",
     [](FocusWalk&) {
         qvtest::typeText("X");
         qvtest::pressKey(WXK_ESCAPE);
     },
     theChart},
    {"Find Activity closed by its Cancel button in the network view",
     [](FocusWalk& w) {
         w.before = w.chart();
         w.throughDialog([&w] { w.menu(w.active(), viewcmd::FindActivity); }, clickCancel);
     },
     theOneBefore},
    {"F3, F5, F6 and Ctrl+G: the code strip, the relationship panes and the resource graph",
     [](FocusWalk&) {
         for (int key : {WXK_F3, WXK_F5, WXK_F6})
             qvtest::pressKey(key);
         qvtest::pressKey('G', wxMOD_CONTROL);
     },
     theChart},
    {"Escape in every pane, in the network view",
     [](FocusWalk& w) { w.escapeFromEveryPane(w.chart()); }, theChart},
    {"Ctrl+Z in the network view", [](FocusWalk&) { qvtest::pressKey('Z', wxMOD_CONTROL); },
     theChart},
    {"Ctrl+Y in the network view", [](FocusWalk&) { qvtest::pressKey('Y', wxMOD_CONTROL); },
     theChart},
    {"a click on every window without a keyboard role, in the network view",
     [](FocusWalk& w) { w.clickEveryPassiveWindow(w.chart()); }, theChart},
    {"Ctrl+B with the keys on the chart", [](FocusWalk&) { qvtest::pressKey('B', wxMOD_CONTROL); },
     theTable},
    {"a click on each pane while the bar chart has no activity chosen",
     [](FocusWalk& w) {
         std::vector<wxWindow*> panes;
         for (PredSuccPanel* pane : w.shownPanes<PredSuccPanel>())
             panes.push_back(pane->grid());
         for (TaskNotes* notes : w.shownPanes<TaskNotes>())
             panes.push_back(notes->FindWindow(TaskNotes::ID_TEXT));
         for (AssignResources* resources : w.shownPanes<AssignResources>())
             panes.push_back(resources->FindWindow(AssignResources::ID_LIST));
         EXPECT_EQ(panes.size(), 4u);
         for (wxWindow* pane : panes) {
             SCOPED_TRACE("a click on " + windowName(pane));
             clickMiddle(*pane);
             EXPECT_EQ(waitForKeys(w.active(), w.table()), std::string());
         }
     },
     theTable},
    {"Escape in every pane, in the bar chart",
     [](FocusWalk& w) {
         // The switch to the bar chart chose no activity: one is chosen
         // for the panes to show it.
         w.clickDescription(1);
         w.escapeFromEveryPane(w.table());
     },
     theTable},
    {"a click on a blank part of an assignment row, then Down and Up choose the rows",
     [](FocusWalk& w) {
         w.chooseActivityWithAssignments();
         FieldListCtrl* list = w.assignmentList();
         ASSERT_NE(list, nullptr) << "Resource Assignments is not shown";
         ASSERT_GE(list->getRowCount(), 2u);
         const Activity* activity = w.focusedActivity(w.active());
         wxPoint blank;
         ASSERT_TRUE(FocusWalk::blankOfFirstRow(*list, blank)) << "the row has no blank part";
         qvtest::clickAt(*list->body(), blank);
         EXPECT_EQ(FocusWalk::chosenRow(*list), 0);
         EXPECT_KEYS_IN(w.active(), list->body());
         qvtest::pressKey(WXK_DOWN);
         EXPECT_EQ(FocusWalk::chosenRow(*list), 1) << "Down did not choose the next row";
         EXPECT_KEYS_IN(w.active(), list->body());
         qvtest::pressKey(WXK_UP);
         EXPECT_EQ(FocusWalk::chosenRow(*list), 0) << "Up did not choose the row above";
         // Delete on the rows is theirs: no question about deleting the
         // selected activities.
         {
             struct Asked : qrv::Notifier {
                 std::vector<wxString> messages;
                 int messageBox(const wxString& message, const wxString&, long) override
                 {
                     messages.push_back(message);
                     return wxNO;
                 }
             } asked;
             qrv::Notifier* before = qrv::setNotifier(&asked);
             const std::size_t count = w.rows(w.active()).size();
             qvtest::pressKey(WXK_DELETE);
             qvtest::waitForQuiet();
             qrv::setNotifier(before);
             EXPECT_TRUE(asked.messages.empty())
                 << "Delete on the assignment rows asked: " << asked.messages.front();
             EXPECT_EQ(w.rows(w.active()).size(), count);
         }
         EXPECT_KEYS_IN(w.active(), list->body());
         // The keys stayed with the rows: no activity was stepped to.
         EXPECT_EQ(w.focusedActivity(w.active()), activity);
     },
     [](FocusWalk& w) -> wxWindow* { return w.assignmentList()->body(); }},
    {"F9 with the keys on the assignment rows: the rows made anew keep them",
     [](FocusWalk& w) {
         qvtest::pressKey(WXK_F9);
         FieldListCtrl* list = w.assignmentList();
         ASSERT_NE(list, nullptr);
         EXPECT_KEYS_IN(w.active(), list->body());
         qvtest::pressKey(WXK_DOWN);
         EXPECT_EQ(FocusWalk::chosenRow(*list), 1) << "Down did not choose the next row";
     },
     [](FocusWalk& w) -> wxWindow* { return w.assignmentList()->body(); }},
    {"Escape on the assignment rows", [](FocusWalk&) { qvtest::pressKey(WXK_ESCAPE); }, theTable},
    {"a click on every window without a keyboard role, in the bar chart",
     [](FocusWalk& w) { w.clickEveryPassiveWindow(w.table()); }, theTable},
    {"a drag on a column header",
     [](FocusWalk& w) {
         ListHeaderWindow& header = *w.active().getHeader();
         const wxPoint from(12, header.GetClientSize().y / 2);
         qvtest::moveTo(header, from);
         qvtest::pressButton();
         qvtest::moveTo(header, from + wxPoint(4, 0));
         qvtest::moveTo(header, from + wxPoint(8, 0));
         qvtest::releaseButton();
     },
     theTable},
    {"the timescale's Format Timescale... closed by Escape",
     [](FocusWalk& w) {
         TimescaleWindow& timescale = *w.active().getTimescale();
         w.throughDialog(
             [&] {
                 chooseFromMenu(
                     timescale,
                     wxPoint(timescale.GetClientSize().x / 2, timescale.GetClientSize().y / 2), 1);
             },
             pressEscape);
     },
     theTable},
    {"typing and Return in the editor, then Ctrl+Z in the bar chart",
     [](FocusWalk& w) {
         w.clickDescription(1);
         qvtest::typeText("Slab");
         qvtest::pressKey(WXK_RETURN);
         qvtest::pressKey('Z', wxMOD_CONTROL);
     },
     theTable},
    {"Ctrl+Y in the bar chart", [](FocusWalk&) { qvtest::pressKey('Y', wxMOD_CONTROL); }, theTable},
    {"Ctrl+D with the keys on the table", [](FocusWalk&) { qvtest::pressKey('D', wxMOD_CONTROL); },
     theChart},
    {"View > Barchart", [](FocusWalk& w) { w.menu(w.active(), viewcmd::ShowBarChart); }, theTable},
    {"View > Network Diagram", [](FocusWalk& w) { w.menu(w.active(), viewcmd::ShowNetwork); },
     theChart},
    {"View > Barchart again", [](FocusWalk& w) { w.menu(w.active(), viewcmd::ShowBarChart); },
     theTable},
};

}  // namespace

TEST_F(FocusWalk, TheKeysStayOnAControlOfTheActiveProject)
{
    start({samplePath()});
    // The editor's buttons the walk clicks shown, as Activity Editor Options
    // shows them (hidden, a click meant for them went to the editor).
    struct EditorButtons {
        QuorviaApp& app;
        ~EditorButtons() { app.setSetting("editor.buttons.visible", false); }
    } shownButtons{shell->app()};
    shell->app().setSetting("editor.buttons.visible", true);
    ASSERT_NE(activeView(), nullptr);
    a = activeView();
    ASSERT_TRUE(qvtest::waitForActive(*main));
    for (const Step& step : kWalk) {
        SCOPED_TRACE(step.action);
        step.run(*this);
        if (HasFatalFailure())
            return;
        ProjectView* view = activeView();
        ASSERT_NE(view, nullptr);
        wxWindow* holder = step.holder ? step.holder(*this) : nullptr;
        if (step.holder)
            ASSERT_NE(holder, nullptr) << "the control named by the row does not exist";
        EXPECT_KEYS_IN(*view, holder);
    }
}

}  // namespace focuswalktest
