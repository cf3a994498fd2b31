// View > Manage Layouts on the sample opened from its file, driven by the
// user's clicks and typing: a layout cloned from the active one ("Clone
// existing layout" in Create) and made active shows what its source shows,
// compared with what its source compares, and the saved file keeps that
// for the clone made active and for one that never was.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "base/text.h"
#include "dialogfixture.h"
#include "dialogs/createlayoutdlg.h"
#include "dialogs/layoutmanager.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/storepoint.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace layoutflowtest {

using dialogtest::DialogShell;
using qvtest::live;

namespace {

void clickMiddle(wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    qvtest::clickAt(window, wxPoint(size.x / 2, size.y / 2));
}

void clickRow(wxListView& list, const wxString& name)
{
    long row = -1;
    for (long i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i) == name)
            row = i;
    ASSERT_GE(row, 0) << name;
    list.EnsureVisible(row);
    qvtest::waitForQuiet();
    wxRect rect;
    ASSERT_TRUE(list.GetItemRect(row, rect));
    qvtest::clickAt(list, wxPoint(rect.x + 12, rect.y + rect.height / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetFirstSelected() == row; })) << name;
}

// Create as a copy of the layout the dialog offers, under `name` typed.
qvtest::ModalScript::Step createClone(const wxString& name, const wxString& offered)
{
    return live([name, offered](wxDialog& dialog) {
        auto& create = dynamic_cast<CreateLayoutDlg&>(dialog);
        EXPECT_TRUE(create.cloneButton()->GetValue());
        const long row = create.list()->GetFirstSelected();
        ASSERT_GE(row, 0);
        EXPECT_EQ(create.list()->GetItemText(row), offered);
        clickMiddle(*create.nameField());
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == create.nameField(); }))
            << qvtest::describeFocus();
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(name.ToStdString());
        ASSERT_TRUE(qvtest::waitUntil([&] { return create.nameField()->GetValue() == name; }));
        clickMiddle(*create.createButton());
        EXPECT_TRUE(qvtest::waitUntil([&] { return !create.IsModal(); }));
    });
}

struct Compared {
    wxString name;
    wxColour colour;
    bool operator==(const Compared& o) const { return name == o.name && colour == o.colour; }
};

std::vector<Compared> comparedBy(const LayoutData& layout)
{
    std::vector<Compared> out;
    for (const Comparison& c : layout.comparisons())
        out.push_back({c.storepoint ? c.storepoint->getName() : wxString("<none>"), c.colour()});
    return out;
}

std::ostream& operator<<(std::ostream& out, const Compared& c)
{
    return out << qrv::toUtf8(c.name) << " " << qrv::toUtf8(c.colour.GetAsString());
}

}  // namespace

TEST(LayoutFlow, ACloneMadeActiveKeepsItsSourcesComparisonsThroughSaveAndOpen)
{
    QV_REQUIRE_REAL_INPUT();
    // The sample's update day.
    DialogShell shell(boost::gregorian::date(2025, 5, 19), dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ProjectData& project = *view->project();
    const LayoutDataPtr source = project.getActiveLayout();
    const wxString sourceName = source->getName();
    const wxString shown = project.shownStorepoint()->getName();
    const std::vector<Compared> compared = comparedBy(*source);
    // The sample's layout shows its update beside the baseline.
    ASSERT_EQ(compared.size(), 2u);

    qvtest::ModalScript script({
        live([&](wxDialog& dialog) {
            auto& manager = dynamic_cast<LayoutManager&>(dialog);
            clickMiddle(*manager.createButton());
            EXPECT_TRUE(qvtest::waitForActive(manager));
            clickRow(*manager.list(), "Copy");
            clickMiddle(*manager.makeActiveButton());
            EXPECT_TRUE(
                qvtest::waitUntil([&] { return project.activeLayout()->getName() == "Copy"; }));
            // A second clone, of the layout now active, that stays inactive.
            clickMiddle(*manager.createButton());
            EXPECT_TRUE(qvtest::waitForActive(manager));
            qvtest::saveWindowPicture(manager, "layout-clone-active");
            clickMiddle(*manager.FindWindow(wxID_OK));
            EXPECT_TRUE(qvtest::waitUntil([&] { return !manager.IsModal(); }));
        }),
        createClone("Copy", sourceName),
        createClone("Spare", "Copy"),
    });
    wxTopLevelWindow* top =
        dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::ManageLayouts);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 3u);
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_TRUE(shell.notifier.messages().empty());
    // Save is offered, and closing would ask to save.
    EXPECT_TRUE(document->IsModified());

    // The clone made active shows the source's storepoint among the
    // source's comparisons.
    const LayoutDataPtr copy = project.findLayout("Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(project.getActiveLayout(), copy);
    EXPECT_EQ(project.shownStorepoint()->getName(), shown);
    EXPECT_EQ(comparedBy(*copy), compared);
    EXPECT_EQ(copy->keyComparisonIndex(), source->keyComparisonIndex());

    // Saved and opened again (from a copy of the file, so that the open
    // document is not the one found), both clones keep them.
    qvtest::TempDir folder;
    const wxString saved = folder.at("clones.qvx");
    const wxString reopened = folder.at("reopened.qvx");
    ASSERT_TRUE(document->OnSaveDocument(saved));
    ASSERT_TRUE(wxCopyFile(saved, reopened));
    auto* again = wxDynamicCast(shell.app().docManager()->CreateDocument(reopened, wxDOC_SILENT),
                                ProjectDocument);
    dialogtest::pump();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(shell.notifier.messages().empty())
        << qrv::toUtf8(shell.notifier.messages().front().message);
    ProjectData& read = *again->getProject();
    ASSERT_NE(read.activeLayout(), nullptr);
    EXPECT_EQ(read.activeLayout()->getName(), "Copy");
    EXPECT_EQ(read.shownStorepoint()->getName(), shown);
    for (const char* name : {"Copy", "Spare"}) {
        SCOPED_TRACE(name);
        const LayoutDataPtr layout = read.findLayout(name);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getStorepoint() ? layout->getStorepoint()->getName() : wxString(), shown);
        EXPECT_EQ(comparedBy(*layout), compared);
    }
}

