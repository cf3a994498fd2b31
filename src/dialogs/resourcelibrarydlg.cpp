/*
 * Shows the schedule's resources as rows and keeps the user's changes in added_, deleted_ and
 * modified_, leaving the library as it is meanwhile. fill() lays those three over the library to
 * build rows_, whose index is also the list's row number, so the handlers go from a selected row
 * to its resource through rowResource(). Adding and editing change the pending sets and then call
 * fill(), while removing takes single rows out of the list and rows_ together. OK runs commit(),
 * which passes the three sets to a command. The sets compare shared pointers, so identity counts
 * there and not equal content.
 */
#include "dialogs/resourcelibrarydlg.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "app/embeddedgraphics.h"
#include "command/resourcecommands.h"
#include "dialogs/resourcetext.h"
#include "layout/currencytext.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "resource/naturalorder.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/windowfit.h"
#include "widgets/listkeys.h"

namespace {

// Pale green marks a row held in added_, pale blue one whose edited value stands in for a library
// resource.
const wxColour kAddedRow(240, 255, 240);
const wxColour kEditedRow(240, 240, 255);

// Drops the fraction, so 7.5 gives 7. Negative values, NaN and anything from 2^32 up give 0,
// because converting a double outside the range of uint32_t is undefined.
uint32_t hoursOf(double unitsPerBase)
{
    const double t = std::trunc(unitsPerBase);
    return t > 0 && t < 4294967296.0 ? static_cast<uint32_t>(t) : 0u;
}

wxString billingText(const Resource& r)
{
    return r.monetaryBase == schedule::Day ? "Daily" : "Hourly";
}

// An hourly rate of 10 with 8 units per base shows 10, then 80 per 8 hour day. A daily rate stands
// alone, and any other base leaves the cell empty.
wxString rateText(const Resource& r)
{
    if (r.monetaryBase == schedule::Hour) {
        const uint32_t hours = hoursOf(r.unitsPerBase);
        return formatCurrency(r.monetaryRate, true) + " (" +
               formatCurrency(r.monetaryRate * hours, true) + " per " +
               wxString::Format("%u", hours) + " hour day)";
    }
    if (r.monetaryBase == schedule::Day)
        return formatCurrency(r.monetaryRate, true);
    return {};
}

}  // namespace

ResourceLibraryDialog::ResourceLibraryDialog(ProjectView& view, wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& pos,
                                             const wxSize& size, long style)
    : view_(view)
{
    // Keeps command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    list_ = new wxListView(this, ID_LIST, wxDefaultPosition, wxSize(-1, 250), wxLC_REPORT);
    // The list takes the room beyond what the buttons need: a share of the
    // row as the window opens would make it eight times their width.
    row->Add(list_, 1, wxEXPAND | wxALL, 5);
    // The keys go on from the row chosen, or from the first row.
    keepCurrentRow(*list_);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, ID_ADD, _("Add")), 0, wxALIGN_CENTER | wxALL, 5);
    buttons->Add(new wxButton(this, ID_DELETE, _("Delete")), 0, wxALIGN_CENTER | wxALL, 5);
    buttons->Add(new wxButton(this, ID_EDIT, _("Edit")), 0, wxALIGN_CENTER | wxALL, 5);
    row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 1, wxEXPAND);
    auto* okCancel = new wxStdDialogButtonSizer();
    okCancel->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    okCancel->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    okCancel->Realize();
    top->Add(okCancel, 0, wxEXPAND | wxALL, 5);

    // The order must match resourceImageIndex(): 0, 1, 2. A bitmap that fails to load is replaced
    // by a blank one of the same size, so that the images after it keep their index.
    images_ = std::make_unique<wxImageList>(16, 16, true);
    for (const char* image : {"user_png", "car_yellowed_png", "lorry_png"}) {
        const wxBitmap& bitmap = EmbeddedGraphics::getBitmap(image);
        images_->Add(bitmap.IsOk() ? bitmap : wxBitmap(16, 16));
    }
    list_->SetImageList(images_.get(), wxIMAGE_LIST_SMALL);
    // The column numbers made here are the ones sortBy() receives and fill() uses, both in its
    // switch and when it sets the cells; a new or moved column must be changed in all of these.
    int column = 0;
    for (const char* title :
         {"Name", "Type", "Maximum", "Billing Method", "Rate", "Cost Per Use"})
        list_->InsertColumn(column++, title);
    // Needs the buttons, the columns and the image list in place, since it looks up the buttons,
    // fills the cells and gives each row its icon.
    fill();

    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateButtons(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { updateButtons(); });
    // fill() has taken the keys off the two buttons before it empties the
    // list: the list cannot take them while its rows are going.
    list_->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [this](wxListEvent&) {
        FindWindow(ID_DELETE)->Disable();
        FindWindow(ID_EDIT)->Disable();
    });
    list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { sortBy(e.GetColumn()); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { add(); }, ID_ADD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { remove(); }, ID_DELETE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { edit(); }, ID_EDIT);
    // Skipping the event lets the dialog's own OK handling close it. When commit() fails the event
    // ends here and the dialog stays open with its changes.
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent& e) {
             if (commit())
                 e.Skip();
         },
         wxID_OK);

    // Returns null when the form is cancelled, which add() and edit() take as no change.
    runForm = [](AddEditResourceDialog& form) -> ResourcePtr {
        return form.ShowModal() == wxID_OK ? form.getResource() : nullptr;
    };
    SetSizer(top);
    top->SetSizeHints(this);
    updateButtons();
    Centre();
}

