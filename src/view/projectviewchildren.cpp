// The table and chart sides of the project window.
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "view/projectview.h"
#include "view/visualwindow.h"

// The bar splitter, the column headers, the table, the network line numbers
// and the timescale are made here and only here.
//
// STAND-INS: while those five classes are built elsewhere, plain windows of
// the same names take their places; the typed pointers (barSplitter_,
// header_, table_, lineWindow_, timescale_) stay null. To install the real
// windows, replace each marked construction by the class named beside it
// and set the typed pointer too.
bool ProjectView::createChartChildren()
{
    // STAND-IN: BarSplitter(outerSplitter_, this)
    barSplitterWindow_ =
        new wxSplitterWindow(outerSplitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxSP_3DSASH | wxNO_BORDER, "splitterWindow");

    tablePanel_ = new wxScrolledWindow(barSplitterWindow_, wxID_ANY, wxDefaultPosition,
                                       wxDefaultSize, wxHSCROLL | wxNO_BORDER, "panel");
    tablePanel_->SetBackgroundColour(*wxWHITE);
    tablePanel_->SetScrollRate(20, 0);
    tablePanel_->SetVirtualSize(tableWidth(), 0);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        tablePanel_->Bind(type, &ProjectView::onTableScroll, this);

    chartPanel_ = new wxPanel(barSplitterWindow_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxWANTS_CHARS | wxNO_BORDER, "panel");
    chartPanel_->SetBackgroundStyle(wxBG_STYLE_PAINT);

    // STAND-IN: TimescaleWindow(chartPanel_, this, activeLayout()->timescale())
    timescaleWindow_ = new wxWindow(chartPanel_, wxID_ANY, wxDefaultPosition, wxSize(-1, 45),
                                    wxNO_BORDER, "timescale");
    timescaleWindow_->SetMinSize(wxSize(-1, 45));
    timescaleWindow_->SetBackgroundColour(*wxWHITE);

    // STAND-IN: ListHeaderWindow(tablePanel_, this)
    headerWindow_ = new wxWindow(tablePanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxNO_BORDER, "header");
    headerWindow_->SetMinSize(wxSize(-1, timescaleWindow_->GetMinSize().GetHeight()));
    // STAND-IN: ListControlView(tablePanel_, this)
    tableWindow_ =
        new wxWindow(tablePanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "table");
    tableWindow_->SetBackgroundColour(*wxWHITE);
    // STAND-IN: NetworkLineWindow(chartPanel_, this)
    lineNumberWindow_ =
        new wxWindow(chartPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "lines");
    lineNumberWindow_->SetMinSize(wxSize(lineNumberWidth_, 1));

    auto* tableSizer = new wxBoxSizer(wxVERTICAL);
    tableSizer->Add(headerWindow_, 0, wxEXPAND);
    tableSizer->Add(tableWindow_, 1, wxEXPAND);
    tablePanel_->SetSizer(tableSizer);

    visualWindow_ = new ProjectViewVisualWindow(chartPanel_, this);
    chartPanel_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (visualWindow_)
            visualWindow_->GetEventHandler()->ProcessEvent(event);
    });

    auto* chartColumn = new wxBoxSizer(wxVERTICAL);
    chartColumn->Add(timescaleWindow_, 0, wxEXPAND);
    chartColumn->Add(visualWindow_, 1, wxEXPAND);
    auto* chartSizer = new wxBoxSizer(wxHORIZONTAL);
    chartSizer->Add(lineNumberWindow_, 0, wxEXPAND);
    chartSizer->Add(chartColumn, 1, wxEXPAND);
    chartPanel_->SetSizer(chartSizer);
    lineNumberWindow_->Hide();
    return true;
}

// STAND-IN: with the real windows, the timescale follows the canvas's
// columns and the line numbers its rows:
//   timescale_->setHorizontalOffset(visualWindow_->horizontalOffset());
//   and the line window's vertical offset = visualWindow_->verticalOffset().
void ProjectView::syncChildOffsets()
{
    if (headerWindow_)
        headerWindow_->Refresh(false);
    if (tableWindow_)
        tableWindow_->Refresh(false);
}
