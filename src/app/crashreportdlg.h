// The question after a crash: what happened, what the report would hold,
// and whether to send it. Shown at the start after the crash; the answer
// is OK ("Send Report") or Cancel ("Don't Send").
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "app/crashreport.h"

class wxListBox;
class wxTextCtrl;

class CrashReportDlg : public wxDialog {
public:
    enum : int { ID_NOTES = 10001, ID_FILES = 10002 };

    CrashReportDlg();
    // Lists `files` (what the report will hold) before the user decides.
    CrashReportDlg(wxWindow* parent, const std::vector<ReportFile>& files, wxWindowID id = 10000,
                   const wxString& title = _("Error Report"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, const std::vector<ReportFile>& files, wxWindowID id,
                const wxString& title, const wxPoint& pos, const wxSize& size, long style);

    // What the user typed, as UTF-8.
    std::string notes() const;
    wxTextCtrl* notesControl() const { return notes_; }
    wxListBox* fileList() const { return files_; }

private:
    void createControls(const std::vector<ReportFile>& files);

    wxTextCtrl* notes_ = nullptr;
    wxListBox* files_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CrashReportDlg);
};
