// The "Dates" page of the Format window: the order of day, month and year,
// the separators, the month and year forms and the clock with which every
// date and time of the active layout is shown, previewed on today's date.
#pragma once

#include <wx/panel.h>
#include <boost/date_time/posix_time/ptime.hpp>

#include "dialogs/optionswindow.h"
#include "layout/dateformat.h"

class ProjectView;
class wxCheckBox;
class wxChoice;
class wxStaticText;

class FormatDateDlg : public wxPanel, public OptionsPage {
public:
    enum : int {
        ID_ORDER = 10001,
        ID_FULL_YEAR = 10002,
        ID_DATE_SEPARATOR = 10003,
        ID_MONTH_FORMAT = 10004,
        ID_DATE_PREVIEW = 10005,
        ID_TIME_SEPARATOR = 10006,
        ID_MILITARY = 10007,
        ID_TIME_PREVIEW = 10009,
    };

    FormatDateDlg();
    FormatDateDlg(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = 0);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    void apply(LayoutFormat& format) override;

    // The format as the controls have made it.
    const DateFormat& edited() const { return format_; }

    wxChoice* orderChoice() const { return order_; }
    wxCheckBox* fullYearBox() const { return fullYear_; }
    wxChoice* dateSeparatorChoice() const { return dateSeparator_; }
    wxChoice* monthFormatChoice() const { return monthFormat_; }
    wxStaticText* datePreview() const { return datePreview_; }
    wxChoice* timeSeparatorChoice() const { return timeSeparator_; }
    wxCheckBox* militaryBox() const { return military_; }
    wxStaticText* timePreview() const { return timePreview_; }

private:
    void createControls();
    void fill();
    void showDate();
    void showTime();
    void onOrder(wxCommandEvent& event);
    void onFullYear(wxCommandEvent& event);
    void onDateSeparator(wxCommandEvent& event);
    void onMonthFormat(wxCommandEvent& event);
    void onTimeSeparator(wxCommandEvent& event);
    void onMilitary(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    DateFormat format_;
    boost::posix_time::ptime sample_;
    wxChoice* order_ = nullptr;
    wxCheckBox* fullYear_ = nullptr;
    wxChoice* dateSeparator_ = nullptr;
    wxChoice* monthFormat_ = nullptr;
    wxStaticText* datePreview_ = nullptr;
    wxChoice* timeSeparator_ = nullptr;
    wxCheckBox* military_ = nullptr;
    wxStaticText* timePreview_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FormatDateDlg);
    wxDECLARE_EVENT_TABLE();
};
