/*
 * Carries out the mouse drags of the network diagram: moving nodes between lines, singly or by a
 * code heading, drawing a new activity, and placing, moving or resizing loose texts and images. A
 * constructor interprets the press and records where the drag began; onMouse then converts the
 * pointer to chart coordinates, updates the provisional state and answers true once a release has
 * been dealt with. Lasting changes go through viewcommands or the view at that release. Where a
 * drag alters the organization or layout beforehand, committed_ tells the destructor whether to
 * put the earlier state back. Between events, throttle limits how often the canvas scrolls and
 * repaints.
 */
#include "view/networkactions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "app/embeddedgraphics.h"
#include "base/notifier.h"
#include "calendar/calendar.h"
#include "chart/networkregions.h"
#include "chart/networkscale.h"
#include "chart/schedulevisualizer.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/timeconvert.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommands.h"
#include "view/visualwindow.h"

using boost::posix_time::ptime;

namespace {

// The refresh masks of the network's drags.
constexpr int kLinesAndChart = UpdateMask::ChildWindowA | UpdateMask::ChartCanvas;  // 0x180
constexpr int kScrollRows =
    UpdateMask::ChildWindowC | UpdateMask::ChildWindowA | UpdateMask::Table;  // 0x484
constexpr int kScrollColumns = UpdateMask::ChildWindowB | UpdateMask::Table;  // 0x204

ProjectViewVisualWindow* canvasOf(const ProjectView* view)
{
    return view ? view->getVisualWindow() : nullptr;
}

// The pointer in chart coordinates.
wxPoint chartPoint(const ProjectView* view, const wxMouseEvent& event)
{
    // Without a canvas the window coordinates are passed on unchanged.
    ProjectViewVisualWindow* canvas = canvasOf(view);
    return canvas ? canvas->toLogical(event.GetX(), event.GetY())
                  : wxPoint(event.GetX(), event.GetY());
}

int lineHeightOf(const ProjectView* view)
{
    const LayoutData* layout = view ? view->activeLayout() : nullptr;
    // Without a layout the line height is taken as 40, and without a view the zoom as 1, before
    // the two are combined.
    return networkLineHeightAt(layout ? layout->networkLineHeight() : 40u,
                               view ? view->getZoom() : 1.0);
}

// Without a visualizer the result is a default ptime, which is not_a_date_time. Callers test
// is_special() and so treat it like a point that has no date.
ptime timeAt(const ProjectView* view, double x)
{
    ScheduleVisualizer* visualizer = view ? view->getVisualizer() : nullptr;
    return visualizer ? visualizer->deviceToTime(x) : ptime();
}

double deviceAt(const ProjectView* view, const ptime& t)
{
    ScheduleVisualizer* visualizer = view ? view->getVisualizer() : nullptr;
    return visualizer ? visualizer->timeToDevice(t) : 0.0;
}

void takeFocus(const ProjectView* view)
{
    if (ProjectViewVisualWindow* canvas = canvasOf(view))
        canvas->SetFocus();
}

schedule::BaseUnit projectUnit(const ProjectView* view)
{
    const ProjectData* project = view ? view->project() : nullptr;
    return project ? project->baseUnit() : schedule::Day;
}

}  // namespace

// --- Dragging nodes between lines ------------------------------------------------------

MA_NetworkDragBar::MA_NetworkDragBar(ProjectView* view, int type) : MouseAction(view, type)
{
}

// The nodes are loosened before the refresh, so that the first repaint already shows them as loose
// copies.
MA_NetworkDragBar::MA_NetworkDragBar(ProjectView* view,
                                     const std::vector<const Activity*>& activities,
                                     const wxMouseEvent& press)
    : MouseAction(view, NetworkDragBar), activities_(activities)
{
    takeFocus(view);
    loosen(press);
    refresh(kLinesAndChart);
}

MA_NetworkDragBar::~MA_NetworkDragBar()
{
    // A committed drag has already tightened its nodes and refreshed in onMouse, so there is
    // nothing left to do.
    if (committed_)
        return;
    // Dropped: the nodes go back on their lines, which nothing changed.
    if (NetworkOrganization* organization = this->organization())
        organization->tightenActivities(activities_);
    refresh(releaseMask_);
}

