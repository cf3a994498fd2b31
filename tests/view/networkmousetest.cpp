// The network diagram's mouse actions on the real windows (under xvfb):
// nodes dragged between lines, a code heading dragged, activities drawn,
// loose texts and images placed, moved and resized. Every finished gesture
// is one undoable command; Escape adds none and puts back what it changed.
#include <chrono>
#include <functional>
#include <cmath>
#include <map>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "app/embeddedgraphics.h"
#include "app/projectdocument.h"
#include "chart/networkregions.h"
#include "chart/schedulevisualizer.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "calendar/calendar.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "mousefixture.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "logcapture.h"
#include "picture.h"
#include "testenv.h"
#include "tempdir.h"
#include "view/mouseaction.h"
#include "view/networkactions.h"
#include "view/directvisualtextctrl.h"
#include "view/networklinewindow.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace networkmousetest {

namespace {

using boost::posix_time::ptime;
using pvtest::Pointer;
using pvtest::ViewShell;

// One project open in the network view, with helpers that turn activity ids into points to press.
// The members are initialized in the order declared, each from the ones before it: the document
// from the shell, the view from the document, the canvas from the view. Moving one up would read a
// member not yet set.
struct Net {
    ViewShell shell;
    ProjectDocument* document;
    ProjectView* view;
    ProjectViewVisualWindow& canvas;
    ActivityManager& schedule;
    Pointer pointer;

    // View type 1 is the network and 0 the bar chart. The switch comes first and its events are
    // pumped through, so that the paint at the end draws the network and not the chart shown
    // before.
    explicit Net(int activities = 6)
        : document(shell.newProject(activities)),
          view(ViewShell::viewOf(document)),
          canvas(*view->getVisualWindow()),
          schedule(ViewShell::scheduleOf(document)),
          pointer(canvas)
    {
        view->switchViewType(1);
        pvtest::pump();
        // A clock that never moves: no throttled step, so no auto-scroll.
        MouseAction::setClock([] { return std::chrono::steady_clock::time_point{}; });
        pvtest::paint(canvas);
    }
    // The lock, the current action, the clock and the file chooser are static and would last into
    // the next test. A failed ASSERT in the middle of a gesture returns from the test body, and
    // this still runs and clears them.
    ~Net()
    {
        ActiveMouseAction::setLocked(false);
        ActiveMouseAction::reset();
        MouseAction::setClock(nullptr);
        MA_DrawNetworkImage::setFileChooser(nullptr);
    }

    // A reference to the layout the view itself uses, so a change made through it skips the
    // command processor and cannot be undone.
    LayoutData& layout() { return *view->activeLayout(); }
    int lineOf(const wxString& id) { return layout().networkLines().at(id); }
    const Activity* activity(const char* id) { return schedule.findActivity(id); }
    // Undone commands stay in the count until a new one replaces them. From a count of 5, a drag
    // makes 6, its undo leaves 6, and the next drag drops the undone one and makes 6 again. The
    // sums in the tests below depend on this.
    std::size_t commands() { return pvtest::commandCount(document); }
    // The current command is the last one done and not undone, so after an undo this names the one
    // before it. It is null when there is none, which gives an empty string.
    wxString lastCommand()
    {
        const wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString();
    }
    bool undo() { return document->GetCommandProcessor()->Undo(); }
    bool redo() { return document->GetCommandProcessor()->Redo(); }
    // Sends the menu event straight to the view, with no menu opened, and pumps afterwards so that
    // work the handler left in the event queue is done before the caller checks anything.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
        pvtest::pump();
    }
    double x(const ptime& t) { return view->getVisualizer()->timeToDevice(t); }
    // Chart coordinates to the canvas's client coordinates.
    wxPoint at(double cx, double cy)
    {
        // Rounds to the nearest whole unit before the conversion, so a point can shift by up to
        // half a unit. The helpers below keep their points two or more units inside an edge for
        // that reason.
        return canvas.toDevice(static_cast<int>(std::lround(cx)),
                               static_cast<int>(std::lround(cy)));
    }

    // Finds the node by searching the mouse regions, after a paint that brings them up to date
    // with the layout. The result is null if no node shows the activity. The pointer is borrowed
    // from the canvas's list, so take what you need from it before the next paint.
    const MR_NetworkActivity* node(const char* id)
    {
        pvtest::paint(canvas);
        for (const auto& region : canvas.regions().regions())
            if (region->kind() == MouseRegion::NetworkActivity) {
                // The kind was checked just above, which is what makes this static_cast valid. A
                // region may also carry no activity, hence the null test before the id is read.
                const auto* n = static_cast<const MR_NetworkActivity*>(region.get());
                if (n->activity() && n->activity()->getId() == id)
                    return n;
            }
        return nullptr;
    }
    // The activity must have a node on the chart. Each call repaints through node(), so the tests
    // work out their points before they press and not in the middle of a gesture.
    const MR_Rectangle& part(const char* id, int key)
    {
        const MR_NetworkActivity* n = node(id);
        EXPECT_NE(n, nullptr) << id;
        return static_cast<const MR_Rectangle&>(*n->part(key));
    }
    // The middle of the bar: one at x 100, 18 wide, is grabbed at 109.
    wxPoint body(const char* id)
    {
        const MR_Rectangle& bar = part(id, MR_NetworkActivity::Body);
        return at(bar.x() + bar.width() / 2, bar.y() + bar.height() / 2);
    }
    // The outer halves of the end boxes, which the bar does not cover.
    wxPoint startConnector(const char* id)
    {
        const MR_Rectangle& box = part(id, MR_NetworkActivity::StartHandle);
        return at(box.x() + 2, box.y() + box.height() / 2);
    }
    // Two units in from the right edge, where startConnector() takes two from the left. A press
    // here begins a drag from the activity's finish, one there a drag at its start.
    wxPoint finishConnector(const char* id)
    {
        const MR_Rectangle& box = part(id, MR_NetworkActivity::FinishHandle);
        return at(box.x() + box.width() - 2, box.y() + box.height() / 2);
    }
    // Inside a node's description box (above the bar) or its second text
    // box (below it), clear of the bar.
    wxPoint textBox(const char* id, int key)
    {
        const MR_Rectangle& box = part(id, key);
        // Picks the edge away from the bar, with y growing downwards. For a box from y 100 that is
        // 12 high, the description is hit at 102 and the second text at 110.
        const double y = key == MR_NetworkActivity::Description ? box.y() + 2
                                                                : box.y() + box.height() - 2;
        return at(box.x() + 3, y);
    }
    wxString description(const char* id) { return activity(id)->getDescription(); }
    // The ids come in the order the selection is iterated, and the tests compare them as a list,
    // so order counts as well as content.
    std::vector<wxString> selected()
    {
        std::vector<wxString> ids;
        for (const Activity* a : *view->getSelection())
            ids.push_back(a->getId());
        return ids;
    }
    // Asks the organization which of all its activities are loose at the moment. The tests expect
    // some in the middle of a node drag and none once it is released or escaped.
    bool loose()
    {
        return !view->project()
                    ->networkOrganization()
                    .getLooseItems(view->project()->networkOrganization().getActivities())
                    .empty();
    }
};

