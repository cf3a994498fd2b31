// The resource windows of a project window under the user's keys and
// mouse: Tab through an assignment's row of the Resources pane, where the
// keys go after Apply and Cancel, Escape over an amount typed, Up and Down
// between the rows' fields, and the resource list under the graph in the
// network view.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "editor/keyboardfocus.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "dialogs/addresourceassignment.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"
#include "resource/utilizationwindow.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"
#include "widgets/fieldlistctrl.h"

namespace resourcepanesinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

// A1000 of ten days with "Crew" assigned 20 hours in all, its Resources
// pane shown in the project window in front.
class ResourcePanes : public ::testing::Test {
protected:
    ResourcePanes()
    {
        o = dialogtest::openSchedule(shell);
        a = dialogtest::addTask(o, "A1000", 10);
        crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", 8, schedule::Hour, 8,
                                          12.5, 0);
        ResourceLibrary& library = o.manager->resourceLibrary();
        EXPECT_TRUE(library.addResource(crew));
        EXPECT_TRUE(library.addAssignment(
            ResourceAssignment(a, crew, ResourceAssignment::Total, 20, ResourceAssignment::Start)));
        o.document->Modify(false);
    }

    AssignResources& showPane(std::size_t rows = 1)
    {
        if (!o.view->isPaneShown("resources"))
            o.view->togglePane("resources");
        auto selection = o.view->getSelection();
        selection->clear();
        selection->select(a);
        selection->focus(a);
        o.view->updateViews(0x1800);
        dialogtest::pump();
        auto* pane = dialogtest::findChild<AssignResources>(o.view->getFrameWindow());
        EXPECT_NE(pane, nullptr);
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
        EXPECT_TRUE(pane->IsShownOnScreen());
        EXPECT_EQ(pane->list()->getRowCount(), rows);
        return *pane;
    }

    // The assignment of `resource` to A1000 as the library holds it.
    ResourceAssignment assignmentOf(const std::shared_ptr<Resource>& resource) const
    {
        for (const ResourceAssignment& held : o.manager->resourceLibrary().assignmentsOfActivity(a))
            if (held.resource == resource)
                return held;
        ADD_FAILURE() << "no assignment of " << resource->getName();
        return {};
    }

    // The pane's row that shows `name`.
    static std::size_t rowNamed(AssignResources& pane, const wxString& name)
    {
        FieldListCtrl& list = *pane.list();
        for (unsigned i = 0; i < list.getRowCount(); ++i) {
            auto* label =
                dynamic_cast<wxStaticText*>(list.getRow(list.getRowId(i)).getControl("Resource"));
            if (label && label->GetLabel() == name)
                return i;
        }
        ADD_FAILURE() << "no row of " << name;
        return 0;
    }

    static int selectedRow(AssignResources& pane)
    {
        FieldListCtrl& list = *pane.list();
        return list.hasSelection() ? int(list.getRowIndex(list.getSelectedRowId())) : -1;
    }

    DialogShell shell;
    Opened o;
    Activity* a = nullptr;
    std::shared_ptr<Resource> crew;
};

}  // namespace

// Tab goes from the Total field to the Daily lock, the Daily field and
// Accrue At, and Shift+Tab back; digits typed after Tab reach the field.
TEST_F(ResourcePanes, TabWalksTheLocksAndFieldsOfARow)
{
    QV_REQUIRE_REAL_INPUT();
    AssignResources& pane = showPane();
    FixedFieldCtrl& total = *pane.totalField(0);
    FixedFieldCtrl& daily = *pane.dailyField(0);
    ASSERT_TRUE(total.isLocked());
    const std::vector<std::pair<const char*, wxWindow*>> order = {
        {"Total field", total.text()},
        {"Daily lock", daily.lockRadio()},
        {"Daily field", daily.text()},
        {"Accrue At", pane.accrueChoice(0)},
    };
    qvtest::expectTabOrder(order);
    // From the Total field to the Daily lock, which Space locks; then the
    // Daily field takes typed digits.
    qvtest::pressKey(WXK_TAB);
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == daily.lockRadio(); }));
    qvtest::pressKey(WXK_SPACE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return daily.isLocked(); }));
    qvtest::pressKey(WXK_TAB);
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == daily.text(); }));
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("3");
    EXPECT_TRUE(qvtest::waitUntil([&] { return daily.text()->GetValue() == "3"; }))
        << daily.text()->GetValue();
    qvtest::saveWindowPicture(pane, "resources-pane-daily-typed.png");
}

