// The keys in a field of the Resources pane while a command makes the
// pane's rows anew (F9, Undo, Redo, a zoom, a dialog's OK): the field that
// held them is destroyed with its row, and nothing may reach it afterwards;
// the keys go on to the same control of the row made anew, where the next
// key the user types goes on with the typing. Run under the address
// sanitizer, a read of the destroyed field is reported.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "command/activitymanipcommand.h"
#include "dialogs/updateviewsdialog.h"
#include "command/activityselection.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "realinput.h"
#include "resource/assignresources.h"
#include "resource/fixedfieldctrl.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace assignmentreloadinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

class AssignmentReload : public ::testing::Test {
public:
    AssignmentReload()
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

    AssignResources& showPane()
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
        return *pane;
    }

    // A change of A1000's description as the history's last step; with
    // `undone`, taken back, for Redo to give again.
    void historyStep(bool undone)
    {
        wxCommandProcessor& history = *o.document->GetCommandProcessor();
        Activity changed(*a);
        changed.setDescription(changed.getDescription() + "+");
        auto* command = new ActivityManipCommand(*a, o.view);
        command->setChangedActivity(changed);
        ASSERT_TRUE(history.Submit(command));
        if (undone)
            ASSERT_TRUE(history.Undo());
        dialogtest::pump();
    }

    // Where the toolkit holds the keys is a control the user sees in the
    // project window.
    std::string keysProblem()
    {
        wxWindow* keys = qvtest::realFocus();
        if (!keys)
            return "no control holds the keys; " + qvtest::describeFocus();
        if (wxGetTopLevelParent(keys) != wxGetTopLevelParent(o.view->getFrameWindow()))
            return "the keys are outside the program's window; " + qvtest::describeFocus();
        if (!keys->IsShownOnScreen() || !keys->IsEnabled())
            return "the keys are on a control the user cannot use; " + qvtest::describeFocus();
        return {};
    }

    DialogShell shell;
    Opened o;
    Activity* a = nullptr;
    std::shared_ptr<Resource> crew;
};

}  // namespace

TEST_F(AssignmentReload, KeysInAFieldOfARowMadeAnewStayOnThatControl)
{
    QV_REQUIRE_REAL_INPUT();
    struct Holder {
        const char* name;
        // Gives the keys to the control.
        std::function<void(AssignResources&)> take;
        // The same control of the row.
        std::function<wxWindow*(AssignResources&)> part;
        // Whether the control takes the next key, "7", as text.
        bool takesText;
    };
    const Holder holders[] = {
        {"the Total field",
         [](AssignResources& pane) {
             wxTextCtrl& text = *pane.totalField(0)->text();
             qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText("30");
         },
         [](AssignResources& pane) -> wxWindow* { return pane.totalField(0)->text(); }, true},
        {"the Daily field",
         [](AssignResources& pane) {
             wxTextCtrl& text = *pane.dailyField(0)->text();
             qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
         },
         [](AssignResources& pane) -> wxWindow* { return pane.dailyField(0)->text(); }, false},
        {"the Accrue At choice",
         [](AssignResources& pane) {
             wxTextCtrl& text = *pane.dailyField(0)->text();
             qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
             qvtest::pressKey(WXK_TAB);
         },
         [](AssignResources& pane) -> wxWindow* { return pane.accrueChoice(0); }, false},
    };
    struct Action {
        const char* name;
        // The history's last step before it: none, done, or undone.
        int step;
        std::function<void(AssignmentReload&)> run;
    };
    const Action actions[] = {
        {"F9", 0, [](AssignmentReload&) { qvtest::pressKey(WXK_F9); }},
        {"Ctrl+Z", 1, [](AssignmentReload&) { qvtest::pressKey('Z', wxMOD_CONTROL); }},
        {"Ctrl+Y", 2, [](AssignmentReload&) { qvtest::pressKey('Y', wxMOD_CONTROL); }},
        {"Zoom Out", 0,
         [](AssignmentReload& t) {
             EXPECT_TRUE(qvtest::clickTool(*t.shell.app().mainFrame()->toolbar(), cmd::ZoomOut));
         }},
        {"Scheduling Options, OK", 0,
         [](AssignmentReload& t) {
             // A change of the options: OK with none changes nothing and
             // reloads nothing.
             qvtest::ModalScript ok({[](wxDialog& dialog) {
                 wxCheckBox* box = dynamic_cast<UpdateViewsDialog&>(dialog).workRemainingBox();
                 box->SetValue(!box->GetValue());
                 qvtest::pressButton(dialog, wxID_OK);
             }});
             // As the menu item sends it to the project window.
             wxCommandEvent choose(wxEVT_MENU, viewcmd::SchedulingOptions);
             choose.SetEventObject(t.o.view->menuBar());
             t.o.view->getFrameWindow()->GetEventHandler()->ProcessEvent(choose);
             EXPECT_EQ(ok.shown(), 1u);
             EXPECT_EQ(ok.unexpected(), 0u);
         }},
    };
    for (const Action& action : actions) {
        for (const Holder& holder : holders) {
            SCOPED_TRACE(std::string(holder.name) + ", then " + action.name);
            if (action.step != 0)
                historyStep(action.step == 2);
            AssignResources& pane = showPane();
            ASSERT_EQ(pane.list()->getRowCount(), 1u);
            holder.take(pane);
            wxWindow* field = holder.part(pane);
            ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == field; }))
                << qvtest::describeFocus();
            const wxWeakRef<wxWindow> held(field);

            action.run(*this);
            // The row was made anew: its field is gone.
            EXPECT_TRUE(qvtest::waitUntil([&] { return !held; }, 3000));
            ASSERT_EQ(pane.list()->getRowCount(), 1u);
            wxWindow* again = holder.part(pane);
            EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == again; }, 3000))
                << keysProblem() << "; " << qvtest::describeFocus();
            EXPECT_EQ(keysProblem(), "");
            // The next key goes on the typing in the field, where the caret
            // stood, and nowhere else: the activity keeps its description.
            const wxString description = a->getDescription();
            auto* text = holder.takesText ? dynamic_cast<wxTextCtrl*>(again) : nullptr;
            const wxString shown = text ? text->GetValue() : wxString();
            const long caret = text ? text->GetInsertionPoint() : 0;
            qvtest::typeText("7");
            qvtest::waitForQuiet();
            if (text)
                EXPECT_EQ(text->GetValue(), shown.Left(caret) + "7" + shown.Mid(caret));
            EXPECT_EQ(a->getDescription(), description);
            EXPECT_EQ(qvtest::realFocus(), again) << qvtest::describeFocus();
            pane.reload();
        }
    }
}

// Two linked amount fields: once one has gone, the other's lock reaches
// nothing of it.
TEST(FixedFieldLinks, APartnerGoneIsReachedNoMore)
{
    wxFrame frame(nullptr, wxID_ANY, "links");
    auto* total = new FixedFieldCtrl(&frame, wxID_ANY, 6000, 6001);
    auto* daily = new FixedFieldCtrl(&frame, wxID_ANY, 6002, 6003);
    ASSERT_TRUE(total->link(daily));
    daily->lock();
    ASSERT_TRUE(daily->isLocked());
    ASSERT_FALSE(total->isLocked());
    delete daily;
    total->lock();
    EXPECT_TRUE(total->isLocked());
    EXPECT_TRUE(total->text()->IsEditable());
}

}  // namespace assignmentreloadinput
