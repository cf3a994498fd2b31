#include "view/barsplitter.h"

#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(BarSplitter, wxSplitterWindow);

wxBEGIN_EVENT_TABLE(BarSplitter, wxSplitterWindow)
    EVT_SPLITTER_SASH_POS_CHANGED(wxID_ANY, BarSplitter::onSashChanged)
        EVT_SIZE(BarSplitter::onSize) wxEND_EVENT_TABLE()

            BarSplitter::BarSplitter() = default;

BarSplitter::BarSplitter(wxWindow* parent, ProjectView* view, wxWindowID id,
                         const wxPoint& position, const wxSize& size, long style,
                         const wxString& name)
    : wxSplitterWindow(parent, id, position, size, style, name), view_(view)
{
    SetMinimumPaneSize(kMinimumPaneSize);
}

int BarSplitter::tableWidth() const
{
    return view_ ? view_->tableWidth() : 0;
}

void BarSplitter::announceSashMoved()
{
    if (view_)
        view_->updateViews(UpdateMask::Table | UpdateMask::ChildWindowC);
}

void BarSplitter::clampSash()
{
    const int tw = tableWidth();
    // The notification comes back here once and then finds nothing to do.
    if (IsSplit() && tw > 2 && GetSashPosition() > tw) {
        SetSashPositionAndNotify(tw);
        // Setting the sash moves no pane by itself (a drag of the sash, a
        // size change lay the panes out afterwards): the table and the
        // chart follow it now.
        SizeWindows();
    }
}

void BarSplitter::onSize(wxSizeEvent& event)
{
    const int w = GetSize().GetWidth();
    const int tw = tableWidth();
    if (IsSplit()) {
        // Grown past the table's width just now: the table shows whole.
        if (w > tw - 2 && lastWidth_ < tw - 2)
            SetSashPositionAndNotify(tw);
    }
    lastWidth_ = w;
    clampSash();
    event.Skip();
}

void BarSplitter::onSashChanged(wxSplitterEvent& event)
{
    clampSash();
    announceSashMoved();
    event.Skip();
}