// Apply and Cancel switch themselves off at their own click: the keys go
// to the list of assignments, on the row that was edited, so that Up and
// Down go on from there and Escape hands the keys to the activities.
TEST_F(ResourcePanes, ApplyAndCancelLeaveTheKeysOnTheList)
{
    QV_REQUIRE_REAL_INPUT();
    auto crane = std::make_shared<Resource>("Crane", Resource::NonLabor, "hours", 8, schedule::Hour,
                                            8, 40, 0);
    ResourceLibrary& library = o.manager->resourceLibrary();
    ASSERT_TRUE(library.addResource(crane));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crane, ResourceAssignment::Total, 5, ResourceAssignment::Start)));
    wxCommandProcessor& history = *o.document->GetCommandProcessor();
    struct Case {
        int button;
        const char* typed;
        // Crew's total over A1000's ten days.
        const char* daily;
        double stored;
        std::size_t commands;
    };
    // Apply stores 30 as one command; Cancel then drops 50.
    const std::vector<Case> cases = {
        {AssignResources::ID_APPLY, "30", "3", 30, 1},
        {AssignResources::ID_CANCEL, "50", "5", 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button == AssignResources::ID_APPLY ? "Apply" : "Cancel");
        AssignResources& pane = showPane(2);
        const std::size_t row = rowNamed(pane, "Crew");
        FixedFieldCtrl& total = *pane.totalField(row);
        ASSERT_TRUE(total.isLocked());
        wxTextCtrl& text = *total.text();
        qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &text; }))
            << qvtest::describeFocus();
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(c.typed);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            return pane.dailyField(row)->text()->GetValue() == c.daily;
        })) << pane.dailyField(row)->text()->GetValue();
        auto& button = *dynamic_cast<wxButton*>(pane.FindWindow(c.button));
        ASSERT_TRUE(button.IsEnabled());

        qvtest::clickAt(button, wxPoint(button.GetSize().x / 2, button.GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return !button.IsEnabled(); }));
        wxWindow* body = pane.list()->body();
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == body; }))
            << qvtest::describeFocus();
        EXPECT_TRUE(body->IsShownOnScreen() && body->IsEnabled());
        EXPECT_EQ(assignmentOf(crew).fixedType, ResourceAssignment::Total);
        EXPECT_DOUBLE_EQ(assignmentOf(crew).allocation, c.stored);
        EXPECT_EQ(history.GetCommands().size(), c.commands);
        // The rows are made anew (Apply puts the changed assignment last);
        // Crew's is chosen again.
        ASSERT_EQ(pane.list()->getRowCount(), 2u);
        const std::size_t crewRow = rowNamed(pane, "Crew");
        EXPECT_EQ(selectedRow(pane), int(crewRow));
        if (c.button == AssignResources::ID_APPLY)
            qvtest::saveWindowPicture(pane, "resources-pane-after-apply.png");

        // Down or Up chooses the other row.
        const int other = crewRow == 0 ? 1 : 0;
        qvtest::pressKey(crewRow == 0 ? WXK_DOWN : WXK_UP);
        EXPECT_TRUE(qvtest::waitUntil([&] { return selectedRow(pane) == other; }))
            << selectedRow(pane);
        // Escape hands the keys to the activities, as from the other panes,
        // and changes nothing.
        qvtest::pressKey(WXK_ESCAPE);
        wxWindow* activities = activitiesWindow(*o.view);
        ASSERT_NE(activities, nullptr);
        EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == activities; }))
            << qvtest::describeFocus();
        EXPECT_EQ(history.GetCommands().size(), c.commands);
        EXPECT_DOUBLE_EQ(assignmentOf(crew).allocation, c.stored);
    }
}

// An amount typed, then Escape: the typing is dropped, the field shows the
// stored amount again and keeps the keys, and nothing is left to store: a
// click on the activity's row afterwards stores nothing. Escape again hands
// the keys to the activities.
TEST_F(ResourcePanes, EscapeDropsAnAmountTyped)
{
    QV_REQUIRE_REAL_INPUT();
    AssignResources& pane = showPane();
    wxTextCtrl& text = *pane.totalField(0)->text();
    qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &text; }))
        << qvtest::describeFocus();
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("30");
    ASSERT_TRUE(qvtest::waitUntil([&] { return pane.isModified(); }));

    qvtest::pressKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !pane.isModified(); }));
    ASSERT_EQ(pane.list()->getRowCount(), 1u);
    wxTextCtrl& shown = *pane.totalField(0)->text();
    EXPECT_EQ(shown.GetValue(), "20");
    EXPECT_EQ(pane.dailyField(0)->text()->GetValue(), "2");
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &shown; }))
        << qvtest::describeFocus();
    // Nothing waits to be stored: a click on the activity's row stores
    // nothing.
    ListControlView& table = *o.view->getTable();
    qvtest::clickAt(table, wxPoint(60, 8));
    qvtest::waitForQuiet();
    EXPECT_EQ(dialogtest::commandNames(o), std::vector<wxString>{});
    EXPECT_DOUBLE_EQ(assignmentOf(crew).allocation, 20);
    EXPECT_FALSE(o.document->IsModified());

    // With nothing typed, Escape hands the keys to the activities.
    AssignResources& again = showPane();
    wxTextCtrl& field = *again.totalField(0)->text();
    qvtest::clickAt(field, wxPoint(field.GetSize().x / 2, field.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &field; }));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == activitiesWindow(*o.view); }))
        << qvtest::describeFocus();
}

