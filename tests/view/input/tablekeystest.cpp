// Page Up, Page Down, Home and End in the activity table of a project made
// by File > New: the current row moves by a page of rows, to the first and
// to the last row; Shift extends the selection over the rows passed; the
// keys stay with the table, so the next key goes on from there.
#include <algorithm>

#include <gtest/gtest.h>

#include "command/activityselection.h"
#include "menufixture.h"
#include "model/activity.h"
#include "mousefixture.h"
#include "organize/organization.h"
#include "realinput.h"
#include "projecthands.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace tablekeystest {

namespace {

class TableKeys : public hands::ProjectHands {
protected:
    void SetUp() override
    {
        ProjectHands::SetUp();
        if (!HasFatalFailure())
            newProject(80);
    }
    wxPoint cellOf(const wxString& id)
    {
        return pvtest::descriptionCellOf(*view().getTable(), id);
    }
    // Rows of one height, one per activity: a page is the number of whole
    // rows the chart shows, and a page down from a row at the top lands on
    // the last of them.
    int pageOfRows()
    {
        const Organization& organization = *view().getOrganization();
        EXPECT_EQ(organization.rowCount(),
                  static_cast<int>(organization.getActivities().size()));
        const int height = static_cast<int>(organization.rowHeight(0));
        for (int row = 0; row < organization.rowCount(); ++row)
            EXPECT_EQ(static_cast<int>(organization.rowHeight(row)), height) << row;
        return view().getVisualWindow()->GetClientSize().y / height;
    }
    std::vector<wxString> sortedSelection()
    {
        std::vector<wxString> ids = menutest::selected(view());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static std::vector<wxString> sorted(std::vector<wxString> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The key pressed; the table holds the keys before and after it.
    void press(int key, int modifiers = 0)
    {
        ASSERT_EQ(qvtest::realFocus(), view().getTable()) << qvtest::describeFocus();
        qvtest::pressKey(key, modifiers);
        ASSERT_EQ(qvtest::realFocus(), view().getTable()) << qvtest::describeFocus();
    }
};

TEST_F(TableKeys, PageKeysHomeAndEndMoveTheCurrentRow)
{
    const std::vector<wxString> rows = menutest::rows(view());
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    const Organization& organization = *view().getOrganization();
    const int page = pageOfRows();
    const int height = static_cast<int>(organization.rowHeight(0));
    ASSERT_GE(page, 4);
    ASSERT_GT(static_cast<int>(rows.size()), 2 * page + 2) << "the sample fits on two pages";

    ListControlView& table = *view().getTable();
    qvtest::clickAt(table, cellOf(rows[1]));
    ASSERT_EQ(menutest::focused(view()), rows[1]);

    const struct {
        int key;
        int modifiers;
        wxString focused;
    } steps[] = {
        {WXK_PAGEDOWN, 0, rows[1 + page - 1]},
        {WXK_PAGEDOWN, 0, rows[1 + 2 * (page - 1)]},
        {WXK_PAGEUP, 0, rows[1 + page - 1]},
        {WXK_PAGEUP, 0, rows[1]},
        {WXK_PAGEUP, 0, rows[0]},  // less than a page to go
        {WXK_PAGEUP, 0, rows[0]},  // nowhere to go
        {WXK_END, 0, rows.back()},
        {WXK_PAGEDOWN, 0, rows.back()},
        {WXK_HOME, 0, rows.front()},
        {WXK_NUMPAD_PAGEDOWN, 0, rows[page - 1]},
        {WXK_NUMPAD_END, 0, rows.back()},
        {WXK_NUMPAD_HOME, 0, rows.front()},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        press(step.key, step.modifiers);
        EXPECT_EQ(menutest::focused(view()), step.focused);
        EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{step.focused});
        // The chart shows the row.
        const int top = canvas.rowTop(organization.rowOf(view().getSelection()->focusedActivity()));
        EXPECT_GE(top, canvas.verticalOffset());
        EXPECT_LE(top + height, canvas.verticalOffset() + canvas.GetClientSize().y);
    }

    // The next key goes on from where the jump landed.
    press(WXK_DOWN);
    EXPECT_EQ(menutest::focused(view()), rows[1]);
}

TEST_F(TableKeys, ShiftExtendsTheSelectionOverTheRowsPassed)
{
    const std::vector<wxString> rows = menutest::rows(view());
    const int page = pageOfRows();
    ASSERT_GT(static_cast<int>(rows.size()), page + 2);
    ListControlView& table = *view().getTable();
    qvtest::clickAt(table, cellOf(rows[2]));
    ASSERT_EQ(menutest::focused(view()), rows[2]);

    press(WXK_PAGEDOWN, wxMOD_SHIFT);
    EXPECT_EQ(menutest::focused(view()), rows[2 + page - 1]);
    EXPECT_EQ(sortedSelection(),
              sorted(std::vector<wxString>(rows.begin() + 2, rows.begin() + 2 + page)));

    // Shift+Home adds the rows above the first too.
    press(WXK_HOME, wxMOD_SHIFT);
    EXPECT_EQ(menutest::focused(view()), rows[0]);
    EXPECT_EQ(sortedSelection(),
              sorted(std::vector<wxString>(rows.begin(), rows.begin() + 2 + page)));

    // A plain End drops the run for the last row alone.
    press(WXK_END);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{rows.back()});
    press(WXK_END, wxMOD_SHIFT);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{rows.back()});
    press(WXK_PAGEUP, wxMOD_SHIFT);
    EXPECT_EQ(menutest::focused(view()), rows[rows.size() - page]);
    EXPECT_EQ(sortedSelection(),
              sorted(std::vector<wxString>(rows.end() - page, rows.end())));
}

}  // namespace

}  // namespace tablekeystest