TEST(NetworkMouse, ClicksSelectAndConnectorDragsLink)
{
    Net net(4);
    net.pointer.press(net.body("A1"), pvtest::Ctrl);
    net.pointer.release(net.body("A1"), pvtest::Ctrl);
    EXPECT_EQ(net.selected(), (std::vector<wxString>{"A1"}));
    // Without Ctrl the click replaces the selection: A1 is dropped and only A3 remains.
    net.pointer.press(net.body("A3"));
    net.pointer.release(net.body("A3"));
    EXPECT_EQ(net.selected(), (std::vector<wxString>{"A3"}));

    // From A1's finish connector to A3's start connector: a link.
    const std::size_t commands = net.commands();
    // Both points are taken before the press, because each lookup repaints the canvas.
    const wxPoint from = net.finishConnector("A1");
    const wxPoint to = net.startConnector("A3");
    net.pointer.press(from);
    // An ASSERT, since the lines below dereference the action. The tests do the same after most
    // presses.
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_EQ(ActiveMouseAction::state(), ActiveMouseAction::Network);
    EXPECT_EQ(ActiveMouseAction::get()->type(), MouseAction::ActivityDragRight);
    net.pointer.moveTo(to + wxPoint(0, 0));
    net.pointer.release(to);
    EXPECT_TRUE(hasRelationship(net.schedule.findActivity("A1"), net.schedule.findActivity("A3"),
                                Relationship::FinishToStart));
    EXPECT_EQ(net.commands(), commands + 1);
}

TEST(NetworkMouse, NodesDraggedToOtherLinesInOneCommand)
{
    Net net;
    // Lines are compared as differences from where the node started, so the test does not depend
    // on how a new project places its activities.
    const int before = net.lineOf("A3");
    const std::size_t commands = net.commands();
    const wxPoint from = net.body("A3");
    net.pointer.press(from);
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_EQ(ActiveMouseAction::get()->type(), MouseAction::NetworkDragBar);
    EXPECT_EQ(net.selected(), (std::vector<wxString>{"A3"}));
    // Lines are 40 units apart, so the two moves pass one line each and the release at 80 ends two
    // lines further down.
    net.pointer.moveTo(from + wxPoint(0, 40));
    net.pointer.moveTo(from + wxPoint(0, 80));
    // Between the press and the release the node hangs loose in the organization, and the release
    // both settles it and makes the single command.
    EXPECT_TRUE(net.loose());
    pvtest::paint(net.canvas);
    pvtest::saveBuffer(net.canvas, "network_node_drag.png");
    net.pointer.release(from + wxPoint(0, 80));
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_FALSE(net.loose());
    EXPECT_EQ(net.commands(), commands + 1);
    EXPECT_EQ(net.lastCommand(), "Change multiple activity line numbers");
    EXPECT_EQ(net.lineOf("A3"), before + 2);
    // The drag kept the selection.
    EXPECT_EQ(net.selected(), (std::vector<wxString>{"A3"}));
    ASSERT_TRUE(net.undo());
    EXPECT_EQ(net.lineOf("A3"), before);
    // A3 is still selected from the first drag and would move along with the others. Cleared, the
    // two Ctrl clicks leave exactly A2 and A4.
    net.view->getSelection()->clear();

    // Two selected nodes move together by the pointer's lines.
    net.pointer.press(net.body("A2"), pvtest::Ctrl);
    net.pointer.release(net.body("A2"), pvtest::Ctrl);
    net.pointer.press(net.body("A4"), pvtest::Ctrl);
    net.pointer.release(net.body("A4"), pvtest::Ctrl);
    ASSERT_EQ(net.selected().size(), 2u);
    const int a2 = net.lineOf("A2");
    const int a4 = net.lineOf("A4");
    const wxPoint grab = net.body("A2");
    // Only A2 is grabbed, yet both nodes go down by the pointer's 40 units, one line, and so keep
    // their distance.
    net.pointer.drag(grab, grab + wxPoint(0, 40));
    EXPECT_EQ(net.lineOf("A2"), a2 + 1);
    EXPECT_EQ(net.lineOf("A4"), a4 + 1);
    // Still one more than at the start, because this drag took the place of the undone one.
    EXPECT_EQ(net.commands(), commands + 1);
}