NetworkOrganization* MA_NetworkDragBar::organization() const
{
    ProjectData* project = view() ? view()->project() : nullptr;
    return project ? &project->networkOrganization() : nullptr;
}

// Kept apart from the constructor because the heading drag knows its activities only after the
// base part is built. The press point goes along so that the copies can keep their distance from
// the pointer, which onMouse adds back as offsetY.
void MA_NetworkDragBar::loosen(const wxMouseEvent& press)
{
    const wxPoint at = chartPoint(view(), press);
    if (NetworkOrganization* organization = this->organization())
        organization->loosenActivities(activities_, at.x, at.y);
}

wxCursor MA_NetworkDragBar::getCursor() const
{
    return wxCursor(wxCURSOR_SIZENS);
}

// Recomputes the target lines on each event, so the release submits exactly what its own position
// gives. Without an organization the action reports itself finished at once.
bool MA_NetworkDragBar::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    NetworkOrganization* organization = this->organization();
    if (!organization)
        return true;
    const wxPoint q = chartPoint(view(), event);
    const int lh = lineHeightOf(view());
    const double limit = lh * (organization->lineCount() + 1) + 5;
    const bool extraLines = organization->extraLines() != 0;
    // Starts afresh each time: a node skipped below has no entry, and so keeps its line, even if
    // an earlier event had given it one.
    lines_.clear();
    for (OrganizedLooseNetworkActivity* loose : organization->getLooseItems(activities_)) {
        // Set before the limit is tested, so a copy dragged too far down still follows the pointer
        // although it gets no new line.
        loose->y = q.y + loose->offsetY;
        if (loose->y > limit && extraLines)
            continue;
        const Activity* activity = loose->activity();
        if (!activity)
            continue;
        // The line whose band holds the copy's middle, rounded to the
        // nearer line.
        const int64_t h = std::max<int64_t>(0, static_cast<int64_t>(loose->y + lh / 2 + 0.5));
        const int64_t r = h % lh;
        int64_t line = h / lh + (static_cast<double>(r) / lh + 0.5 >= 1.0 ? 1 : 0);
        line = std::clamp<int64_t>(line, 1, INT32_MAX);
        lines_[activity->getId()] = static_cast<int32_t>(line);
    }

    if (event.LeftUp()) {
        // Set first, so that the destructor does not tighten and refresh a second time.
        committed_ = true;
        // The loose copies are given up before the new lines are submitted, so the change works on
        // nodes that are back in the organization.
        organization->tightenActivities(activities_);
        submit();
        refresh(releaseMask_);
        return true;
    }
    // Limits only scrolling and repainting; the lines above are worked out for unthrottled events
    // too. When nothing scrolls, scrollStep adds 0 and the canvas alone is refreshed.
    if (throttle())
        refresh(scrollStep(event) | UpdateMask::ChartCanvas);
    return false;
}

// Vertical only, since this drag changes a node's line and not its dates.
int MA_NetworkDragBar::scrollStep(const wxMouseEvent& event)
{
    return autoScrollVertical(event, kScrollRows);
}

void MA_NetworkDragBar::submit()
{
    if (view())
        viewcommands::changeNetworkLines(*view(), lines_);
}

// --- Dragging a code heading ------------------------------------------------------------

