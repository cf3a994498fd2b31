// The ZAV Ivizozi's walk on the sample opened from its file, when the
// activity its note points at goes while the note is up: deleted (Delete
// and Yes), cut (Ctrl+X), or left behind by another storepoint made active.
// The note goes before the chart is drawn again and the walk goes on to
// the next finding, as Skip would; Undo brings the activity back without
// taking the walk back. No repaint asks for the activity that went.
#include <algorithm>
#include <memory>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "dialogs/managestorepointsdlg.h"
#include "logcapture.h"
#include "modalscript.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "mousefixture.h"
#include "pickerinput.h"
#include "project/projectdata.h"
#include "projecthands.h"
#include "realinput.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewballoonnotes.h"
#include "view/viewcommandids.h"

namespace checkergonetest {

namespace {

// The sample's walk, worked out from its file: 68% critical (above the 25%
// allowed), then A1280 and A1380 for free float, A1280 for total float.
class CheckerActivityGoes : public hands::ProjectHands {
protected:
    void SetUp() override
    {
        ProjectHands::SetUp();
        if (HasFatalFailure())
            return;
        // The program's own message boxes, which the script answers.
        realBoxes_ = std::make_unique<qrv::ScopedNotifier>(boxes_);
        openSample();
    }
    void TearDown() override
    {
        realBoxes_.reset();
        ProjectHands::TearDown();
    }

    bool running()
    {
        wxMenuItem* item = view().menuBar()->FindItem(viewcmd::RunChecker);
        return item && !item->IsEnabled();
    }
    // The one checker note listed, or null.
    ViewCpmNote* note()
    {
        std::vector<BalloonNote*> notes;
        document_->getProject()->balloonNotes().collect(notes, BalloonNote::CpmKind);
        return notes.size() == 1 ? dynamic_cast<ViewCpmNote*>(notes.front()) : nullptr;
    }
    // Whether the walk stands on a note of `id`, of `finding`, on the
    // schedule shown, placed on the chart.
    bool showsFinding(const wxString& id, int finding)
    {
        const ViewCpmNote* shown = note();
        return shown && shown->activityId() == id && shown->finding() == finding &&
               shown->schedule() == &schedule() && shown->isBalloonPlaced();
    }

    // A box answered with a key once it holds the keyboard.
    qvtest::ModalScript::Step answer(int key, int modifiers = 0)
    {
        return [key, modifiers](wxDialog& box) {
            if (auto* message = dynamic_cast<wxMessageDialog*>(&box))
                titles.push_back(message->GetTitle());
            EXPECT_TRUE(qvtest::waitUntil(
                [&box] { return gtk_window_is_active(GTK_WINDOW(box.GetHandle())); }, 2000))
                << "the box never held the keys";
            qvtest::pressKey(key, modifiers);
        };
    }

    // Tools > Run ZAV Ivizozi, Return on the percent critical: the walk
    // stands on A1280's free float.
    void runToFirstNote()
    {
        qvtest::ModalScript script({answer(WXK_RETURN)});
        menu(viewcmd::RunChecker);
        ASSERT_EQ(script.shown(), 1u);
        ASSERT_TRUE(qvtest::waitUntil([&] { return showsFinding("A1280", 2); }));
    }

    // A click on the activity's row in the table, then the keys typed there.
    void clickRow(const wxString& id)
    {
        ListControlView& table = *view().getTable();
        view().scrollToActivity(schedule().findActivity(id), true);
        showPainted();
        qvtest::clickAt(table, pvtest::descriptionCellOf(table, id));
        ASSERT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();
    }

    // Repaints the chart and tells whether a lookup of a gone activity was
    // logged meanwhile.
    bool repaintAsksForGone()
    {
        qvtest::LogCapture log;
        showPainted();
        return log.contains("Invalid Activity requested", google::GLOG_ERROR);
    }