TEST(NetworkMouse, EscapeAndAStillClickChangeNoLine)
{
    Net net;
    const int before = net.lineOf("A3");
    const std::size_t commands = net.commands();
    const wxPoint from = net.body("A3");
    net.pointer.press(from);
    net.pointer.moveTo(from + wxPoint(0, 80));
    // The move has already gone two lines when Escape comes. It must end the action and settle the
    // loose node at once, before the button is up.
    pvtest::pressKey(net.canvas, WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_FALSE(net.loose());
    // The button is released after the action has ended. That late release must not commit the 80
    // units after all.
    net.pointer.release(from + wxPoint(0, 80));
    EXPECT_EQ(net.commands(), commands);
    EXPECT_EQ(net.lineOf("A3"), before);

    // A press and release in place moves nothing and makes no command.
    net.pointer.press(from);
    net.pointer.release(from);
    EXPECT_EQ(net.commands(), commands);
    EXPECT_FALSE(net.loose());
}

TEST(NetworkMouse, CodeHeadingDragsItsGroup)
{
    Net net;
    ActivityCode phase("Phase");
    phase.setValues({"Early", "Late"});
    net.schedule.addActivityCode(phase);
    for (const char* id : {"A1", "A2"})
        net.schedule.setCodeValue(id, "Phase", "Early");
    for (const char* id : {"A3", "A4", "A5", "A6"})
        net.schedule.setCodeValue(id, "Phase", "Late");
    // Brings the layout's options in step with the schedule, so that the new code has an option to
    // show in the loop below.
    net.layout().syncCodeOptions();
    // A copy: the changes in the loop take effect only when the list is handed back through
    // setCodeOptions().
    std::vector<CodeOption> options = net.layout().codeOptions();
    for (CodeOption& option : options) {
        // With Phase the only code shown, the headings are those of its values, Early and Late.
        if (option.codeName() == "Phase")
            option.show();
        else
            option.hide();
    }
    net.layout().setCodeOptions(options);
    // The layout was changed directly, so the view has to be told. The paint after it makes the
    // heading regions that the search below goes through.
    net.view->updateViews(UpdateMask::RowsChanged);
    pvtest::paint(net.canvas);
    const MR_NetworkCodeHeading* early = nullptr;
    // The last pair of a heading's path holds its own value, which is enough here to tell Early
    // from Late.
    for (const auto& region : net.canvas.regions().regions())
        if (region->kind() == MouseRegion::NetworkCodeHeading &&
            static_cast<const MR_NetworkCodeHeading&>(*region).path().back().second == "Early")
            early = static_cast<const MR_NetworkCodeHeading*>(region.get());
    ASSERT_NE(early, nullptr);
    // All that is needed from the region is read here, before the press can lead to a repaint.
    const wxPoint grab = net.at(early->x() + 4, early->y() + early->height() / 2);
    const int a1 = net.lineOf("A1");
    const int a2 = net.lineOf("A2");
    const int a3 = net.lineOf("A3");
    const std::size_t commands = net.commands();
    net.pointer.press(grab);
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_EQ(ActiveMouseAction::get()->type(), MouseAction::NetworkCodeHeading);
    // Pressing the heading selects the activities under it, which are the ones the drag then
    // moves.
    EXPECT_EQ(net.selected(), (std::vector<wxString>{"A1", "A2"}));
    EXPECT_TRUE(net.view->mouseFeedback().codeHeadingDrag);
    // 120 units are three lines of 40, hence the + 3 for A1 and A2. A3 belongs to the other
    // heading and must stay.
    net.pointer.moveTo(grab + wxPoint(0, 120));
    net.pointer.release(grab + wxPoint(0, 120));
    EXPECT_EQ(net.commands(), commands + 1);
    EXPECT_EQ(net.lineOf("A1"), a1 + 3);
    EXPECT_EQ(net.lineOf("A2"), a2 + 3);
    EXPECT_EQ(net.lineOf("A3"), a3);
}

TEST(NetworkMouse, DrawingActivities)
{
    Net net;
    net.command(viewcmd::ToolDrawActivity);
    ASSERT_EQ(net.view->currentTool(), 1);
    const std::size_t commands = net.commands();
    const std::size_t count = net.schedule.activityCount();

    // In empty space on line 8, from a Monday three days to the right.
    const ptime monday = net.activity("A1")->currentStart() + boost::gregorian::days(7);
    // The drawn activity must run Monday to Wednesday. From another weekday the same three days
    // could meet a weekend, and the duration below would no longer match the distance drawn.
    ASSERT_EQ(monday.date().day_of_week(), boost::date_time::Monday);
    // One unit inside the day, so that rounding to whole pixels cannot land the press in the day
    // before.
    const double x0 = net.x(monday) + 1;
    net.pointer.press(net.at(x0, 8 * 40));
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_EQ(ActiveMouseAction::get()->type(), MouseAction::DrawNetworkActivity);
    net.pointer.moveTo(net.at(x0 + 3 * 6, 8 * 40));
    // While the button is down the new activity exists only as feedback for the painter. The
    // schedule gets it on release, in one command.
    ASSERT_TRUE(net.view->mouseFeedback().networkActivity);
    EXPECT_EQ(net.view->mouseFeedback().networkActivity->line, 8);
    pvtest::paint(net.canvas);
    pvtest::saveBuffer(net.canvas, "network_draw_activity.png");
    net.pointer.release(net.at(x0 + 3 * 6, 8 * 40));
    EXPECT_EQ(net.commands(), commands + 1);
    ASSERT_EQ(net.schedule.activityCount(), count + 1);
    ASSERT_EQ(net.selected().size(), 1u);
    // The drawn activity is left selected, which is how the test learns its id. The temporary
    // strings in this expression live to its end, long enough for the lookup.
    const Activity* drawn = net.activity(net.selected()[0].utf8_str());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->currentStart(), monday);
    EXPECT_EQ(drawn->duration().count, 3);
    EXPECT_EQ(net.lineOf(drawn->getId()), 8);
    // Neither end of this drag was on a connector, so the activity gets no links.
    EXPECT_TRUE(drawn->predecessors().empty());
    EXPECT_TRUE(drawn->successors().empty());
    ASSERT_TRUE(net.undo());
    EXPECT_EQ(net.schedule.activityCount(), count);

    // From A2's finish connector to A5's start connector: after A2, before
    // A5, on A2's line.
    const wxPoint from = net.finishConnector("A2");
    const wxPoint to = net.startConnector("A5");
    net.pointer.press(from);
    net.pointer.moveTo(to);
    // The cursor shows which links the release would make: begun at a finish connector and now
    // over a start connector.
    EXPECT_TRUE(
        ActiveMouseAction::get()->getCursor().IsSameAs(EmbeddedGraphics::cur_network_activity_fs));
    net.pointer.release(to);
    // The first activity was undone, so this command replaces it and the count is the same as
    // after the first drawing. The activity and its two links come in that one command.
    EXPECT_EQ(net.commands(), commands + 1);
    ASSERT_EQ(net.selected().size(), 1u);
    const Activity* linked = net.activity(net.selected()[0].utf8_str());
    ASSERT_NE(linked, nullptr);
    EXPECT_TRUE(
        hasRelationship(net.schedule.findActivity("A2"), linked, Relationship::FinishToStart));
    EXPECT_TRUE(
        hasRelationship(linked, net.schedule.findActivity("A5"), Relationship::FinishToStart));
    EXPECT_EQ(net.lineOf(linked->getId()), net.lineOf("A2"));
    EXPECT_GE(linked->currentStart(), net.activity("A2")->currentFinish());

    // Escape while drawing: nothing is made.
    const std::size_t after = net.schedule.activityCount();
    // Drawn as far as 30 units, five days, before Escape, so there is a real activity to give up.
    // The release that follows must not make it.
    net.pointer.press(net.at(x0, 9 * 40));
    net.pointer.moveTo(net.at(x0 + 30, 9 * 40));
    pvtest::pressKey(net.canvas, WXK_ESCAPE);
    net.pointer.release(net.at(x0 + 30, 9 * 40));
    EXPECT_EQ(net.schedule.activityCount(), after);
    EXPECT_EQ(net.commands(), commands + 1);
}