// Down from a row's amount takes the keys to the amount of the row below,
// and that row is the chosen one; Up takes both back. The pane's Delete
// then deletes the row the keys are on.
TEST_F(ResourcePanes, UpAndDownChooseTheRowTheKeysGoTo)
{
    QV_REQUIRE_REAL_INPUT();
    auto crane = std::make_shared<Resource>("Crane", Resource::NonLabor, "hours", 8, schedule::Hour,
                                            8, 40, 0);
    ResourceLibrary& library = o.manager->resourceLibrary();
    ASSERT_TRUE(library.addResource(crane));
    ASSERT_TRUE(library.addAssignment(
        ResourceAssignment(a, crane, ResourceAssignment::Total, 5, ResourceAssignment::Start)));
    AssignResources& pane = showPane(2);
    wxTextCtrl& first = *pane.totalField(0)->text();
    qvtest::clickAt(first, wxPoint(first.GetSize().x / 2, first.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &first; }));
    ASSERT_EQ(selectedRow(pane), 0);
    // The row of the control that holds the keys.
    auto keysRow = [&pane]() {
        wxWindow* keys = qvtest::realFocus();
        return keys ? pane.list()->rowHolding(keys) : -1;
    };
    qvtest::pressKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return keysRow() == 1; })) << qvtest::describeFocus();
    EXPECT_TRUE(qvtest::waitUntil([&] { return selectedRow(pane) == 1; })) << selectedRow(pane);
    qvtest::pressKey(WXK_UP);
    ASSERT_TRUE(qvtest::waitUntil([&] { return keysRow() == 0; })) << qvtest::describeFocus();
    EXPECT_TRUE(qvtest::waitUntil([&] { return selectedRow(pane) == 0; })) << selectedRow(pane);
    qvtest::pressKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::waitUntil([&] { return keysRow() == 1; })) << qvtest::describeFocus();
    const std::size_t keysOn = std::size_t(keysRow());
    const wxString name = dynamic_cast<wxStaticText*>(
                              pane.list()
                                  ->getRow(pane.list()->getRowId(unsigned(keysOn)))
                                  .getControl("Resource"))
                              ->GetLabel();
    auto& remove = *dynamic_cast<wxButton*>(pane.FindWindow(AssignResources::ID_DELETE));
    qvtest::clickAt(remove, wxPoint(remove.GetSize().x / 2, remove.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return pane.list()->getRowCount() == 1; }));
    const auto* left = dynamic_cast<wxStaticText*>(
        pane.list()->getRow(pane.list()->getRowId(0)).getControl("Resource"));
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left->GetLabel(), name) << "Delete took another row than the keys were on";
}

// The keys on the rows (Apply went grey under them), then Tools > Reports
// closed with Escape: the keys come back to the rows themselves, not to a
// lock of the first row, where Space would change the assignment.
TEST_F(ResourcePanes, AWindowClosedOverTheRowsGivesThemTheirKeysBack)
{
    QV_REQUIRE_REAL_INPUT();
    AssignResources& pane = showPane();
    wxTextCtrl& text = *pane.totalField(0)->text();
    qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &text; }));
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("30");
    auto& apply = *dynamic_cast<wxButton*>(pane.FindWindow(AssignResources::ID_APPLY));
    ASSERT_TRUE(qvtest::waitUntil([&] { return apply.IsEnabled(); }));
    qvtest::clickAt(apply, wxPoint(apply.GetSize().x / 2, apply.GetSize().y / 2));
    wxWindow* body = pane.list()->body();
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == body; }))
        << qvtest::describeFocus();
    const std::size_t steps = o.document->GetCommandProcessor()->GetCommands().size();

    // Escape sent as the user presses it, the program not waited for: the
    // window closes and gives the keys back before the window manager has
    // made the project window active again.
    qvtest::ModalScript reports({qvtest::live([](wxDialog&) { qvtest::sendKey(WXK_ESCAPE); })});
    // Alt+T opens the Tools menu, R chooses Reports...
    qvtest::pressKey('T', wxMOD_ALT);
    qvtest::pressKey('R');
    ASSERT_TRUE(qvtest::waitUntil([&] { return reports.shown() == 1; }))
        << "Reports did not open";
    dialogtest::pump();
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == body; }))
        << qvtest::describeFocus();
    qvtest::pressKey(WXK_SPACE);
    qvtest::waitForQuiet();
    EXPECT_EQ(assignmentOf(crew).fixedType, ResourceAssignment::Total);
    EXPECT_EQ(o.document->GetCommandProcessor()->GetCommands().size(), steps);
    EXPECT_FALSE(pane.isModified());
}

