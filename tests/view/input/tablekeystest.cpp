// Page Up, Page Down, Home and End in the activity table of a project made
// by File > New: the current row moves by a page of rows, to the first and
// to the last row; Shift extends the selection over the rows passed; the
// keys stay with the table, so the next key goes on from there. In update
// mode the keys land on the rows the table tints, and on no other.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/column.h"
#include "layout/layoutdata.h"
#include "menufixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "mousefixture.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "projecthands.h"
#include "realinput.h"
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

// The period begins the moment one activity finishes: that one lies wholly
// before it, so its row is neither tinted nor landed on; the tint the table
// draws and the rows the arrows and jumps land on are the same rows.
TEST_F(TableKeys, InUpdateModeTheKeysLandOnTheRowsTintedAndNoOther)
{
    const std::vector<wxString> rows = menutest::rows(view());
    Storepoint& storepoint = *view().activeLayout()->storepoint();
    const Activity& edge = *schedule().findActivity("A5");
    const boost::posix_time::ptime from = edge.currentFinish();
    const boost::posix_time::ptime to = from + boost::posix_time::hours(24 * 5);
    storepoint.dataDate = from;
    storepoint.proposedDataDate = to;
    view().project()->setUpdating(true);
    view().getSelection()->clear();
    view().clearSelection();
    view().updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
    showPainted();

    // Worked from the dates: a row touches the period when its work, from
    // its start to its last moment, meets the span from the data date to
    // the proposed data date, both included.
    std::vector<wxString> touching;
    for (const wxString& id : rows) {
        const Activity& a = *schedule().findActivity(id);
        if (a.currentStart() <= to && a.currentLast() >= from)
            touching.push_back(id);
    }
    ASSERT_EQ(edge.currentLast() + boost::posix_time::microseconds(1), from);
    ASSERT_EQ(std::count(touching.begin(), touching.end(), "A5"), 0);
    ASSERT_GE(touching.size(), 2u);
    ASSERT_NE(touching.front(), rows[0]);

    // What the table draws, nothing selected: a row's colour is the one
    // most pixels of its description cell have, along the line through its
    // middle. None for a row out of sight.
    ListControlView& table = *view().getTable();
    const auto rowColour = [&](const wxString& id) -> std::optional<uint32_t> {
        table.renderToBuffer();
        const wxPoint origin = table.toTable(wxPoint(0, 0));
        for (const auto& region : table.regions().regions()) {
            if (region->kind() != MouseRegion::TableCell)
                continue;
            const auto& c = static_cast<const MR_CLCCell&>(*region);
            if (!c.activity() || c.activity()->getId() != id ||
                c.column().kind != ColumnKind::Description)
                continue;
            const int y = static_cast<int>(c.cell().y() + c.cell().height() / 2) - origin.y;
            const int left = std::max(0, static_cast<int>(c.cell().x()) - origin.x + 2);
            const int right =
                std::min(table.bufferSize().x,
                         static_cast<int>(c.cell().x() + c.cell().width()) - origin.x - 2);
            if (y < 0 || y >= table.bufferSize().y || left >= right)
                return std::nullopt;
            cairo_surface_t* surface = table.buffer();
            cairo_surface_flush(surface);
            const auto* line =
                reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                  y * cairo_image_surface_get_stride(surface));
            std::map<uint32_t, int> counts;
            for (int x = left; x < right; ++x)
                ++counts[line[x] & 0xFFFFFF];
            return std::max_element(
                       counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first;
        }
        return std::nullopt;
    };
    const std::optional<uint32_t> plain = rowColour(rows[0]);
    ASSERT_TRUE(plain.has_value());
    std::vector<wxString> tinted;
    for (const wxString& id : rows) {
        const std::optional<uint32_t> colour = rowColour(id);
        if (!colour)
            break;  // below the rows in sight; the period lies above them
        if (*colour != *plain)
            tinted.push_back(id);
    }
    ASSERT_TRUE(rowColour(touching.back()).has_value()) << "the period is out of sight";
    EXPECT_EQ(tinted, touching);

    // From the first row, outside the period, Down lands on each touching
    // row in turn and stays on the last; Up, End and Home the same rows.
    const std::size_t steps = history().GetCommands().GetCount();
    qvtest::clickAt(table, cellOf(rows[0]));
    ASSERT_EQ(menutest::focused(view()), rows[0]);
    for (const wxString& id : touching) {
        press(WXK_DOWN);
        EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{id});
    }
    press(WXK_DOWN);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{touching.back()});
    press(WXK_UP);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{touching[touching.size() - 2]});
    press(WXK_HOME);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{touching.front()});
    press(WXK_UP);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{touching.front()});
    press(WXK_END);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{touching.back()});
    // Nothing added at the end, nothing changed.
    EXPECT_EQ(history().GetCommands().GetCount(), steps);
    view().project()->setUpdating(false);
}

}  // namespace

}  // namespace tablekeystest