// SetImageList() leaves ownership with images_, which is destroyed before the base class destroys
// the child windows. Detaching it first keeps the list from holding a dangling pointer.
ResourceLibraryDialog::~ResourceLibraryDialog()
{
    if (list_)
        list_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

// The column is remembered, so the refills after an addition or an edit keep the chosen order.
void ResourceLibraryDialog::sortBy(int column)
{
    sortColumn_ = column;
    fill();
}

void ResourceLibraryDialog::fill()
{
    // The list is filled again without a selection, so Delete and Edit go
    // grey: the keys they hold (Edit's, after the change it made) go to
    // the list while it still has its rows.
    moveFocusOff(FindWindow(ID_DELETE), list_);
    moveFocusOff(FindWindow(ID_EDIT), list_);
    list_->Freeze();
    list_->DeleteAllItems();
    rows_.clear();
    // Collects the replacement values shown in place of library objects, for colouring their rows
    // below.
    std::unordered_set<ResourcePtr> edited;
    if (const ActivityManager* schedule = view_.activityManager())
        for (const auto& [name, r] : schedule->resourceLibrary().resources()) {
            if (deleted_.count(r))
                continue;
            const auto change = modified_.find(r);
            if (change != modified_.end()) {
                rows_.push_back(change->second);
                edited.insert(change->second);
            } else {
                rows_.push_back(r);
            }
        }
    rows_.insert(rows_.end(), added_.begin(), added_.end());
    // Sorting by name first and then stably by the chosen column leaves rows with equal keys in
    // name order: two resources of one type stay alphabetical. Column 0 needs no second pass.
    std::sort(rows_.begin(), rows_.end(), resourceNameLess);
    const auto by = [this](auto key) {
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&key](const ResourcePtr& a, const ResourcePtr& b) { return key(*a) < key(*b); });
    };
    switch (sortColumn_) {
        case 1:
            by([](const Resource& r) { return int(r.type); });
            break;
        case 2:
            std::stable_sort(rows_.begin(), rows_.end(), [](const ResourcePtr& a, const ResourcePtr& b) {
                return naturalLess(maximumText(*a), maximumText(*b));
            });
            break;
        case 3:
            by([](const Resource& r) { return int(r.monetaryBase); });
            break;
        case 4:
            by([](const Resource& r) { return r.monetaryRate; });
            break;
        case 5:
            by([](const Resource& r) { return r.monetaryCostPerUse; });
            break;
        default:
            break;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Resource& r = *rows_[i];
        const long item = list_->InsertItem(long(i), r.getName(), resourceImageIndex(r.type));
        list_->SetItem(item, 1, resourceTypeText(r.type));
        list_->SetItem(item, 2, maximumText(r));
        list_->SetItem(item, 3, billingText(r));
        list_->SetItem(item, 4, rateText(r));
        list_->SetItem(item, 5, formatCurrency(r.monetaryCostPerUse, true));
        // The list keeps a bare pointer; the shared pointer in rows_ keeps the resource alive for
        // as long as the row exists.
        list_->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(&r));
        if (added_.count(rows_[i]))
            list_->SetItemBackgroundColour(item, kAddedRow);
        else if (edited.count(rows_[i]))
            list_->SetItemBackgroundColour(item, kEditedRow);
    }
    // Every column as wide as its title and its texts, an empty list's too;
    // the list, and its window, as wide as the columns.
    for (int c = 0; c < 6; ++c)
        list_->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
    list_->Thaw();
    widenToColumns(*list_);
    updateButtons();
}

// Accepts the -1 that the list gives for no selection and returns null for it, as for a row past
// the end.
ResourceLibraryDialog::ResourcePtr ResourceLibraryDialog::rowResource(long row) const
{
    if (row < 0 || row >= long(rows_.size()))
        return {};
    return rows_[std::size_t(row)];
}

// Searches modified_ by value, since its keys are the library objects and the rows show the
// replacements. An unedited or added resource is not found there and is returned itself.
ResourceLibraryDialog::ResourcePtr ResourceLibraryDialog::libraryResourceOf(
    const ResourcePtr& shown) const
{
    for (const auto& [library, value] : modified_)
        if (value == shown)
            return library;
    return shown;
}

