#include "view/timescalewindow.h"

#include <algorithm>
#include <utility>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <boost/make_shared.hpp>

#include "render/box.h"
#include "render/dcsurface.h"
#include "render/decorator.h"
#include "render/surface.h"
#include "render/wxstage.h"
#include "view/customchildframe.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/tablewindows.h"
#include "view/tieractor.h"
#include "view/timescalestretch.h"
#include "view/viewcommandids.h"

namespace {

// One for all timescale windows: the size event that a relayout causes must
// not start another relayout.
bool relayoutUnderWay = false;

}  // namespace

wxBEGIN_EVENT_TABLE(TimescaleWindow, wxPanel) EVT_PAINT(TimescaleWindow::onPaint)
    EVT_SIZE(TimescaleWindow::onSize) wxEND_EVENT_TABLE()

            TimescaleWindow::TimescaleWindow(wxWindow* parent, ScheduleVisualizer* visualizer,
                                             std::shared_ptr<Timescale> timescale, wxWindowID id,
                                             const wxPoint& position, const wxSize& size,
                                             long style, const wxString& name)
    : wxPanel(parent, id, position, size, style, name), visualizer_(visualizer)
{
    stage_ = boost::make_shared<quelb::wxQuelbStage>(quelb::Colour(1, 1, 1));
    box_ = boost::make_shared<quelb::VBox>(boost::weak_ptr<quelb::Stage>(stage_));
    timescale_ = std::move(timescale);
    stage_->setWindow(this);
    box_->addDecorator(quelb::StaticPositioned(stage_, box_.get()));
    // The stage paints every pixel; the background is never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    buildTiers();

    quelb::Placement whole;
    whole.horizontal = 3;
    whole.vertical = 3;
    stage_->add(box_, whole);

    pressed_ = stage_->onMouseDown.connect([this](const quelb::Stage::Ptr&, double x, double y,
                                                  int button) { onStageMouseDown(x, y, button); });
    released_ = stage_->onMouseUp.connect([this](const quelb::Stage::Ptr&, double x, double y,
                                                 int button) { onStageMouseUp(x, y, button); });
    captureLost_ =
        stage_->onMouseCaptureLost.connect([this](const quelb::Stage::Ptr&) { onStageCaptureLost(); });
    SetCursor(wxCursor(wxCURSOR_SIZEWE));
}

TimescaleWindow::TimescaleWindow(wxWindow* parent, ProjectView* view,
                                 std::shared_ptr<Timescale> timescale, wxWindowID id,
                                 const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : TimescaleWindow(parent, view ? view->getVisualizer() : nullptr, std::move(timescale), id,
                      position, size, style, name)
{
    view_ = view;
    // Every button reaches the stage, which stretches the scale from any
    // press and ends the stretch at any release; the right release also
    // offers the Format window's page.
    Bind(wxEVT_RIGHT_UP, &TimescaleWindow::onRightUp, this);
    Bind(wxEVT_LEFT_DCLICK, &TimescaleWindow::onDoubleClick, this);
}

TimescaleWindow::TimescaleWindow(wxWindow* parent, ProjectView* view,
                                 std::shared_ptr<Timescale> timescale, Preview, wxWindowID id,
                                 const wxPoint& position, const wxSize& size, long style,
                                 const wxString& name)
    : TimescaleWindow(parent, view ? view->getVisualizer() : nullptr, std::move(timescale), id,
                      position, size, style, name)
{
    view_ = view;
    preview_ = true;
}

TimescaleWindow::~TimescaleWindow()
{
    pressed_.disconnect();
    released_.disconnect();
    captureLost_.disconnect();
    // The tiers point into the record: they go before it does, and the
    // stage lets go of the window before the panel is destroyed.
    box_->clear();
    for (auto& tier : tiers_)
        tier.reset();
    timescale_.reset();
    stage_->setWindow(nullptr);
}

boost::shared_ptr<quelb::Stage> TimescaleWindow::getStage() const
{
    return stage_;
}

void TimescaleWindow::setTimescale(std::shared_ptr<Timescale> timescale)
{
    timescale_ = std::move(timescale);
    rebuild();
}

void TimescaleWindow::rebuild()
{
    buildTiers();
    relayout();
}

void TimescaleWindow::buildTiers()
{
    box_->clear();
    for (auto& tier : tiers_)
        tier.reset();
    if (!timescale_)
        return;
    quelb::Placement row;
    row.proportion = 1;
    row.horizontal = 3;
    row.vertical = 4;
    row.flags = 4;
    for (int i = 0; i < 3; ++i) {
        // A tier whose Shown box is cleared takes no row: stacking it
        // anyway would make the Format window's box do nothing anyone can
        // see.
        if (!timescale_->tier(i).shown)
            continue;
        tiers_[i] = boost::make_shared<TierActor>(stage_, visualizer_, &timescale_->tier(i));
        box_->add(tiers_[i], row);
    }
}

int TimescaleWindow::relayout()
{
    int total = 0;
    {
        // Measured at the window's resolution on a surface of its own, so
        // that nothing is drawn on the window outside a paint.
        const int ppi = wxClientDC(this).GetPPI().y;
        quelb::image::Surface surface(CAIRO_FORMAT_RGB24, 1, 1, ppi > 0 ? ppi : 96.0);
        double sum = 0;
        for (const auto& tier : tiers_) {
            if (!tier)
                continue;
            tier->measure(surface);
            sum += tier->getMinHeight();
        }
        total = static_cast<int>(sum);
    }
    if (relayoutUnderWay)
        return total;
    relayoutUnderWay = true;
    SetSizeHints(1, total, -1, -1, -1, -1);
    SetSize(GetSize().GetWidth(), total);
    if (wxSizer* sizer = GetContainingSizer())
        sizer->Layout();
    relayoutUnderWay = false;
    return total;
}

void TimescaleWindow::setHorizontalOffset(int x)
{
    // The stage re-places its children and announces the move itself when
    // the origin changes.
    stage_->setOriginX(x);
    Refresh(true);
    Update();
}

void TimescaleWindow::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    quelb::paintStage(*stage_, *this, dc);
}

