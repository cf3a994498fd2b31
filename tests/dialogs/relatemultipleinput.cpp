// "Relate multiple" of the Successors pane under the user's mouse and
// keys, its messages shown for real: a checked activity the relationship
// cannot reach (a milestone's start, a loop) is refused while the dialog
// is open, with the message the relationship's command gives. The ticks stay, the keys are on the
// row the message names, so that Space unticks it, and Relate then relates the rest as one step.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/cmdproc.h>
#include <wx/msgdlg.h>

#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "dialogs/multirelatedlg.h"
#include "dialogs/predsuccpanel.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "picture.h"
#include "realinput.h"
#include "relationfixture.h"
#include "view/projectview.h"
#include "widgets/listkeys.h"

namespace relatemultipleinput {

namespace {

wxPoint middle(const wxWindow& window)
{
    return wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2);
}

// 10, then 20 "Frame" (a task), 30 "Handover" (a finish milestone, whose
// start takes no relationship) and 40 (a task), none related.
class RelateMultiple : public ::testing::Test, public relationtest::RelationFixture {
protected:
    RelateMultiple()
    {
        ten = add("10");
        twenty = add("20", Activity::Task, "Frame");
        thirty = add("30", Activity::FinishMilestone, "Handover");
        forty = add("40");
        o.document->Modify(false);
    }

    // Relate multiple of 10's Successors pane clicked; the rows `good` and
    // `refused` ticked and Relate clicked (Finish to Start, as
    // preselected). The refusal comes while the dialog is open, as
    // `message` captioned `caption`; the ticks stay and the keys are on
    // the row refused, where Space unticks it; Relate then relates 10 to
    // `good` alone, as one step.
    void refusedThenUnticked(const wxString& good, const wxString& refused, const wxString& message,
                             const wxString& caption, const std::string& picture);

    Activity* ten = nullptr;
    Activity* twenty = nullptr;
    Activity* thirty = nullptr;
    Activity* forty = nullptr;
};

// A click on the tick box of row `row`, at the row's left end.
void tick(wxCheckListBox& list, int row)
{
    for (int y = 1; y < list.GetClientSize().y; ++y)
        if (list.HitTest(wxPoint(10, y)) == row) {
            qvtest::clickAt(list, wxPoint(12, y + 8));
            return;
        }
    FAIL() << "row " << row << " is not shown in the list";
}

}  // namespace

void RelateMultiple::refusedThenUnticked(const wxString& good, const wxString& refused,
                                         const wxString& message, const wxString& caption,
                                         const std::string& picture)
{
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
    if (!o.view->isPaneShown("succ"))
        o.view->togglePane("succ");
    select({ten});
    PredSuccPanel* pane = panel(false);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->IsShownOnScreen());
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(pane));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    auto* relateMultiple =
        dynamic_cast<wxButton*>(pane->FindWindow(PredSuccPanel::ID_RELATE_MULTIPLE));
    ASSERT_NE(relateMultiple, nullptr);

    wxString told, toldCaption;
    bool checked = false;
    qvtest::ModalScript script(
        {qvtest::live([&](wxDialog& dialog) {
             auto& d = dynamic_cast<MultiRelateDlg&>(dialog);
             wxCheckListBox& list = *d.activityList();
             const int goodRow = list.FindString(good, true);
             const int refusedRow = list.FindString(refused, true);
             ASSERT_NE(goodRow, wxNOT_FOUND);
             ASSERT_NE(refusedRow, wxNOT_FOUND);
             tick(list, goodRow);
             tick(list, refusedRow);
             ASSERT_TRUE(list.IsChecked(goodRow) && list.IsChecked(refusedRow));
             wxWindow& relate = *d.FindWindow(wxID_OK);
             qvtest::clickAt(relate, middle(relate));
             ASSERT_TRUE(qvtest::waitUntil([&] { return !told.empty(); }))
                 << "nothing was refused while the dialog was open";
             ASSERT_TRUE(qvtest::waitUntil([&] { return d.IsActive(); }));
             EXPECT_TRUE(d.IsModal()) << "the refused Relate closed the dialog";
             EXPECT_TRUE(list.IsChecked(goodRow));
             EXPECT_TRUE(list.IsChecked(refusedRow));
             EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &list; }))
                 << qvtest::describeFocus();
             EXPECT_EQ(currentListRow(list), refusedRow);
             qvtest::saveWindowPicture(d, picture);
             qvtest::pressKey(WXK_SPACE);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !list.IsChecked(refusedRow); }));
             EXPECT_TRUE(list.IsChecked(goodRow));
             qvtest::clickAt(relate, middle(relate));
             EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
             EXPECT_EQ(d.GetReturnCode(), wxID_OK);
             checked = true;
         }),
         [&](wxDialog& box) {
             if (auto* m = dynamic_cast<wxMessageDialog*>(&box)) {
                 auto* window = GTK_WINDOW(box.GetHandle());
                 // The toolkit gives a modal box the keys whether the window
                 // manager made it active or not: not checked.
                 (void)qvtest::waitUntil([window] { return gtk_window_is_active(window); });
                 toldCaption = m->GetTitle();
                 told = m->GetMessage();
             }
             qvtest::pressKey(WXK_RETURN);
         }});
    qvtest::clickAt(*relateMultiple, middle(*relateMultiple));
    EXPECT_TRUE(qvtest::waitUntil([&] { return checked; }));
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 2u);
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_EQ(told, message);
    EXPECT_EQ(toldCaption, caption);
}

TEST_F(RelateMultiple, AMilestoneWhoseStartTakesNoRelationshipIsRefusedInTheDialog)
{
    QV_REQUIRE_REAL_INPUT();
    refusedThenUnticked("20 - Frame", "30 - Handover",
                        "Activity 30 is a Finish Milestone and may not have its start relate to "
                        "anything.",
                        "Cannot Create Relationship", "relate-multiple-milestone-refused");
    EXPECT_EQ(typesBetween(ten, twenty), std::vector<wxString>{"Finish to Start"});
    EXPECT_TRUE(typesBetween(ten, thirty).empty());
    EXPECT_EQ(history(), std::vector<wxString>{"New Relationship(s)"});
    EXPECT_TRUE(o.document->IsModified());
}

// 40 before 20 before 30, 30 before 10: 10 before 40 would close a loop.
TEST_F(RelateMultiple, ALoopIsRefusedInTheDialog)
{
    QV_REQUIRE_REAL_INPUT();
    for (const auto& [from, to] : {std::pair{forty, twenty}, {twenty, thirty}, {thirty, ten}}) {
        Relationship link(from, to);
        link.setType(Relationship::FinishToFinish);
        ASSERT_EQ(o.manager->relate(link, true), ActivityManager::RelateAdded);
    }
    Activity* fifty = add("50");
    refusedThenUnticked("50", "40",
                        "The specified relationship would create a loop in the schedule which "
                        "makes scheduling impossible",
                        "Could not create relationship", "relate-multiple-loop-refused");
    EXPECT_EQ(typesBetween(ten, fifty), std::vector<wxString>{"Finish to Start"});
    EXPECT_TRUE(typesBetween(ten, forty).empty());
    EXPECT_EQ(history(), std::vector<wxString>{"New Relationship(s)"});
}

}  // namespace relatemultipleinput
