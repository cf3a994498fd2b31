/*
 * Builds the dialog that shows what a crash report holds, takes the user's notes and asks whether
 * to send it. The full constructor and the two-step form both end in Create, which makes the
 * window, fills it through createControls and then sizes it to its content. Nothing is sent from
 * here: the two buttons carry the standard OK and Cancel identifiers, and the caller fetches the
 * text with notes.
 */
#include "app/crashreportdlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/listkeys.h"

// Creation by class name needs the default constructor, which makes no window; Create must follow
// it.
wxIMPLEMENT_DYNAMIC_CLASS(CrashReportDlg, wxDialog);

namespace {

wxString sizeText(std::size_t bytes)
{
    // Kilobytes are rounded up, so a file never looks smaller than it is: 1023 stays "1023 bytes",
    // 1024 gives 1 KB and 1025 gives 2 KB.
    if (bytes < 1024)
        return wxString::Format(_("%zu bytes"), bytes);
    return wxString::Format(_("%zu KB"), (bytes + 1023) / 1024);
}

}  // namespace

CrashReportDlg::CrashReportDlg() = default;

CrashReportDlg::CrashReportDlg(wxWindow* parent, const std::vector<ReportFile>& files, bool canSend,
                               wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // The result of Create is not passed on here; a caller who needs it uses the two-step form.
    Create(parent, files, canSend, id, title, pos, size, style);
}

bool CrashReportDlg::Create(wxWindow* parent, const std::vector<ReportFile>& files, bool canSend,
                            wxWindowID id, const wxString& title, const wxPoint& pos,
                            const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    createControls(files, canSend);
    // The controls must be in place by now, as the size comes from them; centring follows because
    // it depends on the final size.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CrashReportDlg::createControls(const std::vector<ReportFile>& files, bool canSend)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    // Shown at the start after the crash, so the text tells of it as past.
    auto* intro = new wxStaticText(
        this, wxID_STATIC,
        _("Quorvia experienced an unrecoverable error and had to shut down.\n\nYou can help "
          "prevent this from occurring in the future by sending Quorvia Project Zezezozara a "
          "report of what was happening when the error occurred.  In addition to your "
          "description below the report contains the files listed below: what was recorded "
          "about the error, the version of the program and its most recent log files."),
        wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Without wrapping, each paragraph would be one long line and Fit would make the dialog as
    // wide as that.
    intro->Wrap(400);
    sizer->Add(intro, 0, wxEXPAND | wxALL, 5);

    auto* ask = new wxStaticText(this, wxID_STATIC,
                                 _("Please tell us what were you doing when the error occured "
                                   "and any other information that could be helpful in "
                                   "reproducing this error:"),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticText");
    ask->Wrap(400);
    sizer->Add(ask, 0, wxEXPAND | wxALL, 5);
    notes_ = new wxTextCtrl(this, ID_NOTES, wxEmptyString, wxDefaultPosition, wxSize(-1, 150),
                            wxTE_MULTILINE, wxDefaultValidator, "text");
    // The notes field alone has a stretch factor, so it takes the extra height when the dialog
    // grows.
    sizer->Add(notes_, 1, wxEXPAND | wxALL, 5);

    sizer->Add(new wxStaticText(this, wxID_STATIC, _("The report will hold these files:"),
                                wxDefaultPosition, wxDefaultSize, 0, "staticText"),
               0, wxEXPAND | wxALL, 5);
    wxArrayString rows;
    // A row reads, for example, "version.txt - version information (12 bytes)". The notes are not
    // listed, since they are still to be typed.
    for (const ReportFile& file : files)
        rows.Add(wxString::FromUTF8(file.name) + " - " + wxString::FromUTF8(file.description) +
                 " (" + sizeText(file.bytes.size()) + ")");
    files_ = new wxListBox(this, ID_FILES, wxDefaultPosition, wxSize(-1, 100), rows, wxLB_SINGLE);
    keepCurrentRow(*files_);
    sizer->Add(files_, 0, wxEXPAND | wxALL, 5);

    if (!canSend) {
        auto* noHost = new wxStaticText(
            this, ID_NO_HOST,
            _("No report address is set, so this report cannot be sent from here."),
            wxDefaultPosition, wxDefaultSize, 0, "staticText");
        noHost->Wrap(400);
        sizer->Add(noHost, 0, wxEXPAND | wxALL, 5);
    }

    auto* buttons = new wxStdDialogButtonSizer;
    auto* send = new wxButton(this, wxID_OK, _("&Send Report"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    // Without a usable host the button stays visible but disabled, and the message above gives the
    // reason; the user can still read the list and close the dialog.
    send->Enable(canSend);
    buttons->AddButton(send);
    // The report is offered at the start after the crash, and the program
    // goes on whatever the answer, so the button says what it does: it
    // sends nothing; it does not exit.
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Don't Send"), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button"));
    // Puts the buttons in the platform's usual order, so it must come after both have been added.
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

std::string CrashReportDlg::notes() const
{
    // Valid only once Create has succeeded and while the dialog exists, as it reads the control.
    // The UTF-8 text is copied, so the result outlives the dialog.
    return std::string(notes_->GetValue().utf8_str());
}
