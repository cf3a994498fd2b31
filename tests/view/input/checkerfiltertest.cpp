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
#include "editor/editactivity.h"
#include "base/notifier.h"
#include "chart/balloonregions.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "mousefixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "picture.h"
#include "project/projectdata.h"
#include "projecthands.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewballoonnotes.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace checkerfiltertest {

namespace {

constexpr int kRecheckButton = 0x1000;
constexpr int kSkipButton = 0x4000;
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

    // The middle of the shown note's `button` as the chart last drew it, in
    // the canvas's client coordinates; (-1, -1) when there is none.
    wxPoint noteButton(int button)
    {
        ProjectViewVisualWindow& canvas = *view().getVisualWindow();
        showPainted();
        for (const auto& region : canvas.regions().regions())
            if (region->kind() == MouseRegion::BalloonNoteButton &&
                static_cast<const MR_BalloonNoteButton&>(*region).button() == button) {
                const auto& outline = static_cast<const MR_BalloonNoteButton&>(*region).outline();
                return canvas.toDevice(static_cast<int>(outline.x() + outline.width() / 2),
                                       static_cast<int>(outline.y() + outline.height() / 2));
            }
        return {-1, -1};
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

// Recheck and Skip on a note while the activity editor holds an identifier
// it refuses (another activity's): the user is told why once, and the walk waits on the same note,
// nothing scheduled or recorded; with the typing dropped, Recheck goes on.
TEST_F(CheckerOverAFilter, ANoteWaitsForTypingTheEditorRefuses)
{
    if (!view().isPaneShown("ae"))
        view().togglePane("ae");
    auto* editor = dynamic_cast<EditActivity*>(view().getEditor());
    ASSERT_NE(editor, nullptr);
    wxTextCtrl& field = *editor->textControl(EditorText::Id);
    // An activity chosen on the table: the editor shows it.
    ListControlView& table = *view().getTable();
    const std::vector<const Activity*> rows = view().getOrganization()->getActivities();
    ASSERT_FALSE(rows.empty());
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, rows.front()->getId()));
    ASSERT_TRUE(qvtest::waitUntil([&] { return field.IsEnabled(); }));
    WxNotifier boxes;
    qrv::ScopedNotifier realBoxes(boxes);
    {
        qvtest::ModalScript script({enter()});
        menu(viewcmd::RunChecker);
        ASSERT_EQ(script.shown(), 1u);
    }
    ViewCpmNote* note = shownNote();
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(note->activityId(), "A1280");
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    const wxString shownId = field.GetValue();
    const wxString taken = rows.at(0)->getId() == shownId ? rows.at(1)->getId() : rows.at(0)->getId();
    for (const int button : {kRecheckButton, kSkipButton}) {
        SCOPED_TRACE(button == kRecheckButton ? "Recheck" : "Skip");
        qvtest::clickAt(field, wxPoint(field.GetSize().x / 2, field.GetSize().y / 2));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText(taken.ToStdString());
        ASSERT_TRUE(qvtest::waitUntil([&] { return field.GetValue() == taken; }))
            << qvtest::describeFocus() << " value " << field.GetValue();
        const wxPoint at = noteButton(button);
        ASSERT_TRUE(wxRect(canvas.GetClientSize()).Contains(at)) << "no button in sight";
        const std::size_t steps = history().GetCommands().GetCount();
        messages.clear();
        qvtest::ModalScript script({enter()});
        qvtest::clickAt(canvas, at);
        ASSERT_TRUE(qvtest::waitUntil([&] { return script.shown() >= 1; })) << "nothing was said";
        qvtest::waitForQuiet();
        EXPECT_EQ(script.shown(), 1u) << "told more than once";
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.front().Contains("nothing else was done")) << messages.front();
        EXPECT_EQ(shownNote(), note) << "the walk went on";
        EXPECT_FALSE(note->isAnswered());
        EXPECT_EQ(history().GetCommands().GetCount(), steps);
        EXPECT_EQ(field.GetValue(), taken);
    }
    // Dropped with Escape, Skip goes on to A1380, and Recheck starts again
    // from A1280, without a word.
    qvtest::clickAt(field, wxPoint(field.GetSize().x / 2, field.GetSize().y / 2));
    qvtest::pressKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::waitUntil([&] { return field.GetValue() == shownId; }));
    qvtest::ModalScript script({});
    for (const auto& [button, next] : {std::pair{kSkipButton, "A1380"}, {kRecheckButton, "A1280"}}) {
        const wxPoint at = noteButton(button);
        ASSERT_TRUE(wxRect(canvas.GetClientSize()).Contains(at)) << next;
        qvtest::clickAt(canvas, at);
        EXPECT_TRUE(qvtest::waitUntil([&] {
            ViewCpmNote* shown = shownNote();
            return shown && shown->activityId() == next;
        })) << "the walk is not at " << next;
    }
    EXPECT_EQ(script.shown(), 0u);
}

}  // namespace

}  // namespace checkerfiltertest
