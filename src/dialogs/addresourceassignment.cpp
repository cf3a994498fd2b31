#include "dialogs/addresourceassignment.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include "app/embeddedgraphics.h"
#include "dialogs/numberfields.h"
#include "dialogs/resourcetext.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "resource/naturalorder.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/listkeys.h"
#include "widgets/textfilterkeys.h"

namespace {

// The allocation's text read whole as a number; nothing for a step of the
// typing ("1e" on the way to "1e3") or text that is none.
std::optional<double> allocationOf(const wxString& text)
{
    double value = 0.0;
    if (text.empty() || !text.ToCDouble(&value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Whether the character `c` is kept out of the allocation: characters of
// numbers and control keys pass.
bool refusedInAllocation(int c)
{
    return !(c < WXK_SPACE || c == WXK_DELETE || c >= WXK_START ||
             wxString("0123456789.,+-eE").Find(wxUniChar(c)) != wxNOT_FOUND);
}

}  // namespace

AddResourceAssignmentDialog::AddResourceAssignmentDialog(ProjectView& view, wxWindow* parent,
                                                         wxWindowID id, const wxString& caption,
                                                         const wxPoint& pos, const wxSize& size,
                                                         long style)
    : view_(view)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style, "dialog");

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    list_ = new wxListView(this, ID_LIST, wxDefaultPosition, wxSize(300, 200),
                           wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, "listCtrl");
    listColumn->Add(list_, 1, wxEXPAND | wxALL, 5);
    // The keys go on from the row chosen, or from the first row.
    keepCurrentRow(*list_);
    row->Add(listColumn, 1, wxEXPAND);
    attributes_ = new wxPanel(this, ID_ATTRIBUTES, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL, "panel");
    row->Add(attributes_, 0, wxEXPAND);
    top->Add(row, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    grid->AddGrowableCol(1);
    const auto label = [this](const char* text) {
        return new wxStaticText(attributes_, wxID_ANY, wxGetTranslation(text));
    };
    grid->Add(label("Fixed attribute:"), 0, wxALIGN_RIGHT | wxALL, 5);
    auto* fixed = new wxBoxSizer(wxVERTICAL);
    radios_[0] = new wxRadioButton(attributes_, ID_TOTAL, _("Total"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    radios_[1] = new wxRadioButton(attributes_, ID_DAILY, _("Daily"));
    radios_[0]->SetValue(true);
    fixed->Add(radios_[0], 0, wxALL, 5);
    fixed->Add(radios_[1], 0, wxALL, 5);
    grid->Add(fixed, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(label("Allocation:"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    allocationText_ = new wxTextCtrl(attributes_, ID_ALLOCATION, "", wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "text");
    // Only characters of numbers may be typed; text left that reads as no
    // number is refused, not dropped (the allocation shown with its units
    // stands as it is). The key of a refused character, shifted or not, is
    // stopped before the entry sees it (widgets/textfilterkeys.h), which
    // would have cleared its selection for the character; characters that
    // come otherwise are refused as they come.
    filterCharacters(*allocationText_,
                     [](wxUniChar c) { return !refusedInAllocation(int(c.GetValue())); });
    allocationText_->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
        // With Alt or Ctrl the key is a command (Alt+O presses OK), no
        // character of the field.
        if (e.AltDown() || e.ControlDown() || !refusedInAllocation(e.GetKeyCode()))
            e.Skip();
        else
            wxBell();
    });
    grid->Add(allocationText_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(label("Accrue At:"), 0, wxALIGN_RIGHT | wxALL, 5);
    auto* accrue = new wxBoxSizer(wxVERTICAL);
    radios_[2] = new wxRadioButton(attributes_, ID_PRORATED, _("Prorated"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    radios_[3] = new wxRadioButton(attributes_, ID_START, _("Start"));
    radios_[4] = new wxRadioButton(attributes_, ID_END, _("End"));
    radios_[2]->SetValue(true);
    for (int i : {2, 3, 4})
        accrue->Add(radios_[i], 0, wxALL, 5);
    grid->Add(accrue, 0, wxALIGN_CENTER_VERTICAL);
    panelSizer->Add(grid, 0, wxEXPAND);
    attributes_->SetSizer(panelSizer);

    watchNumberText(
        *allocationText_, [this](const wxString&) { return !holdsTextOfNoNumber(); },
        [](const wxString& typed) {
            return wxString::Format(_("\"%s\" is not a number."), typed);
        });
    allocationText_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (const auto value = allocationOf(allocationText_->GetValue()))
            allocation_ = *value;
    });
    allocationText_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        onAllocationFocus(true);
        e.Skip();
    });
    // A click that gives the field the keys leaves its text selected whole,
    // as the keys arriving by Tab do, so that typing replaces it: the
    // toolkit would put the cursor where the click was instead. Clicks
    // into the field while it has the keys place the cursor as usual.
    allocationText_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        if (holdsFocus(allocationText_)) {
            e.Skip();
            return;
        }
        allocationText_->SetFocus();
        allocationText_->SelectAll();
    });
    allocationText_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        onAllocationFocus(false);
        e.Skip();
    });
    attributes_->Disable();
    FindWindow(wxID_OK)->Disable();

