// The Reports dialog of the Tools menu: lists the HTML report templates
// ("*.tpl") of the installation's reports folder by title, shows the chosen
// one's description, and previews, prints or saves the report made from it
// for the project of the view. The dialog has no OK or Cancel: its close
// box ends it.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <wx/string.h>

class ProjectData;
class ReportTemplate;
class wxCheckBox;
class wxHtmlEasyPrinting;
class wxListBox;
class wxSizeEvent;
class wxStaticText;

class ReportsDlg : public wxDialog {
public:
    enum {
        ID_TEMPLATES = 10001,
        ID_ORGANIZE = 10002,
        ID_PAGE_SETUP = 10003,
        ID_PREVIEW = 10004,
        ID_PRINT = 10005,
        ID_SAVE = 10006,
    };

    ReportsDlg();
    // `folder` holds the templates; empty: the installation's reports folder.
    ReportsDlg(ProjectData* project, wxWindow* parent, wxWindowID id = 10000,
               const wxString& caption = "Reports", const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(400, 200),
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
               const wxString& folder = wxString());
    ~ReportsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    // "reports" in the installation folder.
    static wxString defaultReportsFolder();

    void showDescription();
    void previewReport();
    void printReport();
    void saveReport();
    void setPageFooter();

    const wxString& basePath() const { return basePath_; }
    wxHtmlEasyPrinting* htmlPrinter() const { return printer_.get(); }

protected:
    // The path the user chose to save to, completed with ".html" where the
    // name had none; empty when cancelled.
    virtual wxString chooseSavePath(const wxString& suggestedName);
    // The report's HTML; may throw.
    virtual wxString expandReport(ReportTemplate& report);

private:
    void initPrinter();
    void createControls();
    ReportTemplate* selectedTemplate() const;
    // The selected report's HTML with the check box's grouping; false, with
    // a message, when it could not be made.
    bool makeHtml(wxString& html);

    void onSelect(wxCommandEvent& event);
    void onDoubleClick(wxCommandEvent& event);
    void onPageSetup(wxCommandEvent& event);
    void onPreview(wxCommandEvent& event);
    void onPrint(wxCommandEvent& event);
    void onSave(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onDescriptionSize(wxSizeEvent& event);

    wxListBox* templates_ = nullptr;
    wxStaticText* description_ = nullptr;
    wxCheckBox* organize_ = nullptr;
    wxString basePath_;
    ProjectData* project_ = nullptr;
    std::unique_ptr<wxHtmlEasyPrinting> printer_;

    wxDECLARE_DYNAMIC_CLASS(ReportsDlg);
    wxDECLARE_EVENT_TABLE();
};

// The Tools menu's Reports command for the view's project.
void showReports(ProjectData* project, wxWindow* parent);
