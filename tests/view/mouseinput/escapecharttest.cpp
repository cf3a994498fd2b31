// Escape pressed while the mouse button is still held drops every drag on
// the chart canvas of a project opened from its file: a dragged bar end or
// node goes back, a drawn activity is never made, a box selection and a
// dragged proposed data date stay where they stood (the date as a step of
// the history). The pointer's further travel and
// the release change nothing more, and no command is left behind.
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/date_time/posix_time/posix_time_io.hpp>

#include <wx/datectrl.h>

#include "chart/activityregions.h"
#include "chart/mouseregions.h"
#include "chart/networkregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/beginupdatedlg.h"
#include "layout/column.h"
#include "layout/layoutdata.h"
#include "layout/sightlines.h"
#include "layout/tablemanager.h"
#include "menufixture.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "mousefixture.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "sampleinput.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace escapecharttest {

namespace {

using boost::posix_time::to_simple_string;
using mouseinput::SampleWindow;

class EscapeOnChart : public SampleWindow {
protected:
    ProjectViewVisualWindow& canvas() { return *view().getVisualWindow(); }

    // One drag: where it starts and where it is when Escape comes, what the
    // user can see of what it changes, and whether Escape puts that back
    // (otherwise it stays as it stood at Escape).
    struct Drag {
        std::string name;
        wxPoint from;
        wxPoint to;
        std::function<std::string()> state;
        bool putsBack;
        // What the drag left is a step of the history, which Undo takes
        // back.
        bool step = false;
    };

    void escapeDuring(const Drag& drag)
    {
        SCOPED_TRACE(drag.name);
        const std::string before = drag.state();
        const std::size_t commands = commandCount();
        mouseinput::dragTo(canvas(), drag.from, drag.to);
        const std::string dragged = drag.state();
        if (!ActiveMouseAction::get() || dragged == before) {
            qvtest::releaseButton(1);
            FAIL() << "the drag changed nothing to cancel: " << dragged;
        }
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_FALSE(ActiveMouseAction::get()) << qvtest::describeFocus();
        const std::string escaped = drag.state();
        EXPECT_EQ(escaped, drag.putsBack ? before : dragged);

        mouseinput::moveOn(canvas(), drag.to, drag.to + (drag.to - drag.from));
        qvtest::releaseButton(1);
        EXPECT_FALSE(ActiveMouseAction::get());
        EXPECT_EQ(drag.state(), escaped);
        EXPECT_EQ(commandCount(), commands + (drag.step ? 1 : 0));
        if (drag.step) {
            ASSERT_TRUE(view().GetDocument()->GetCommandProcessor()->Undo());
            EXPECT_EQ(drag.state(), before);
        }
        showPainted();
    }

