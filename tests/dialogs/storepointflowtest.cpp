// Schedule > Manage Storepoints on the sample opened from its file, driven
// by the user's clicks: storepoints created blank, shown, made active,
// followed as the newest and deleted. Whatever storepoint the layout shows
// on the way, the table comes back grouped as the user grouped it (the
// sample groups by Phase only, with Area and Responsibility hidden).
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "base/text.h"
#include "dialogfixture.h"
#include "dialogs/createstorepoint.h"
#include "dialogs/deletestorepointdlg.h"
#include "dialogs/itemmanagerdlg.h"
#include "dialogs/managestorepointsdlg.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "model/storepoint.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "picture.h"
#include "pickerinput.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace storepointflowtest {

using dialogtest::DialogShell;

namespace {

// The sample's update day.
const boost::gregorian::date kSampleToday(2025, 5, 19);

const wxString kUpdate = "Update 1 - May";
const wxString kBaseline = "Baseline";

using Step = qvtest::ModalScript::Step;
using qvtest::live;

// What the user does in the manager; each action that opens a dialog of its
// own answers it as the user would.
struct Action {
    enum Kind { CreateBlank, Delete, MakeActive, TickTrackNewest } kind;
    wxString name;  // the storepoint's row (CreateBlank: the name typed)
};

// Clicks the middle of `window`, as the user presses a button or a box.
void clickMiddle(wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    qvtest::clickAt(window, wxPoint(size.x / 2, size.y / 2));
}

// Clicks the row whose name reads `name`.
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

// The code names of the group headings the table shows, in row order, each
// once.
std::vector<wxString> groupingOf(ProjectView& view)
{
    std::vector<wxString> codes;
    auto* organization = dynamic_cast<ActivityCodeBarOrganization*>(view.getOrganization());
    if (!organization)
        return codes;
    for (const OrganizedItem* row : organization->getRows())
        if (const auto* group = dynamic_cast<const OrganizedActivityCodeValue*>(row))
            if (std::find(codes.begin(), codes.end(), group->getCodeName()) == codes.end())
                codes.push_back(group->getCodeName());
    return codes;
}

std::vector<wxString> shownOptionNames(const LayoutData& layout)
{
    std::vector<wxString> names;
    for (const CodeOption& option : layout.shownCodeOptions())
        names.push_back(option.codeName());
    return names;
}

// The sample opened from its file as the user opens it, with the clock on
// `today`.
class Sample {
public:
    explicit Sample(boost::gregorian::date today)
        : shell(today, dialogtest::realFiles)
    {
        document = shell.openSample();
        view = DialogShell::viewOf(document);
    }

    LayoutData& layout() { return *view->project()->activeLayout(); }
    wxString shownName() { return view->project()->shownStorepoint()->getName(); }

    // Manage Storepoints from the Schedule menu; `actions` done in it with
    // the mouse, then "&Close". Returns the titles of the dialogs shown.
    std::vector<wxString> manage(const std::vector<Action>& actions)
    {
        shell.notifier.clear();
        std::vector<Step> steps;
        steps.push_back(live([actions](wxDialog& dialog) {
            auto& manager = dynamic_cast<ManageStorepointsDlg&>(dialog);
            for (const Action& action : actions) {
                switch (action.kind) {
                    case Action::CreateBlank:
                        clickMiddle(*manager.createButton());
                        break;
                    case Action::Delete:
                        clickRow(*manager.list(), action.name);
                        clickMiddle(*manager.deleteButton());
                        break;
                    case Action::MakeActive:
                        clickRow(*manager.list(), action.name);
                        clickMiddle(*manager.makeActiveButton());
                        break;
                    case Action::TickTrackNewest:
                        clickMiddle(*manager.trackNewestBox());
                        break;
                }
                EXPECT_TRUE(qvtest::waitForActive(manager));
            }
            clickMiddle(*manager.FindWindow(wxID_OK));
            EXPECT_TRUE(qvtest::waitUntil([&] { return !manager.IsModal(); }));
        }));
        for (const Action& action : actions) {
            if (action.kind == Action::CreateBlank) {
                const wxString name = action.name;
                steps.push_back(live([name](wxDialog& dialog) {
                    auto& create = dynamic_cast<CreateStorepoint&>(dialog);
                    clickMiddle(*create.blankButton());
                    EXPECT_TRUE(
                        qvtest::waitUntil([&] { return create.blankButton()->GetValue(); }));
                    create.nameField()->SetFocus();
                    qvtest::waitForQuiet();
                    qvtest::pressKey('A', wxMOD_CONTROL);
                    qvtest::typeText(name.ToStdString());
                    EXPECT_TRUE(
                        qvtest::waitUntil([&] { return create.nameField()->GetValue() == name; }));
                    clickMiddle(*create.createButton());
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !create.IsModal(); }));
                }));
            } else if (action.kind == Action::Delete) {
                const wxString name = action.name;
                steps.push_back(live([name](wxDialog& dialog) {
                    auto& confirm = dynamic_cast<DeleteStorepointDlg&>(dialog);
                    EXPECT_EQ(confirm.nameLabel()->GetLabel(), name);
                    clickMiddle(*confirm.FindWindow(wxID_OK));  // "&Delete"
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !confirm.IsModal(); }));
                }));
            }
        }
        const std::size_t expected = steps.size();
        qvtest::ModalScript script(std::move(steps));
        wxTopLevelWindow* top =
            dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
        dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::ManageStorepoints);
        dialogtest::pump();
        EXPECT_EQ(script.shown(), expected);
        EXPECT_EQ(script.unexpected(), 0u);
        // Whatever the dialogs did, the messages the program showed the
        // user (a failed event handler is told there) are none.
        EXPECT_TRUE(shell.notifier.messages().empty())
            << qrv::toUtf8(shell.notifier.messages().front().message);
        return script.titles();
    }

    DialogShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