MA_NetworkActivityCodeHeading::MA_NetworkActivityCodeHeading(ProjectView* view,
                                                             const wxMouseEvent& press,
                                                             const MouseRegion& heading)
    : MA_NetworkDragBar(view, NetworkCodeHeading)
{
    // Replaces the base's mask for both endings, the release in onMouse and the undoing in the
    // destructor.
    releaseMask_ = UpdateMask::ChartCanvas;
    std::vector<std::pair<wxString, wxString>> path;
    // The kind is checked before the cast. For another region the path stays empty, no activity
    // matches and the drag moves nothing.
    if (heading.kind() == MouseRegion::NetworkCodeHeading) {
        const auto& band = static_cast<const MR_NetworkCodeHeading&>(heading);
        codeValues_ = band.getCodeValues();
        path.assign(band.path().begin(), band.path().end());
    }
    ActivityManager* schedule = view ? view->activityManager() : nullptr;
    std::vector<const Activity*> matching;
    if (schedule && !path.empty())
        matching = schedule->activitiesMatchingCodes(path);
    // Has to come before loosen, which works on the activities stored here.
    setActivities(matching);
    if (const auto selection = view ? view->getSelection() : nullptr) {
        // The selection is cleared even when no activity matches; otherwise it becomes exactly the
        // activities being dragged.
        selection->clear();
        for (const Activity* a : matching)
            selection->select(a);
    }
    takeFocus(view);
    loosen(press);
    // The side panels are included because the selection has just changed.
    refresh(UpdateMask::SidePanels | UpdateMask::ChartCanvas);
}

int MA_NetworkActivityCodeHeading::scrollStep(const wxMouseEvent& event)
{
    // The bitwise or evaluates both calls, so a pointer in a corner of the canvas scrolls it both
    // ways in one step.
    return autoScrollHorizontal(event, kScrollColumns) | autoScrollVertical(event, kScrollRows);
}

void MA_NetworkActivityCodeHeading::submit()
{
    if (!view())
        return;
    // Holds the line change and the repaint together in one batch.
    view()->beginBatchUpdate();
    MA_NetworkDragBar::submit();
    refresh(UpdateMask::ChartCanvas);
    view()->endBatchUpdate();
}

// --- Drawing an activity ----------------------------------------------------------------

MA_DrawNetworkActivity::MA_DrawNetworkActivity(ProjectView* view, const wxMouseEvent& press,
                                               const MouseRegion* region)
    : MouseAction(view, DrawNetworkActivity)
{
    takeFocus(view);
    const wxPoint p = chartPoint(view, press);
    const schedule::BaseUnit unit = projectUnit(view);
    const auto* node = region && region->kind() == MouseRegion::NetworkActivity
                           ? static_cast<const MR_NetworkActivity*>(region)
                           : nullptr;
    const Activity* a = node ? node->activity() : nullptr;
    // A press on a node may attach the new activity to it. Milestones decide by their type
    // wherever they are hit; other activities attach only by a handle.
    if (a) {
        linked_ = a;
        const ptime under = timeAt(view, p.x);
        // Midnight of the day under the pointer; a special time has no date to take and is passed
        // on as it is.
        const ptime day = under.is_special() ? under : ptime(under.date());
        if (a->getType() == Activity::StartMilestone) {
            startPoint_ = day;
            // The new activity must not begin before this one finishes. With a day unit, a press
            // on 10 March and a finish at 17:00 that day compare midnight with 17:00, so the start
            // moves to 11 March.
            if (!day.is_special() && day < a->currentFinish())
                startPoint_ = day + schedule::BaseSpan{1, unit};
        } else if (a->getType() == Activity::FinishMilestone) {
            // Drawn backwards: the new activity ends where the milestone starts, and the pointer
            // sets its beginning.
            forward_ = false;
            startPoint_ = a->currentStart();
        } else if (node->hitPart() == MR_NetworkActivity::FinishHandle) {
            startPoint_ = day;
            if (!day.is_special() && day < a->currentFinish())
                startPoint_ = day + schedule::BaseSpan{1, unit};
        } else if (node->hitPart() == MR_NetworkActivity::StartHandle) {
            // A start handle works like a finish milestone: the fixed end is this activity's start
            // and the drag runs to the left.
            forward_ = false;
            startPoint_ = a->currentStart();
        } else {
            // A press on the node's body counts as a press on empty chart, so the link is dropped
            // as well.
            attached_ = false;
            linked_ = nullptr;
        }
    } else {
        attached_ = false;
    }
    // A free activity begins at the exact time under the pointer, not at midnight.
    if (!attached_)
        startPoint_ = timeAt(view, p.x);
    // Both ends start out equal, so the range is empty until the pointer moves.
    endPoint_ = startPoint_;
    line_ = networkLineUnder(p.y, lineHeightOf(view), true);
}