    // The first activity whose bar lies wholly in sight, clear of the
    // canvas's edges (where the pointer would scroll it) and of the data
    // date.
    const Activity* barInSight()
    {
        const wxSize client = canvas().GetClientSize();
        for (const wxString& id : menutest::rows(view())) {
            const Activity* a = schedule().findActivity(id);
            if (!pvtest::barOf(canvas(), id))
                continue;
            const wxPoint s = startOf(id);
            const wxPoint f = finishOf(id);
            if (s.x > 60 && f.x - s.x > 30 && f.x < client.x - 200 && s.y > 60 &&
                s.y < client.y - 60)
                return a;
        }
        return nullptr;
    }
    std::string datesOf(const wxString& id)
    {
        const Activity* a = schedule().findActivity(id);
        std::ostringstream text;
        text << to_simple_string(a->currentStart()) << " - " << to_simple_string(a->currentFinish())
             << " " << a->duration().count << " bar at " << startOf(id).x;
        return text.str();
    }
    std::string selection()
    {
        std::string ids;
        for (const wxString& id : menutest::selected(view()))
            ids += id.ToStdString() + " ";
        return ids;
    }
    // A point of the canvas no region covers, with `room` free pixels
    // around it to start a drag from.
    wxPoint emptyPoint(int room)
    {
        const wxSize client = canvas().GetClientSize();
        for (int y = client.y - room - 5; y > room; y -= 7)
            for (int x = room + 5; x < client.x - room; x += 11) {
                bool free = true;
                for (int dy = -room; dy <= room && free; dy += room)
                    for (int dx = -room; dx <= room && free; dx += room) {
                        const wxPoint p = canvas().toLogical(x + dx, y + dy);
                        free = canvas().regions().find(p.x, p.y) == nullptr;
                    }
                if (free)
                    return wxPoint(x, y);
            }
        ADD_FAILURE() << "no empty space on the canvas";
        return {};
    }
    // A box from a free point above and left of an activity's bar to
    // beyond its other corner: it holds the bar.
    std::pair<wxPoint, wxPoint> boxAround(const wxString& id)
    {
        pvtest::paint(canvas());
        const MR_BarchartActivity* region = pvtest::barOf(canvas(), id);
        if (!region) {
            ADD_FAILURE() << "no bar of " << id;
            return {};
        }
        const auto& bar = static_cast<const MR_Rectangle&>(region->bar());
        const int left = static_cast<int>(bar.x());
        const int top = static_cast<int>(bar.y());
        for (int dy = 1; dy <= 6; ++dy)
            for (int dx = 8; dx <= 300; dx += 4)
                if (!canvas().regions().find(left - dx, top - dy))
                    return {canvas().toDevice(left - dx, top - dy),
                            canvas().toDevice(static_cast<int>(bar.x() + bar.width()) + 6,
                                              static_cast<int>(bar.y() + bar.height()) + 3)};
        ADD_FAILURE() << "no free point beside the bar of " << id;
        return {};
    }
    const MR_NetworkActivity* nodeOf(const wxString& id)
    {
        pvtest::paint(canvas());
        for (const auto& region : canvas().regions().regions())
            if (region->kind() == MouseRegion::NetworkActivity) {
                const auto* node = static_cast<const MR_NetworkActivity*>(region.get());
                if (node->activity() && node->activity()->getId() == id)
                    return node;
            }
        return nullptr;
    }
    wxPoint partOf(const wxString& id, int key, double along)
    {
        const MR_NetworkActivity* node = nodeOf(id);
        if (!node || !node->part(key)) {
            ADD_FAILURE() << "no part " << key << " of " << id;
            return {};
        }
        const auto& box = static_cast<const MR_Rectangle&>(*node->part(key));
        return canvas().toDevice(static_cast<int>(box.x() + box.width() * along),
                                 static_cast<int>(box.y() + box.height() / 2));
    }
    // A node wholly in sight, away from the canvas's edges.
    wxString nodeInSight()
    {
        const wxSize client = canvas().GetClientSize();
        for (const wxString& id : menutest::rows(view())) {
            if (!nodeOf(id))
                continue;
            const wxPoint s = partOf(id, MR_NetworkActivity::StartHandle, 0.2);
            const wxPoint f = partOf(id, MR_NetworkActivity::FinishHandle, 0.8);
            if (s.x > 60 && f.x < client.x - 200 && s.y > 60 && s.y < client.y - 120)
                return id;
        }
        return wxString();
    }
};

TEST_F(EscapeOnChart, DropsEveryDragOfTheBarChart)
{
    const Activity* bar = barInSight();
    ASSERT_NE(bar, nullptr);
    const wxString id = bar->getId();

    escapeDuring({"start end", startOf(id), startOf(id) + wxPoint(40, 0),
                  [&] { return datesOf(id); }, true});
    escapeDuring({"finish end", finishOf(id), finishOf(id) + wxPoint(40, 0),
                  [&] { return datesOf(id); }, true});

    menutest::select(view(), {});
    const auto [corner, across] = boxAround(id);
    escapeDuring({"box selection", corner, across, [&] { return selection(); }, false});

    // While the project is updated, the proposed data date is dragged.
    ProjectData& project = *view().project();
    Storepoint& storepoint = *view().activeLayout()->storepoint();
    project.setUpdating(true);
    SightLines lines = view().activeLayout()->getSightlines();
    lines.dataDateShown = true;
    view().activeLayout()->setSightLines(lines);
    view().updateViews(UpdateMask::ViewWindows);
    showPainted();
    const MR_Rectangle* strip = nullptr;
    for (const auto& region : canvas().regions().regions())
        if (region->kind() == MouseRegion::DataDate)
            strip = static_cast<const MR_Rectangle*>(region.get());
    ASSERT_NE(strip, nullptr);
    const wxPoint date = canvas().toDevice(static_cast<int>(strip->x() + strip->width() / 2),
                                           canvas().GetClientSize().y / 2);
    escapeDuring({"data date", date, date + wxPoint(30, 0),
                  [&] { return to_simple_string(storepoint.proposedDataDate); }, false, true});
    project.setUpdating(false);
}

// Schedule > Begin Update, then the proposed data date's line dragged with
// the mouse and released: the move is one step of the history of its own.
// Ctrl+Z takes back the move alone (the update goes on, its storepoint
// stays), Ctrl+Y moves the date again, and a second Ctrl+Z then one more
// undoes the move and then the update.
TEST_F(EscapeOnChart, TheDraggedProposedDataDateIsOneStepOfTheHistory)
{
    using boost::gregorian::date;
    using boost::posix_time::ptime;
    ProjectData& project = *view().project();
    qvtest::ModalScript script({[](wxDialog& dialog) {
        auto& begin = dynamic_cast<BeginUpdateDlg&>(dialog);
        begin.datePicker()->SetValue(toWxDateTime(ptime(date(2025, 6, 9))));
        begin.updateGauge();
        qvtest::pressButton(begin, wxID_OK);
    }});
    menutest::send(view(), viewcmd::BeginUpdate);
    qvtest::waitForQuiet();
    ASSERT_EQ(script.shown(), 1u);
    ASSERT_TRUE(project.isUpdating());
    const std::size_t storepoints = project.storepointSet().size();
    const std::size_t begun = commandCount();
    const ptime proposed = view().activeLayout()->storepoint()->proposedDataDate;
    ASSERT_EQ(proposed, ptime(date(2025, 6, 9)));

    showPainted();
    const MR_Rectangle* strip = nullptr;
    for (const auto& region : canvas().regions().regions())
        if (region->kind() == MouseRegion::DataDate)
            strip = static_cast<const MR_Rectangle*>(region.get());
    ASSERT_NE(strip, nullptr);
    const wxPoint from = canvas().toDevice(static_cast<int>(strip->x() + strip->width() / 2),
                                           canvas().GetClientSize().y / 2);
    mouseinput::dragTo(canvas(), from, from + wxPoint(60, 0));
    qvtest::releaseButton(1);
    EXPECT_FALSE(ActiveMouseAction::get());
    Storepoint& updated = *view().activeLayout()->storepoint();
    const ptime dragged = updated.proposedDataDate;
    ASSERT_GT(dragged, proposed);
    EXPECT_EQ(commandCount(), begun + 1);

    const auto undoKey = [&] {
        qvtest::pressKey('Z', wxMOD_CONTROL);
        qvtest::waitForQuiet();
    };
    undoKey();
    EXPECT_TRUE(project.isUpdating());
    EXPECT_EQ(project.storepointSet().size(), storepoints);
    EXPECT_EQ(view().activeLayout()->storepoint()->proposedDataDate, proposed);
    qvtest::pressKey('Y', wxMOD_CONTROL);
    qvtest::waitForQuiet();
    EXPECT_EQ(view().activeLayout()->storepoint()->proposedDataDate, dragged);
    undoKey();
    EXPECT_EQ(view().activeLayout()->storepoint()->proposedDataDate, proposed);
    undoKey();
    EXPECT_FALSE(project.isUpdating());
}

// Notes, at each paint of a window, what the paint draws (read from the
// model as the paint reads it), while it lives.
class PaintWatch : public wxEvtHandler {
public:
    PaintWatch(wxWindow& window, std::function<std::string()> read)
        : window_(window), read_(std::move(read))
    {
        Bind(wxEVT_PAINT, &PaintWatch::onPaint, this);
        window_.PushEventHandler(this);
    }
    ~PaintWatch() override { window_.RemoveEventHandler(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    const std::string& shown() const { return shown_; }
    int paints() const { return paints_; }

private:
    void onPaint(wxPaintEvent& event)
    {
        shown_ = read_();
        ++paints_;
        event.Skip();
    }

    wxWindow& window_;
    std::function<std::string()> read_;
    std::string shown_;
    int paints_ = 0;
};

// Escape during a bar-end drag puts the dates back in the table too. The
// table may show the dragged dates meanwhile (it is painted again whenever
// the desktop uncovers it or the chart scrolls under the pointer); after
// Escape it shows the dates it showed before the drag, not the dragged ones
// until something paints it again. What the table shows is what it drew at
// its last paint: the dated cells of the dragged activity, read from the
// schedule as each paint draws them.
TEST_F(EscapeOnChart, TheTableShowsTheDatesPutBack)
{
    const Activity* bar = barInSight();
    ASSERT_NE(bar, nullptr);
    const wxString id = bar->getId();
    LayoutData& layout = *view().activeLayout();
    const auto cells = [&] {
        const TableManager& table = layout.tableManager();
        return (table.cellText(Column(ColumnKind::CurrentStart), layout.getStorepoint(), *bar)
                    .text +
                " - " +
                table.cellText(Column(ColumnKind::CurrentFinish), layout.getStorepoint(), *bar)
                    .text)
            .ToStdString();
    };
    wxWindow& table = *view().getTable();
    const PaintWatch watch(table, cells);

    for (bool finishEnd : {true, false}) {
        SCOPED_TRACE(finishEnd ? "finish end" : "start end");
        showPainted();
        const std::string before = cells();
        ASSERT_EQ(watch.shown(), before);
        const wxPoint end = finishEnd ? finishOf(id) : startOf(id);
        mouseinput::dragTo(canvas(), end, end + wxPoint(45, 0));
        const std::string dragged = cells();
        ASSERT_NE(dragged, before) << "the drag moved the dates the table shows";
        // Uncovered meanwhile, the table paints the dragged dates.
        table.Refresh();
        table.Update();
        qvtest::waitForQuiet();
        ASSERT_EQ(watch.shown(), dragged);

        const int paints = watch.paints();
        qvtest::pressKey(WXK_ESCAPE);
        qvtest::waitForQuiet();
        qvtest::releaseButton(1);
        qvtest::waitForQuiet();
        EXPECT_EQ(cells(), before) << "the schedule has the dates back";
        EXPECT_GT(watch.paints(), paints) << "the table was painted again";
        EXPECT_EQ(watch.shown(), before) << "the table shows the dates put back";
    }
}

TEST_F(EscapeOnChart, DropsEveryDragOfTheNetwork)
{
    ASSERT_TRUE(menutest::send(view(), viewcmd::ShowNetwork));
    showPainted();
    const wxString id = nodeInSight();
    ASSERT_FALSE(id.empty());
    const auto line = [&] {
        const auto& lines = view().activeLayout()->networkLines();
        const auto found = lines.find(id);
        return found == lines.end() ? std::string("none") : std::to_string(found->second);
    };
    const auto dates = [&] {
        const Activity* a = schedule().findActivity(id);
        return to_simple_string(a->currentStart()) + " " + to_simple_string(a->currentFinish());
    };

    // The node selected first, so that the press does not change the
    // selection; while dragged it follows the pointer.
    menutest::select(view(), {id});
    showPainted();
    const wxPoint body = partOf(id, MR_NetworkActivity::Body, 0.5);
    NetworkOrganization& network = view().project()->networkOrganization();
    const Activity* node = schedule().findActivity(id);
    escapeDuring({"node", body, body + wxPoint(0, 90),
                  [&] {
                      // While dragged the node is drawn loose, at the pointer.
                      const auto loose = network.getLooseItems({node});
                      return line() + (loose.empty()
                                           ? std::string(" on its line")
                                           : " loose at " + std::to_string(int(loose.front()->y)));
                  },
                  true});
    escapeDuring({"start connector", partOf(id, MR_NetworkActivity::StartHandle, 0.2),
                  partOf(id, MR_NetworkActivity::StartHandle, 0.2) + wxPoint(45, 0), dates, true});

    ASSERT_TRUE(menutest::send(view(), viewcmd::ToolDrawActivity));
    ASSERT_EQ(view().currentTool(), 1);
    showPainted();
    const std::size_t activities = schedule().activityCount();
    const wxPoint empty = emptyPoint(40);
    escapeDuring({"drawn activity", empty, empty + wxPoint(90, 0),
                  [&] {
                      // The outline drawn while the button is down counts as
                      // what the user sees of the new activity.
                      return std::to_string(schedule().activityCount()) +
                             (ActiveMouseAction::get() ? " drawing" : "");
                  },
                  true});
    EXPECT_EQ(schedule().activityCount(), activities);
    menutest::send(view(), viewcmd::ToolEdit);
}

}  // namespace

}  // namespace escapecharttest
