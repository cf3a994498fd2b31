/*
 * Reads the activity filters of another project file, lists their names and keeps copies of those
 * selected when OK is pressed. openFile fills read_ and the list box together, so that row i
 * stands for read_[i]. onOk turns the selected rows into chosen_ through these indexes, and
 * getSelectedFilters copies chosen_ out.
 */
#include "dialogs/importfilterswnd.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/otherprojectfile.h"
#include "project/projectdata.h"
#include "widgets/listkeys.h"

namespace {
enum { ID_IF_FILE = 10001, ID_IF_OPEN = 10002, ID_IF_LIST = 10003 };
}

wxIMPLEMENT_DYNAMIC_CLASS(ImportFiltersWnd, wxDialog);

wxBEGIN_EVENT_TABLE(ImportFiltersWnd, wxDialog) EVT_BUTTON(ID_IF_OPEN, ImportFiltersWnd::onOpen)
    EVT_BUTTON(wxID_OK, ImportFiltersWnd::onOk) wxEND_EVENT_TABLE()

        ImportFiltersWnd::ImportFiltersWnd() = default;

ImportFiltersWnd::ImportFiltersWnd(ProjectData* project, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size,
                                   long style)
    : project_(project)
{
    // Command events of the controls stop at this dialog instead of going on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    file_ = new wxTextCtrl(this, ID_IF_FILE, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                           wxTE_READONLY);
    fileRow->Add(file_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fileRow->Add(new wxButton(this, ID_IF_OPEN, _("Open...")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    top->Add(fileRow, 0, wxEXPAND | wxTOP, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Select Filters:")), 0, wxALL, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    list_ = new wxListBox(this, ID_IF_LIST, wxDefaultPosition, wxSize(-1, 150), 0, nullptr,
                          wxLB_MULTIPLE);
    keepCurrentRow(*list_);
    listRow->Add(list_, 1, wxEXPAND | wxALL, 5);
    top->Add(listRow, 1, wxEXPAND | wxLEFT, 15);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    top->SetSizeHints(this);
    Centre(wxBOTH);
}

void ImportFiltersWnd::getSelectedFilters(std::vector<ActivityFilter>& out) const
{
    out = chosen_;
}

void ImportFiltersWnd::openFile(const wxString& path)
{
    // Emptied first, so that a file that yields no project does not leave the filters of the file
    // opened before. The scratch project lives only as long as the if statement; read_ holds its
    // filters by value.
    read_.clear();
    if (const std::unique_ptr<ProjectData> other = readOtherProject(path, this, false))
        other->listFilters(read_);
    list_->Clear();
    for (const ActivityFilter& filter : read_)
        list_->Append(filter.getName());
    file_->ChangeValue(wxFileName(path).GetFullName());
}

void ImportFiltersWnd::onOpen(wxCommandEvent&)
{
    // An empty path means that no file was chosen; the list and the file name then stay as they
    // are.
    const wxString path = chooseOtherProjectFile(this);
    if (!path.empty())
        openFile(path);
}

void ImportFiltersWnd::onOk(wxCommandEvent& event)
{
    wxArrayInt selected;
    list_->GetSelections(selected);
    // The order in which GetSelections reports rows is not relied on: rows 4 and 1 are sorted to 1
    // and 4, so that chosen_ follows the list.
    std::vector<int> positions(selected.begin(), selected.end());
    std::sort(positions.begin(), positions.end());
    // chosen_ is filled nowhere else, so it stays empty when the dialog is cancelled.
    chosen_.clear();
    for (int i : positions)
        if (i >= 0 && std::size_t(i) < read_.size())
            chosen_.push_back(read_[i]);
    // Skipping lets wxDialog's own OK handling run, which closes the dialog.
    event.Skip();
}