// An attached drag has a fixed end, and forward_ tells which one; onMouse keeps the other on the
// proper side of it. A free drag may go either way, so the earlier of its two points is the start.
ptime MA_DrawNetworkActivity::newStart() const
{
    if (attached_)
        return forward_ ? startPoint_ : endPoint_;
    return std::min(startPoint_, endPoint_);
}

ptime MA_DrawNetworkActivity::newFinish() const
{
    if (attached_)
        return forward_ ? endPoint_ : startPoint_;
    return std::max(startPoint_, endPoint_);
}

// Tells whether a release here would also tie the new activity to a second node: -1 for a finish
// handle earlier than the start point, 1 for a start handle later than it, 0 for no tie. The node
// the drag started from never counts.
int MA_DrawNetworkActivity::targetSide(const MouseRegion* region, const ptime& t) const
{
    if (!region || region->kind() != MouseRegion::NetworkActivity || t.is_special() ||
        startPoint_.is_special())
        return 0;
    const auto& node = static_cast<const MR_NetworkActivity&>(*region);
    if (!node.activity() || node.activity() == linked_)
        return 0;
    if (node.hitPart() == MR_NetworkActivity::FinishHandle && t < startPoint_)
        return -1;
    if (node.hitPart() == MR_NetworkActivity::StartHandle && t > startPoint_)
        return 1;
    return 0;
}

wxCursor MA_DrawNetworkActivity::getCursor() const
{
    return overTarget_ ? EmbeddedGraphics::cur_network_activity_fs
                       : EmbeddedGraphics::cur_network_activity;
}

bool MA_DrawNetworkActivity::onMouse(wxMouseEvent& event, const MouseRegion* region)
{
    const wxPoint q = chartPoint(view(), event);
    const ptime t = timeAt(view(), q.x);
    // Shows the date under the pointer while dragging; a special time has none to format.
    if (ProjectViewVisualWindow* canvas = canvasOf(view()); canvas && !t.is_special())
        canvas->SetToolTip(toWxDateTime(t).Format("%a, %d %b %Y"));
    const int side = targetSide(region, t);
    overTarget_ = side != 0;

    // Positions without a date or above the chart are ignored, a release included: nothing is
    // inserted and the answer below is false.
    if (!t.is_special() && q.y >= 0 && !startPoint_.is_special()) {
        // The moving end cannot cross the fixed one. Drawn forward from 11 March with the pointer
        // on 9 March, the end stays at 11 March and the length is zero.
        if (attached_ && !forward_)
            endPoint_ = std::min(t, startPoint_);
        else if (attached_)
            endPoint_ = std::max(t, startPoint_);
        else {
            endPoint_ = t;
            // Only a free activity follows the pointer from line to line; an attached one keeps
            // the line of the press.
            line_ = networkLineUnder(q.y, lineHeightOf(view()), true);
        }
        if (event.LeftUp()) {
            // A side other than 0 means targetSide has already found a node region, which the cast
            // below relies on.
            hasTarget_ = side != 0;
            targetAfter_ = side > 0;
            target_ =
                hasTarget_ ? static_cast<const MR_NetworkActivity*>(region)->activity() : nullptr;
            drawing_ = false;
            ActivityManager* schedule = view() ? view()->activityManager() : nullptr;
            const schedule::BaseUnit unit = projectUnit(view());
            // Stays zero when there is no default calendar to count the work between the two ends.
            schedule::BaseSpan duration{0, unit};
            if (schedule && schedule->getDefaultCalendar()) {
                try {
                    duration =
                        schedule->getDefaultCalendar()->workBetween(newStart(), newFinish(), unit);
                } catch (const std::exception&) {
                    // Too long a range to count: the one-unit default.
                    duration = schedule::BaseSpan{1, unit};
                }
            }
            if (view()) {
                ActivityInsertRequest request;
                // A free activity is inserted without a related one. Until this request reaches
                // the view, the drag has changed nothing in the project, so dropping it needs no
                // undoing.
                request.related = attached_ ? linked_ : nullptr;
                request.follows = forward_;
                request.start = newStart();
                request.duration = duration;
                request.second = target_;
                request.secondAfter = targetAfter_;
                request.line = line_;
                view()->insertActivity(request);
            }
            return true;
        }
    }
    if (throttle())
        refresh(autoScrollHorizontal(event, kScrollColumns) |
                autoScrollVertical(event, kScrollRows) | UpdateMask::ChartCanvas);
    return false;
}

