// The main frame's status bar. Fields 0 to 2 show what the project view
// writes there (the active layout, the storepoint, the visible activities);
// field 3 holds a progress panel (a caption and a gauge) that long commands
// show while they work, and field 4 the date under the pointer while it
// moves over the chart. Menu and tool help never reach it: the main frame
// shows no help in its status bar.
#pragma once

#include <wx/statusbr.h>
#include <boost/date_time/posix_time/ptime.hpp>

class ProjectViewBase;
class wxGauge;
class wxStaticText;

class QuorviaStatusBar : public wxStatusBar {
public:
    static constexpr int kFieldCount = 5;
    static constexpr int kDateFieldWidth = 115;

    QuorviaStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name);

    void showProgress();
    void hideProgress();
    void setProgressRange(int range);
    // Moves the gauge to `value` only when that is more than 1% of the range
    // beyond where it stands (backwards never), and repaints it at once: long
    // loops call this for every item without returning to the event loop.
    void setProgress(int value);
    // The caption left of the gauge, repainted at once.
    void setProgressText(const wxString& text);

    // The time under the pointer in the date format of the view's project;
    // an unset time hides the date.
    void setCursorDate(ProjectViewBase* view, const boost::posix_time::ptime& time);
    void clearCursorDate();
    bool isCursorDateShown() const;

    wxGauge* gauge() const { return gauge_; }
    wxWindow* progressPanel() const { return progressPanel_; }
    wxStaticText* progressCaption() const { return caption_; }
    wxWindow* datePanel() const { return datePanel_; }
    wxStaticText* dateText() const { return dateText_; }

private:
    void onSize(wxSizeEvent& event);
    void layoutDatePanel();

    wxGauge* gauge_ = nullptr;
    wxStaticText* caption_ = nullptr;
    wxWindow* progressPanel_ = nullptr;
    wxWindow* datePanel_ = nullptr;
    wxStaticText* dateText_ = nullptr;
    // Set while a repaint is forced, so that one started from inside it
    // (events dispatched while painting) does not start another.
    bool repainting_ = false;

    wxDECLARE_EVENT_TABLE();
};