const std::vector<wxString> kPhaseOnly = {"Phase"};

}  // namespace

// A blank storepoint made and deleted again in one visit of the manager,
// on a computer whose clock is on the sample's update day and on one whose
// clock is behind the storepoints of the file (made where the clock ran
// ahead, or in a later time zone), so that the blank storepoint is not the
// newest one the layout follows. Either way no failure is told, the layout
// shows the update with its own comparison, every comparison names a
// storepoint the project holds, and the table is grouped by Phase only as
// before.
TEST(StorepointFlow, DeletingANewBlankStorepointComesBackToTheUpdateGroupedAsBefore)
{
    QV_REQUIRE_REAL_INPUT();
    const struct {
        const char* clock;
        boost::gregorian::date today;
        const char* picture;
    } clocks[] = {
        {"update day", kSampleToday, "storepoint-back-grouping"},
        {"clock behind the file", dialogtest::kToday, "storepoint-back-grouping-clock-behind"},
    };
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.clock);
        Sample s(c.today);
        ASSERT_NE(s.view, nullptr);
        ASSERT_EQ(s.shownName(), kUpdate);
        ASSERT_EQ(groupingOf(*s.view), kPhaseOnly);
        const std::size_t storepoints = s.view->project()->storepointSet().size();

        s.manage({{Action::CreateBlank, "Fresh"}, {Action::Delete, "Fresh"}});

        EXPECT_EQ(s.view->project()->storepointSet().size(), storepoints);
        EXPECT_EQ(s.shownName(), kUpdate);
        EXPECT_EQ(s.layout().keyComparisonIndex(), 1u);
        for (const Comparison& comparison : s.layout().comparisons())
            EXPECT_TRUE(s.view->project()->hasStorepoint(comparison.storepoint))
                << qrv::toUtf8(comparison.name());
        EXPECT_EQ(shownOptionNames(s.layout()), kPhaseOnly);
        EXPECT_EQ(groupingOf(*s.view), kPhaseOnly);
        EXPECT_TRUE(s.document->IsModified());
        qvtest::saveWindowPicture(*wxGetTopLevelParent(s.view->getFrameWindow()), c.picture);
    }
}

// A layout that follows the newest storepoint is not moved to a new blank
// storepoint that is not the newest: it stays on the update, still compared
// with the baseline, and the new storepoint waits in the list.
TEST(StorepointFlow, ABlankStorepointOlderThanTheNewestLeavesAFollowingLayoutAsItWas)
{
    QV_REQUIRE_REAL_INPUT();
    Sample s(dialogtest::kToday);
    ASSERT_NE(s.view, nullptr);
    ASSERT_TRUE(s.layout().trackNewest());
    s.manage({{Action::CreateBlank, "Fresh"}});
    EXPECT_EQ(s.view->project()->storepointSet().size(), 3u);
    EXPECT_EQ(s.shownName(), kUpdate);
    ASSERT_EQ(s.layout().comparisonCount(), 2u);
    EXPECT_EQ(s.layout().comparisons()[0].name(), kUpdate);
    EXPECT_EQ(s.layout().comparisons()[1].name(), kBaseline);
    EXPECT_EQ(groupingOf(*s.view), kPhaseOnly);
}