// --- Loose texts ----------------------------------------------------------------------

MA_DrawNetworkText::MA_DrawNetworkText(ProjectView* view, const wxMouseEvent& press,
                                       const MouseRegion* region)
    : MouseAction(view, DrawNetworkText)
{
    const wxPoint p = chartPoint(view, press);
    const int lh = lineHeightOf(view);
    time_ = timeAt(view, p.x);
    line_ = networkLineUnder(p.y, lh, true);
    if (!view)
        return;
    // A press away from a text inserts a new one. moving_ is not set on this path, so the
    // following release ends the action without changing the text again.
    if (!region || region->kind() != MouseRegion::NetworkLooseText) {
        FontDescription font;
        font.face = "Georgia";
        font.points = 12;
        const LooseText text("Text", time_, line_, font);
        // Remembered so that a refused insertion can restore the selection that is cleared next.
        const int former = view->selectedLooseText();
        view->setSelectedLooseText(-1);
        // The editor lets go of the text it showed before the new one.
        view->syncLooseTextEditor();
        if (viewcommands::insertLooseText(*view, text)) {
            // The new text's index is read back from the view's selection, so this relies on the
            // insertion having selected it.
            index_ = view->selectedLooseText();
            view->showLooseTextPane(true);
        } else {
            // No new text: the editor goes back to the one it showed.
            view->setSelectedLooseText(former);
            view->syncLooseTextEditor();
        }
        return;
    }
    const auto& hit = static_cast<const MR_NetworkLooseText&>(*region);
    index_ = hit.looseTextId();
    view->setSelectedLooseText(index_);
    view->showLooseTextPane(true);
    LayoutData* layout = view->activeLayout();
    // Without the region's flag the press selects the text and opens its pane, but dragging does
    // not move it.
    if (hit.flag() && layout && layout->hasLooseText(index_)) {
        original_ = layout->looseText(index_);
        moving_ = true;
        // Keeps the grabbed point under the pointer. A text at device x 300 pressed at 312 gives
        // -12, so a pointer at 350 puts it at 338.
        offsetX_ = static_cast<int>(std::trunc(deviceAt(view, original_->date))) - p.x;
        offsetY_ = original_->line * lh - p.y;
    }
    refresh(UpdateMask::ChartCanvas);
}

MA_DrawNetworkText::~MA_DrawNetworkText()
{
    if (!moving_ || committed_ || !original_)
        return;
    // Dropped: the text goes back where it was.
    LayoutData* layout = view() ? view()->activeLayout() : nullptr;
    // The drag wrote its positions straight into the layout, so the saved copy is written back the
    // same way, provided the text still exists.
    if (layout && layout->hasLooseText(index_))
        layout->updateLooseText(index_, *original_);
    refresh(UpdateMask::ChartCanvas);
}

wxCursor MA_DrawNetworkText::getCursor() const
{
    return moving_ ? wxCursor(wxCURSOR_SIZING) : EmbeddedGraphics::cur_network_text;
}