TEST(NetworkMouse, LooseTextsPlacedAndMoved)
{
    Net net;
    net.command(viewcmd::ToolDrawText);
    const std::size_t commands = net.commands();
    const ptime day = net.activity("A1")->currentStart() + boost::gregorian::days(2);
    const double x0 = net.x(day) + 1;
    net.pointer.press(net.at(x0, 7 * 40 + 5));
    net.pointer.release(net.at(x0, 7 * 40 + 5));
    EXPECT_EQ(net.commands(), commands + 1);
    EXPECT_EQ(net.lastCommand(), "Insert text");
    // The view answers -1 when no loose text is selected, so zero is a valid id.
    const int id = net.view->selectedLooseText();
    ASSERT_GE(id, 0);
    ASSERT_TRUE(net.layout().hasLooseText(id));
    // A copy, not a reference. It is compared with the layout again after an undo and after an
    // Escape, when the text must be equal to it in full.
    const LooseText placed = net.layout().looseText(id);
    EXPECT_EQ(placed.text(), "Text");
    EXPECT_EQ(placed.date, day);
    EXPECT_EQ(placed.line, 7);
    EXPECT_EQ(placed.font.face, "Georgia");
    EXPECT_EQ(placed.font.points, 12);

    // Its frame moves it: two days right, one line down.
    pvtest::paint(net.canvas);
    const MR_NetworkLooseText* frame = nullptr;
    // Of the loose text regions only one with its flag() set will do as the frame.
    for (const auto& region : net.canvas.regions().regions())
        if (region->kind() == MouseRegion::NetworkLooseText &&
            static_cast<const MR_NetworkLooseText&>(*region).flag())
            frame = static_cast<const MR_NetworkLooseText*>(region.get());
    ASSERT_NE(frame, nullptr);
    const wxPoint grab = net.at(frame->x() + 2, frame->y() + 6);
    net.pointer.press(grab);
    ASSERT_TRUE(ActiveMouseAction::get());
    // The text tool is still active, so a press could also have begun a new text. moving() tells
    // that it took hold of the existing one.
    EXPECT_TRUE(static_cast<const MA_DrawNetworkText&>(*ActiveMouseAction::get()).moving());
    // 12 units are two days of 6 and 40 units one line, which gives the date and line checked
    // below.
    net.pointer.moveTo(grab + wxPoint(12, 40));
    net.pointer.release(grab + wxPoint(12, 40));
    EXPECT_EQ(net.commands(), commands + 2);
    EXPECT_EQ(net.lastCommand(), "Change text");
    EXPECT_EQ(net.layout().looseText(id).date, day + boost::gregorian::days(2));
    EXPECT_EQ(net.layout().looseText(id).line, 8);
    ASSERT_TRUE(net.undo());
    EXPECT_EQ(net.layout().looseText(id), placed);

    // Escape in the middle of a move puts the text back.
    net.pointer.press(grab);
    net.pointer.moveTo(grab + wxPoint(30, 80));
    // Unlike a drawn activity, a moved text is changed in the layout during the drag itself.
    // Escape therefore has something to put back, and it does so without a command.
    EXPECT_NE(net.layout().looseText(id), placed);
    pvtest::pressKey(net.canvas, WXK_ESCAPE);
    net.pointer.release(grab + wxPoint(30, 80));
    EXPECT_EQ(net.layout().looseText(id), placed);
    // The two are the insertion and the move that was undone above. The escaped move adds nothing.
    EXPECT_EQ(net.commands(), commands + 2);

    // Undoing the insertion takes the text away and the selection with it.
    ASSERT_TRUE(net.undo());
    EXPECT_FALSE(net.layout().hasLooseText(id));
    EXPECT_EQ(net.view->selectedLooseText(), -1);
}

