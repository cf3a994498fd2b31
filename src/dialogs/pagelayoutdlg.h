// The Page Layout dialog: how the active layout prints (the printed date
// range and its buffer, fitting and scaling, the footer's place, pages,
// description and two logos). It edits a copy of the layout's page-layout
// settings; OK puts the copy in place as one undoable change.
#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "editor/datefield.h"
#include "layout/pagelayout.h"

class ProjectView;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxDatePickerCtrl;
class wxDateEvent;
class wxPanel;
class wxPaintEvent;
class wxRadioBox;
class wxSpinCtrl;
class wxStaticBoxSizer;
class wxTextCtrl;

class PageLayout : public wxDialog {
public:
    enum : int {
        ID_FIT = 10001,
        ID_START = 10003,
        ID_START_TEXT = 10004,
        ID_FINISH = 10005,
        ID_FINISH_TEXT = 10006,
        ID_BUFFER = 10007,
        ID_LOCATION = 10008,
        ID_PAGES = 10009,
        ID_DESCRIPTION = 10010,
        ID_BROWSE1 = 10012,
        ID_CLEAR1 = 10013,
        ID_PREVIEW1 = 10014,
        ID_BROWSE2 = 10016,
        ID_CLEAR2 = 10017,
        ID_PREVIEW2 = 10018,
        ID_SCALE = 10019,
        ID_START_DATE = 10025,
        ID_FINISH_DATE = 10026,
    };

    PageLayout(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
               const wxString& caption = "Page Layout", const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxSize(400, 300),
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                const wxSize& size, long style);
    void createControls();
    void readControls();
    void showSettings();

    // Loads a logo (1 or 2) from a file, as Browse... does after the file
    // dialog; false, with the user told, when it cannot be read.
    bool loadLogo(int which, const wxString& path);

    const PageLayoutSettings& settingsCopy() const { return settings_; }
    const wxBitmap& logoPreview(int which) const { return which == 1 ? preview1_ : preview2_; }

    void onStartChoice(wxCommandEvent& event);
    void onFinishChoice(wxCommandEvent& event);
    void onStartDateChanged(wxDateEvent& event);
    void onFinishDateChanged(wxDateEvent& event);
    void onBrowseLogo1(wxCommandEvent& event);
    void onBrowseLogo2(wxCommandEvent& event);
    void onClearLogo1(wxCommandEvent& event);
    void onClearLogo2(wxCommandEvent& event);
    void onPaintLogo1(wxPaintEvent& event);
    void onPaintLogo2(wxPaintEvent& event);
    void onOk(wxCommandEvent& event);

private:
    void browse(int which);
    void clearLogo(int which);
    void makePreview(int which);
    void paintLogo(wxPanel* panel, const wxBitmap& bitmap);
    void choiceChanged(bool start);

    wxSpinCtrl* fit_ = nullptr;
    wxSpinCtrl* scale_ = nullptr;
    wxChoice* start_ = nullptr;
    wxBoxSizer* startRow_ = nullptr;
    wxTextCtrl* startText_ = nullptr;
    wxChoice* finish_ = nullptr;
    wxBoxSizer* finishRow_ = nullptr;
    wxTextCtrl* finishText_ = nullptr;
    wxSpinCtrl* buffer_ = nullptr;
    wxRadioBox* location_ = nullptr;
    wxRadioBox* pages_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    wxButton* clear1_ = nullptr;
    wxPanel* previewPanel1_ = nullptr;
    wxButton* clear2_ = nullptr;
    wxPanel* previewPanel2_ = nullptr;
    wxDatePickerCtrl* startDate_ = nullptr;
    wxDatePickerCtrl* finishDate_ = nullptr;
    std::unique_ptr<ScheduleDateGuard> startGuard_;
    std::unique_ptr<ScheduleDateGuard> finishGuard_;

    ProjectView* view_;
    PageLayoutSettings settings_;
    int32_t startChoice_ = ProjectStartChoice;
    int32_t finishChoice_ = ProjectFinishChoice;
    boost::posix_time::ptime customStart_;
    boost::posix_time::ptime customFinish_;
    wxString logo1Path_;
    wxString logo2Path_;
    wxImage logo1_;
    wxImage logo2_;
    wxBitmap preview1_;
    wxBitmap preview2_;

    wxDECLARE_EVENT_TABLE();
};

// File > Page Layout of a project view: the dialog over `parent`.
void showPageLayout(ProjectView& view, wxWindow* parent);