bool MA_DrawNetworkText::onMouse(wxMouseEvent& event, const MouseRegion*)
{
    const wxPoint pointer = chartPoint(view(), event);
    const wxPoint q(pointer.x + offsetX_, pointer.y + offsetY_);
    const ptime t = timeAt(view(), q.x);
    if (!t.is_special() && q.y >= 0) {
        const int line = networkLineUnder(q.y, lineHeightOf(view()), false);
        LayoutData* layout = view() ? view()->activeLayout() : nullptr;
        // The index may name no text, for instance after a refused insertion; the release then
        // still finishes the action.
        const bool exists = layout && index_ >= 0 && layout->hasLooseText(index_);
        // A provisional change made directly in the layout, so that the canvas shows the text
        // moving. The command at the release is given both the new and the original text.
        if (moving_ && exists) {
            LooseText moved = layout->looseText(index_);
            moved.date = t;
            moved.line = line;
            layout->updateLooseText(index_, moved);
        }
        if (event.LeftUp()) {
            if (moving_ && exists && original_) {
                const LooseText now = layout->looseText(index_);
                // A move not kept puts the text back where it was (at the
                // action's end), rather than leave it moved with no step.
                committed_ = now == *original_ ||
                             viewcommands::changeLooseText(*view(), now, index_, *original_);
            }
            drawing_ = false;
            refresh(UpdateMask::ChartCanvas);
            return true;
        }
    }
    if (throttle())
        refresh(autoScrollHorizontal(event, kScrollColumns) |
                autoScrollVertical(event, kScrollRows) | UpdateMask::ChartCanvas);
    return false;
}

// --- Loose images ---------------------------------------------------------------------

namespace {

// One chooser for the whole process, empty until setFileChooser stores one; while it is empty,
// placeNewImage opens the file dialog.
MA_DrawNetworkImage::FileChooser& fileChooser()
{
    static MA_DrawNetworkImage::FileChooser chooser;
    return chooser;
}

wxString askForImageFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Open Image File", wxEmptyString, wxEmptyString,
                        "All supported formats|*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.pcx;*.pnm;*.tiff;"
                        "*.tif|BMP files (*.bmp)|*.bmp|GIF files (*.gif)|*.gif|JPEG files "
                        "(*.jpeg;*.jpg)|*.jpeg;*.jpg|PNG files (*.png)|*.png|PCX files "
                        "(*.pcx)|*.pcx|PNM files (*.pnm)|*.pnm|TIFF files (*.tiff;*.tif)|*.tiff;"
                        "*.tif|All files|*.*",
                        wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    // An empty path stands for a cancelled dialog, and the caller then places nothing.
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

}  // namespace

void MA_DrawNetworkImage::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

MA_DrawNetworkImage::MA_DrawNetworkImage(ProjectView* view, const wxMouseEvent& press,
                                         const MouseRegion* region)
    : MouseAction(view, DrawNetworkImage)
{
    const wxPoint p = chartPoint(view, press);
    if (!view)
        return;
    LayoutData* layout = view->activeLayout();
    // The press has three meanings: on a picture it selects and perhaps moves it, on a sizer it
    // starts resizing, and anywhere else it asks for a file to place.
    if (region && region->kind() == MouseRegion::NetworkLooseImage) {
        const auto& hit = static_cast<const MR_NetworkLooseImage&>(*region);
        index_ = hit.looseImageId();
        view->setSelectedLooseImage(index_);
        const std::shared_ptr<LooseImage> image = layout ? layout->looseImage(index_) : nullptr;
        if (hit.flag() && image) {
            // A full copy, because the layout's picture is replaced during the drag and the
            // destructor needs the earlier one.
            original_ = *image;
            moving_ = true;
            offsetX_ = deviceAt(view, image->date) - p.x;
            offsetY_ = static_cast<double>(image->line) * lineHeightOf(view) - p.y;
        }
    } else if (region && region->kind() == MouseRegion::NetworkLooseImageSizer) {
        const auto& sizer = static_cast<const MR_NetworkLooseImageSizer&>(*region);
        // Nothing in the layout changes while resizing; the drag keeps only an outline in
        // sizeChange_ and preview_.
        resizing_ = true;
        index_ = sizer.looseImageId();
        corner_ = sizer.corner();
    } else {
        placeNewImage(wxRealPoint(p.x, p.y));
    }
    refresh(UpdateMask::ChartCanvas);
}

