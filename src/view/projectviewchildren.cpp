// The table and chart sides of the project window.
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "layout/layoutdata.h"
#include "view/barsplitter.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/networklinewindow.h"
#include "view/projectview.h"
#include "view/resourcepanes.h"
#include "view/tablewindows.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"

// The bar splitter, the column headers, the table, the network line numbers
// and the timescale are made here and only here; each is kept both typed
// and as a plain window.
bool ProjectView::createChartChildren()
{
    barSplitter_ = new BarSplitter(outerSplitter_, this);
    barSplitterWindow_ = barSplitter_;

    tablePanel_ = new tablewindow::TablePanel(barSplitterWindow_);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        tablePanel_->Bind(type, &ProjectView::onTableScroll, this);

    chartPanel_ = new wxPanel(barSplitterWindow_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxWANTS_CHARS | wxNO_BORDER, "panel");
    chartPanel_->SetBackgroundStyle(wxBG_STYLE_PAINT);

    LayoutData* layout = activeLayout();
    timescale_ = new TimescaleWindow(chartPanel_, this,
                                     layout ? layout->timescale() : std::make_shared<Timescale>());
    timescaleWindow_ = timescale_;

    timescale_->rebuild();
    // The column headers stand as high as the timescale beside them.
    header_ = new ListHeaderWindow(tablePanel_, this);
    header_->SetMinSize(wxSize(-1, timescale_->relayout()));
    headerWindow_ = header_;
    // Whatever changes the timescale's height (its tiers, their fonts) the
    // headers follow.
    timescale_->Bind(wxEVT_SIZE, &ProjectView::onTimescaleSize, this);
    table_ = new ListControlView(tablePanel_, this);
    tableWindow_ = table_;
    lineWindow_ = new NetworkLineWindow(chartPanel_, this);
    lineNumberWindow_ = lineWindow_;
    lineNumberWindow_->SetMinSize(wxSize(lineNumberWidth_, 1));

    auto* tableSizer = new wxBoxSizer(wxVERTICAL);
    tableSizer->Add(headerWindow_, 0, wxEXPAND);
    tableSizer->Add(tableWindow_, 1, wxEXPAND);
    tablePanel_->SetSizer(tableSizer);
    tablewindow::setTableWidth(*tablePanel_, tableWidth());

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

void ProjectView::onTimescaleSize(wxSizeEvent& event)
{
    event.Skip();
    if (!header_)
        return;
    header_->SetMinSize(wxSize(-1, event.GetSize().GetHeight()));
    if (wxWindow* parent = header_->GetParent())
        parent->Layout();
}

// The timescale follows the canvas's columns and the line numbers its
// rows; the table and its headers repaint at the new rows.
void ProjectView::syncChildOffsets()
{
    if (!visualWindow_)
        return;
    if (timescale_)
        timescale_->setHorizontalOffset(visualWindow_->horizontalOffset());
    if (lineWindow_) {
        lineWindow_->setVerticalOffset(visualWindow_->verticalOffset());
        lineWindow_->Refresh(false);
    }
    if (headerWindow_)
        headerWindow_->Refresh(false);
    if (tableWindow_)
        tableWindow_->Refresh(false);
    if (ResourceGraphPane* graph = resourceGraphPane(resourceWindow_))
        graph->repaintGraph();
}