TEST(NetworkMouse, LooseImagesPlacedMovedResizedAndDeleted)
{
    Net net;
    // The folder has to outlive the click that places the picture, since the file is read from it.
    qvtest::TempDir folder;
    const wxString file = folder.at("picture.png");
    {
        wxImage picture(60, 40);
        picture.SetRGB(wxRect(0, 0, 60, 40), 40, 120, 200);
        ASSERT_TRUE(picture.SaveFile(file, wxBITMAP_TYPE_PNG));
    }
    // Stands in for the file dialog, which would wait for a user. The path is captured by value
    // because the chooser is static and is held until ~Net() clears it.
    MA_DrawNetworkImage::setFileChooser([file](wxWindow*) { return file; });
    net.command(viewcmd::ToolDrawImage);
    const std::size_t commands = net.commands();
    const ptime day = net.activity("A1")->currentStart() + boost::gregorian::days(3);
    const double x0 = net.x(day) + 1;
    net.pointer.press(net.at(x0, 7 * 40 + 4));
    net.pointer.release(net.at(x0, 7 * 40 + 4));
    EXPECT_EQ(net.commands(), commands + 1);
    EXPECT_EQ(net.lastCommand(), "Insert image");
    const int id = net.view->selectedLooseImage();
    ASSERT_GE(id, 0);
    EXPECT_TRUE(net.view->editMenu()->IsEnabled(viewcmd::Delete));
    // Looks the image up again at each use, because moves, resizes, undo and the deletion change
    // what the layout holds under this id.
    auto image = [&] { return net.layout().looseImage(id); };
    ASSERT_TRUE(image());
    EXPECT_EQ(image()->date, day);
    EXPECT_EQ(image()->line, 7);
    EXPECT_EQ(image()->displayImage().GetWidth(), 60);

    // Dragged by its body two days right and a line down.
    pvtest::paint(net.canvas);
    // The left edge of the image is at its date, without the extra unit used for the press above.
    // The handle positions below are counted from it.
    const double ix = net.x(day);
    // The centre of the 60 by 40 picture, well away from its corner handles, so that the press
    // moves and does not resize.
    const wxPoint grab = net.at(ix + 30, 7 * 40 + 20);
    net.pointer.press(grab);
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_TRUE(static_cast<const MA_DrawNetworkImage&>(*ActiveMouseAction::get()).moving());
    net.pointer.moveTo(grab + wxPoint(12, 40));
    net.pointer.release(grab + wxPoint(12, 40));
    EXPECT_EQ(net.commands(), commands + 2);
    EXPECT_EQ(net.lastCommand(), "Change image");
    EXPECT_EQ(image()->date, day + boost::gregorian::days(2));
    EXPECT_EQ(image()->line, 8);
    ASSERT_TRUE(net.undo());
    EXPECT_EQ(image()->date, day);
    EXPECT_EQ(image()->line, 7);

    // Escape while moving: back where it was, no command.
    net.pointer.press(grab);
    // Four days and two lines away, far enough that a move left in place would show in the date.
    net.pointer.moveTo(grab + wxPoint(24, 80));
    pvtest::pressKey(net.canvas, WXK_ESCAPE);
    net.pointer.release(grab + wxPoint(24, 80));
    EXPECT_EQ(image()->date, day);
    EXPECT_EQ(net.commands(), commands + 2);

    // The bottom-right handle dragged 20 right (and 10 down) grows it by
    // 20, the height in proportion.
    auto sizer = [&](int corner) {
        pvtest::paint(net.canvas);
        for (const auto& region : net.canvas.regions().regions())
            if (region->kind() == MouseRegion::NetworkLooseImageSizer) {
                const auto& s = static_cast<const MR_NetworkLooseImageSizer&>(*region);
                if (s.corner() == corner)
                    return net.at((s.a().x + s.b().x + s.c().x) / 3,
                                  (s.a().y + s.b().y + s.c().y) / 3);
            }
        ADD_FAILURE() << "no handle " << corner;
        return wxPoint();
    };
    const double y0 = 7 * 40;
    const wxPoint corner3 = sizer(3);
    net.pointer.press(corner3);
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_TRUE(static_cast<const MA_DrawNetworkImage&>(*ActiveMouseAction::get()).resizing());
    // The pointer ends at 80 across and 50 down from the image's top left. The amount is 20, taken
    // from the width.
    net.pointer.moveTo(net.at(ix + 60 + 20, y0 + 40 + 10));
    ASSERT_TRUE(net.view->mouseFeedback().imageResize);
    EXPECT_EQ(net.view->mouseFeedback().imageResize->amount, 20);
    pvtest::paint(net.canvas);
    pvtest::saveBuffer(net.canvas, "network_image_resize.png");
    net.pointer.release(net.at(ix + 60 + 20, y0 + 40 + 10));
    EXPECT_EQ(net.lastCommand(), "Resize Image");
    EXPECT_EQ(image()->displayImage().GetWidth(), 80);
    // In proportion, 40 * 80 / 60 is 53.3, so the height is 53 and not the 50 that the pointer
    // reached.
    EXPECT_EQ(image()->displayImage().GetHeight(), 53);
    // The top left corner stays put when the bottom right is dragged, so the date does not change.
    EXPECT_EQ(image()->date, day);

    // The top-left handle 10 in: ten narrower, its corner one day (10 of 6
    // units a day) later on the same line.
    const wxPoint corner0 = sizer(0);
    net.pointer.press(corner0);
    net.pointer.moveTo(net.at(ix + 10, y0 + 15));
    net.pointer.release(net.at(ix + 10, y0 + 15));
    EXPECT_EQ(image()->displayImage().GetWidth(), 70);
    EXPECT_EQ(image()->date, day + boost::gregorian::days(1));
    EXPECT_EQ(image()->line, 7);
    // The undone move gave way to the two resizes.
    EXPECT_EQ(net.commands(), commands + 3);
    // Two undos for the two resizes, back to the picture's own 60. The insertion stays, so there
    // is still an image to delete.
    ASSERT_TRUE(net.undo());
    ASSERT_TRUE(net.undo());
    EXPECT_EQ(image()->displayImage().GetWidth(), 60);

    // Delete asks first.
    ASSERT_EQ(net.view->selectedLooseImage(), id);
    // The answer is queued before the command, because the question is put while the command runs.
    // No leaves the image as it is.
    net.shell.notifier.scriptAnswers({wxNO});
    net.command(viewcmd::Delete);
    EXPECT_TRUE(image());
    net.shell.notifier.scriptAnswers({wxYES});
    net.command(viewcmd::Delete);
    EXPECT_EQ(net.lastCommand(), "Delete image");
    EXPECT_FALSE(image());
    EXPECT_EQ(net.view->selectedLooseImage(), -1);
    EXPECT_FALSE(net.view->editMenu()->IsEnabled(viewcmd::Delete));
    ASSERT_TRUE(net.undo());
    // The id is read from the view again after the undo, so the test does not require the restored
    // image to have its old one.
    ASSERT_NE(net.view->selectedLooseImage(), -1);
    EXPECT_TRUE(net.layout().looseImage(net.view->selectedLooseImage()));
    EXPECT_TRUE(net.view->editMenu()->IsEnabled(viewcmd::Delete));
    EXPECT_EQ(net.shell.notifier.messages().back().caption, "Delete Image");
}