    images_ = std::make_unique<wxImageList>(16, 16, true);
    for (const char* image : {"user_png", "car_yellowed_png", "lorry_png"}) {
        const wxBitmap& bitmap = EmbeddedGraphics::getBitmap(image);
        images_->Add(bitmap.IsOk() ? bitmap : wxBitmap(16, 16));
    }
    list_->SetImageList(images_.get(), wxIMAGE_LIST_SMALL);
    list_->InsertColumn(0, "Name");
    list_->InsertColumn(1, "Type");
    list_->InsertColumn(2, "Maximum");
    fill(0);
    if (list_->GetItemCount() > 0)
        for (int c = 0; c < 3; ++c)
            list_->SetColumnWidth(c, wxLIST_AUTOSIZE_USEHEADER);
    fitListAndAllocation();
    showAllocation(allocationWithUnits());

    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { onSelectionChanged(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { onSelectionChanged(); });
    list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { fill(e.GetColumn()); });

    SetSizer(top);
    top->SetSizeHints(this);
    Centre();
}

void AddResourceAssignmentDialog::fitListAndAllocation()
{
    // The list as wide as its columns with the scroll bar beside them, so
    // that no column ends under the bar ("120 cubic yards" whole).
    int columns = 0;
    for (int c = 0; c < list_->GetColumnCount(); ++c)
        columns += list_->GetColumnWidth(c);
    const int frame = list_->GetSize().x - list_->GetClientSize().x;
    const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list_);
    const int width = columns + std::max(bar, 0) + std::max(frame, 0);
    if (width > list_->GetMinSize().x)
        list_->SetMinSize(wxSize(width, std::max(list_->GetMinSize().y, 200)));
    // The allocation field wide enough for an allocation with the longest
    // units label of the library ("12.5 cubic yards" whole).
    wxString longest;
    for (const auto& r : rows_) {
        const wxString shown = "-888.888 " + r->getUnitsLabel();
        if (allocationText_->GetTextExtent(shown).x > allocationText_->GetTextExtent(longest).x)
            longest = shown;
    }
    if (longest.empty())
        return;
    const wxSize fitting =
        allocationText_->GetSizeFromTextSize(allocationText_->GetTextExtent(longest));
    if (fitting.x > allocationText_->GetMinSize().x && fitting.x > allocationText_->GetBestSize().x)
        allocationText_->SetMinSize(wxSize(fitting.x, -1));
}

