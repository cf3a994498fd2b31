// The splitter between the activity table's panel (left) and the chart
// panel (right). It keeps the sash from opening wider than the table's
// total column width, so no empty strip shows right of the last column.
#pragma once

#include <wx/splitter.h>

class ProjectView;

class BarSplitter : public wxSplitterWindow {
public:
    static constexpr int kMinimumPaneSize = 20;

    BarSplitter();
    BarSplitter(wxWindow* parent, ProjectView* view, wxWindowID id = wxID_ANY,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxSP_3DSASH | wxSP_NOBORDER, const wxString& name = "splitterWindow");

    // Moves the sash back to the table width when it lies beyond it, and
    // notifies as a user's move would. A table narrower than 3 pixels
    // imposes no limit. The view calls it when the columns change.
    void clampSash();

    ProjectView* view() const { return view_; }

protected:
    // The width the sash may not pass.
    virtual int tableWidth() const;
    // Tells the views that the table's visible width changed.
    virtual void announceSashMoved();

private:
    void onSashChanged(wxSplitterEvent& event);
    void onSize(wxSizeEvent& event);

    ProjectView* view_ = nullptr;
    // The width at the previous size event.
    int lastWidth_ = 0;

    wxDECLARE_DYNAMIC_CLASS(BarSplitter);
    wxDECLARE_EVENT_TABLE();
};