// A pending rename from A to B puts B in the index and frees A, and a deleted resource frees its
// name too.
AddEditResourceDialog::NameIndex ResourceLibraryDialog::workingNames() const
{
    AddEditResourceDialog::NameIndex names;
    if (const ActivityManager* schedule = view_.activityManager())
        for (const auto& [name, r] : schedule->resourceLibrary().resources()) {
            if (deleted_.count(r))
                continue;
            const auto change = modified_.find(r);
            const ResourcePtr& shown = change != modified_.end() ? change->second : r;
            names[shown->getName()] = shown;
        }
    for (const ResourcePtr& r : added_)
        names[r->getName()] = r;
    return names;
}

void ResourceLibraryDialog::add()
{
    const auto names = workingNames();
    AddEditResourceDialog form(AddEditResourceDialog::Add, view_, names, this);
    const ResourcePtr created = runForm(form);
    if (!created)
        return;
    added_.insert(created);
    fill();
    // The resource made is chosen, for Edit and Delete, and in sight.
    const auto at = std::find(rows_.begin(), rows_.end(), created);
    if (at != rows_.end())
        chooseListRow(*list_, long(at - rows_.begin()));
}

void ResourceLibraryDialog::edit()
{
    if (selectedRowCount() != 1)
        return;
    const ResourcePtr shown = rowResource(list_->GetFirstSelected());
    if (!shown)
        return;
    // The resource's own name is taken out, so that the form receives only the names of the
    // others.
    auto names = workingNames();
    names.erase(shown->getName());
    AddEditResourceDialog form(AddEditResourceDialog::Edit, view_, names, this);
    form.setResource(*shown);
    const ResourcePtr edited = runForm(form);
    if (!edited || *edited == *shown)
        return;
    // The pending change is kept relative to the library object. If its rate of 10 is edited to
    // 12, modified_ gains an entry; a second edit to 15 overwrites that entry, and going back to
    // 10 erases it, leaving nothing to commit. An added resource has no library object, so the new
    // value simply replaces it in added_.
    const ResourcePtr library = libraryResourceOf(shown);
    if (*edited == *library && !added_.count(library)) {
        modified_.erase(library);
    } else if (added_.count(library)) {
        added_.erase(library);
        added_.insert(edited);
    } else {
        modified_[library] = edited;
    }
    fill();
}

void ResourceLibraryDialog::remove()
{
    // The rows are collected first and deleted from the last to the first. With rows 1 and 3
    // selected, 3 goes first and 1 still means the same row.
    std::vector<long> selected;
    for (long item = list_->GetFirstSelected(); item >= 0; item = list_->GetNextSelected(item))
        selected.push_back(item);
    list_->Freeze();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const ResourcePtr shown = rowResource(*it);
        if (!shown)
            continue;
        // An added resource just vanishes, as the library never had it. For a library one the
        // pending edit is dropped before the deletion is noted, so no resource is in both
        // modified_ and deleted_.
        if (added_.count(shown)) {
            added_.erase(shown);
        } else {
            const ResourcePtr library = libraryResourceOf(shown);
            modified_.erase(library);
            deleted_.insert(library);
        }
        // The list and rows_ must lose the same row together, or every later row would point to
        // the wrong resource.
        list_->DeleteItem(*it);
        rows_.erase(rows_.begin() + *it);
    }
    list_->Thaw();
    updateButtons();
}

// Submit() takes ownership of the command, runs it and returns whether it succeeded. Without a
// document or a command processor nothing is submitted and the result is false.
bool ResourceLibraryDialog::commit()
{
    wxDocument* document = view_.GetDocument();
    if (!document || !document->GetCommandProcessor())
        return false;
    return document->GetCommandProcessor()->Submit(
        new ResourcesManipCommand(&view_, added_, deleted_, modified_));
}

int ResourceLibraryDialog::selectedRowCount() const
{
    // Counted row by row: the list's own count still holds a selected row
    // that has been deleted.
    int count = 0;
    for (long row = list_->GetFirstSelected(); row >= 0; row = list_->GetNextSelected(row))
        ++count;
    return count;
}

// Delete needs at least one selected row, Edit exactly one, and OK some pending change, so undoing
// the only edit greys OK again.
void ResourceLibraryDialog::updateButtons()
{
    const int count = selectedRowCount();
    // A button that goes grey under the keys (Edit, whose change refills
    // the list and loses its selection; Delete on the rows it deleted; OK
    // once no change is left) hands them to the list.
    enableKeepingFocus(FindWindow(ID_DELETE), count > 0, list_);
    enableKeepingFocus(FindWindow(ID_EDIT), count == 1, list_);
    enableKeepingFocus(FindWindow(wxID_OK), hasChanges(), list_);
    // Keys the list took from a button find a row to start from, as when
    // Tab brings them.
    if (holdsFocus(list_) && list_->GetItemCount() > 0 && list_->GetFocusedItem() < 0)
        list_->Focus(0);
}

// The result of ShowModal() is not needed, because the changes are submitted by the OK handler
// while the dialog is still open.
void showResourceLibrary(ProjectView& view, wxWindow* parent)
{
    ResourceLibraryDialog dialog(view, parent);
    dialog.ShowModal();
}