TEST(NetworkMouse, CanvasLineCommands)
{
    Net net;
    // Collapse Selected Lines: the selected activities on the lowest of
    // their lines.
    net.view->getSelection()->select(net.activity("A2"));
    net.view->getSelection()->select(net.activity("A5"));
    // A2's line is noted first, as the lower of the two. A5 has to come to it, not A2 to A5.
    const int a2 = net.lineOf("A2");
    const std::size_t commands = net.commands();
    net.command(ViewCommand::CollapseSelectedLines);
    EXPECT_EQ(net.lineOf("A5"), a2);
    EXPECT_EQ(net.commands(), commands + 1);
    ASSERT_TRUE(net.undo());

    // The activities without a line, together after the last line, or
    // each on its own.
    net.layout().setNetworkLine("A3", 0);
    net.layout().setNetworkLine("A6", 0);
    net.view->updateViews(UpdateMask::RowsChanged);
    // Read after A3 and A6 lost their lines, as either could have been on the last one. If this is
    // 5, both go to 6 together, or to 6 and 7 apart.
    const int last = net.layout().maxNetworkLine();
    net.command(ViewCommand::PlaceUnplacedTogether);
    EXPECT_EQ(net.lineOf("A3"), last + 1);
    EXPECT_EQ(net.lineOf("A6"), last + 1);
    // Takes both off line last + 1 again, so the second command starts from the same state as the
    // first.
    ASSERT_TRUE(net.undo());
    net.command(ViewCommand::PlaceUnplacedApart);
    EXPECT_EQ(net.lineOf("A3"), last + 1);
    EXPECT_EQ(net.lineOf("A6"), last + 2);

    // Group by Activity Codes with one activity selected: the layout's
    // default lines for all, one command.
    net.view->getSelection()->clear();
    // The expected lines are copied before the command runs, so they cannot be affected by what it
    // does. Each activity in the map is then checked against its own entry.
    const NetworkLineMap defaults = net.layout().defaultNetworkLines();
    net.command(ViewCommand::GroupByActivityCodes);
    for (const auto& [id, line] : defaults)
        EXPECT_EQ(net.lineOf(id), line) << id;
    EXPECT_EQ(net.lastCommand(), "Change multiple activity line numbers");
}

TEST(NetworkMouse, LineNumbersBesideTheLines)
{
    Net net;
    NetworkLineWindow* window = net.view->getLineWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsShown());
    window->renderToBuffer();
    cairo_surface_t* buffer = window->buffer();
    ASSERT_NE(buffer, nullptr);
    // Cairo asks for a flush before the pixels of a surface are read directly, so that pending
    // drawing has reached memory.
    cairo_surface_flush(buffer);
    const int width = cairo_image_surface_get_width(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    const unsigned char* data = cairo_image_surface_get_data(buffer);
    // Dark numeral pixels in the band of line 1, beside the canvas's row.
    const int header = window->headerHeight();
    // The line window starts higher than the canvas by exactly its header. A line at y on the
    // canvas is therefore at header + y in this window, and a wrong header would shift the numbers
    // against their rows.
    EXPECT_EQ(header, net.canvas.GetPosition().y - window->GetPosition().y);
    int dark = 0;
    for (int y = header + 40 - 8; y < header + 40 + 8; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            // The shift picks the middle one of the three colour bytes. Values under 120 count as
            // dark, and more than three such pixels are asked for, so the test does not depend on
            // the font's exact shape.
            dark += ((pixel >> 8) & 0xff) < 120 ? 1 : 0;
        }
    EXPECT_GT(dark, 3);
}

// --- Editing a node's text in place ------------------------------------------------------

void sendEnter(wxTextCtrl& field)
{
    // The event goes to the field's handler directly and is handled before ProcessEvent() returns.
    // Return closes the editor and the pump lets its deletion finish, so a caller must not use the
    // field afterwards.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
    enter.SetEventObject(&field);
    field.GetEventHandler()->ProcessEvent(enter);
    pvtest::pump();
}

// A character event as the toolkit sends it after an unhandled key-down;
// answers whether the handlers let it through.
bool sendChar(wxWindow& window, int code, int keys = pvtest::NoKeys)
{
    wxKeyEvent event(wxEVT_CHAR);
    // Both codes are set, since a handler may read either the key code or the Unicode character.
    event.m_keyCode = code;
    event.m_uniChar = code;
    event.m_controlDown = (keys & pvtest::Ctrl) != 0;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
    return event.GetSkipped();
}

TEST(InPlaceEdit, ADescriptionTypedOverTheNodeIsOneUndoableChange)
{
    Net net(4);
    // A double click opens the field only at full zoom, so another zoom would make all that
    // follows meaningless.
    ASSERT_EQ(net.view->getZoom(), 1.0);
    net.schedule.findActivity("A2")->setDescription("Form the walls");
    // The description was set straight on the schedule, without a command. Clearing the flag here
    // means that IsModified() further down can only come from the edit.
    net.document->Modify(false);
    const std::size_t commands = net.commands();

    net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::Description));
    DirectVisualTextCtrl* field = net.view->textEditor();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetId(), 159);
    EXPECT_EQ(field->GetName(), "text");
    EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(field->GetParent(), &net.canvas);
    EXPECT_EQ(field->GetValue(), "Form the walls");
    // The cursor is at the end with nothing selected, so typing adds to a description. The
    // duration field selects its text instead.
    EXPECT_EQ(field->GetInsertionPoint(), field->GetLastPosition());
    EXPECT_FALSE(field->HasSelection());
    const MR_Rectangle& box = net.part("A2", MR_NetworkActivity::Description);
    EXPECT_EQ(field->GetPosition(), net.at(box.x(), box.y()));
    // A short node's box is narrower than a word; the field is not.
    EXPECT_EQ(field->GetSize().x,
              std::max(static_cast<int>(box.width()), DirectVisualTextCtrl::kMinWidth));
    // Starts as the opposite of the expected answer, so the check below passes only if the call
    // wrote to it.
    bool description = false;
    EXPECT_EQ(net.view->inPlaceEditActivity(&description), net.activity("A2"));
    EXPECT_TRUE(description);
    // The field over the node, as the user sees it.
    EXPECT_GT(qvtest::saveWindowPicture(net.canvas, "network-in-place-edit.png"), 2u);
    // Raising the window for the picture may take the focus from the field,
    // which keeps its text and closes, as leaving it does: open it again.
    if (!net.view->textEditor())
        net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::Description));
    // Fetched again, because the first field may have been closed and deleted in the meantime.
    field = net.view->textEditor();
    ASSERT_NE(field, nullptr);
    // Opening the field makes no command, and neither does closing it with the text unchanged.
    EXPECT_EQ(net.commands(), commands);

    field->ChangeValue("Pour the walls");
    sendEnter(*field);
    EXPECT_EQ(net.view->textEditor(), nullptr);
    EXPECT_EQ(net.description("A2"), "Pour the walls");
    EXPECT_EQ(net.commands(), commands + 1);
    EXPECT_EQ(net.lastCommand(), "Activity Change");
    EXPECT_TRUE(net.document->IsModified());
    // The typed text is one step for undo and redo, however many letters it has.
    ASSERT_TRUE(net.undo());
    EXPECT_EQ(net.description("A2"), "Form the walls");
    ASSERT_TRUE(net.redo());
    EXPECT_EQ(net.description("A2"), "Pour the walls");

    // Kept when the field loses the focus; the same text again is no change.
    net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::Description));
    field = net.view->textEditor();
    ASSERT_NE(field, nullptr);
    // The loss of focus is sent as an event, so the test does not depend on which window the
    // desktop gives the focus to.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
    pvtest::pump();
    EXPECT_EQ(net.view->textEditor(), nullptr);
    EXPECT_EQ(net.commands(), commands + 1);

    // Below full zoom a double click opens nothing.
    net.command(viewcmd::ZoomOut);
    net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::Description));
    EXPECT_EQ(net.view->textEditor(), nullptr);
}

