#include "dialogs/reportsdlg.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/print.h>
#include <wx/prntbase.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/weakref.h>

#include "app/quorviaapp.h"
#include "app/savefilechooser.h"
#include "base/notifier.h"
#include "base/text.h"
#include "dialogs/escapecloses.h"
#include "dialogs/reportprintout.h"
#include "model/filetext.h"
#include "platform/safefile.h"
#include "print/pagedpreview.h"
#include "print/previewfront.h"
#include "report/reporttemplate.h"
#include "widgets/focusreturn.h"
#include "widgets/listkeys.h"
#include "widgets/windowfit.h"

namespace {

const wxSize kPreviewSize(800, 600);

// A report's preview. Printing from it (its Print button, or Enter on the
// page) runs the toolkit's print dialog over it; when that dialog goes,
// printed or cancelled, the desktop activates the Reports dialog behind,
// which the preview keeps disabled: nothing would hold the keys. They go
// back to the preview's page.
class ReportPreview : public PagedPreview {
public:
    using PagedPreview::PagedPreview;

    // Puts the keys back on the preview's page once the print dialog has
    // gone.
    std::function<void()> afterPrinting;

    bool Print(bool interactive) override
    {
        const bool printed = wxPrintPreview::Print(interactive);
        if (afterPrinting)
            afterPrinting();
        return printed;
    }
};

// The HTML printer of the dialog, whose previews open as whole windows over
// the dialog and take the keys while they are open.
class ReportPrinting : public wxHtmlEasyPrinting {
public:
    using wxHtmlEasyPrinting::wxHtmlEasyPrinting;

protected:
    bool DoPreview(wxHtmlPrintout* shown, wxHtmlPrintout* forPrinting) override
    {
        wxPrintDialogData data(*GetPrintData());
        // The preview takes both printouts over.
        auto* preview = new ReportPreview(new ReportPrintout(shown, true),
                                          new ReportPrintout(forPrinting, true), &data);
        if (!preview->IsOk()) {
            delete preview;
            return false;
        }
        // The control that had the keys gets them back when the preview
        // closes: the dialog behind is disabled meanwhile and keeps none.
        wxWeakRef<wxWindow> opener(wxWindow::FindFocus());
        auto* frame = new wxPreviewFrame(preview, GetParentWindow(), GetName() + _(" Preview"),
                                         wxDefaultPosition, kPreviewSize);
        // The frame opens over the modal Reports dialog; without this the
        // toolkit ignores its close box for as long as that dialog runs.
        frame->SetExtraStyle(frame->GetExtraStyle() | wxTOPLEVEL_EX_DIALOG);
        frame->Initialize();
        // Placed and sized once its parts exist, and again once shown: left
        // to itself the frame may shrink to its bar, with no room for the
        // page, and a later preview may land at the screen's corner when
        // the window manager maps it.
        wxWindow* over = GetParentWindow();
        auto place = [frame, over] {
            wxRect rect(wxPoint(), kPreviewSize);
            if (over)
                rect = rect.CentreIn(over->GetScreenRect());
            frame->SetSize(keptInside(rect, wxDisplay(frame).GetClientArea()));
        };
        place();
        frame->Show();
        frame->CallAfter(place);
        // The page takes the keys: Escape closes the preview, Enter prints,
        // the page keys turn the pages. Again once the toolkit's print
        // dialog has gone.
        bringPreviewForward(*frame, preview->GetCanvas());
        preview->afterPrinting = [frame, preview] {
            bringPreviewForward(*frame, preview->GetCanvas());
        };
        frame->Bind(wxEVT_CLOSE_WINDOW, [over, opener](wxCloseEvent& event) {
            // The frame's own handling enables the windows again and takes
            // the frame down; the keys go back after that.
            event.Skip();
            if (!over)
                return;
            wxWeakRef<wxWindow> back = opener;
            over->CallAfter([over, back] {
                if (wxWindow* top = wxGetTopLevelParent(over))
                    top->Raise();
                returnFocus(back.get(), over);
            });
        });
        return true;
    }

    bool DoPrint(wxHtmlPrintout* html) override
    {
        wxPrintDialogData data(*GetPrintData());
        wxPrinter printer(&data);
        ReportPrintout printout(html, false);
        if (!printer.Print(GetParentWindow(), &printout, true))
            return false;
        *GetPrintData() = printer.GetPrintDialogData().GetPrintData();
        return true;
    }
};

const char kSaveError[] =
    "There was an error saving to the file specified. Please check that you have the correct "
    "permissions to save to the given location and that the disk is not full.";

}  // namespace