void MA_DrawNetworkImage::placeNewImage(const wxRealPoint& at)
{
    ProjectView* v = view();
    // Left of the chart's first day there is no date to place it by.
    const ptime placed = timeAt(v, at.x);
    if (placed.is_special())
        return;
    wxWindow* parent = v ? v->getFrameWindow() : nullptr;
    // Events that reach the canvas while the dialog is open must not drop
    // an action under the dialog's feet.
    ActiveMouseAction::setLocked(true);
    const wxString path = fileChooser() ? fileChooser()(parent) : askForImageFile(parent);
    // Unlocked before the first return that follows, so a cancelled dialog cannot leave the slot
    // locked against every later reset.
    ActiveMouseAction::setLocked(false);
    if (path.empty())
        return;
    wxImage picture;
    {
        // The toolkit's own complaint would name no file; ours does.
        wxLogNull quiet;
        picture.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!picture.IsOk()) {
        qrv::showMessage(wxString::Format("The image file \"%s\" could not be read.", path),
                         "Open Image File", wxOK | wxICON_ERROR);
        return;
    }
    const int lh = lineHeightOf(v);
    const int line = at.y >= 0 ? static_cast<int>((lh / 2 + static_cast<int64_t>(at.y)) / lh) : 0;
    const LooseImage image(path, picture, placed, line, -1);
    viewcommands::insertLooseImage(*v, image);
}

MA_DrawNetworkImage::~MA_DrawNetworkImage()
{
    // Only an uncommitted move has to be put back; a dropped resize has not touched the layout.
    if (!moving_ || committed_ || !original_)
        return;
    LayoutData* layout = view() ? view()->activeLayout() : nullptr;
    if (layout && layout->looseImage(index_))
        layout->updateLooseImage(index_, *original_);
    refresh(UpdateMask::ChartCanvas);
}

wxCursor MA_DrawNetworkImage::getCursor() const
{
    if (moving_)
        return wxCursor(wxCURSOR_HAND);
    if (resizing_) {
        // Corners 1 and 2 are the top right and bottom left, which share one diagonal; 0 and 3 are
        // the top left and bottom right.
        if (corner_ == 1 || corner_ == 2)
            return wxCursor(wxCURSOR_SIZENESW);
        return wxCursor(wxCURSOR_SIZENWSE);
    }
    return EmbeddedGraphics::cur_network_image;
}