AddResourceAssignmentDialog::~AddResourceAssignmentDialog()
{
    if (list_)
        list_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

wxRadioButton* AddResourceAssignmentDialog::radio(int id) const
{
    for (wxRadioButton* r : radios_)
        if (r && r->GetId() == id)
            return r;
    return nullptr;
}

void AddResourceAssignmentDialog::fill(int sortColumn)
{
    // A new order keeps the resource chosen, and what is typed for it.
    const std::shared_ptr<Resource> chosen = getResource();
    list_->DeleteAllItems();
    list_->Freeze();
    rows_.clear();
    if (const ActivityManager* schedule = view_.activityManager())
        for (const auto& [name, r] : schedule->resourceLibrary().resources())
            rows_.push_back(r);
    std::sort(rows_.begin(), rows_.end(), resourceNameLess);
    if (sortColumn == 1)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const auto& a, const auto& b) { return a->type < b->type; });
    else if (sortColumn == 2)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const auto& a, const auto& b) { return a->maximum < b->maximum; });
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Resource& r = *rows_[i];
        const long item = list_->InsertItem(long(i), r.getName(), resourceImageIndex(r.type));
        list_->SetItem(item, 1, resourceTypeText(r.type));
        list_->SetItem(item, 2, maximumText(r));
        list_->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(&r));
    }
    list_->Thaw();
    const auto row = std::find(rows_.begin(), rows_.end(), chosen);
    if (chosen && row != rows_.end()) {
        const long item = long(row - rows_.begin());
        list_->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list_->EnsureVisible(item);
    }
    onSelectionChanged();
}

std::shared_ptr<Resource> AddResourceAssignmentDialog::getResource() const
{
    const long item = list_->GetFirstSelected();
    if (item < 0 || item >= long(rows_.size()))
        return {};
    return rows_[std::size_t(item)];
}

ResourceAssignment::FixedType AddResourceAssignmentDialog::getFixedType() const
{
    return radios_[1]->GetValue() ? ResourceAssignment::Base : ResourceAssignment::Total;
}

ResourceAssignment::AccrueAt AddResourceAssignmentDialog::getAccrueAt() const
{
    if (radios_[3]->GetValue())
        return ResourceAssignment::Start;
    if (radios_[4]->GetValue())
        return ResourceAssignment::End;
    return ResourceAssignment::Prorated;
}

wxString AddResourceAssignmentDialog::allocationWithUnits() const
{
    const auto resource = getResource();
    if (!resource)
        return {};
    return wxString::Format("%g ", allocation_) + resource->getUnitsLabel();
}

void AddResourceAssignmentDialog::onAllocationFocus(bool gained)
{
    if (gained) {
        showAllocation(wxString::Format("%g", allocation_));
        allocationText_->SelectAll();
    } else {
        showAllocation(allocationWithUnits());
    }
}

void AddResourceAssignmentDialog::onSelectionChanged()
{
    const bool selected = list_->GetFirstSelected() >= 0;
    // Keys on the panel (the allocation typed, the list's order then
    // changed by a click on its heading) go to the list it belongs to.
    enableKeepingFocus(attributes_, selected, list_);
    enableKeepingFocus(FindWindow(wxID_OK), selected, list_);
    showAllocation(allocationWithUnits());
}

bool AddResourceAssignmentDialog::holdsTextOfNoNumber() const
{
    // Emptied text asks nothing of the user: the allocation stays at its
    // last value, shown again as the keys leave.
    const wxString text = allocationText_->GetValue();
    if (wxString(text).Trim(true).Trim(false).empty())
        return false;
    return text != shown_ && !allocationOf(text);
}

void AddResourceAssignmentDialog::showAllocation(const wxString& text)
{
    // Typing that is refused stays as typed, whatever the field would show
    // in its place, so that the user mends it.
    if (holdsTextOfNoNumber())
        return;
    shown_ = text;
    allocationText_->ChangeValue(text);
}

std::optional<ChosenAssignment> chooseResourceAssignment(wxWindow* parent, ProjectView& view)
{
    AddResourceAssignmentDialog dialog(view, parent);
    if (dialog.ShowModal() != wxID_OK || !dialog.getResource())
        return std::nullopt;
    return ChosenAssignment{dialog.getResource(), dialog.getFixedType(), dialog.getAllocation(),
                            dialog.getAccrueAt()};
}