TEST(InPlaceEdit, ADurationIsAWholeNumberOfDaysFromTheSameStart)
{
    Net net(4);
    const Activity* a2 = net.activity("A2");
    ASSERT_EQ(a2->duration(), schedule::BaseSpan(3, schedule::Day));
    const ptime start = a2->currentStart();
    const std::size_t commands = net.commands();

    net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::SecondText));
    DirectVisualTextCtrl* field = net.view->textEditor();
    ASSERT_NE(field, nullptr);
    // Set to true beforehand so that the false below must have come from the call.
    bool description = true;
    EXPECT_EQ(net.view->inPlaceEditActivity(&description), a2);
    EXPECT_FALSE(description);
    EXPECT_EQ(field->GetValue(), "3");
    // The selection from 0 to 1 covers the whole of "3", so the first digit typed replaces it.
    long from = -1, to = -1;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);
    // Digits and the editing keys go through; anything else is refused.
    EXPECT_TRUE(sendChar(*field, '7'));
    EXPECT_TRUE(sendChar(*field, WXK_BACK));
    EXPECT_TRUE(sendChar(*field, WXK_DELETE));
    EXPECT_FALSE(sendChar(*field, 'x'));
    EXPECT_FALSE(sendChar(*field, '-'));
    EXPECT_FALSE(sendChar(*field, '.'));

    field->ChangeValue("5");
    sendEnter(*field);
    // Looked up again after the commit, so the checks do not rely on the earlier pointer.
    a2 = net.activity("A2");
    EXPECT_EQ(a2->duration(), schedule::BaseSpan(5, schedule::Day));
    EXPECT_EQ(a2->currentStart(), start);
    // Five work days of the default calendar from the same start.
    EXPECT_EQ(net.schedule.getDefaultCalendar()->workBetween(start, a2->currentFinish(),
                                                               schedule::Day),
              schedule::BaseSpan(5, schedule::Day));
    EXPECT_EQ(net.commands(), commands + 1);
    EXPECT_EQ(net.lastCommand(), "Activity Change");
    ASSERT_TRUE(net.undo());
    EXPECT_EQ(net.activity("A2")->duration(), schedule::BaseSpan(3, schedule::Day));

    // An empty field or the same number changes nothing; a number that
    // runs past the calendar's last date is refused with a message.
    const struct {
        const char* typed;
        bool refused;
    } unchanged[] = {{"", false},         {"3", false},          {" 3 ", false},
                     {"99999999", true}, {"2147483647", true}, {"99999999999", true}};
    for (const auto& c : unchanged) {
        // Messages add up in the notifier, so they are cleared for each row to be counted on their
        // own.
        net.shell.notifier.clear();
        net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::SecondText));
        ASSERT_NE(net.view->textEditor(), nullptr) << c.typed;
        // ChangeValue() sends no character events, so the digit filter tested above is passed by
        // and the commit itself has to deal with the text.
        net.view->textEditor()->ChangeValue(c.typed);
        sendEnter(*net.view->textEditor());
        EXPECT_EQ(net.view->textEditor(), nullptr) << c.typed;
        EXPECT_EQ(net.activity("A2")->duration(), schedule::BaseSpan(3, schedule::Day)) << c.typed;
        EXPECT_EQ(net.shell.notifier.messages().size(), c.refused ? 1u : 0u) << c.typed;
    }
    // The one extra command is the undone change to five days.
    EXPECT_EQ(net.commands(), commands + 1);
}

