// What an edit re-organises in the view: a change of values (a duration,
// with automatic scheduling on) re-sorts and re-filters only as far as the
// new values move rows, and whatever path it takes the rows are those of a
// full re-organisation; changes the commands mark as moving rows (a code
// value, a sorted text, a filter) re-organise in full.
#include <memory>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include <gtest/gtest.h>

#include "../organize/barsnapshot.h"
#include "app/projectdocument.h"
#include "command/activitymanipcommand.h"
#include "command/projectviewupdatehints.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "filter/criteria.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "organize/barorganization.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "tempdir.h"
#include "view/projectview.h"

namespace viewrefreshtest {

namespace {

using organizetest::snapshotOf;
using pvtest::ViewShell;

struct EditedView {
    EditedView()
    {
        document = shell.newProject(12);
        view = ViewShell::viewOf(document);
        schedule = &ViewShell::scheduleOf(document);
        // X starts two days after A2 starts: between A2 and A3 by start
        // while A2 lasts three days (A2 does), after A3 once A2 lasts one.
        Activity x("X", schedule::Day);
        x.setDuration({1, schedule::Day});
        x.setAtCompletionDuration({1, schedule::Day});
        schedule->addActivity(x);
        Relationship ss(schedule->findActivity("A2"), schedule->findActivity("X"));
        ss.setType(Relationship::StartToStart);
        ss.setLag({2, schedule::Day});
        schedule->relate(ss, false);
        view->setAutoScheduling(true);
        view->updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
    }

    ActivityCodeBarOrganization& organization() { return view->project()->barOrganization(); }

    // Gives `id` a new duration through the activity command, as an edit
    // in the table or the editor does.
    void setDuration(const char* id, int days)
    {
        const Activity* held = schedule->findActivity(id);
        Activity changed(*held);
        const schedule::BaseSpan d{days, schedule::Day};
        changed.setDuration(d);
        changed.setAtCompletionDuration(d);
        changed.setRemainingDuration(d);
        submit(*held, changed);
    }

    void submit(const Activity& before, const Activity& after)
    {
        auto* command = new ActivityManipCommand(before, view);
        command->setChangedActivity(after);
        ASSERT_TRUE(document->GetCommandProcessor()->Submit(command));
    }

    // The project organized afresh by an organization of its own.
    organizetest::BarSnapshot fresh()
    {
        ActivityCodeBarOrganization other(view->project());
        EXPECT_TRUE(other.organize());
        return snapshotOf(other);
    }

    std::vector<wxString> rowIds()
    {
        std::vector<wxString> ids;
        for (const Activity* a : organization().getActivities())
            ids.push_back(a->getId());
        return ids;
    }

