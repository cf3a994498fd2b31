/*
 * Connects a stage to a wxWidgets window. Window events become the stage's mouse and layout calls,
 * damaged scene areas become window refreshes, and paintStage renders the update region those
 * refreshes lead to. A timer owned by the stage drives its tweens. The stage may be without a
 * window: its size is then 0 and invalidate does nothing.
 */
#include "render/wxstage.h"

#include <cmath>
#include <vector>

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/region.h>

#include "render/clock.h"
#include "render/dcsurface.h"
#include "render/statusactor.h"

namespace quelb {

void wxTweenTimer::Notify()
{
    notifying_ = true;
    stage_->advanceTweens(millisecondClock());
    // Written after the tick, when the stage may already be gone. That is why the stage's
    // destructor hands a notifying timer to the application for later deletion.
    notifying_ = false;
}

wxQuelbStage::wxQuelbStage(const Colour& background) : Stage(background)
{
}

wxQuelbStage::~wxQuelbStage()
{
    if (timer_) {
        timer_->Stop();
        // The stage can go away inside a tween's step; the timer is then
        // still in its tick and must outlive it.
        if (timer_->isNotifying() && wxTheApp)
            wxTheApp->ScheduleForDestruction(timer_);
        else
            delete timer_;
        timer_ = nullptr;
    }
    // Unbinds the handlers, which hold a pointer to this stage and could otherwise be called after
    // its end.
    setWindow(nullptr);
}

void wxQuelbStage::bindTo(wxWindow* window, bool bind)
{
    // One list serves both directions, since Unbind finds a handler by the same event type, method
    // and object that Bind was given.
    auto apply = [&](const auto& type, auto handler) {
        if (bind)
            window->Bind(type, handler, this);
        else
            window->Unbind(type, handler, this);
    };
    apply(wxEVT_LEFT_DOWN, &wxQuelbStage::onButtonDown);
    apply(wxEVT_MIDDLE_DOWN, &wxQuelbStage::onButtonDown);
    apply(wxEVT_RIGHT_DOWN, &wxQuelbStage::onButtonDown);
    apply(wxEVT_LEFT_UP, &wxQuelbStage::onButtonUp);
    apply(wxEVT_MIDDLE_UP, &wxQuelbStage::onButtonUp);
    apply(wxEVT_RIGHT_UP, &wxQuelbStage::onButtonUp);
    apply(wxEVT_MOTION, &wxQuelbStage::onMotion);
    // Leaving counts as a move: a position outside the client area makes mouseMove clear the
    // hover.
    apply(wxEVT_LEAVE_WINDOW, &wxQuelbStage::onMotion);
    apply(wxEVT_MOUSE_CAPTURE_LOST, &wxQuelbStage::onCaptureLost);
    apply(wxEVT_SIZE, &wxQuelbStage::onSize);
}

void wxQuelbStage::setWindow(wxWindow* window)
{
    if (window_)
        bindTo(window_.get(), false);
    window_ = window;
    if (window)
        bindTo(window, true);
}

double wxQuelbStage::width() const
{
    return window_ ? static_cast<double>(window_->GetClientSize().x) : 0.0;
}

double wxQuelbStage::height() const
{
    return window_ ? static_cast<double>(window_->GetClientSize().y) : 0.0;
}

bool wxQuelbStage::refreshArea(double x, double y, double w, double h)
{
    // Rounds outwards and adds a pixel on each side, so smoothed edges are repainted too. At
    // origin 0 and scale 2, x = 10.3 and w = 5 give 19 to 32.
    const double left = std::floor((x - getOriginX()) * getScaleX()) - 1;
    const double right = std::ceil((x + w - getOriginX()) * getScaleX()) + 1;
    const double top = std::floor((y - getOriginY()) * getScaleY()) - 1;
    const double bottom = std::ceil((y + h - getOriginY()) * getScaleY()) + 1;
    // Written as a negated test so that NaN bounds, whose comparisons are false, are rejected
    // before the casts to int.
    if (!(right > 0 && width() > left && bottom > 0 && height() > top))
        return false;
    const wxRect rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
    window_->Refresh(true, &rect);
    return true;
}

void wxQuelbStage::invalidate(double x, double y, double w, double h)
{
    if (!window_ || !refreshArea(x, y, w, h))
        return;
    countRefresh();
    // The first refresh after a render also redraws the statistics, so
    // they are current in the next frame.
    const boost::shared_ptr<StatusActor> status = getStatusActor();
    if (status && refreshCount() == 1 &&
        refreshArea(status->getX(), status->getY(), status->getWidth(), status->getHeight()))
        countRefresh();
}

void wxQuelbStage::captureMouse()
{
    if (window_)
        window_->CaptureMouse();
}

void wxQuelbStage::releaseMouse()
{
    if (window_)
        window_->ReleaseMouse();
}

void wxQuelbStage::startTweenTimer()
{
    if (!timer_)
        timer_ = new wxTweenTimer(this);
    // Starting a running timer would restart its interval, so repeated calls could keep putting
    // off the next tick.
    if (!timer_->IsRunning())
        timer_->Start(10, wxTIMER_CONTINUOUS);
}

void wxQuelbStage::stopTweenTimer()
{
    if (timer_)
        timer_->Stop();
}

// The stage does not tell buttons apart.
void wxQuelbStage::onButtonDown(wxMouseEvent& event)
{
    mouseDown(event.GetX(), event.GetY(), 0);
    event.Skip();
}

void wxQuelbStage::onButtonUp(wxMouseEvent& event)
{
    mouseUp(event.GetX(), event.GetY(), 0);
    event.Skip();
}

void wxQuelbStage::onMotion(wxMouseEvent& event)
{
    mouseMove(event.GetX(), event.GetY());
    event.Skip();
}

void wxQuelbStage::onCaptureLost(wxMouseCaptureLostEvent&)
{
    mouseCaptureLost();
}

void wxQuelbStage::onSize(wxSizeEvent& event)
{
    relayout();
    event.Skip();
}

void paintStage(Stage& stage, wxWindow& window, wxDC& paintDc)
{
    const wxSize client = window.GetClientSize();
    window::Surface surface(paintDc, static_cast<unsigned>(std::max(client.x, 0)),
                            static_cast<unsigned>(std::max(client.y, 0)));
    std::vector<DamageRect> damage;
    // The update region is meaningful while a paint event is being handled, so the call belongs
    // there. Each rectangle changes from position and size to two corners: x = 10 with width 30
    // becomes 10 to 40.
    for (wxRegionIterator it(window.GetUpdateRegion()); it; ++it) {
        const wxRect r = it.GetRect();
        damage.push_back({static_cast<double>(r.x), static_cast<double>(r.y),
                          static_cast<double>(r.x + r.width), static_cast<double>(r.y + r.height)});
    }
    stage.render(surface, damage);
}

}  // namespace quelb
