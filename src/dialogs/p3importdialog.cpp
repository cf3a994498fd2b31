/*
 * Lets the user pick a directory and one of the P3 or Suretrak projects found in it. Control runs
 * through the directory field: setting its text, from the stored setting or from Browse, raises
 * the text event that makes listProjects() fill the list. Choosing a row sets selectedRow_ and
 * enables Import, and a new listing takes both back. onImport() then stores the directory for the
 * next run, keeps the project's name and directory in members and lets the dialog close.
 */
#include "dialogs/p3importdialog.h"

#include <algorithm>
#include <stdexcept>

#include <glog/logging.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/quorviaapp.h"
#include "app/settingsstore.h"
#include "base/legacytext.h"
#include "base/notifier.h"
#include "base/text.h"
#include "convert/p3projectreader.h"
#include "widgets/listkeys.h"

wxIMPLEMENT_DYNAMIC_CLASS(p3ImportDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(p3ImportDialog, wxDialog)
    EVT_IDLE(p3ImportDialog::onIdle)
    EVT_TEXT(p3ImportDialog::ID_DIRECTORY, p3ImportDialog::onDirectoryChanged)
    EVT_BUTTON(p3ImportDialog::ID_BROWSE, p3ImportDialog::onBrowse)
    EVT_LIST_ITEM_SELECTED(p3ImportDialog::ID_PROJECTS, p3ImportDialog::onProjectSelected)
    EVT_BUTTON(wxID_OK, p3ImportDialog::onImport)
    EVT_BUTTON(wxID_HELP, p3ImportDialog::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // The two kinds of import remember their directories under separate keys, so that one does not
    // open on the other's.
    const char* const kP3Key = "importer.p3.projects_path";
    const char* const kSuretrakKey = "importer.suretrak.projects_path";

    // A file-system path or name as the record manager and the files take it.
    std::string fileSystemText(const wxString& s)
    {
        // The buffer's data can be null, and a std::string must not be made from a null pointer;
        // the result is then empty.
        const wxCharBuffer buffer = s.fn_str();
        return buffer.data() ? std::string(buffer.data()) : std::string();
    }

    // The directory's files with the extension .p3 in any case, hidden ones
    // left out, by name.
    std::vector<wxString> p3Files(wxDir & dir)
    {
        std::vector<wxString> names;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more;
             more = dir.GetNext(&name))
            if (name.Lower().EndsWith(".p3"))
                names.push_back(name);
        // wxDir promises no order, so sorting keeps the list the same from one listing to the
        // next. It also settles which spelling p3ProjectNames() meets first and keeps.
        std::sort(names.begin(), names.end());
        return names;
    }

}  // namespace

// A project is recognised by its file ending in ACC.P3 and named by the first four characters of
// that file. From DEMOACC.P3 and DEMOWBS.P3 comes the single name DEMO, as the second file is
// passed over. Names that differ only in case count as one, so a later demoACC.P3 adds nothing.
// The names keep the order of the files.
std::vector<wxString> p3ProjectNames(const std::vector<wxString>& fileNames)
{
    std::vector<wxString> projects;
    for (const wxString& file : fileNames) {
        if (!file.EndsWith("ACC.P3"))
            continue;
        const wxString candidate = file.Left(4);
        const bool listed = std::any_of(projects.begin(), projects.end(), [&](const wxString& p) {
            return p.IsSameAs(candidate, false);
        });
        if (!listed)
            projects.push_back(candidate);
    }
    return projects;
}

// The dynamic class above needs a constructor without arguments. A dialog made this way has no
// window or controls until Create() is called.
p3ImportDialog::p3ImportDialog() = default;

p3ImportDialog::p3ImportDialog(wxWindow* parent, bool suretrak, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                               long style, SettingsStore* settings)
    : settings_(settings)
{
    Create(parent, suretrak, id, caption, pos, size, style);
}

// Returns false, with no controls made, when the window itself cannot be created. A stored
// directory that no longer exists is passed over silently; handing it to listProjects() would
// greet the user with an error box.
bool p3ImportDialog::Create(wxWindow* parent, bool suretrak, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    // Set before anything else because settingsKey() depends on it when the stored directory is
    // read below.
    suretrak_ = suretrak;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);

    // -1 stands for no row chosen, and onImport() refuses it.
    selectedRow_ = -1;
    // Setting the text lists the directory at once.
    if (const std::optional<wxString> stored = readSetting();
        stored && !stored->empty() && wxFileName::Exists(*stored))
        directory_->SetValue(*stored);

    // Done last, so the Suretrak title replaces whatever caption was passed in.
    if (suretrak_) {
        directoryBox_->SetLabel("Suretrak Project Directory");
        SetTitle("Suretrak Import");
    }
    return true;
}

