// The sample's table groups its rows by Phase. A double click on a group's
// heading rolls the group up, the focused activity inside it: Down and Up
// then go on from the group's place, to the rows shown after and before
// it, and the keys stay on the table. Rolling up is a step of the history.
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "mousefixture.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "projecthands.h"
#include "realinput.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

namespace rolledupkeystest {

namespace {

class RolledUpKeys : public hands::ProjectHands {
protected:
    void SetUp() override
    {
        ProjectHands::SetUp();
        if (!HasFatalFailure())
            openSample();
    }
    ListControlView& table() { return *view().getTable(); }
    const Activity* focused() { return view().getSelection()->focusedActivity(); }
    // The middle of the heading of the group of `path`.
    wxPoint headingOf(const MR_CLCActivityCode::CodePath& path)
    {
        table().renderToBuffer();
        for (const auto& region : table().regions().regions()) {
            if (region->kind() != MouseRegion::ActivityCodeGroup)
                continue;
            const auto& heading = static_cast<const MR_CLCActivityCode&>(*region);
            // Near its top: the group's region reaches down over its rows.
            if (heading.path() == path)
                return wxPoint(int(heading.x() + heading.width() / 2), int(heading.y()) + 4) -
                       table().toTable(wxPoint(0, 0));
        }
        ADD_FAILURE() << "no heading of the group";
        return {};
    }
};

// The rows of the bar chart's table as groups: each heading with the
// activities shown below it up to the next heading.
struct Group {
    MR_CLCActivityCode::CodePath path;
    std::vector<const Activity*> rows;
};

std::vector<Group> groupsOf(ProjectView& view)
{
    std::vector<Group> groups;
    auto* bars = dynamic_cast<ActivityCodeBarOrganization*>(view.getOrganization());
    if (!bars)
        return groups;
    for (const OrganizedItem* row : bars->getRows()) {
        if (const auto* heading = dynamic_cast<const OrganizedActivityCodeValue*>(row))
            groups.push_back({{{heading->getCodeName(), heading->getValueName()}}, {}});
        else if (const auto* bar = dynamic_cast<const OrganizedBarActivity*>(row))
            if (!groups.empty())
                groups.back().rows.push_back(bar->activity());
    }
    return groups;
}

}  // namespace

TEST_F(RolledUpKeys, DownAndUpGoOnFromARolledUpGroup)
{
    struct Case {
        const char* name;
        int key;
        // +1: the first row after the group; -1: the last row before it.
        int side;
    };
    for (const Case& c : {Case{"Down", WXK_DOWN, 1}, Case{"Up", WXK_UP, -1}}) {
        SCOPED_TRACE(c.name);
        // The second group: rows are shown before and after it.
        const std::vector<Group> groups = groupsOf(view());
        ASSERT_GE(groups.size(), 3u);
        const Group& group = groups[1];
        ASSERT_GE(group.rows.size(), 2u);
        ASSERT_FALSE(groups[0].rows.empty());
        ASSERT_FALSE(groups[2].rows.empty());
        const Activity* inside = group.rows[1];
        const Activity* expected = c.side > 0 ? groups[2].rows.front() : groups[0].rows.back();

        qvtest::clickAt(table(), pvtest::descriptionCellOf(table(), inside->getId()));
        ASSERT_EQ(focused(), inside);
        qvtest::doubleClickAt(table(), headingOf(group.path));
        ASSERT_TRUE(
            qvtest::waitUntil([&] { return view().activeLayout()->isRolledUp(group.path); }));
        showPainted();
        ASSERT_EQ(focused(), inside);
        ASSERT_LT(view().getOrganization()->rowOf(inside), 0);
        ASSERT_EQ(qvtest::realFocus(), &table()) << qvtest::describeFocus();

        qvtest::pressKey(c.key);
        EXPECT_EQ(focused(), expected);
        EXPECT_EQ(qvtest::realFocus(), &table()) << qvtest::describeFocus();

        // Expanded again for the next case, as a second double click does
        // (once the first is over, or the toolkit counts a triple click).
        qvtest::waitPastDoubleClick();
        qvtest::doubleClickAt(table(), headingOf(group.path));
        ASSERT_TRUE(
            qvtest::waitUntil([&] { return !view().activeLayout()->isRolledUp(group.path); }));
        showPainted();
    }
}

// Rolling a group up is a change of the layout saved with the project: one
// step of the history, which Ctrl+Z takes back and Ctrl+Y does again.
TEST_F(RolledUpKeys, RollingAGroupUpIsAStepOfTheHistory)
{
    const std::vector<Group> groups = groupsOf(view());
    ASSERT_GE(groups.size(), 2u);
    const Group& group = groups[1];
    ASSERT_FALSE(group.rows.empty());
    wxCommandProcessor& history = *view().GetDocument()->GetCommandProcessor();
    const std::size_t steps = history.GetCommands().GetCount();

    qvtest::clickAt(table(), pvtest::descriptionCellOf(table(), group.rows.front()->getId()));
    qvtest::waitPastDoubleClick();
    qvtest::doubleClickAt(table(), headingOf(group.path));
    ASSERT_TRUE(qvtest::waitUntil([&] { return view().activeLayout()->isRolledUp(group.path); }));
    EXPECT_EQ(history.GetCommands().GetCount(), steps + 1);
    ASSERT_EQ(qvtest::realFocus(), &table()) << qvtest::describeFocus();

    qvtest::pressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !view().activeLayout()->isRolledUp(group.path); }));
    qvtest::pressKey('Y', wxMOD_CONTROL);
    EXPECT_TRUE(qvtest::waitUntil([&] { return view().activeLayout()->isRolledUp(group.path); }));
    EXPECT_EQ(history.GetCommands().GetCount(), steps + 1);
}

}  // namespace rolledupkeystest
