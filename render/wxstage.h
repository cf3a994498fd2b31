// The stage that lives in a wxWidgets window: window events become the
// stage's input, damage becomes refresh requests, the client area is its
// size, and tweens run on a 10 ms timer. The owning window paints it from
// its paint handler with paintStage.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "render/stage.h"

class wxDC;

namespace quelb {

class wxQuelbStage;

// Ticks the stage's tweens every 10 ms with the monotonic millisecond
// clock.
class wxTweenTimer : public wxTimer {
public:
    explicit wxTweenTimer(wxQuelbStage* stage) : stage_(stage) {}
    void Notify() override;
    bool isNotifying() const { return notifying_; }

private:
    wxQuelbStage* stage_;
    bool notifying_ = false;
};

class wxQuelbStage : public wxEvtHandler, public Stage {
public:
    explicit wxQuelbStage(const Colour& background);
    ~wxQuelbStage() override;

    // Binds the stage to a window (null unbinds it). The stage handles the
    // window's mouse, leave, capture-lost and size events and lets the
    // window's own handlers run after it.
    void setWindow(wxWindow* window);
    wxWindow* getWindow() const { return window_.get(); }

    // The window's client size.
    double width() const override;
    double height() const override;
    // Refreshes the device rectangle of the scene area, widened by a pixel
    // and rounded outward; areas outside the window are dropped.
    void invalidate(double x, double y, double width, double height) override;
    void captureMouse() override;
    void releaseMouse() override;
    void startTweenTimer() override;
    // Stops the timer. The timer object is kept for the next start rather
    // than deleted, since this is called from inside the timer's own tick.
    void stopTweenTimer() override;
    bool tweenTimerRunning() const { return timer_ && timer_->IsRunning(); }

private:
    void onButtonDown(wxMouseEvent& event);
    void onButtonUp(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onSize(wxSizeEvent& event);
    void bindTo(wxWindow* window, bool bind);
    // Refreshes the device rectangle of a scene area; false when it lies
    // outside the window.
    bool refreshArea(double x, double y, double width, double height);

    wxWeakRef<wxWindow> window_;
    wxTweenTimer* timer_ = nullptr;
};

// Renders a stage from a window's paint handler: `paintDc` is the paint's
// device context, and the window's update region is the damage.
void paintStage(Stage& stage, wxWindow& window, wxDC& paintDc);

}  // namespace quelb
