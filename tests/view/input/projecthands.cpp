/*
 * Starts the program for a test, opens or creates a project in it, and drives its window with real
 * mouse and key input or with events sent to it. SetUp makes the shell, then openSample, openFile
 * or newProject must run before the other helpers, since these use the document and view that
 * takeView leaves in the shared members. Helpers that change the window end in showPainted, so the
 * next click or lookup works on regions freshly drawn.
 */
#include "projecthands.h"

#include <algorithm>
#include <cmath>

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/networkregions.h"
#include "filter/activityfilter.h"
#include "filter/appliedfilters.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "mousefixture.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"
#include "withdialogs.h"

namespace hands {

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

pvtest::ViewShell::Options programOptions()
{
    pvtest::ViewShell::Options options = pvtest::withDialogs();
    options.today = boost::gregorian::date(2025, 5, 19);
    options.projectFiles = true;
    return options;
}

}  // namespace

void ProjectHands::SetUp()
{
    QV_REQUIRE_REAL_INPUT();
    shell_ = std::make_unique<pvtest::ViewShell>(programOptions());
    main_ = shell_->app().mainFrame();
    // A fatal assertion leaves only the function it stands in, so a derived SetUp checks
    // HasFatalFailure() before it opens a project.
    ASSERT_NE(main_, nullptr);
    shell_->putStartPageAside();
    ASSERT_TRUE(qvtest::waitForActive(*main_));
}

void ProjectHands::TearDown()
{
    // A failed test may leave a button down or an action held.
    qvtest::releaseButton(1);
    // The mouse action is static state that outlives the fixture, so it is unlocked and reset
    // here, or the next test would start with it. The shell goes last, after the button is up.
    ActiveMouseAction::setLocked(false);
    ActiveMouseAction::reset();
    shell_.reset();
}

void ProjectHands::openSample()
{
    openFile(wxString::FromUTF8(kSample));
}

void ProjectHands::openFile(const wxString& path)
{
    // As the command line and File > Open do.
    document_ = wxDynamicCast(shell_->app().docManager()->CreateDocument(path, wxDOC_SILENT),
                              ProjectDocument);
    ASSERT_NE(document_, nullptr);
    takeView();
}

void ProjectHands::newProject(int activities)
{
    document_ = shell_->newProject(activities);
    ASSERT_NE(document_, nullptr);
    takeView();
}

void ProjectHands::takeView()
{
    view_ = pvtest::ViewShell::viewOf(document_);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(qvtest::waitForActive(*main_));
    showPainted();
}

ActivityManager& ProjectHands::schedule()
{
    return pvtest::ViewShell::scheduleOf(document_);
}

wxCommandProcessor& ProjectHands::history()
{
    return *document_->GetCommandProcessor();
}

void ProjectHands::menu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(view_->getFrameWindow());
    // ProcessEvent runs the handler before it returns, so the painting below already shows the
    // command's result.
    view_->getFrameWindow()->GetEventHandler()->ProcessEvent(event);
    showPainted();
}

void ProjectHands::showPainted()
{
    ProjectViewVisualWindow& canvas = *view_->getVisualWindow();
    ASSERT_TRUE(qvtest::waitUntil([&] { return canvas.IsShownOnScreen(); }));
    view_->getFrameWindow()->Refresh();
    // Refresh only marks the window as needing a paint; Update carries that paint out now instead
    // of at some later turn of the event loop.
    view_->getFrameWindow()->Update();
    qvtest::waitForQuiet();
    pvtest::paint(canvas);
}

void ProjectHands::toNetwork()
{
    ListControlView& table = *view_->getTable();
    const std::vector<const Activity*> rows = view_->getOrganization()->getActivities();
    ASSERT_FALSE(rows.empty());
    // The click gives the table the keyboard focus, without which Ctrl+D would go to another
    // window.
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, rows.front()->getId()));
    ASSERT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();
    qvtest::pressKey('D', wxMOD_CONTROL);
    ASSERT_EQ(view_->getViewType(), 1);
    showPainted();
}

void ProjectHands::applyFilter(const ActivityFilter& filter)
{
    LayoutData& layout = *view().activeLayout();
    // Works on a copy that is set back whole, with the new filter added to those already applied.
    AppliedFilters applied = layout.appliedFilters();
    applied.addFilter(AppliedFilter(filter, true, AppliedFilter::Include));
    layout.setAppliedFilters(applied);
    document_->Modify(true);
    view().updateViews(0x180c);
    showPainted();
}

void ProjectHands::applyFilter(const wxString& name)
{
    const auto& filters = document_->getProject()->filters();
    const auto found = std::find_if(filters.begin(), filters.end(),
                                    [&](const auto& f) { return f.getName() == name; });
    // Stops before the end iterator is dereferenced; of several filters with one name, the first
    // is taken.
    ASSERT_NE(found, filters.end()) << name;
    applyFilter(*found);
}

const MR_NetworkActivity* ProjectHands::node(const wxString& id)
{
    for (const auto& region : view_->getVisualWindow()->regions().regions()) {
        // The kind is tested first because static_cast checks nothing at run time.
        if (region->kind() != MouseRegion::NetworkActivity)
            continue;
        const auto* found = static_cast<const MR_NetworkActivity*>(region.get());
        // The pointer returned still belongs to the canvas's regions, so look the node up again
        // after a repaint.
        if (found->activity() && found->activity()->getId() == id)
            return found;
    }
    return nullptr;
}

wxPoint ProjectHands::onCanvas(double x, double y)
{
    // Rounds to the nearest whole point, where a bare cast would cut 10.7 down to 10.
    return view_->getVisualWindow()->toDevice(static_cast<int>(std::lround(x)),
                                              static_cast<int>(std::lround(y)));
}

void dragAndRelease(wxWindow& window, const wxPoint& from, const wxPoint& to)
{
    qvtest::moveTo(window, from);
    qvtest::pressButton(1);
    // From (10,10) to (50,30) the stops are (20,15), (30,20), (40,25) and (50,30). Multiplying
    // before dividing makes the last stop exactly `to`.
    for (int step = 1; step <= 4; ++step)
        qvtest::moveTo(window, from + (to - from) * step / 4);
    qvtest::releaseButton(1);
}

}  // namespace hands
