// The question after a crash: what happened, what the report would hold,
// and whether to send it. Shown at the start after the crash; the answer
// is OK ("Send Report") or Cancel ("Don't Send"). Without a report host
// the report cannot be sent: the dialog says so and only Cancel is left.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "app/crashreport.h"

class wxListBox;
class wxTextCtrl;

class CrashReportDlg : public wxDialog {
public:
    enum : int { ID_NOTES = 10001, ID_FILES = 10002, ID_NO_HOST = 10003 };

    CrashReportDlg();
    // Lists `files` (what the report will hold) before the user decides;
    // `canSend` is false when no report host is set.
    CrashReportDlg(wxWindow* parent, const std::vector<ReportFile>& files, bool canSend = true,
                   wxWindowID id = 10000, const wxString& title = _("Fatal Error"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, const std::vector<ReportFile>& files, bool canSend, wxWindowID id,
                const wxString& title, const wxPoint& pos, const wxSize& size, long style);

    // What the user typed, as UTF-8.
    std::string notes() const;
    wxTextCtrl* notesControl() const { return notes_; }
    wxListBox* fileList() const { return files_; }

private:
    void createControls(const std::vector<ReportFile>& files, bool canSend);

    wxTextCtrl* notes_ = nullptr;
    wxListBox* files_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CrashReportDlg);
};