bool MA_DrawNetworkImage::onMouse(wxMouseEvent& event, const MouseRegion* region)
{
    const wxPoint pointer = chartPoint(view(), event);
    const double qx = pointer.x + offsetX_;
    const double qy = pointer.y + offsetY_;
    LayoutData* layout = view() ? view()->activeLayout() : nullptr;
    const std::shared_ptr<LooseImage> image =
        layout && index_ >= 0 ? layout->looseImage(index_) : nullptr;
    const int lh = lineHeightOf(view());
    // Outside the dated area, or when the picture is gone, the event moves nothing and a release
    // does not finish the action here.
    if (qx > 0 && qy >= 0 && index_ >= 0 && image) {
        if (moving_) {
            const ptime t = timeAt(view(), qx);
            if (!t.is_special()) {
                // The layout shares its picture through a pointer, so a copy is changed and handed
                // over instead of editing the shared one in place.
                LooseImage moved(*image);
                moved.date = t;
                moved.line = static_cast<int32_t>((lh / 2 + static_cast<int64_t>(qy)) / lh);
                layout->updateLooseImage(index_, moved);
            }
        } else if (resizing_) {
            // A corner still at -1 is taken from the sizer now under the pointer.
            if (corner_ == -1 && region && region->kind() == MouseRegion::NetworkLooseImageSizer)
                corner_ = static_cast<const MR_NetworkLooseImageSizer*>(region)->corner();
            const double zoom = view()->getZoom();
            const double x0 = deviceAt(view(), image->date);
            const double y0 = static_cast<double>(image->line) * lh;
            // Measured at the current zoom, so that width and height are in the same units as the
            // pointer.
            const wxImage scaled = image->scaledImage(zoom);
            const double w = scaled.IsOk() ? scaled.GetWidth() : 0;
            const double h = scaled.IsOk() ? scaled.GetHeight() : 0;
            auto whole = [](double v) { return static_cast<int>(std::trunc(v)); };
            // One change serves both directions, and the axis that leaves the picture larger wins.
            // For corners 0 and 2 a positive change shrinks it, for 1 and 3 it enlarges it. Past
            // the limit of 3 units from the opposite edges the last change stays.
            switch (corner_) {
                case 0:
                    if (qx < x0 + w - 3 && qy < y0 + h - 3) {
                        // For a picture at 100, 100 that is 80 by 60, a pointer at 110, 120 gives
                        // min(10, 20) = 10, and the outline's top left moves to 110, 110.
                        sizeChange_ = whole(std::min(qx - x0, qy - y0));
                        preview_ = {x0 + sizeChange_, y0 + sizeChange_};
                    }
                    break;
                case 1:
                    if (qx > x0 + 3 && qy < y0 + h - 3) {
                        // For the same picture, a pointer at 200, 90 gives max(20, 10) = 20; the
                        // left edge stays at 100 and the top rises to 80.
                        sizeChange_ = whole(std::max(qx - (x0 + w), y0 - qy));
                        preview_ = {x0, y0 - sizeChange_};
                    }
                    break;
                case 2:
                    if (qx < x0 + w - 3 && qy > y0 + 3) {
                        sizeChange_ = whole(std::min(qx - x0, (y0 + h) - qy));
                        preview_ = {x0 + sizeChange_, y0};
                    }
                    break;
                case 3:
                    if (qx > x0 + 3 && qy > y0 + 3) {
                        sizeChange_ = whole(std::max(qx - (x0 + w), qy - (y0 + h)));
                        preview_ = {x0, y0};
                    }
                    break;
                default:
                    sizeChange_ = 0;
                    break;
            }
        }
        if (event.LeftUp()) {
            if (moving_ && original_) {
                // The command records the move from where the press found
                // the picture.
                const LooseImage moved(*layout->looseImage(index_));
                // Put back before the command runs; committed_ then keeps the destructor from
                // undoing the move the command makes.
                layout->updateLooseImage(index_, *original_);
                committed_ = true;
                viewcommands::moveLooseImage(*view(), moved, index_);
            } else if (resizing_) {
                finishResize();
            }
            drawing_ = false;
            refresh(UpdateMask::ChartCanvas);
            return true;
        }
    }
    if (throttle())
        refresh(autoScrollHorizontal(event, kScrollColumns) |
                autoScrollVertical(event, kScrollRows) | UpdateMask::ChartCanvas);
    return false;
}

void MA_DrawNetworkImage::finishResize()
{
    ProjectView* v = view();
    LayoutData* layout = v ? v->activeLayout() : nullptr;
    const std::shared_ptr<LooseImage> held = layout ? layout->looseImage(index_) : nullptr;
    // The change and the outline are copied and then cleared up front, so the early return below
    // also leaves no outline behind.
    const int d = sizeChange_;
    const wxRealPoint corner = preview_;
    sizeChange_ = 0;
    preview_ = {};
    resizing_ = false;
    // A press on a sizer released without any change submits no command.
    if (!held || d == 0)
        return;
    LooseImage resized(*held);
    // The outline showed the change at the view's zoom; the picture keeps
    // its width at full size.
    const double zoom = v->getZoom() > 0 ? v->getZoom() : 1.0;
    // At zoom 1.5 a change of 30 on the screen is 20 at full size.
    const int change = static_cast<int>(std::trunc(d / zoom));
    const int width = held->displayImage().IsOk() ? held->displayImage().GetWidth() : 0;
    // Follows the signs set in onMouse: a change of 20 on a width of 200 gives 180 at corners 0
    // and 2, and 220 at 1 and 3. The width is then held to at least 1.
    const int grown = corner_ == 0 || corner_ == 2 ? width - change : width + change;
    resized.setWidth(std::max(grown, 1));
    // The outline's top left gives the new date and line. Where it has no date or lies above the
    // chart, the picture keeps the value it had.
    const ptime t = timeAt(v, corner.x);
    if (!t.is_special())
        resized.date = t;
    const int lh = lineHeightOf(v);
    if (corner.y >= 0)
        resized.line = static_cast<int32_t>((lh / 2 + static_cast<int64_t>(corner.y)) / lh);
    viewcommands::resizeLooseImage(*v, resized, index_);
}