// Other ways of leaving the update and coming back to it in the manager:
// the table is grouped by Phase only again each time.
TEST(StorepointFlow, ComingBackToTheUpdateKeepsItsGrouping)
{
    QV_REQUIRE_REAL_INPUT();
    Sample s(kSampleToday);
    ASSERT_NE(s.view, nullptr);
    ASSERT_EQ(s.shownName(), kUpdate);
    ASSERT_TRUE(s.layout().trackNewest());

    struct Case {
        const char* what;
        std::vector<Action> actions;
    };
    const std::vector<Case> cases = {
        // Tracking stops, the baseline is shown, the update again.
        {"baseline and back",
         {{Action::TickTrackNewest, ""},
          {Action::MakeActive, kBaseline},
          {Action::MakeActive, kUpdate}}},
        // A blank storepoint shown, then the update made active again.
        {"blank shown, update made active",
         {{Action::CreateBlank, "Blank A"}, {Action::MakeActive, kUpdate}}},
        // Tracking the newest again moves to the blank storepoint; deleting
        // it falls back on the update.
        {"tracked blank deleted", {{Action::TickTrackNewest, ""}, {Action::Delete, "Blank A"}}},
        // The baseline shown, then tracking the newest brings the update.
        {"baseline, then tracking",
         {{Action::TickTrackNewest, ""},
          {Action::MakeActive, kBaseline},
          {Action::TickTrackNewest, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.manage(c.actions);
        EXPECT_EQ(s.shownName(), kUpdate);
        EXPECT_EQ(shownOptionNames(s.layout()), kPhaseOnly);
        EXPECT_EQ(groupingOf(*s.view), kPhaseOnly);
    }
    EXPECT_TRUE(s.layout().trackNewest());
}

// Rename on a row of either manager, a new name typed in place without
// Return, then the typing left by a click on another row or on Close: the
// name goes to the row it was typed into, and the other row keeps its own.
// Each rename is one step of the history, which Undo takes back.
TEST(StorepointFlow, ANameTypedInPlaceGoesToItsOwnRow)
{
    QV_REQUIRE_REAL_INPUT();
    struct Manager {
        const char* what;
        int command;
        wxString renamed;  // the row renamed
        wxString other;    // the row clicked after the typing
        std::function<std::vector<wxString>(const ProjectData&)> names;
    };
    const auto storepointNames = [](const ProjectData& project) {
        std::vector<wxString> names;
        for (const StorepointPtr& storepoint : project.storepointSet())
            names.push_back(storepoint->getName());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto layoutNames = [](const ProjectData& project) {
        std::vector<wxString> names;
        for (const auto& layout : project.layouts())
            names.push_back(layout->getName());
        std::sort(names.begin(), names.end());
        return names;
    };
    const Manager managers[] = {
        {"Manage Storepoints", viewcmd::ManageStorepoints, kBaseline, kUpdate, storepointNames},
        {"Manage Layouts", viewcmd::ManageLayouts, "Default Layout", "Second Plan", layoutNames},
    };
    enum class Away { OtherRow, Close };
    for (const Manager& m : managers)
        for (Away away : {Away::OtherRow, Away::Close}) {
            SCOPED_TRACE(std::string(m.what) +
                         (away == Away::OtherRow ? ", another row clicked" : ", Close clicked"));
            Sample s(kSampleToday);
            ASSERT_NE(s.view, nullptr);
            ProjectData& project = *s.view->project();
            project.addLayout(project.getActiveLayout()->duplicate("Second Plan"));
            std::vector<wxString> expected = m.names(project);
            std::replace(expected.begin(), expected.end(), m.renamed, wxString("Base 1"));
            std::sort(expected.begin(), expected.end());
            const std::vector<wxString> before = m.names(project);
            wxCommandProcessor& history = *s.document->GetCommandProcessor();
            const std::size_t steps = history.GetCommands().GetCount();

            qvtest::ModalScript script({live([&](wxDialog& dialog) {
                auto& manager = dynamic_cast<ItemManagerDlg&>(dialog);
                wxListView& list = *manager.list();
                clickRow(list, m.renamed);
                clickMiddle(*manager.renameButton());
                ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetEditControl() != nullptr; }));
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("Base 1");
                ASSERT_TRUE(qvtest::waitUntil(
                    [&] { return list.GetEditControl()->GetValue() == "Base 1"; }));
                if (away == Away::OtherRow) {
                    long row = -1;
                    for (long i = 0; i < list.GetItemCount(); ++i)
                        if (list.GetItemText(i) == m.other)
                            row = i;
                    ASSERT_GE(row, 0);
                    wxRect rect;
                    ASSERT_TRUE(list.GetItemRect(row, rect));
                    qvtest::clickAt(list, wxPoint(rect.x + 12, rect.y + rect.height / 2));
                    EXPECT_TRUE(qvtest::waitUntil([&] { return !list.GetEditControl(); }));
                    EXPECT_TRUE(qvtest::waitForActive(manager));
                }
                clickMiddle(*manager.FindWindow(wxID_OK));
                EXPECT_TRUE(qvtest::waitUntil([&] { return !manager.IsModal(); }));
            })});
            dialogtest::sendMenu(*s.view->getFrameWindow(), m.command);
            dialogtest::pump();
            EXPECT_EQ(script.shown(), 1u);
            EXPECT_EQ(script.unexpected(), 0u);

            EXPECT_EQ(m.names(project), expected);
            EXPECT_EQ(history.GetCommands().GetCount(), steps + 1);
            ASSERT_TRUE(history.Undo());
            EXPECT_EQ(m.names(project), before);
        }
}

}  // namespace storepointflowtest