// Rename, the new name typed, then Close at once, by its key (Alt+C) or
// its button: the edit ends with the dialog, and the status bar names the
// active layout by its new name.
TEST(LayoutFlow, ARenameEndedByCloseIsNamedInTheStatusBar)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(boost::gregorian::date(2025, 5, 19), dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    wxStatusBar* bar = shell.app().mainFrame()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    wxTopLevelWindow* top =
        dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Alt+C" : "a click on Close");
        const wxString old = view->project()->activeLayout()->getName();
        ASSERT_EQ(bar->GetStatusText(0), old);
        const wxString renamed = byKey ? "Renamed by Alt+C" : "Renamed by a click";

        // A dialog the step's input leaves open is cancelled after a while, so
        // that a fault fails the test rather than holding it.
        wxTimer guard;
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            ASSERT_TRUE(qvtest::waitForActive(dialog));
            wxWeakRef<wxDialog> opened(&dialog);
            guard.Bind(wxEVT_TIMER, [opened](wxTimerEvent&) {
                if (opened && opened->IsModal())
                    opened->EndModal(wxID_CANCEL);
            });
            guard.StartOnce(20000);
            auto& manager = dynamic_cast<LayoutManager&>(dialog);
            clickRow(*manager.list(), old);
            clickMiddle(*manager.renameButton());
            wxTextCtrl* edit = nullptr;
            ASSERT_TRUE(qvtest::waitUntil([&] {
                edit = manager.list()->GetEditControl();
                return edit && qvtest::realFocus() == edit;
            })) << qvtest::describeFocus();
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(renamed.ToStdString());
            ASSERT_TRUE(qvtest::waitUntil([&] { return edit->GetValue() == renamed; }));
            // Sent, and left to the dialog's own loop: nothing here handles
            // what the dialog puts off until after the edit.
            wxWindow& close = *manager.FindWindow(wxID_OK);
            if (!byKey)
                qvtest::moveTo(close, wxPoint(close.GetSize().x / 2, close.GetSize().y / 2));
            wxUIActionSimulator input;
            if (byKey) {
                input.Char('C', wxMOD_ALT);
            } else {
                input.MouseDown();
                input.MouseUp();
            }
        }});
        ASSERT_TRUE(top && qvtest::waitForActive(*top));
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::ManageLayouts);
        // The status bar names the layout anew as the dialog goes.
        EXPECT_EQ(bar->GetStatusText(0), renamed);
        dialogtest::pump();
        guard.Stop();
        EXPECT_EQ(script.shown(), 1u);
        EXPECT_EQ(view->project()->activeLayout()->getName(), renamed);
        EXPECT_TRUE(document->IsModified());
    }
}

}  // namespace layoutflowtest
