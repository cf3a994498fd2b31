/*
 * Rescales the chart while the pointer is dragged over the timescale. The constructor records the
 * scale, captures the mouse and subscribes to the stage's motion; each motion calls stretch, and
 * the destructor undoes both.
 */
#include "view/timescalestretch.h"

#include <cmath>

#include "chart/schedulevisualizer.h"
#include "command/projectviewupdatehints.h"
#include "render/stage.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"

TimescaleMouseStretch::TimescaleMouseStretch(TimescaleWindow* window, double pressX)
    : MouseAction(window ? window->view() : nullptr, TimescaleStretch),
      window_(window),
      pressX_(pressX)
{
    if (ScheduleVisualizer* visualizer = window_ ? window_->visualizer() : nullptr)
        initialScale_ = visualizer->getDeviceUnitsPerBaseUnit(-1);
    if (!window_)
        return;
    if (!window_->HasCapture())
        window_->CaptureMouse();
    if (auto stage = window_->getStage())
        moved_ = stage->onMouseMove.connect(
            [this](const quelb::Stage::Ptr&, double x, double) { stretch(x); });
}

TimescaleMouseStretch::~TimescaleMouseStretch()
{
    // Disconnected before anything else, so that no motion reaches a half-destroyed object.
    moved_.disconnect();
    if (window_ && window_->HasCapture())
        window_->ReleaseMouse();
}

void TimescaleMouseStretch::stretch(double x)
{
    ScheduleVisualizer* visualizer = window_ ? window_->visualizer() : nullptr;
    if (!visualizer)
        return;
    // Pressed at 200 with a scale of 10, a pointer at 300 gives 1.5 and a scale of 15. Working
    // from the initial scale keeps steps from compounding; a press near 0 would divide by almost
    // nothing.
    const double factor = std::fabs(pressX_) > 0.1 ? x / pressX_ : x;
    // The visualizer refuses scales of 0 or less and of 1000 or more.
    visualizer->setDeviceUnitsPerBaseUnit(factor * initialScale_, -1);
    if (ProjectView* owner = view()) {
        if (ProjectViewVisualWindow* canvas = owner->getVisualWindow()) {
            canvas->updateScrollbars(true);
            canvas->Refresh(false);
        }
    }
    window_->Refresh(false);
    // Paints at once, so the timescale keeps up with the drag.
    window_->Update();
}