// Escape drops what was typed into the field on a node. Every way that
// moves the chart under the field (scrolling, the wheel, a zoom, the bar
// chart) keeps it first, as Return does: the field would otherwise go with
// the typing and without a word.
TEST(InPlaceEdit, EscapeDropsTheTypedTextAndMovingTheChartKeepsIt)
{
    Net net(4);
    net.schedule.findActivity("A2")->setDescription("Form the walls");
    // One way to end an edit: act does it to an open field, and kept says whether the typed text
    // must become the description.
    struct Case {
        const char* name;
        std::function<void(Net&, DirectVisualTextCtrl&)> act;
        bool kept;
    };
    // All cases run on the same view, one after another. Zooming out has to stay last, because
    // below full zoom the double click of a following case would open no field.
    const std::vector<Case> cases = {
        {"Escape key", [](Net&, DirectVisualTextCtrl& f) { pvtest::pressKey(f, WXK_ESCAPE); },
         false},
        {"Escape character", [](Net&, DirectVisualTextCtrl& f) { sendChar(f, WXK_ESCAPE); },
         false},
        {"scroll",
         [](Net& n, DirectVisualTextCtrl&) {
             wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
             scroll.SetEventObject(&n.canvas);
             n.canvas.GetEventHandler()->ProcessEvent(scroll);
         },
         true},
        {"wheel",
         [](Net& n, DirectVisualTextCtrl&) {
             wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
             wheel.SetEventObject(&n.canvas);
             // A rotation of minus one delta is a single notch of the wheel towards the user.
             wheel.m_wheelRotation = -120;
             wheel.m_wheelDelta = 120;
             wheel.m_linesPerAction = 3;
             n.canvas.GetEventHandler()->ProcessEvent(wheel);
         },
         true},
        {"bar chart", [](Net& n, DirectVisualTextCtrl&) { n.view->switchViewType(0); }, true},
        {"bar chart command",
         [](Net& n, DirectVisualTextCtrl&) { n.command(viewcmd::ShowBarChart); }, true},
        {"zoom in", [](Net& n, DirectVisualTextCtrl&) { n.command(viewcmd::ZoomIn); }, true},
        {"zoom out", [](Net& n, DirectVisualTextCtrl&) { n.command(viewcmd::ZoomOut); }, true},
    };
    // A duration the calendar cannot count, then a scroll: refused with its
    // reason, the duration as it was. (First, at full size, where a double
    // click opens the field: the last case below zooms out.)
    const schedule::BaseSpan duration = net.activity("A2")->duration();
    const std::size_t before = net.commands();
    net.shell.notifier.clear();
    net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::SecondText));
    ASSERT_NE(net.view->textEditor(), nullptr);
    net.view->textEditor()->ChangeValue("99999999");
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    scroll.SetEventObject(&net.canvas);
    // The scroll closes the field and tries to keep its number as Return would, so the refusal
    // must give exactly one message here too, and no command.
    net.canvas.GetEventHandler()->ProcessEvent(scroll);
    pvtest::pump();
    EXPECT_EQ(net.view->textEditor(), nullptr);
    EXPECT_EQ(net.shell.notifier.messages().size(), 1u);
    EXPECT_EQ(net.activity("A2")->duration(), duration);
    EXPECT_EQ(net.commands(), before);

    // The description expected so far, carried from case to case. After both Escapes it is still
    // "Form the walls", after the scroll it is "Typed, then scroll", and a dropped text would
    // leave the last kept one.
    wxString description = "Form the walls";
    for (const Case& c : cases) {
        // The bar chart cases leave the view in type 0, where there is no node to double click.
        if (net.view->getViewType() != 1) {
            net.view->switchViewType(1);
            pvtest::pump();
        }
        const std::size_t commands = net.commands();
        net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::Description));
        // Turns null by itself when the window is destroyed, so it can be asked after the field is
        // gone. A plain pointer could not tell.
        wxWeakRef<wxWindow> field(net.view->textEditor());
        ASSERT_TRUE(field) << c.name;
        const wxString typed = wxString("Typed, then ") + c.name;
        net.view->textEditor()->ChangeValue(typed);
        c.act(net, *net.view->textEditor());
        // Lets a deletion that was put off until after the event take place before the field is
        // checked.
        pvtest::pump();
        if (c.kept)
            description = typed;
        EXPECT_EQ(net.view->textEditor(), nullptr) << c.name;
        EXPECT_FALSE(field) << c.name << ": the field is deleted";
        EXPECT_EQ(net.description("A2"), description) << c.name;
        // Counted anew for each case: one command for a kept text and none for a dropped one.
        EXPECT_EQ(net.commands(), commands + (c.kept ? 1 : 0)) << c.name;
    }
}

TEST(InPlaceEdit, AnActivityThatGoesWhileEditedIsLeftAlone)
{
    Net net(4);
    net.pointer.doubleClick(net.textBox("A2", MR_NetworkActivity::Description));
    ASSERT_NE(net.view->textEditor(), nullptr);
    net.view->textEditor()->ChangeValue("Typed for a gone activity");
    const std::size_t commands = net.commands();
    // Gone from the schedule (as an undo of its insertion would take it):
    // the chart paints on without complaint and the commit changes nothing.
    ASSERT_TRUE(net.schedule.deleteActivity("A2"));
    net.view->updateViews(UpdateMask::RowsChanged);
    // Begins before the paint and lasts over the commit, so an error logged by either of them is
    // caught.
    qvtest::LogCapture log;
    pvtest::paint(net.canvas);
    // With the activity gone the answer is null and not a stale pointer, although the field itself
    // is still open.
    EXPECT_EQ(net.view->inPlaceEditActivity(), nullptr);
    // Return must still close the field. The text in it has nowhere to go and is dropped without a
    // command.
    sendEnter(*net.view->textEditor());
    EXPECT_EQ(net.view->textEditor(), nullptr);
    EXPECT_EQ(net.commands(), commands);
    EXPECT_FALSE(log.contains("Invalid Activity requested", google::GLOG_ERROR));
}

TEST(InPlaceEdit, TypingOverTheOneSelectedNodeStartsANewDescription)
{
    Net net(4);
    net.schedule.findActivity("A3")->setDescription("Strip forms");
    const std::size_t commands = net.commands();
    // Clears first, so that exactly the given nodes are selected whatever was selected before.
    auto selectOnly = [&](std::initializer_list<const char*> ids) {
        net.view->getSelection()->clear();
        for (const char* id : ids)
            net.view->getSelection()->select(net.activity(id));
    };

    // Two selected, a control key, a space: nothing opens.
    selectOnly({"A2", "A3"});
    // True means the character was let through and not used to open a field.
    EXPECT_TRUE(sendChar(net.canvas, 'k'));
    selectOnly({"A3"});
    EXPECT_TRUE(sendChar(net.canvas, 'k', pvtest::Ctrl));
    EXPECT_TRUE(sendChar(net.canvas, ' '));
    EXPECT_EQ(net.view->textEditor(), nullptr);

    // The same letter with one node selected and no Ctrl is taken by the canvas, so it is not
    // passed on.
    EXPECT_FALSE(sendChar(net.canvas, 'k'));
    DirectVisualTextCtrl* field = net.view->textEditor();
    ASSERT_NE(field, nullptr);
    // The field holds only the typed letter: "Strip forms" is replaced, not added to. With "erb"
    // after it the text becomes "kerb".
    EXPECT_EQ(field->GetValue(), "k");
    EXPECT_EQ(net.view->inPlaceEditActivity(), net.activity("A3"));
    field->AppendText("erb");

    // A press elsewhere on the chart keeps it.
    const wxPoint empty = net.at(5, net.layout().maxNetworkLine() * 40 + 60);
    net.pointer.press(empty);
    net.pointer.release(empty);
    EXPECT_EQ(net.view->textEditor(), nullptr);
    EXPECT_EQ(net.description("A3"), "kerb");
    // Opening by a letter, typing on and clicking away make one command together.
    EXPECT_EQ(net.commands(), commands + 1);

    // Not in the bar chart.
    net.view->switchViewType(0);
    pvtest::pump();
    // The same node and letter that opened the field above, so the view type is the only
    // difference.
    selectOnly({"A3"});
    EXPECT_TRUE(sendChar(net.canvas, 'k'));
    EXPECT_EQ(net.view->textEditor(), nullptr);
}

}  // namespace

}  // namespace networkmousetest