// Add... on an activity with more assignments than the pane shows: the
// row made for the resource chosen in the window is the chosen one, in
// sight.
TEST_F(ResourcePanes, ARowAddedIsChosenInSight)
{
    QV_REQUIRE_REAL_INPUT();
    ResourceLibrary& library = o.manager->resourceLibrary();
    for (int i = 1; i <= 12; ++i) {
        auto r = std::make_shared<Resource>(wxString::Format("Gang %02d", i), Resource::Labor,
                                            "hours", 8, schedule::Hour, 8, 10, 0);
        ASSERT_TRUE(library.addResource(r));
        if (i < 12)
            ASSERT_TRUE(library.addAssignment(ResourceAssignment(
                a, r, ResourceAssignment::Total, 8, ResourceAssignment::Start)));
    }
    AssignResources& pane = showPane(12);
    FieldListCtrl& list = *pane.list();
    wxWindow* body = list.body();
    qvtest::ModalScript script({qvtest::live([](wxDialog& dialog) {
        auto* added = dynamic_cast<AddResourceAssignmentDialog*>(&dialog);
        ASSERT_NE(added, nullptr);
        wxListView* view = added->list();
        ASSERT_NE(view, nullptr);
        const long item = view->FindItem(-1, "Gang 12");
        ASSERT_GE(item, 0);
        wxRect rect;
        view->EnsureVisible(item);
        qvtest::waitForQuiet();
        ASSERT_TRUE(view->GetItemRect(item, rect));
        qvtest::clickAt(*view, rect.GetPosition() + wxPoint(8, rect.height / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return view->GetFirstSelected() == item; }));
        qvtest::pressButton(dialog, wxID_OK);
    })});
    auto& add = *dynamic_cast<wxButton*>(pane.FindWindow(AssignResources::ID_ADD));
    qvtest::clickAt(add, wxPoint(add.GetSize().x / 2, add.GetSize().y / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1; })) << "Add... opened nothing";
    ASSERT_TRUE(qvtest::waitUntil([&] { return list.getRowCount() == 13; })) << "no row added";
    qvtest::waitForQuiet();
    ASSERT_EQ(selectedRow(pane), 12) << "the row added is not the chosen one";
    wxWindow* label = list.getRow(list.getRowId(12)).getControl("Resource");
    ASSERT_NE(label, nullptr);
    const wxRect shown(label->GetPosition(), label->GetSize());
    EXPECT_TRUE(wxRect(body->GetClientSize()).Contains(shown)) << "the row added is out of sight";
}

// Ctrl+G shows the resource graph and Ctrl+D the network: the list of
// resources under the graph keeps room for its header, two whole rows and
// its button, also when the code strip and both relationship panes (F3, F5,
// F6) take their room above; the chart gives it.
TEST_F(ResourcePanes, TheListUnderTheNetworkGraphKeepsItsHeight)
{
    QV_REQUIRE_REAL_INPUT();
    showPane();
    qvtest::pressKey('G', wxMOD_CONTROL);
    auto* window = dynamic_cast<ResourceUtilizationWindow*>(o.view->getResourceWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(qvtest::waitUntil([&] { return window->IsShownOnScreen(); }));
    qvtest::pressKey('D', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return o.view->getViewType() == 1; }));
    wxListView& list = *window->resourceList();
    wxPanel& listPanel = *window->listPanel();
    wxRect row;
    ASSERT_TRUE(list.GetItemRect(0, row));
    // The header stands about as high as a row.
    const int least = 3 * row.height;
    const struct {
        const char* name;
        std::vector<int> keys;
    } cases[] = {{"the graph alone", {}},
                 {"the code strip and both panes", {WXK_F3, WXK_F5, WXK_F6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int key : c.keys)
            qvtest::pressKey(key);
        EXPECT_TRUE(qvtest::waitUntil([&] { return list.GetSize().y >= least; }))
            << "list " << list.GetSize().y << ", window " << window->GetSize().y;
        EXPECT_TRUE(listPanel.IsShownOnScreen());
        // The Configure button below it whole.
        const wxRect button = window->configureButton()->GetRect();
        EXPECT_LE(button.GetBottom(), listPanel.GetClientSize().y);
        // The graph above keeps a height of its own, and so does the chart.
        EXPECT_GT(window->graphPanel()->GetSize().y, 0);
        EXPECT_GE(o.view->getVisualWindow()->GetSize().y, 20);
    }
    qvtest::saveWindowPicture(*o.view->getFrameWindow(), "network-resource-list.png");
}

}  // namespace resourcepanesinput
