// The ZAV Ivizozi run from the Tools menu over the sample seen through a
// filter: a finding on an activity the filter hides cannot be pointed out,
// so the user is told and answers with the keyboard, Yes to go on past it,
// No to stop; the walk never waits on a note nobody can see.
#include <algorithm>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/wxnotifier.h"
#include "base/notifier.h"
#include "chart/balloonregions.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "picture.h"
#include "project/projectdata.h"
#include "projecthands.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewballoonnotes.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace checkerfiltertest {

namespace {

constexpr int kStopButton = 0x10000;

// The sample's run, worked out from its file: 68% of it is critical, above
// the 25% its settings allow; A1280 and A1380 float more than 45 days, so
// the findings are A1280 and A1380 (free float), then A1280 (total float),
// all three on activities the "Critical" filter hides.
class CheckerOverAFilter : public hands::ProjectHands {
protected:
    void SetUp() override
    {
        ProjectHands::SetUp();
        if (!HasFatalFailure())
            openSample();
    }

    void applyCritical() { applyFilter(wxString("Critical")); }

    bool shown(const wxString& id)
    {
        return view().getOrganization()->rowOf(schedule().findActivity(id)) >= 0;
    }
    bool runEnabled()
    {
        wxMenuItem* item = view().menuBar()->FindItem(viewcmd::RunChecker);
        return item && item->IsEnabled();
    }
    ViewCpmNote* shownNote()
    {
        std::vector<BalloonNote*> notes;
        document_->getProject()->balloonNotes().collect(notes, BalloonNote::CpmKind);
        return notes.size() == 1 ? dynamic_cast<ViewCpmNote*>(notes.front()) : nullptr;
    }

    // Answers a message box with a key once it holds the keyboard, and keeps
    // what it said.
    qvtest::ModalScript::Step answer(int key, int modifiers = 0)
    {
        return [this, key, modifiers](wxDialog& box) {
            if (auto* shown = dynamic_cast<wxMessageDialog*>(&box)) {
                captions.push_back(shown->GetTitle());
                messages.push_back(shown->GetMessage());
            }
            // The window manager now and then leaves a new window without
            // the keyboard; the toolkit gives a modal window the keys all
            // the same: not checked.
            (void)qvtest::waitUntil(
                [&box] { return gtk_window_is_active(GTK_WINDOW(box.GetHandle())); }, 2000);
            qvtest::pressKey(key, modifiers);
        };
    }
    qvtest::ModalScript::Step yes() { return answer('Y', wxMOD_ALT); }
    // No is the default button: Enter answers it, as it answers OK.
    qvtest::ModalScript::Step enter() { return answer(WXK_RETURN); }

    std::vector<wxString> captions;
    std::vector<wxString> messages;
};

// Every finding hidden: the user is asked about each in turn; Yes goes on
// past one, No stops the run there.
TEST_F(CheckerOverAFilter, EachHiddenFindingIsAskedAboutYesGoesOnNoStops)
{
    applyCritical();
    ASSERT_FALSE(shown("A1280"));
    ASSERT_FALSE(shown("A1380"));
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
    {
        qvtest::ModalScript script({enter(), yes(), enter()});
        menu(viewcmd::RunChecker);
        ASSERT_EQ(script.shown(), 3u);
    }
    EXPECT_EQ(captions, (std::vector<wxString>{"ZAV Ivizozi: Percent Critical High",
                                               "ZAV Ivizozi: Excessive Free Float",
                                               "ZAV Ivizozi: Excessive Free Float"}));
    EXPECT_TRUE(messages.at(1).StartsWith("Activity A1280 ")) << messages.at(1);
    EXPECT_TRUE(messages.at(2).StartsWith("Activity A1380 ")) << messages.at(2);
    // Stopped at the second: nothing waits, Run is offered again.
    EXPECT_TRUE(runEnabled()) << "the run goes on";
    EXPECT_EQ(shownNote(), nullptr);
    EXPECT_TRUE(qvtest::waitForActive(*main_));

    // Run again, Yes to each: the walk goes past all three to its end.
    captions.clear();
    messages.clear();
    {
        qvtest::ModalScript script({enter(), yes(), yes(), yes(), enter()});
        menu(viewcmd::RunChecker);
        ASSERT_EQ(script.shown(), 5u);
    }
    EXPECT_EQ(captions.at(3), "ZAV Ivizozi: Excessive Total Float");
    EXPECT_TRUE(messages.at(3).StartsWith("Activity A1280 ")) << messages.at(3);
    EXPECT_EQ(messages.at(4), "Finished checking CPM.");
    EXPECT_TRUE(runEnabled());
    EXPECT_EQ(shownNote(), nullptr);
}

// Past a hidden finding the walk shows the next one the view shows, as a
// note whose Stop button works.
TEST_F(CheckerOverAFilter, PastAHiddenFindingTheNextNoteIsShown)
{
    ActivityFilter notA1280("Not A1280", true);
    ASSERT_TRUE(
        notA1280.addCriteria(StringCriteria("ID", CriteriaOperator::DoesNotContain, "A1280", "")));
    applyFilter(notA1280);
    ASSERT_FALSE(shown("A1280"));
    ASSERT_TRUE(shown("A1380"));
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
    qvtest::ModalScript script({enter(), yes()});

    menu(viewcmd::RunChecker);
    ASSERT_EQ(script.shown(), 2u);
    EXPECT_TRUE(messages.at(1).StartsWith("Activity A1280 ")) << messages.at(1);
    ViewCpmNote* note = shownNote();
    ASSERT_NE(note, nullptr) << "the walk waits on nothing";
    EXPECT_EQ(note->activityId(), "A1380");
    EXPECT_TRUE(note->isBalloonPlaced());
    EXPECT_FALSE(runEnabled());

    // Its Stop button, clicked where the chart draws it, ends the run.
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    showPainted();
    wxPoint stop(-1, -1);
    for (const auto& region : canvas.regions().regions())
        if (region->kind() == MouseRegion::BalloonNoteButton &&
            static_cast<const MR_BalloonNoteButton&>(*region).button() == kStopButton) {
            const auto& outline = static_cast<const MR_BalloonNoteButton&>(*region).outline();
            stop = canvas.toDevice(static_cast<int>(outline.x() + outline.width() / 2),
                                   static_cast<int>(outline.y() + outline.height() / 2));
        }
    ASSERT_TRUE(wxRect(canvas.GetClientSize()).Contains(stop)) << "no Stop button in sight";
    qvtest::saveWindowPicture(*view().getFrameWindow(), "checker-note-past-hidden-finding");
    qvtest::clickAt(canvas, stop);
    EXPECT_TRUE(qvtest::waitUntil([&] { return runEnabled(); })) << "the run did not stop";
    EXPECT_EQ(shownNote(), nullptr);
    EXPECT_EQ(script.shown(), 2u);
}

}  // namespace

}  // namespace checkerfiltertest