    static inline std::vector<wxString> titles;
    WxNotifier boxes_;
    std::unique_ptr<qrv::ScopedNotifier> realBoxes_;
};

// Delete and Yes on the note's activity: the walk goes on to the next
// finding; Undo brings the activity back and the walk stays where it is.
TEST_F(CheckerActivityGoes, DeletedTheWalkGoesOnAndUndoLeavesItThere)
{
    runToFirstNote();
    clickRow("A1280");
    {
        qvtest::ModalScript script({answer('Y', wxMOD_ALT)});
        qvtest::pressKey(WXK_DELETE);
        ASSERT_EQ(script.shown(), 1u);
    }
    ASSERT_FALSE(schedule().hasActivity("A1280"));
    EXPECT_TRUE(qvtest::waitUntil([&] { return showsFinding("A1380", 2); }))
        << "the walk stays on the deleted activity";
    EXPECT_TRUE(running());
    EXPECT_FALSE(repaintAsksForGone());
    EXPECT_NE(qvtest::realFocus(), nullptr) << qvtest::describeFocus();

    // Undo, typed where the keys are.
    qvtest::pressKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return schedule().hasActivity("A1280"); }));
    qvtest::watchFor(200);
    EXPECT_TRUE(showsFinding("A1380", 2));
    EXPECT_TRUE(running());
    EXPECT_FALSE(repaintAsksForGone());
}

// Cut (Ctrl+X) takes the activity too: the walk goes on past it, to the
// next finding that still has its activity.
TEST_F(CheckerActivityGoes, CutTheWalkGoesOnToTheNextFinding)
{
    runToFirstNote();
    clickRow("A1280");
    qvtest::pressKey('X', wxMOD_CONTROL);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !schedule().hasActivity("A1280"); }));
    EXPECT_TRUE(qvtest::waitUntil([&] { return showsFinding("A1380", 2); }))
        << "the walk stays on the cut activity";
    EXPECT_FALSE(repaintAsksForGone());

    // The next finding cut as well: A1280's total float is passed over (it
    // is gone), and the walk has nothing left.
    titles.clear();
    clickRow("A1380");
    {
        qvtest::ModalScript script({answer(WXK_RETURN)});
        qvtest::pressKey('X', wxMOD_CONTROL);
        ASSERT_EQ(script.shown(), 1u);
    }
    EXPECT_EQ(titles, std::vector<wxString>{"ZAV Ivizozi"}) << "Finished checking CPM.";
    EXPECT_TRUE(qvtest::waitUntil([&] { return !running(); }));
    EXPECT_EQ(note(), nullptr);
    EXPECT_FALSE(repaintAsksForGone());
}

// Another storepoint made active leaves the note's activity behind: the
// walk goes on with the next finding in the schedule now shown.
TEST_F(CheckerActivityGoes, AnotherStorepointShownTheWalkGoesOnThere)
{
    runToFirstNote();
    const Storepoint* before = document_->getProject()->shownStorepoint().get();
    qvtest::ModalScript script({qvtest::live([](wxDialog& dialog) {
        auto& manager = dynamic_cast<ManageStorepointsDlg&>(dialog);
        // The sample follows its newest storepoint: unticked first.
        wxCheckBox& track = *manager.trackNewestBox();
        if (track.GetValue()) {
            qvtest::clickAt(track, wxPoint(8, track.GetSize().y / 2));
            ASSERT_TRUE(qvtest::waitUntil([&] { return !track.GetValue(); }));
        }
        wxListView& list = *manager.list();
        long row = -1;
        for (long i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemText(i) == "Baseline")
                row = i;
        ASSERT_GE(row, 0);
        wxRect rect;
        ASSERT_TRUE(list.GetItemRect(row, rect));
        qvtest::clickAt(list, wxPoint(rect.x + 12, rect.y + rect.height / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetFirstSelected() == row; }));
        wxWindow& makeActive = *manager.makeActiveButton();
        qvtest::clickAt(makeActive, wxPoint(makeActive.GetSize().x / 2, makeActive.GetSize().y / 2));
        wxWindow& close = *manager.FindWindow(wxID_OK);
        qvtest::clickAt(close, wxPoint(close.GetSize().x / 2, close.GetSize().y / 2));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !manager.IsModal(); }));
    })});
    menu(viewcmd::ManageStorepoints);
    ASSERT_EQ(script.shown(), 1u);
    ASSERT_NE(document_->getProject()->shownStorepoint().get(), before);
    EXPECT_TRUE(qvtest::waitUntil([&] { return showsFinding("A1380", 2); }))
        << "the note stays on the storepoint no longer shown";
    EXPECT_TRUE(running());
    EXPECT_FALSE(repaintAsksForGone());
}

}  // namespace

}  // namespace checkergonetest