void TimescaleWindow::onSize(wxSizeEvent& event)
{
    relayout();
    event.Skip();
}

// Any button pressed on the timescale starts the stretch of the time scale
// (a preview without a view has nothing to stretch); any release ends it.
void TimescaleWindow::onStageMouseDown(double x, double, int)
{
    if (!view_)
        return;
    if (ActiveMouseAction::set(std::make_shared<TimescaleMouseStretch>(this, x),
                               ActiveMouseAction::Timescale) &&
        !preview_)
        takeKeyboardFor(*this);
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        top->Refresh(false);
}

void TimescaleWindow::onStageMouseUp(double, double, int)
{
    if (view_)
        ActiveMouseAction::reset();
}

void TimescaleWindow::onStageCaptureLost()
{
    if (const auto action = ActiveMouseAction::get();
        action && action->type() == MouseAction::TimescaleStretch && action->view() == view_)
        ActiveMouseAction::reset();
}

void TimescaleWindow::onRightUp(wxMouseEvent& event)
{
    // The stage hears the release too, which ends a stretch.
    event.Skip();
    if (!view_)
        return;
    // The stretch ends before the menu opens, so that the menu does not run
    // while this window holds the mouse.
    if (const auto action = ActiveMouseAction::get();
        action && action->type() == MouseAction::TimescaleStretch && action->view() == view_)
        ActiveMouseAction::reset();
    lastMenu_ = std::make_unique<wxMenu>();
    lastMenu_->Append(viewcmd::FormatTimescale, "Format Timescale...");
    // A shell without the Format window shows the item disabled.
    tablewindow::disableUnserved(*lastMenu_, [this](int id) { return view_->servesCommand(id); });
    // The item's command travels up to the view, as the Format menu's does.
    if (showMenus_)
        PopupMenu(lastMenu_.get(), event.GetPosition());
}

void TimescaleWindow::onDoubleClick(wxMouseEvent&)
{
    if (!view_)
        return;
    // The press before the double click may have begun a stretch.
    if (const auto action = ActiveMouseAction::get();
        action && action->type() == MouseAction::TimescaleStretch && action->view() == view_)
        ActiveMouseAction::reset();
    if (HasCapture())
        ReleaseMouse();
    view_->showFormatWindow(viewcmd::FormatTimescale, view_->getFrameWindow());
    if (wxWindow* frame = view_->getFrameWindow())
        frame->Refresh();
}
