/*
 * Lets the user manage a project's filters and the ordered list of those applied to its active
 * layout. The dialog works on its own filters_ and applied_, filled when it opens; the handlers
 * change these and the controls together, and writeBack hands both to the project as one undoable
 * command on Apply or OK. Two orders must hold throughout: rows of the available list match
 * filters_, and rows of the grid match the entries of applied_, since handlers carry an index from
 * one to the other. The first applied entry has nothing before it to combine with, so its row
 * shows no choices, and adding, deleting and moving keep it that way.
 */
#include "dialogs/filters.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/time.h>

#include "app/embeddedgraphics.h"
#include "base/notifier.h"
#include "command/filterscommand.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/importfilterswnd.h"
#include "dialogs/otherprojectfile.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/focusreturn.h"
#include "widgets/listkeys.h"

namespace {

// The sample and mode ids are shared by the choices of every grid row, so their handlers find the
// row from the control that sent the event, not from the id.
enum {
    ID_FL_AVAILABLE = 10002,
    ID_FL_DELETE_AVAILABLE = 10003,
    ID_FL_EDIT = 10004,
    ID_FL_IMPORT = 10005,
    ID_FL_SHOW = 10006,
    ID_FL_DELETE_ACTIVE = 10007,
    ID_FL_CLEAR = 10008,
    ID_FL_MOVE_UP = 10009,
    ID_FL_MOVE_DOWN = 10010,
    ID_FL_NEW = 10011,
    ID_FL_ADD = 10012,
    ID_FL_HIDE = 10013,
    ID_FL_HIGHLIGHT = 10014,
    ID_FL_SELECT = 10015,
    ID_FL_GRID = 10016,
    ID_FL_SAMPLE = 10116,
    ID_FL_MODE = 10117,
    ID_FL_IMAGE = 5105,
};

// These strings are the keys by which cells are set, fetched and removed, so setColumns and the
// row code must use the same ones.
const char* const kFilter = "Filter";
const char* const kFrom = "Filter From";
const char* const kAction = "Action";

// The title of the messages shown when a button needs a row and none is chosen.
const wxString kNoFilterSelected = "No Filter Selected";

// How long after Enter activated a row of the available list the default
// button's press that the toolkit adds to it may come, in milliseconds.
constexpr int kEnterEcho = 1000;

// The words must equal the items that giveChoices appends, because the current one is selected
// there by its text. Any mode other than Include and Exclude reads as "Invert".
wxString modeText(int mode)
{
    return mode == AppliedFilter::Include   ? "Inclusive"
           : mode == AppliedFilter::Exclude ? "Exclusive"
                                            : "Invert";
}

// Without a project or an active layout the dialog starts from an empty-handed AppliedFilters made
// for the project pointer, which may be null.
AppliedFilters activeApplied(ProjectView* view)
{
    ProjectData* project = view->project();
    LayoutData* layout = project ? project->activeLayout() : nullptr;
    return layout ? layout->appliedFilters() : AppliedFilters(project);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(Filters, wxDialog)
    EVT_LISTBOX(ID_FL_AVAILABLE, Filters::onAvailableSelected)
    EVT_LISTBOX_DCLICK(ID_FL_AVAILABLE, Filters::onAvailableActivated)
    EVT_BUTTON(ID_FL_NEW, Filters::onNewFilter)
    EVT_BUTTON(ID_FL_DELETE_AVAILABLE, Filters::onDeleteAvailable)
    EVT_BUTTON(ID_FL_EDIT, Filters::onEditFilter)
    EVT_BUTTON(ID_FL_IMPORT, Filters::onImport)
    EVT_BUTTON(ID_FL_ADD, Filters::onAdd)
    EVT_BUTTON(ID_FL_DELETE_ACTIVE, Filters::onDeleteActive)
    EVT_BUTTON(ID_FL_CLEAR, Filters::onClear)
    EVT_BUTTON(ID_FL_MOVE_UP, Filters::onMoveUp)
    EVT_BUTTON(ID_FL_MOVE_DOWN, Filters::onMoveDown)
    EVT_CHOICE(ID_FL_SAMPLE, Filters::onSampleChosen)
    EVT_CHOICE(ID_FL_MODE, Filters::onModeChosen)
    EVT_RADIOBUTTON(ID_FL_SHOW, Filters::onDisplayMode)
    EVT_RADIOBUTTON(ID_FL_HIDE, Filters::onDisplayMode)
    EVT_RADIOBUTTON(ID_FL_HIGHLIGHT, Filters::onDisplayMode)
    EVT_RADIOBUTTON(ID_FL_SELECT, Filters::onDisplayMode)
    EVT_BUTTON(wxID_OK, Filters::onOk)
    EVT_BUTTON(wxID_APPLY, Filters::onApply)
    EVT_BUTTON(wxID_HELP, Filters::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    Filters::Filters(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos, const wxSize& size, long style)
    : view_(view), applied_(activeApplied(view))
{
    // Without a project filters_ stays empty, and the dialog still opens.
    if (ProjectData* project = view_->project())
        project->listFilters(filters_);
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    // The grid's selection event is bound here by its id, as the event table above has no entry
    // for it.
    Bind(wxEVT_COMMAND_FIELDLIST_SELECTED, &Filters::onGridSelected, this, ID_FL_GRID);
    // Needs the grid, the radio buttons and the push buttons, so it runs after createControls.
    loadActiveFilters();
}

wxButton* Filters::button(int id) const
{
    return dynamic_cast<wxButton*>(FindWindow(id));
}

// Any mode other than Hide, Highlight and Select gives the Show button.
wxRadioButton* Filters::modeButton(int mode) const
{
    const int id = mode == AppliedFilters::Hide        ? ID_FL_HIDE
                   : mode == AppliedFilters::Highlight ? ID_FL_HIGHLIGHT
                   : mode == AppliedFilters::Select    ? ID_FL_SELECT
                                                       : ID_FL_SHOW;
    return dynamic_cast<wxRadioButton*>(FindWindow(id));
}

// Builds the window from top to bottom: available filters, the add button, active filters with the
// display mode, and the closing buttons. The buttons that need an available filter start disabled,
// as nothing is selected yet.
void Filters::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* availableBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Available Filters"));
    wxWindow* box = availableBox->GetStaticBox();
    // The list is not sorted by the toolkit: its rows must keep the order of filters_, because a
    // row number is used directly as an index there.
    available_ = new wxListBox(box, ID_FL_AVAILABLE, wxDefaultPosition, wxSize(300, 100), 0,
                               nullptr, wxLB_SINGLE);
    available_->SetMinSize(wxSize(300, 100));
    keepCurrentRow(*available_);
    availableBox->Add(available_, 1, wxEXPAND | wxALL, 5);
    auto* availableButtons = new wxBoxSizer(wxVERTICAL);
    availableButtons->Add(new wxButton(box, ID_FL_NEW, _("New Filter")), 0, wxEXPAND | wxBOTTOM, 5);
    availableButtons->Add(new wxButton(box, ID_FL_DELETE_AVAILABLE, _("Delete Filter")), 0,
                          wxEXPAND | wxBOTTOM, 5);
    availableButtons->Add(new wxButton(box, ID_FL_EDIT, _("Edit Filter")), 0, wxEXPAND | wxBOTTOM,
                          5);
    availableButtons->AddStretchSpacer();
    availableButtons->Add(new wxButton(box, ID_FL_IMPORT, _("Import...")), 0, wxEXPAND);
    availableBox->Add(availableButtons, 0, wxEXPAND | wxALL, 5);
    top->Add(availableBox, 1, wxEXPAND | wxALL, 5);

    auto* addRow = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap arrow = EmbeddedGraphics::getBitmap("go_down_png");
    // If the embedded picture cannot be loaded, a blank bitmap of the same size keeps the layout
    // and gives the static bitmap something valid to show.
    if (!arrow.IsOk())
        arrow = wxBitmap(24, 24);
    image_ = new wxStaticBitmap(this, ID_FL_IMAGE, arrow, wxDefaultPosition, wxSize(24, 24));
    addRow->Add(image_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    addRow->Add(new wxButton(this, ID_FL_ADD, _("&Add To Active Filters")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(addRow, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* activeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Active Filters"));
    box = activeBox->GetStaticBox();
    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    grid_ = new FieldListCtrl(box, ID_FL_GRID, wxDefaultPosition, wxSize(300, 120));
    grid_->setColumns({{kFilter, kFilter, true, 0, 1, -1},
                       {kFrom, kFrom, false, 1, 1, -1},
                       {kAction, kAction, false, 1, 1, -1}});
    gridRow->Add(grid_, 1, wxEXPAND | wxALL, 5);
    auto* activeButtons = new wxBoxSizer(wxVERTICAL);
    activeButtons->Add(new wxButton(box, ID_FL_DELETE_ACTIVE, _("Delete Filter")), 0,
                       wxEXPAND | wxBOTTOM, 5);
    activeButtons->Add(new wxButton(box, ID_FL_CLEAR, _("Clear Filters")), 0, wxEXPAND | wxBOTTOM,
                       5);
    activeButtons->AddStretchSpacer();
    activeButtons->Add(new wxButton(box, ID_FL_MOVE_UP, _("Move Up")), 0, wxEXPAND | wxBOTTOM, 5);
    activeButtons->Add(new wxButton(box, ID_FL_MOVE_DOWN, _("Move Down")), 0, wxEXPAND);
    gridRow->Add(activeButtons, 0, wxEXPAND | wxALL, 5);
    activeBox->Add(gridRow, 1, wxEXPAND);
    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP on the first button starts the group; the three made after it join it, so that
    // choosing one releases the others.
    auto* show =
        new wxRadioButton(box, ID_FL_SHOW, _("Show"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* hide = new wxRadioButton(box, ID_FL_HIDE, _("Hide"));
    auto* highlight = new wxRadioButton(box, ID_FL_HIGHLIGHT, _("Highlight"));
    auto* select = new wxRadioButton(box, ID_FL_SELECT, _("Select"));
    for (wxRadioButton* radio : {show, hide, highlight, select})
        modes->Add(radio, 0, wxALL, 5);
    show->SetValue(true);
    // Hidden but still created, so modeButton can find them when the applied filters carry the
    // Highlight or Select mode.
    highlight->Hide();
    select->Hide();
    activeBox->Add(modes, 0);
    top->Add(activeBox, 1, wxEXPAND | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, wxID_HELP, _("&Help")), 0, wxALL, 5);
    bottom->AddStretchSpacer();
    auto* standard = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    standard->AddButton(ok);
    standard->AddButton(new wxButton(this, wxID_APPLY, _("&Apply")));
    standard->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    standard->Realize();
    ok->SetDefault();
    bottom->Add(standard, 0, wxALL, 5);
    top->Add(bottom, 0, wxEXPAND);
    SetSizer(top);
    enableAvailableButtons(false);
}

// Switches everything that acts on the chosen available filter, the arrow picture included. New
// Filter and Import need no selection and stay enabled.
void Filters::enableAvailableButtons(bool on)
{
    // The focus leaves before the buttons are disabled, since a disabled button that held it would
    // leave the keyboard with nowhere to act. New Filter takes it because it is not disabled by
    // this dialog.
    if (!on)
        for (int id : {ID_FL_DELETE_AVAILABLE, ID_FL_EDIT, ID_FL_ADD})
            moveFocusOff(button(id), button(ID_FL_NEW));
    button(ID_FL_DELETE_AVAILABLE)->Enable(on);
    button(ID_FL_EDIT)->Enable(on);
    image_->Enable(on);
    button(ID_FL_ADD)->Enable(on);
}

void Filters::enableActiveButtons(bool on)
{
    if (!on)
        for (int id : {ID_FL_DELETE_ACTIVE, ID_FL_CLEAR, ID_FL_MOVE_UP, ID_FL_MOVE_DOWN})
            moveFocusOff(button(id), button(ID_FL_NEW));
    for (int id : {ID_FL_DELETE_ACTIVE, ID_FL_CLEAR, ID_FL_MOVE_UP, ID_FL_MOVE_DOWN})
        button(id)->Enable(on);
}

wxStaticText* Filters::nameLabel(const wxString& name) const
{
    // Escaped, because a static text reads a single "&" as a mnemonic mark: "R&D" is passed as
    // "R&&D" and shows as "R&D". The label is a child of the grid's body, where the rows lie.
    return new wxStaticText(grid_->body(), wxID_ANY, wxControl::EscapeMnemonics(name));
}

// Gives a row its two choices, set to what the entry holds. onSampleChosen and onModeChosen read
// the answers back by position, so the order of the items here must match theirs.
void Filters::giveChoices(const wxString& rowId, const AppliedFilter& entry)
{
    FieldListCtrl::Row& row = grid_->getRow(rowId);
    auto* from = new wxChoice(grid_->body(), ID_FL_SAMPLE);
    from->Append("All Activities");
    from->Append("Last Filter");
    from->SetStringSelection(entry.sampleAll ? "All Activities" : "Last Filter");
    auto* action = new wxChoice(grid_->body(), ID_FL_MODE);
    action->Append("Inclusive");
    action->Append("Exclusive");
    action->Append("Invert");
    action->SetStringSelection(modeText(entry.combineMode));
    row.setControl(kFrom, from);
    row.setControl(kAction, action);
}

void Filters::takeChoices(const wxString& rowId)
{
    FieldListCtrl::Row& row = grid_->getRow(rowId);
    row.removeControl(kFrom);
    row.removeControl(kAction);
}

// Called after the first entry was removed and another took its place. A first entry can only
// start from all activities and include, so both values are reset in applied_ and the row loses
// its choices. At least one entry and one row must exist.
void Filters::makeFirstEntryPlain()
{
    std::vector<AppliedFilter> entries;
    applied_.getFilters(entries);
    entries[0].sampleAll = true;
    entries[0].combineMode = AppliedFilter::Include;
    // getFilters filled a separate vector, so the change counts only once it is set back.
    applied_.setFilters(entries);
    takeChoices(grid_->getRowId(0));
}

// Fills the empty grid from applied_, one row for each entry in order, and then the available
// list.
void Filters::loadActiveFilters()
{
    std::vector<AppliedFilter> entries;
    applied_.getFilters(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        try {
            FieldListCtrl::Row& row = grid_->addRow();
            row.setControl(kFilter, nameLabel(entries[i].filter.getName()));
            // The first row stays without choices, as it has no filter before it.
            if (i > 0)
                giveChoices(row.getId(), entries[i]);
        } catch (const std::runtime_error&) {
            // A row that cannot be built is left out; the others still show.
        }
    }
    const int mode = applied_.getDisplayMode();
    // Show needs no case of its own, as createControls has already ticked it.
    if (mode == AppliedFilters::Hide || mode == AppliedFilters::Highlight ||
        mode == AppliedFilters::Select)
        modeButton(mode)->SetValue(true);
    enableActiveButtons(grid_->getRowCount() > 0);
    fitGrid();
    refreshAvailableFilters();
}

void Filters::fitGrid()
{
    // The grid is made before it has rows; a row's choices need more width
    // than that.
    grid_->widenToRows();
    // The rows are laid out again across the list's whole width, as it is
    // now: left at the width they need, "Filter" would not grow and the
    // header, drawn by the rows' columns, would end short of the list.
    grid_->body()->Layout();
    grid_->header()->Refresh();
}

// Refills the list in the order of filters_. Clearing it loses the selection, so the buttons that
// depend on one go off; a caller that wants a row chosen selects it afterwards and enables them
// again.
void Filters::refreshAvailableFilters()
{
    available_->Clear();
    for (const ActivityFilter& filter : filters_)
        available_->Append(filter.getName());
    enableAvailableButtons(false);
}

// The comparison is exact, so names that differ only in case count as different.
bool Filters::isUniqueName(const wxString& name) const
{
    for (const ActivityFilter& filter : filters_)
        if (filter.getName() == name)
            return false;
    return true;
}

wxString Filters::uniqueName(const wxString& name) const
{
    if (isUniqueName(name))
        return name;
    // Numbers are tried from 1 until one is free: with "Untitled" and "Untitled 1" present, a
    // further "Untitled" becomes "Untitled 2". The loop ends because filters_ holds a finite
    // number of names.
    for (int n = 1;; ++n) {
        const wxString candidate = wxString::Format("%s %d", name, n);
        if (isUniqueName(candidate))
            return candidate;
    }
}

int Filters::selectedAvailable() const
{
    return available_->GetSelection();
}

// The editor works on the object passed in, so callers give it a new filter or a copy and store
// that only when the result is true. A cancelled edit then leaves filters_ as it was.
bool Filters::editFilter(ActivityFilter& filter)
{
    EditFilterWnd editor(view_, &filter, this, 10000, _("Create/Modify Filter"));
    return editor.ShowModal() == wxID_OK;
}

void Filters::onAvailableSelected(wxCommandEvent&)
{
    // Clearing the selection also sends this event in some cases, hence the test instead of simply
    // switching the buttons on.
    enableAvailableButtons(selectedAvailable() != wxNOT_FOUND);
}

void Filters::onGridSelected(wxCommandEvent&)
{
    for (int id : {ID_FL_DELETE_ACTIVE, ID_FL_MOVE_UP, ID_FL_MOVE_DOWN})
        button(id)->Enable(true);
}

void Filters::onNewFilter(wxCommandEvent&)
{
    ActivityFilter filter("Untitled", true);
    const bool confirmed = editFilter(filter);
    if (confirmed) {
        // The name is made unique before the filter joins filters_; afterwards it would be found
        // there and clash with itself.
        filter.setName(uniqueName(filter.getName()));
        filters_.push_back(filter);
        refreshAvailableFilters();
        // The filter made is chosen, for Edit and Delete, and in sight.
        const int made = int(filters_.size()) - 1;
        available_->SetSelection(made);
        available_->EnsureVisible(made);
        enableAvailableButtons(true);
    }
    returnFocus(button(ID_FL_NEW), nullptr);
}

void Filters::onEditFilter(wxCommandEvent& event)
{
    const int s = selectedAvailable();
    // With no usable selection, editing turns into making a new filter.
    if (s == wxNOT_FOUND || std::size_t(s) >= filters_.size()) {
        onNewFilter(event);
        return;
    }
    const wxString oldName = filters_[s].getName();
    ActivityFilter copy(filters_[s]);
    if (editFilter(copy)) {
        // An unchanged name skips the test, since the old filter is still in filters_ and would
        // make its own name look taken. A new name that belongs to another filter gets a number.
        if (copy.getName() != oldName)
            copy.setName(uniqueName(copy.getName()));
        std::vector<AppliedFilter> entries;
        applied_.getFilters(entries);
        // The applied list holds its own copy of the filter, so the edit is carried over there
        // too. The entry is found by the old name, and its sample and combine mode are kept; only
        // the filter and the label change.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].filter.getName() == oldName) {
                entries[i].filter = copy;
                if (auto* text = dynamic_cast<wxStaticText*>(
                        grid_->getRow(grid_->getRowId(unsigned(i))).getControl(kFilter)))
                    text->SetLabel(wxControl::EscapeMnemonics(copy.getName()));
                applied_.setFilters(entries);
                fitGrid();
                break;
            }
        filters_[s] = copy;
    }
    refreshAvailableFilters();
    // The refill took the selection and with it the Edit button.
    returnFocus(button(ID_FL_EDIT), button(ID_FL_NEW));
}

void Filters::onDeleteAvailable(wxCommandEvent&)
{
    const int s = selectedAvailable();
    if (s == wxNOT_FOUND || std::size_t(s) >= filters_.size())
        return;
    // The name is taken before the erase, because it is needed below to find the applied entry.
    const wxString name = filters_[s].getName();
    filters_.erase(filters_.begin() + s);
    available_->Delete(unsigned(s));
    if (unsigned(s) < available_->GetCount()) {
        // The filter that moved up into the gap becomes the chosen one: after deleting row 1 of
        // three, the former row 2 is selected as row 1 and the buttons stay on.
        available_->SetSelection(s);
    } else {
        // The toolkit moves its cursor row, and with it the highlight, to
        // the row above the one removed; with the buttons off no row may
        // look chosen.
        available_->SetSelection(wxNOT_FOUND);
        enableAvailableButtons(false);
    }

    std::vector<AppliedFilter> entries;
    applied_.getFilters(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].filter.getName() != name)
            continue;
        // A deleted filter must not stay applied. The entry and its row go together to keep the
        // indexes equal, and if the first one went, its successor becomes the plain first entry.
        applied_.removeFilter(i);
        grid_->removeRow(grid_->getRowId(unsigned(i)));
        if (i == 0 && grid_->getRowCount() > 0)
            makeFirstEntryPlain();
        break;
    }
    if (grid_->getRowCount() == 0)
        enableActiveButtons(false);
}

void Filters::onImport(wxCommandEvent&)
{
    ImportFiltersWnd dialog(view_->project(), this, 10000, _("Import Filters"));
    if (dialog.ShowModal() == wxID_OK) {
        std::vector<ActivityFilter> chosen;
        dialog.getSelectedFilters(chosen);
        for (ActivityFilter& filter : chosen) {
            // Each name is tested after the previous filter was added, so two imported filters
            // with one name are told apart as well.
            filter.setName(uniqueName(filter.getName()));
            filters_.push_back(filter);
        }
        refreshAvailableFilters();
    }
    returnFocus(button(ID_FL_IMPORT), button(ID_FL_NEW));
}

void Filters::onAdd(wxCommandEvent&)
{
    const int s = selectedAvailable();
    if (s == wxNOT_FOUND || std::size_t(s) >= filters_.size()) {
        qrv::showMessage("Please select a filter to add from the Available Filters list",
                         kNoFilterSelected, wxOK | wxICON_INFORMATION);
        return;
    }
    // A new entry starts from all activities and includes, the same values that the first entry
    // must have, so it is valid in any position.
    const AppliedFilter entry(filters_[s], true, AppliedFilter::Include);
    applied_.addFilter(entry);
    FieldListCtrl::Row& row = grid_->addRow();
    row.setControl(kFilter, nameLabel(entry.filter.getName()));
    // The row is already counted here, so 2 means that another filter stands before this one.
    if (grid_->getRowCount() >= 2)
        giveChoices(row.getId(), entry);
    grid_->selectRow(row.getId());
    fitGrid();
    enableActiveButtons(true);
}

void Filters::onAvailableActivated(wxCommandEvent& event)
{
    onAdd(event);
    // Stamped after onAdd returns, so that time spent in its message does not use up the span that
    // onOk allows for the echo.
    activatedAt_ = wxGetLocalTimeMillis();
}

void Filters::refuseWithoutRow(const wxString& message)
{
    // The keys to the active filters, before the message (which gives them
    // back there), where Up and Down choose the row the button acts on;
    // nothing is chosen for the user.
    grid_->focusRows();
    qrv::showMessage(message, kNoFilterSelected, wxOK | wxICON_INFORMATION);
}

void Filters::onDeleteActive(wxCommandEvent&)
{
    if (!grid_->hasSelection()) {
        refuseWithoutRow("Please select a filter to remove.");
        return;
    }
    // The index is read while the row still exists, and is then used for applied_, whose entries
    // stand in the same order.
    const unsigned i = grid_->getRowIndex(grid_->getSelectedRowId());
    applied_.removeFilter(i);
    grid_->removeSelectedRow();
    // Deleting the first of three rows brings the second to the top, where it must give up its
    // choices.
    if (i == 0 && grid_->getRowCount() > 0)
        makeFirstEntryPlain();
    if (grid_->getRowCount() == 0)
        enableActiveButtons(false);
}

void Filters::onClear(wxCommandEvent&)
{
    applied_.clear();
    grid_->clear();
    enableActiveButtons(false);
}

void Filters::onMoveUp(wxCommandEvent&)
{
    if (!grid_->hasSelection()) {
        refuseWithoutRow("Please select a filter");
        return;
    }
    const wxString rowId = grid_->getSelectedRowId();
    const unsigned i = grid_->getRowIndex(rowId);
    // Only a move from row 1 changes which entry is first. The rising row loses its choices, and
    // the row it displaces gets them, set from entries[0], which is read before the move.
    if (i == 1) {
        std::vector<AppliedFilter> entries;
        applied_.getFilters(entries);
        takeChoices(rowId);
        giveChoices(grid_->getRowId(0), entries[0]);
    }
    applied_.moveUp(i);
    grid_->moveRowUp(rowId);
    grid_->Layout();
}

void Filters::onMoveDown(wxCommandEvent&)
{
    if (!grid_->hasSelection()) {
        refuseWithoutRow("Please select a filter");
        return;
    }
    const wxString rowId = grid_->getSelectedRowId();
    const unsigned i = grid_->getRowIndex(rowId);
    // The mirror of onMoveUp: the top row sinks and gains choices, while row 1 rises and loses
    // them. With a single entry there is no row 1 to take them from, hence the count.
    if (i == 0 && applied_.count() >= 2) {
        std::vector<AppliedFilter> entries;
        applied_.getFilters(entries);
        takeChoices(grid_->getRowId(1));
        giveChoices(rowId, entries[0]);
    }
    applied_.moveDown(i);
    grid_->moveRowDown(rowId);
    grid_->Layout();
}

void Filters::onSampleChosen(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    if (!choice)
        return;
    // The control leads to its row, and the row's position is the index of the entry in applied_.
    const unsigned i = grid_->getRowIndex(grid_->locateControl(choice).first);
    std::vector<AppliedFilter> entries;
    applied_.getFilters(entries);
    if (i < entries.size()) {
        // Item 0 is "All Activities", as appended by giveChoices; the other item makes the filter
        // work on the result of the one before.
        entries[i].sampleAll = choice->GetSelection() == 0;
        applied_.setFilters(entries);
    }
}

void Filters::onModeChosen(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    if (!choice)
        return;
    const unsigned i = grid_->getRowIndex(grid_->locateControl(choice).first);
    std::vector<AppliedFilter> entries;
    applied_.getFilters(entries);
    if (i < entries.size()) {
        // In the order of the items in giveChoices, so that the item number picks the mode. With
        // no item selected the number is negative and the mode stays as it was.
        const int modes[] = {AppliedFilter::Include, AppliedFilter::Exclude, AppliedFilter::Invert};
        const int item = choice->GetSelection();
        if (item >= 0 && item < 3)
            entries[i].combineMode = modes[item];
        applied_.setFilters(entries);
    }
}

// One handler serves all four radio buttons and tells them apart by id; Show falls to the default.
void Filters::onDisplayMode(wxCommandEvent& event)
{
    switch (event.GetId()) {
        case ID_FL_HIDE:
            applied_.setDisplayMode(AppliedFilters::Hide);
            break;
        case ID_FL_HIGHLIGHT:
            applied_.setDisplayMode(AppliedFilters::Highlight);
            break;
        case ID_FL_SELECT:
            applied_.setDisplayMode(AppliedFilters::Select);
            break;
        default:
            applied_.setDisplayMode(AppliedFilters::Show);
            break;
    }
}

// Stores the dialog's state in the project. False means that nothing was stored, because there is
// no project, document or active layout to receive it or because the command was not accepted;
// onOk then keeps the window open.
bool Filters::writeBack()
{
    ProjectData* project = view_->project();
    wxDocument* document = view_->GetDocument();
    LayoutData* layout = project ? project->activeLayout() : nullptr;
    if (!project || !document || !layout)
        return false;
    if (project->filters() == filters_ && layout->appliedFilters() == applied_) {
        // Nothing to undo; the project still counts as looked after.
        document->Modify(true);
        view_->updateViews(UpdateMask::RowsChanged);
        return true;
    }
    wxCommandProcessor* history = document->GetCommandProcessor();
    // Filters and applied filters travel in one command, so a single undo covers both. The command
    // made here passes to the processor, which takes charge of deleting it.
    return history && history->Submit(new FiltersCommand(view_, filters_, applied_));
}

void Filters::onApply(wxCommandEvent&)
{
    writeBack();
}

void Filters::onOk(wxCommandEvent& event)
{
    // Enter on a row of the list both activates the row (which adds the
    // filter) and, by the toolkit's doing, the default button a moment
    // later. That second half of the same key press is no OK: the keyboard
    // is still on the list.
    const bool sameEnter = activatedAt_ != 0 && wxWindow::FindFocus() == available_ &&
                           wxGetLocalTimeMillis() - activatedAt_ < kEnterEcho;
    // Cleared whichever way the test went, so one activation can swallow at most one OK.
    activatedAt_ = 0;
    if (sameEnter)
        return;
    // Held back by the history's gate (the user told why), the window stays.
    if (!writeBack())
        return;
    // Skipping passes the event on to wxDialog, whose own OK handling closes the window.
    event.Skip();
}

void Filters::onHelp(wxCommandEvent&)
{
    showDialogHelp(kFiltersHelpSection);
}

void showFilters(ProjectView& view, wxWindow*)
{
    // Without a project writeBack could store nothing, so the dialog is not opened.
    if (!view.project())
        return;
    Filters dialog(&view, nullptr, 10000, _("Filters"));
    dialog.ShowModal();
}
