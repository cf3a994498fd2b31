// The project window's timescale and column header with the mouse, in a
// shell that installs the program's dialogs (run under xvfb): their context
// menus and double clicks open the Format window on the page they belong
// to, and a link dropped on empty chart space asks for its successors in the
// multiple relationship dialog.
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "chart/schedulevisualizer.h"
#include "dialogs/multirelatedlg.h"
#include "dialogs/optionswindow.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "mousefixture.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"
#include "withdialogs.h"

namespace viewmenustest {

using pvtest::paintHeader;

namespace {

using pvtest::Pointer;
using pvtest::ViewShell;

struct Window {
    ViewShell shell{pvtest::withDialogs()};
    ProjectDocument* document = shell.newProject(5);
    ProjectView* view = ViewShell::viewOf(document);
    ActivityManager& schedule = ViewShell::scheduleOf(document);

    ~Window() { ActiveMouseAction::reset(); }

    // What the user does inside the modal loop of the Format window: the
    // page it shows is noted, a picture kept, and it is cancelled.
    qvtest::ModalScript::Step formatWindow(int* page, const std::string& picture)
    {
        return [page, picture](wxDialog& dialog) {
            auto* window = dynamic_cast<OptionsWindow*>(&dialog);
            EXPECT_NE(window, nullptr);
            EXPECT_EQ(dialog.GetTitle(), "Format");
            if (window)
                *page = window->notebook()->GetSelection();
            if (!picture.empty())
                pvtest::screenshot(dialog, picture);
            dialog.EndModal(wxID_CANCEL);
        };
    }
    static std::vector<wxString> labels(const wxMenu& menu)
    {
        std::vector<wxString> out;
        for (const wxMenuItem* item : menu.GetMenuItems())
            out.push_back(item->GetItemLabel());
        return out;
    }
    // Sends a context menu's item to the window that popped it up, as the
    // menu does.
    static void choose(wxWindow& window, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(command);
    }
};

// A double click as the toolkit reports it: a press and a release, a
// second press, the double click, the release.
void doubleClick(Pointer& pointer, const wxPoint& at)
{
    pointer.press(at);
    pointer.release(at);
    pointer.press(at);
    pointer.doubleClick(at);
}

TEST(TimescaleMenus, RightClickOffersFormatTimescaleAtItsPage)
{
    Window w;
    TimescaleWindow& timescale = *w.view->getTimescale();
    timescale.setShowMenus(false);
    Pointer pointer(timescale);
    const wxPoint at(200, 10);
    // The right button stretches like any other; its release ends the
    // stretch before the menu opens.
    pointer.press(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(ActiveMouseAction::get());
    pointer.release(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_FALSE(timescale.HasCapture());
    ASSERT_NE(timescale.lastMenu(), nullptr);
    EXPECT_EQ(Window::labels(*timescale.lastMenu()), std::vector<wxString>{"Format Timescale..."});
    EXPECT_TRUE(timescale.lastMenu()->IsEnabled(94));

    int page = -1;
    {
        qvtest::ModalScript script({w.formatWindow(&page, "format-from-timescale-menu.png")});
        Window::choose(timescale, 94);
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(page, OptionsWindow::Timescale);
    EXPECT_FALSE(w.document->IsModified());
}

TEST(TimescaleMenus, DoubleClickOpensTheTimescalePage)
{
    Window w;
    TimescaleWindow& timescale = *w.view->getTimescale();
    const double scale = w.view->getVisualizer()->getDeviceUnitsPerBaseUnit();
    Pointer pointer(timescale);
    int page = -1;
    {
        qvtest::ModalScript script({w.formatWindow(&page, "")});
        doubleClick(pointer, wxPoint(150, 10));
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(page, OptionsWindow::Timescale);
    // The press before it stretched nothing and holds nothing now.
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_DOUBLE_EQ(w.view->getVisualizer()->getDeviceUnitsPerBaseUnit(), scale);
    EXPECT_FALSE(w.document->IsModified());
}

TEST(HeaderMenus, RightClickOffersFormatColumnsAtItsPage)
{
    Window w;
    ListHeaderWindow& header = *w.view->getHeader();
    header.setShowMenus(false);
    paintHeader(header);
    Pointer pointer(header);
    // On a header and beside the headers alike.
    for (const wxPoint at : {wxPoint(20, 10), wxPoint(20, 200)}) {
        pointer.press(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        pointer.release(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        ASSERT_NE(header.lastMenu(), nullptr);
        EXPECT_EQ(Window::labels(*header.lastMenu()), std::vector<wxString>{"Format Columns..."});
        EXPECT_TRUE(header.lastMenu()->IsEnabled(85)) << at.y;
    }

    int page = -1;
    {
        qvtest::ModalScript script({w.formatWindow(&page, "format-from-header-menu.png")});
        Window::choose(header, 85);
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(page, OptionsWindow::Columns);
    EXPECT_FALSE(w.document->IsModified());
}

TEST(HeaderMenus, DoubleClickOnAColumnOpensTheColumnsPage)
{
    Window w;
    ListHeaderWindow& header = *w.view->getHeader();
    paintHeader(header);
    TableManager& table = w.view->activeLayout()->tableManager();
    const double idWidth = table.columns().front().width;  // 50
    Pointer pointer(header);

    int page = -1;
    {
        qvtest::ModalScript script({w.formatWindow(&page, "")});
        doubleClick(pointer, wxPoint(20, 10));
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(page, OptionsWindow::Columns);
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_FALSE(header.HasCapture());

    // On a column's right edge the press resizes: no window.
    {
        qvtest::ModalScript script({});
        const wxPoint edge(static_cast<int>(idWidth) - header.horizontalOffset(), 10);
        doubleClick(pointer, edge);
        pvtest::pump();
        EXPECT_EQ(script.shown(), 0u);
    }
    EXPECT_EQ(table.columns().front().width, idWidth);
    w.view->activeLayout()->setModified(false);
}

TEST(ChartLinks, ALinkDroppedOnEmptySpaceAsksForItsSuccessors)
{
    Window w;
    ProjectViewVisualWindow& canvas = *w.view->getVisualWindow();
    canvas.setShowMenus(false);
    pvtest::paint(canvas);
    Pointer pointer(canvas);
    Activity* a3 = w.schedule.findActivity("A3");
    Activity* a5 = w.schedule.findActivity("A5");
    const std::size_t commands = pvtest::commandCount(w.document);
    const wxPoint from = pvtest::finishHandleOf(canvas, "A3");

    // Cancel: nothing is made.
    {
        qvtest::ModalScript script({[](wxDialog& d) { pvtest::pressAndClose(d, wxID_CANCEL); }});
        pointer.drag(from, from + wxPoint(0, 200), pvtest::Ctrl);
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(pvtest::commandCount(w.document), commands);
    EXPECT_FALSE(ActiveMouseAction::get());

    // From the finish, the dialog offers a finish-to-start link; A5 chosen.
    pvtest::paint(canvas);
    {
        qvtest::ModalScript script({[](wxDialog& dialog) {
            auto* d = dynamic_cast<MultiRelateDlg*>(&dialog);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->GetTitle(), "Add Successor");
            EXPECT_EQ(d->getRelationshipType(), Relationship::FinishToStart);
            wxCheckListBox& list = *d->activityList();
            // A3 itself and its neighbours A2 and A4 are not offered.
            EXPECT_EQ(list.FindString("A3"), wxNOT_FOUND);
            EXPECT_EQ(list.FindString("A4"), wxNOT_FOUND);
            const int a5 = list.FindString("A5");
            ASSERT_NE(a5, wxNOT_FOUND);
            list.Check(a5);
            pvtest::screenshot(dialog, "add-successor-from-link.png");
            pvtest::pressAndClose(dialog, wxID_OK);
        }});
        pointer.drag(from, from + wxPoint(0, 200), pvtest::Ctrl);
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    EXPECT_TRUE(hasRelationship(a3, a5, Relationship::FinishToStart));
    EXPECT_EQ(pvtest::commandCount(w.document), commands + 1);
    EXPECT_TRUE(w.document->IsModified());
    EXPECT_FALSE(ActiveMouseAction::get());
    w.document->GetCommandProcessor()->Undo();
    EXPECT_FALSE(hasRelationship(a3, a5, Relationship::FinishToStart));
}

}  // namespace

}  // namespace viewmenustest