    ViewShell shell;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    ActivityManager* schedule = nullptr;
};

TEST(ViewRefresh, ADurationEditKeepsTheRowsItDoesNotMove)
{
    EditedView t;
    ASSERT_NE(t.view, nullptr);
    const uint64_t generation = t.organization().generation();
    const OrganizedItem* root = t.organization().items().front().get();

    qvtest::LogCapture log;
    t.setDuration("A5", 4);
    EXPECT_FALSE(log.contains("Time to organize project: "));
    EXPECT_EQ(t.organization().generation(), generation);
    EXPECT_EQ(t.organization().items().front().get(), root);
    EXPECT_SAME_ORGANIZATION(snapshotOf(t.organization()), t.fresh());

    // Undo is an edit of the same kind.
    log.clear();
    ASSERT_TRUE(t.document->GetCommandProcessor()->Undo());
    EXPECT_FALSE(log.contains("Time to organize project: "));
    EXPECT_SAME_ORGANIZATION(snapshotOf(t.organization()), t.fresh());
}

TEST(ViewRefresh, ADurationEditReSortsTheRowsItMovesByStart)
{
    EditedView t;
    ASSERT_NE(t.view, nullptr);
    t.view->activeLayout()->setSort(LayoutData::SortByStart, true);
    t.view->updateViews(UpdateMask::RowsChanged);
    std::vector<wxString> ids = t.rowIds();
    ASSERT_EQ(ids[1], "A2");
    ASSERT_EQ(ids[2], "X");

    qvtest::LogCapture log;
    t.setDuration("A2", 1);
    EXPECT_FALSE(log.contains("Time to organize project: "));
    ids = t.rowIds();
    EXPECT_EQ(ids[2], "A3");
    EXPECT_EQ(ids[3], "X");
    EXPECT_SAME_ORGANIZATION(snapshotOf(t.organization()), t.fresh());

    // Without automatic scheduling the dates stay, and so do the rows.
    t.view->setAutoScheduling(false);
    t.setDuration("A2", 3);
    EXPECT_EQ(t.rowIds(), ids);
}

TEST(ViewRefresh, ADurationEditReFiltersWhatItsFilterReads)
{
    EditedView t;
    ASSERT_NE(t.view, nullptr);
    ActivityFilter longer("Longer", true);
    ASSERT_TRUE(longer.addCriteria(NumberCriteria("Original Duration", "Greater Than", 3, 0)));
    t.view->activeLayout()->appliedFilters().addFilter(
        AppliedFilter(longer, true, AppliedFilter::Include));
    // A filter change re-filters the rows.
    t.view->updateViews(UpdateMask::RowsChanged);
    EXPECT_EQ(t.rowIds(), (std::vector<wxString>{"A3", "A4", "A8", "A9"}));
    EXPECT_SAME_ORGANIZATION(snapshotOf(t.organization()), t.fresh());

    t.setDuration("A5", 5);
    EXPECT_EQ(t.rowIds(), (std::vector<wxString>{"A3", "A4", "A5", "A8", "A9"}));
    EXPECT_SAME_ORGANIZATION(snapshotOf(t.organization()), t.fresh());
}

TEST(ViewRefresh, ChangesThatMoveRowsReorganiseInFull)
{
    EditedView t;
    ASSERT_NE(t.view, nullptr);
    ActivityCode phase("Phase");
    phase.setValues({"Early", "Late"});
    t.schedule->addActivityCode(phase);
    LayoutData& layout = *t.view->activeLayout();
    layout.syncCodeOptions();
    std::vector<CodeOption> options = layout.codeOptions();
    for (CodeOption& option : options) {
        if (option.codeName() == "Phase")
            option.show();
    }
    layout.setCodeOptions(options);
    for (const char* id : {"A1", "A2", "A3"})
        t.schedule->setCodeValue(id, "Phase", "Early");
    t.view->updateViews(UpdateMask::RowsChanged);
    const auto before = snapshotOf(t.organization());

    // A changed code value moves the row into its new group.
    qvtest::LogCapture log;
    t.schedule->setCodeValue("A2", "Phase", "Late");
    t.view->updateViews(UpdateMask::CodesAssigned);
    EXPECT_TRUE(log.contains("Time to organize project: "));
    EXPECT_NE(snapshotOf(t.organization()).rows, before.rows);
    EXPECT_SAME_ORGANIZATION(snapshotOf(t.organization()), t.fresh());
    const auto* row = static_cast<const OrganizedBarActivity*>(
        t.organization().itemOf(t.schedule->findActivity("A2")));
    ASSERT_NE(row, nullptr);
    const OrganizedItem* heading = t.organization().getRows()[static_cast<std::size_t>(
        t.organization().rowOf(t.schedule->findActivity("A2")) - 1)];
    ASSERT_EQ(heading->kind(), OrganizedItemKind::CodeValueGroup);
    EXPECT_EQ(static_cast<const OrganizedActivityCodeValue*>(heading)->getValueName(), "Late");

    // A changed description re-sorts rows sorted by description.
    layout.setSort(LayoutData::SortByDescription, true);
    t.view->updateViews(UpdateMask::RowsChanged);
    const Activity* a9 = t.schedule->findActivity("A9");
    Activity renamed(*a9);
    ASSERT_NE(t.rowIds().back(), "A9");
    renamed.setDescription("zzz");
    t.submit(*a9, renamed);
    EXPECT_EQ(t.rowIds().back(), "A9");
    EXPECT_SAME_ORGANIZATION(snapshotOf(t.organization()), t.fresh());
}


// A file saved from a view keeps the view's place; opening it organizes the
// rows to restore that place while the view is made, and the update that
// follows only brings their values up to date: the rows are those of a full
// organize, made once.
TEST(ViewRefresh, OpeningAProjectOrganizesItsRowsOnce)
{
    pvtest::ViewShell::Options options;
    options.projectFiles = true;
    ViewShell shell(options);
    ProjectDocument* document = shell.newProject(12);
    ASSERT_NE(document, nullptr);
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    ActivityCode phase("Phase");
    phase.setValues({"Early", "Late"});
    schedule.addActivityCode(phase);
    LayoutData& layout = *ViewShell::viewOf(document)->activeLayout();
    layout.syncCodeOptions();
    std::vector<CodeOption> codeOptions = layout.codeOptions();
    for (CodeOption& option : codeOptions) {
        if (option.codeName() == "Phase")
            option.show();
    }
    layout.setCodeOptions(codeOptions);
    for (const char* id : {"A2", "A5", "A9"})
        schedule.setCodeValue(id, "Phase", "Late");
    layout.setSort(LayoutData::SortByStart, false);
    ViewShell::viewOf(document)->updateViews(UpdateMask::RowsChanged);
    qvtest::TempDir folder;
    // Opened under another name: the saved project stays open beside it.
    const wxString saved = folder.at("saved.qvx");
    const wxString copy = folder.at("copy.qvx");
    ASSERT_TRUE(document->OnSaveDocument(saved));
    ASSERT_TRUE(wxCopyFile(saved, copy));

    qvtest::LogCapture log;
    ProjectDocument* opened = shell.open(copy);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, document);
    std::size_t organizes = 0;
    for (const auto& line : log.lines())
        organizes += line.message.find("Time to organize project: ") != std::string::npos;
    EXPECT_EQ(organizes, 1u);

    ProjectView* view = ViewShell::viewOf(opened);
    ASSERT_NE(view, nullptr);
    ActivityCodeBarOrganization fresh(view->project());
    ASSERT_TRUE(fresh.organize());
    const auto shown = snapshotOf(view->project()->barOrganization());
    EXPECT_SAME_ORGANIZATION(shown, snapshotOf(fresh));
    auto idsOf = [](const ActivityCodeBarOrganization& organization) {
        std::vector<wxString> ids;
        for (const Activity* a : organization.getActivities())
            ids.push_back(a->getId());
        return ids;
    };
    EXPECT_EQ(idsOf(view->project()->barOrganization()),
              idsOf(ViewShell::viewOf(document)->project()->barOrganization()));

    // The next update that asks for the rows organizes them in full again.
    log.clear();
    view->updateViews(UpdateMask::RowsChanged);
    EXPECT_TRUE(log.contains("Time to organize project: "));
}

}  // namespace

}  // namespace viewrefreshtest