// clang-format off
wxIMPLEMENT_DYNAMIC_CLASS(ReportsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(ReportsDlg, wxDialog)
    EVT_LISTBOX(ReportsDlg::ID_TEMPLATES, ReportsDlg::onSelect)
    EVT_LISTBOX_DCLICK(ReportsDlg::ID_TEMPLATES, ReportsDlg::onDoubleClick)
    EVT_BUTTON(ReportsDlg::ID_PAGE_SETUP, ReportsDlg::onPageSetup)
    EVT_BUTTON(ReportsDlg::ID_PREVIEW, ReportsDlg::onPreview)
    EVT_BUTTON(ReportsDlg::ID_PRINT, ReportsDlg::onPrint)
    EVT_BUTTON(ReportsDlg::ID_SAVE, ReportsDlg::onSave)
    EVT_BUTTON(wxID_HELP, ReportsDlg::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    ReportsDlg::ReportsDlg()
{
    initPrinter();
    basePath_ = defaultReportsFolder();
}

ReportsDlg::ReportsDlg(ProjectData* project, wxWindow* parent, wxWindowID id,
                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& folder)
    : project_(project)
{
    initPrinter();
    basePath_ = folder.empty() ? defaultReportsFolder() : folder;

    Create(parent, id, caption, pos, size, style);

    wxArrayString files;
    if (wxDir::Exists(basePath_))
        wxDir::GetAllFiles(basePath_, &files, "*.tpl", wxDIR_FILES);
    for (const wxString& path : files) {
        auto* report = new ReportTemplate(basePath_, wxFileName(path).GetFullName(), project_);
        templates_->Append(report->getTitle(), report);
    }
    // The list is as wide as its longest title beside its scroll bar, and
    // the window grows to hold it.
    if (!files.empty()) {
        templates_->InvalidateBestSize();
        templates_->SetMinSize(
            wxSize(std::max(templates_->GetMinSize().x, templates_->GetBestSize().x),
                   templates_->GetMinSize().y));
        growToFit(*this);
    }
}

ReportsDlg::~ReportsDlg()
{
    if (templates_) {
        for (unsigned i = 0; i < templates_->GetCount(); ++i)
            delete static_cast<ReportTemplate*>(templates_->GetClientData(i));
        templates_->Clear();
    }
}

void ReportsDlg::initPrinter()
{
    printer_ = std::make_unique<ReportPrinting>("Report Printout", this);
    if (wxPageSetupDialogData* setup = printer_->GetPageSetupData()) {
        setup->SetMarginTopLeft(wxPoint(15, 15));
        setup->SetMarginBottomRight(wxPoint(15, 15));
    }
    const int sizes[] = {4, 6, 8, 10, 12, 14, 16};
    printer_->SetFonts(wxEmptyString, wxEmptyString, sizes);
}

bool ReportsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style)
{
    templates_ = nullptr;
    description_ = nullptr;
    organize_ = nullptr;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    closeOnEscape(*this);
    return true;
}

wxString ReportsDlg::defaultReportsFolder()
{
    const QuorviaApp* app = quorviaAppIfAny();
    const wxString installation =
        app ? app->getInstallationPath() : wxStandardPaths::Get().GetResourcesDir();
    return installation + wxFileName::GetPathSeparator() + "reports";
}

void ReportsDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Select Report:")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Description:")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    templates_ = new wxListBox(this, ID_TEMPLATES, wxDefaultPosition, wxSize(160, 200), 0, nullptr,
                               wxLB_SINGLE | wxLB_SORT);
    keepCurrentRow(*templates_);
    grid->Add(templates_, 1, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    grid->Add(right, 3, wxEXPAND | wxBOTTOM, 5);
    description_ =
        new wxStaticText(this, wxID_STATIC, _("Select a report to see its description here."),
                         wxDefaultPosition, wxSize(300, -1), wxST_NO_AUTORESIZE);
    right->Add(description_, 1, wxEXPAND | wxALL, 5);
    organize_ = new wxCheckBox(this, ID_ORGANIZE, _("Organize by Activity Codes (if applicable)"));
    organize_->SetValue(false);
    right->Add(organize_, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_PAGE_SETUP, _("Page &Setup")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_PREVIEW, _("Preview")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    buttons->Add(new wxButton(this, ID_PRINT, _("Print")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_SAVE, _("Save to File")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    buttons->Add(new wxButton(this, wxID_HELP, _("&Help")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    description_->Bind(wxEVT_SIZE, &ReportsDlg::onDescriptionSize, this);
}

ReportTemplate* ReportsDlg::selectedTemplate() const
{
    const int selection = templates_ ? templates_->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND)
        return nullptr;
    return static_cast<ReportTemplate*>(templates_->GetClientData(selection));
}

void ReportsDlg::showDescription()
{
    ReportTemplate* report = selectedTemplate();
    if (!report)
        return;
    description_->SetLabel(report->getDescription());
    description_->Wrap(description_->GetSize().GetWidth());
}

bool ReportsDlg::makeHtml(wxString& html)
{
    ReportTemplate* report = selectedTemplate();
    if (!report)
        return false;
    report->organizeByCodes = organize_->GetValue();
    try {
        html = expandReport(*report);
    } catch (const std::exception& error) {
        LOG(ERROR) << "Report '" << qrv::toUtf8(report->getTitle())
                   << "' not made: " << error.what();
        qrv::showMessage(wxString::Format(_("The report could not be made:\n%s"),
                                          wxString::FromUTF8(error.what())),
                         _("Reports"), wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    if (html.empty()) {
        qrv::showMessage(_("The report template could not be read."), _("Reports"),
                         wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    return true;
}

void ReportsDlg::setPageFooter()
{
    printer_->SetFooter("<center>Page @PAGENUM@ of @PAGESCNT@</center>", wxPAGE_ALL);
}

void ReportsDlg::previewReport()
{
    wxString html;
    if (!makeHtml(html))
        return;
    setPageFooter();
    printer_->PreviewText(html, basePath_);
}

void ReportsDlg::printReport()
{
    wxString html;
    if (!makeHtml(html))
        return;
    setPageFooter();
    printer_->PrintText(html, basePath_);
}

wxString ReportsDlg::chooseSavePath(const wxString& suggestedName)
{
    return chooseFileToWrite({this, _("Select location to save report to..."),
                              wxStandardPaths::Get().GetDocumentsDir(), suggestedName,
                              "Web Pages (*.html)|*.html", "html"})
        .value_or(wxString());
}

wxString ReportsDlg::expandReport(ReportTemplate& report)
{
    return report.expand();
}

void ReportsDlg::saveReport()
{
    ReportTemplate* report = selectedTemplate();
    if (!report)
        return;
    report->organizeByCodes = organize_->GetValue();
    wxString path = chooseSavePath(report->getTitle() + _(" Report"));
    if (path.empty())
        return;
    path = withDefaultExtension(path, "html");
    wxString html;
    if (!makeHtml(html))
        return;
    // Written beside the target and renamed into place, so a failed save
    // never leaves half a report or costs the file that was there.
    std::string error;
    if (!qrv::writeFileReplacing(path, qrv::toUtf8(html), &error)) {
        LOG(ERROR) << "Report not saved to '" << qrv::toUtf8(path) << "': " << error;
        qrv::showMessage(_(kSaveError), _("Saving Report to File"), wxOK | wxICON_ERROR | wxCENTRE);
    }
}

void ReportsDlg::onSelect(wxCommandEvent& event)
{
    showDescription();
    event.Skip();
}

void ReportsDlg::onDoubleClick(wxCommandEvent& event)
{
    previewReport();
    event.Skip();
}

void ReportsDlg::onPageSetup(wxCommandEvent&)
{
    printer_->PageSetup();
}

void ReportsDlg::onPreview(wxCommandEvent&)
{
    previewReport();
}

void ReportsDlg::onPrint(wxCommandEvent&)
{
    printReport();
}

void ReportsDlg::onSave(wxCommandEvent&)
{
    saveReport();
}

void ReportsDlg::onHelp(wxCommandEvent&)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(1021);
}

void ReportsDlg::onDescriptionSize(wxSizeEvent& event)
{
    showDescription();
    event.Skip();
}

void showReports(ProjectData* project, wxWindow* parent)
{
    // The keys go back where they were when the dialog closes: the toolkit
    // gives them to the window, not always to the control that had them.
    wxWeakRef<wxWindow> before(wxWindow::FindFocus());
    auto* dialog = new ReportsDlg(project, parent);
    dialog->ShowModal();
    dialog->Destroy();
    returnFocus(before.get(), parent);
}
