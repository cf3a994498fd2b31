// Takes activity filters over from another project file: "Open..." reads
// the file into a scratch project and lists its filters; OK hands copies of
// the selected ones to the opener (the Filters dialog), which names them
// apart and adds them. The import itself changes nothing.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "filter/activityfilter.h"

class ProjectData;
class wxListBox;
class wxTextCtrl;

class ImportFiltersWnd : public wxDialog {
public:
    ImportFiltersWnd();
    ImportFiltersWnd(ProjectData* project, wxWindow* parent, wxWindowID id = 10000,
                     const wxString& caption = _("Import Filters"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // Replaces `out` by copies of the filters chosen at OK, in list order.
    void getSelectedFilters(std::vector<ActivityFilter>& out) const;

    // Reads `path` and lists its filters; a file that cannot be read is
    // reported and lists nothing.
    void openFile(const wxString& path);

    wxTextCtrl* fileField() const { return file_; }
    wxListBox* list() const { return list_; }

private:
    void onOpen(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);

    ProjectData* project_ = nullptr;
    std::vector<ActivityFilter> read_;
    std::vector<ActivityFilter> chosen_;
    wxTextCtrl* file_ = nullptr;
    wxListBox* list_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ImportFiltersWnd);
    wxDECLARE_EVENT_TABLE();
};