void p3ImportDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);

    directoryBox_ = new wxStaticBox(this, wxID_STATIC, _("Primavera 3 Project Directory"));
    auto* directoryRow = new wxStaticBoxSizer(directoryBox_, wxHORIZONTAL);
    column->Add(directoryRow, 0, wxEXPAND | wxALL, 5);
    // The field is read-only, so its text changes only through SetValue() and never while a path
    // is half typed. Each change can therefore be listed at once.
    directory_ = new wxTextCtrl(this, ID_DIRECTORY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY);
    directoryRow->Add(directory_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    browse_ = new wxButton(this, ID_BROWSE, _("&Browse..."));
    directoryRow->Add(browse_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* projectsBox =
        new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Available Projects")), wxVERTICAL);
    column->Add(projectsBox, 1, wxEXPAND | wxALL, 5);
    projects_ = new wxListCtrl(this, ID_PROJECTS, wxDefaultPosition, wxSize(400, 135),
                               wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VRULES | wxSIMPLE_BORDER);
    projectsBox->Add(projects_, 1, wxEXPAND | wxALL, 5);
    // The keys go on from the row chosen, or from the first row.
    keepCurrentRow(*projects_);

    // Adds a labelled pair of radio buttons under the list. The button pointers are taken by
    // reference, so the call fills in the dialog's members, and the first of the pair is the
    // default.
    const auto addChoice = [this, projectsBox](const wxString& label, wxRadioButton*& first,
                                               int firstId, const wxString& firstLabel,
                                               wxRadioButton*& second, int secondId,
                                               const wxString& secondLabel) {
        auto* group = new wxBoxSizer(wxVERTICAL);
        projectsBox->Add(group, 0, wxEXPAND, 0);
        group->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxLEFT | wxRIGHT | wxTOP, 5);
        auto* indented = new wxBoxSizer(wxHORIZONTAL);
        group->Add(indented, 0, wxEXPAND, 0);
        indented->Add(5, 5, 0, 0, 0);
        auto* buttons = new wxBoxSizer(wxVERTICAL);
        indented->Add(buttons, 0, wxEXPAND, 0);
        // wxRB_GROUP starts a new group at this button. Without it the second pair would join the
        // first, and choosing a naming would clear the organization chosen.
        first = new wxRadioButton(this, firstId, firstLabel, wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
        first->SetValue(true);
        buttons->Add(first, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        second = new wxRadioButton(this, secondId, secondLabel);
        second->SetValue(false);
        buttons->Add(second, 0, wxALL, 5);
    };
    addChoice(_("Default organization:"), byCodes_, ID_BY_CODES, _("Activity Codes"), byWbs_,
              ID_BY_WBS, _("Work Breakdown Structure"));
    addChoice(_("Activity Code naming:"), descriptions_, ID_DESCRIPTIONS,
              _("Use code and value descriptions when available"), shortNames_, ID_SHORT_NAMES,
              _("Only use short code and value names"));

    schedule_ =
        new wxCheckBox(this, ID_SCHEDULE, _("Schedule immediately when importing has finished"));
    schedule_->SetValue(true);
    projectsBox->Add(schedule_, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    import_ = new wxButton(this, wxID_OK, _("&Import"));
    import_->SetDefault();
    // Import stays disabled until onProjectSelected() finds a chosen row, so Enter cannot accept
    // the dialog before that.
    import_->Disable();
    buttons->AddButton(import_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    help_ = new wxButton(this, wxID_HELP, _("&Help"));
    buttons->AddButton(help_);
    buttons->Realize();
    column->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

const char* p3ImportDialog::settingsKey() const
{
    return suretrak_ ? kSuretrakKey : kP3Key;
}

// A settings store handed to the constructor takes precedence over the application's settings.
// With neither there is no value and the dialog opens without a directory; writeSetting() follows
// the same order and then stores nothing.
std::optional<wxString> p3ImportDialog::readSetting() const
{
    if (settings_)
        return settings_->get<wxString>(settingsKey());
    if (QuorviaApp* app = quorviaAppIfAny())
        return app->getSetting<wxString>(settingsKey());
    return std::nullopt;
}

void p3ImportDialog::writeSetting(const wxString& value)
{
    if (settings_)
        settings_->set(settingsKey(), value);
    else if (QuorviaApp* app = quorviaAppIfAny())
        app->setSetting(settingsKey(), value);
}

void p3ImportDialog::onDirectoryChanged(wxCommandEvent& event)
{
    listProjects(directory_->GetValue());
    event.Skip();
}

// Replaces the list with the projects of `path`. The names come from the file names alone; each
// project is then opened just for its title, which can take time and is why progress is shown.
void p3ImportDialog::listProjects(const wxString& path)
{
    std::vector<wxString> files;
    {
        // Silences wxWidgets' own log messages while the directory is opened and read, since a
        // failure is told in the box below. The block ends before the titles are read, so logging
        // is back on by then.
        const wxLogNull quiet;
        wxDir dir;
        if (!wxDir::Exists(path) || !dir.Open(path)) {
            qrv::showMessage(
                "Could not open the specified directory for enumeration.  Make sure the directory "
                "exists and that you have permission to access it.",
                "Invalid Directory", wxOK);
            return;
        }
        files = p3Files(dir);
    }
    const std::vector<wxString> names = p3ProjectNames(files);

    // A new listing is a new choice: the row chosen in the last one would
    // name some other project of this one.
    projects_->ClearAll();
    selectedRow_ = -1;
    import_->Disable();
    if (names.empty())
        return;

    // ClearAll() removes the columns as well as the rows, so they are made again here. A directory
    // without projects is left with no columns, which is why onIdle() checks for two before it
    // sizes one.
    projects_->InsertColumn(0, "Project Name", wxLIST_FORMAT_LEFT);
    projects_->InsertColumn(1, "Project Description", wxLIST_FORMAT_LEFT);
    fillDescriptionColumn();
    // No client width is -1, so the next idle event sizes the description column again once the
    // rows are in. A scroll bar they bring would have narrowed the list.
    sizedWidth_ = -1;

    wxProgressDialog progress("Retrieving Project Info", "Please wait...", int(names.size()), this,
                              wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    mpp::P3ProjectReader reader;
    const std::string directory = fileSystemText(path);
    for (std::size_t i = 0; i < names.size(); ++i) {
        progress.Update(int(i), "Current Project: " + names[i]);
        // The row is added before its title is read, so a project whose title cannot be read can
        // still be chosen by name.
        const long row = projects_->InsertItem(long(i), names[i]);
        try {
            if (reader.readDirectory(fileSystemText(names[i]), directory))
                projects_->SetItem(row, 1, qrv::textFromFile(reader.title()));
        } catch (const std::runtime_error& e) {
            // One damaged project leaves its description empty; the others
            // are still listed.
            LOG(WARNING) << "Could not read the title of P3 project " << qrv::toUtf8(names[i])
                         << ": " << e.what();
        }
    }
    // wxPD_AUTO_HIDE hides the dialog once the range is reached. With three projects the loop
    // reports 0, 1 and 2, so it stays up while the last title is read, and this 3 ends it.
    progress.Update(int(names.size()));
}

void p3ImportDialog::fillDescriptionColumn()
{
    // At least as wide as its heading, and to the list's right edge.
    projects_->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    // In a list 400 wide with a name column of 80, 320 are left, and a description column of 120
    // is widened to 320. With a name column of 350 only 50 are left, so the column keeps its 120
    // and the list scrolls sideways.
    const int rest = projects_->GetClientSize().x - projects_->GetColumnWidth(0);
    if (rest > projects_->GetColumnWidth(1))
        projects_->SetColumnWidth(1, rest);
}

void p3ImportDialog::onBrowse(wxCommandEvent& event)
{
    wxDirDialog dialog(this, "P3 Project Directory", directory_->GetValue(), wxDD_DEFAULT_STYLE);
    // Setting the text is enough to list the new directory, through onDirectoryChanged().
    // Cancelling leaves the field and the list as they are.
    if (dialog.ShowModal() == wxID_OK)
        directory_->SetValue(dialog.GetPath());
    event.Skip();
}

void p3ImportDialog::onProjectSelected(wxListEvent& event)
{
    // The search starts before the first row and gives -1 when no row is selected. The list allows
    // a single selection, so the first match is the only one.
    selectedRow_ = projects_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    import_->Enable(selectedRow_ >= 0);
    event.Skip();
}

void p3ImportDialog::onIdle(wxIdleEvent& event)
{
    // Only when the list's width changed: sizing the column repaints the
    // list, and the repaint would bring the next idle event.
    if (projects_ && projects_->GetColumnCount() == 2 &&
        projects_->GetClientSize().x != sizedWidth_) {
        // Noted before the column is sized: should sizing it add or remove a scroll bar and so
        // change the client width, the next idle event sizes it once more.
        sizedWidth_ = projects_->GetClientSize().x;
        fillDescriptionColumn();
    }
    event.Skip();
}

void p3ImportDialog::onImport(wxCommandEvent& event)
{
    // Returning without Skip() keeps the dialog's own OK handling from running, so the dialog
    // stays open. With three rows only 0 to 2 pass.
    if (selectedRow_ < 0 || selectedRow_ >= projects_->GetItemCount())
        return;
    // The directory is remembered only here, so browsing elsewhere and then cancelling leaves the
    // stored one unchanged.
    writeSetting(directory_->GetValue());
    projectName_ = projects_->GetItemText(selectedRow_, 0);
    projectDirectory_ = directory_->GetValue();
    // Passes the event on to wxDialog, which closes the dialog with wxID_OK.
    event.Skip();
}

void p3ImportDialog::onHelp(wxCommandEvent& event)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(kHelpSection);
    event.Skip();
}
