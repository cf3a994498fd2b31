/*
 * Lets the user choose which storepoints are compared with the active layout's own, and set their
 * order, colours and display names. Create copies the layout's list into working_ and builds one
 * row of controls per entry; from then on entry i of working_ and row i of the list stand for the
 * same comparison, so the handlers that add, move or remove change both. Chosen colours go into
 * working_ at once, while typed names stay in their fields until onOk collects them. onOk checks
 * the names and submits the copy through the document's command processor, so Cancel has nothing
 * to undo.
 */
#include "dialogs/comparisonwnd.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/colorbutton.h"
#include "app/embeddedgraphics.h"
#include "base/notifier.h"
#include "command/comparisonscommand.h"
#include "dialogs/otherprojectfile.h"
#include "layout/barstyle.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/focusreturn.h"

namespace {

// The event table sends clicks to onColourButton by the id range from ID_CMP_FIRST_COLOUR to
// ID_CMP_LAST_COLOUR, so other buttons of this window must keep their ids out of it.
enum {
    ID_CMP_LIST = 10001,
    ID_CMP_CHOICE = 10002,
    ID_CMP_ADD = 10003,
    ID_CMP_MOVE_UP = 10004,
    ID_CMP_MOVE_DOWN = 10005,
    ID_CMP_REMOVE = 10006,
    ID_CMP_CLEAR = 10007,
    ID_CMP_SEPARATOR = 10008,
    ID_CMP_DISPLAY_NAME = 11001,
    ID_CMP_FIRST_COLOUR = 12000,
    ID_CMP_LAST_COLOUR = 22000,
};

// These strings are the keys under which setControl stores a row's controls and getControl finds
// them, so they must match the names given to setColumns. kActive is also the text that marks the
// key row.
const char* const kActive = "Active";
const char* const kColor = "Color";
const char* const kDisplayName = "Display Name";
const char* const kStorepoint = "Storepoint";

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ComparisonWnd, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ComparisonWnd, wxDialog)
    EVT_BUTTON(ID_CMP_ADD, ComparisonWnd::onAdd)
    EVT_BUTTON(ID_CMP_REMOVE, ComparisonWnd::onRemove)
    EVT_BUTTON(ID_CMP_MOVE_UP, ComparisonWnd::onMoveUp)
    EVT_BUTTON(ID_CMP_MOVE_DOWN, ComparisonWnd::onMoveDown)
    EVT_BUTTON(ID_CMP_CLEAR, ComparisonWnd::onClear)
    EVT_BUTTON(wxID_OK, ComparisonWnd::onOk)
    EVT_BUTTON(wxID_HELP, ComparisonWnd::onHelp)
    EVT_COMMAND_RANGE(ID_CMP_FIRST_COLOUR, ID_CMP_LAST_COLOUR, wxEVT_BUTTON, ComparisonWnd::onColourButton)
wxEND_EVENT_TABLE()
    // clang-format on

    ComparisonWnd::ComparisonWnd() = default;

ComparisonWnd::ComparisonWnd(ProjectView* view, wxWindow* parent, wxWindowID id,
                             const wxString& caption, const wxPoint& pos, const wxSize& size,
                             long style)
{
    Create(view, parent, id, caption, pos, size, style);
}

// The view must not be null. Without a project or an active layout this throws before any window
// is made; a false return means the window was not created and its controls do not exist.
bool ComparisonWnd::Create(ProjectView* view, wxWindow* parent, wxWindowID id,
                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                           long style)
{
    view_ = view;
    LayoutData* layout = view_->project() ? view_->project()->activeLayout() : nullptr;
    if (!layout)
        throw std::runtime_error("no active layout");
    // A copy, so that edits stay out of the layout until onOk submits them. onOk also compares it
    // with the layout's list to find out whether anything changed.
    working_ = layout->comparisons();
    const std::shared_ptr<BarDrawingInfo> bar = layout->bar("Bar Activity");
    // White stands in when the bar has no body style. This colour is shown on the key row and
    // given to each comparison that onAdd creates.
    defaultColour_ = bar->bar.body ? bar->bar.body->colour : *wxWHITE;
    colourId_ = ID_CMP_FIRST_COLOUR;

    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    createControls();
    GetSizer()->Fit(this);
    // The fitted size replaces the size passed in and becomes the smallest the user can drag the
    // window to.
    SetMinSize(GetSize());
    Centre();
    // Needs both the controls and working_: it fills choice_, leaves out the storepoints already
    // in working_, and asks keysTarget about the list, which has no rows yet.
    fillStorepointChoice();
    for (const Comparison& entry : working_)
        addComparisonRow(entry);
    list_->Layout();
    list_->widenToRows();
    updateButtons(-1);
    // Bound last, so a selection event raised while the rows are being built does not reach
    // onRowSelected.
    Bind(wxEVT_COMMAND_FIELDLIST_SELECTED, &ComparisonWnd::onRowSelected, this, ID_CMP_LIST);
    return true;
}

void ComparisonWnd::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    // Counted from 0, row 1 and column 0 meet at the list, which therefore takes the spare space
    // when the window grows.
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    choice_ = new wxChoice(this, ID_CMP_CHOICE);
    grid->Add(choice_, 1, wxEXPAND);
    grid->Add(new wxButton(this, ID_CMP_ADD, _("Add")), 0);
    list_ = new FieldListCtrl(this, ID_CMP_LIST, wxDefaultPosition, wxSize(380, 160));
    list_->setColumns({{kActive, kActive, false, 1, 1, -2},
                       {kColor, kColor, false, 1, 1, -2},
                       {kDisplayName, kDisplayName, false, 1, 1, -2},
                       {kStorepoint, kStorepoint, true, 0, 1, -1}});
    grid->Add(list_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, ID_CMP_MOVE_UP, _("Move Up")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_CMP_MOVE_DOWN, _("Move Down")), 0, wxEXPAND);
    buttons->AddSpacer(5);
    buttons->Add(new wxButton(this, ID_CMP_REMOVE, _("Remove")), 0, wxEXPAND);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_CMP_CLEAR, _("Clear")), 0, wxEXPAND);
    grid->Add(buttons, 0, wxEXPAND);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    auto* tip = new wxBoxSizer(wxHORIZONTAL);
    // If the picture cannot be loaded, a bitmap of the same 22 by 22 size takes its place and the
    // tip's layout stays the same.
    wxBitmap info = EmbeddedGraphics::getBitmap("dialog_information_png");
    if (!info.IsOk())
        info = wxBitmap(22, 22);
    tip->Add(new wxStaticBitmap(this, wxID_STATIC, info, wxDefaultPosition, wxSize(22, 22)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    tip->Add(new wxStaticText(this, wxID_STATIC,
                              _("Tip: Only the Active storepoint is modifiable.  Inactive "
                                "storepoints are read-only.")),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(tip, 0);
    top->Add(new wxStaticLine(this, ID_CMP_SEPARATOR), 0, wxEXPAND | wxALL, 5);
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    standard->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    standard->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    standard->Realize();
    top->Add(standard, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

// Gives null when no child has the id or the child is not a wxButton.
wxButton* ComparisonWnd::button(int id) const
{
    return dynamic_cast<wxButton*>(FindWindow(id));
}

// The key comparison is the one whose storepoint is the active layout's own, compared by identity
// and not by name. An entry without a storepoint is not the key. Remove refuses the key, Clear
// keeps it, and its colour button is disabled.
bool ComparisonWnd::isKey(const Comparison& entry) const
{
    LayoutData* layout = view_->project()->activeLayout();
    return layout && entry.storepoint && entry.storepoint.get() == layout->storepoint();
}

// Steps colourId_ on before testing it, so the first id given out is 12001; past 22000 it starts
// again at 12001. Ids still used by a window in the dialog are passed over, which matters after a
// wrap, when rows from early on may still exist. The loop has enough tries to test each id in the
// range before it gives up with wxID_ANY.
int ComparisonWnd::nextColourButtonId()
{
    for (int tries = 0; tries <= ID_CMP_LAST_COLOUR - ID_CMP_FIRST_COLOUR; ++tries) {
        ++colourId_;
        if (colourId_ > ID_CMP_LAST_COLOUR)
            colourId_ = ID_CMP_FIRST_COLOUR + 1;
        if (!FindWindow(colourId_))
            return colourId_;
    }
    return wxID_ANY;
}

// Appends a row for the entry and returns the row's id, which callers can pass to selectRow. It
// changes the list alone: the caller keeps working_ in step, by having the entry at the matching
// position there. The controls are children of the list's body, not of the dialog.
wxString ComparisonWnd::addComparisonRow(const Comparison& entry)
{
    FieldListCtrl::Row& row = list_->addRow();
    wxWindow* body = list_->body();
    const bool key = isKey(entry);
    row.setControl(kActive, new wxStaticText(body, wxID_ANY, key ? kActive : ""));
    // The key row shows the default colour, whatever colour its entry holds, and its button is
    // disabled so that the user cannot choose another.
    auto* colour =
        new ColorButton(body, nextColourButtonId(), key ? defaultColour_ : entry.colour(),
                        wxDefaultPosition, wxSize(35, 20));
    colour->SetBackgroundColour(*wxWHITE);
    colour->Enable(!key);
    row.setControl(kColor, colour);
    // The name fields of all rows share one id, so a field has to be found through its row and
    // column, not with FindWindow.
    auto* displayName = new wxTextCtrl(body, ID_CMP_DISPLAY_NAME, entry.name());
    // The whole name shows: the field is as wide as its text, never
    // narrower than a field is anyway.
    const int textWidth = displayName->GetTextExtent(entry.name() + "  ").x;
    // The two added spaces leave a little room after the text, and GetSizeFromTextSize adds the
    // field's own borders. The height of -1 leaves that dimension unconstrained.
    displayName->SetMinSize(wxSize(
        std::max(displayName->GetBestSize().x, displayName->GetSizeFromTextSize(textWidth).x),
        -1));
    row.setControl(kDisplayName, displayName);
    // A name is shown as typed: an "&" in it is no mnemonic.
    const wxString name = entry.storepoint ? entry.storepoint->getName() : wxString();
    row.setControl(kStorepoint, new wxStaticText(body, wxID_ANY, wxControl::EscapeMnemonics(name)));
    return row.getId();
}

// Takes the selected position, or -1 for none; row is tested first so that -1 is never converted
// to an index. With three rows and position 0, Move Up is off, Move Down is on because 1 is less
// than 3, Remove is on unless the entry is the key, and Clear is on. Call it after both lists have
// changed, since it reads the row count as well as working_.
void ComparisonWnd::updateButtons(int position)
{
    const bool row = position >= 0;
    const std::pair<int, bool> states[] = {
        {ID_CMP_MOVE_UP, row && position > 0},
        {ID_CMP_MOVE_DOWN, row && std::size_t(position) + 1 < list_->getRowCount()},
        {ID_CMP_REMOVE,
         row && std::size_t(position) < working_.size() && !isKey(working_[position])},
        {ID_CMP_CLEAR, list_->getRowCount() > 1},
    };
    // Buttons to be enabled go first and need no target for the keys; those going grey follow,
    // each with keysTarget() as the place to send the keys.
    for (const auto& [id, on] : states)
        if (on)
            enableKeepingFocus(button(id), true, nullptr);
    for (const auto& [id, on] : states)
        if (!on)
            enableKeepingFocus(button(id), false, keysTarget());
}

wxWindow* ComparisonWnd::keysTarget() const
{
    // An empty list has no row 0 to look up, as happens on the first fill from Create.
    if (list_->getRowCount() == 0)
        return list_;
    const int position = selectedPosition();
    const unsigned at = position >= 0 ? unsigned(position) : 0;
    wxWindow* name = list_->getRow(list_->getRowId(at)).getControl(kDisplayName);
    return name ? name : list_;
}

// Rebuilds the choice from the project's storepoints that are not in working_. With A, B and C in
// the project and A and C listed, B alone is offered. Call it after each change to which
// storepoints working_ holds, or the choice would offer one twice or miss one that was removed.
void ComparisonWnd::fillStorepointChoice()
{
    available_.clear();
    for (const StorepointPtr& storepoint : view_->project()->storepointSet()) {
        const bool listed = std::any_of(working_.begin(), working_.end(), [&](const Comparison& c) {
            return c.storepoint == storepoint;
        });
        if (!listed)
            available_.push_back(storepoint);
    }
    // The sort comes before the names are appended because onAdd uses the choice's index directly
    // as an index into available_. Storepoints that compare equal keep the project's order.
    std::stable_sort(available_.begin(), available_.end(), storepointCreationLess);
    choice_->Clear();
    for (const StorepointPtr& storepoint : available_)
        choice_->Append(storepoint->getName());
    // Add, having added the last storepoint there was, hands the keys to
    // the list.
    enableKeepingFocus(choice_, !available_.empty(), keysTarget());
    enableKeepingFocus(button(ID_CMP_ADD), !available_.empty(), keysTarget());
}

int ComparisonWnd::selectedPosition() const
{
    if (!list_->hasSelection())
        return -1;
    return int(list_->getRowIndex(list_->getSelectedRowId()));
}

void ComparisonWnd::onRowSelected(wxCommandEvent& event)
{
    updateButtons(event.GetInt());
    // A row chosen by a click on one of its texts, which take no keys,
    // would leave them in the field of the row that held them before, and
    // the next letter would rename that comparison: the chosen row takes
    // them, as a click on its blank part gives them.
    const int chosen = event.GetInt();
    // The chosen row is skipped, so a click into its own name field leaves the keys there. One
    // control with the focus in another row is enough to decide, hence the early return.
    for (unsigned i = 0; i < list_->getRowCount(); ++i) {
        if (int(i) == chosen)
            continue;
        for (const auto& [column, control] : list_->getRow(list_->getRowId(i)).getControls())
            if (holdsFocus(control)) {
                list_->focusRows();
                return;
            }
    }
}

void ComparisonWnd::onAdd(wxCommandEvent&)
{
    const int item = choice_->GetSelection();
    if (available_.empty() || item == wxNOT_FOUND || std::size_t(item) >= available_.size())
        return;
    Freeze();
    // Held by value, because fillStorepointChoice below clears available_ and a reference into it
    // would dangle.
    const StorepointPtr storepoint = available_[item];
    working_.emplace_back(storepoint, defaultColour_, storepoint->getName());
    list_->selectRow(addComparisonRow(working_.back()));
    // Runs after working_ has gained the entry, so that the storepoint just added drops out of the
    // choice.
    fillStorepointChoice();
    list_->Layout();
    list_->widenToRows();
    Thaw();
    // The new entry was appended, so its position is the last one.
    updateButtons(int(working_.size()) - 1);
}

// Does nothing without a selection or when the selected entry is the key. The storepoint that is
// removed returns to the choice, because the refill finds it missing from working_.
void ComparisonWnd::onRemove(wxCommandEvent&)
{
    const int p = selectedPosition();
    if (p < 0 || std::size_t(p) >= working_.size() || isKey(working_[p]))
        return;
    Freeze();
    working_.erase(working_.begin() + p);
    list_->removeSelectedRow();
    fillStorepointChoice();
    Thaw();
    // The selection is asked for again, since p was the position of a row that no longer exists.
    updateButtons(selectedPosition());
}

void ComparisonWnd::onMoveUp(wxCommandEvent&)
{
    const int p = selectedPosition();
    if (p <= 0)
        return;
    // Copied before the erase, which destroys the original. With A, B, C and p = 2, the erase
    // leaves A, B and the insert at 1 gives A, C, B.
    const Comparison moved = working_[p];
    working_.erase(working_.begin() + p);
    working_.insert(working_.begin() + (p - 1), moved);
    // The row moves with its controls, so a name typed but not yet collected goes along with its
    // comparison.
    list_->moveRowUp(list_->getSelectedRowId());
    updateButtons(p - 1);
}

void ComparisonWnd::onMoveDown(wxCommandEvent&)
{
    const int p = selectedPosition();
    // The last entry has nowhere to go: with three entries and p = 2, p + 1 equals the size and
    // nothing happens.
    if (p < 0 || std::size_t(p) + 1 >= working_.size())
        return;
    const Comparison moved = working_[p];
    working_.erase(working_.begin() + p);
    // After the erase the following entries have moved down by one, so p + 1 lands just behind the
    // former neighbour. With A, B, C and p = 0, B, C remains and the insert at 1 gives B, A, C.
    working_.insert(working_.begin() + (p + 1), moved);
    list_->moveRowDown(list_->getSelectedRowId());
    updateButtons(p + 1);
}

// Reduces the list to the key comparison. If no entry is the key, nothing is cleared.
void ComparisonWnd::onClear(wxCommandEvent&)
{
    const auto key = std::find_if(working_.begin(), working_.end(),
                                  [this](const Comparison& c) { return isKey(c); });
    if (key == working_.end())
        return;
    Freeze();
    // Must be a copy: assign replaces the contents of working_, which the iterator points into.
    const Comparison kept = *key;
    working_.assign(1, kept);
    list_->clear();
    list_->selectRow(addComparisonRow(kept));
    fillStorepointChoice();
    list_->Layout();
    Thaw();
    updateButtons(0);
}

void ComparisonWnd::onColourButton(wxCommandEvent& event)
{
    auto* button = dynamic_cast<ColorButton*>(event.GetEventObject());
    if (button && button->chooseColour())
        colourChosen(button);
    event.Skip();
}

// Stores the button's colour in the entry of its row. The row is found from the button itself and
// not from the selection, so the right comparison changes even when another row is selected.
void ComparisonWnd::colourChosen(wxWindow* button)
{
    auto* colour = dynamic_cast<ColorButton*>(button);
    if (!colour)
        return;
    const unsigned i = list_->getRowIndex(list_->locateControl(colour).first);
    if (i < working_.size())
        working_[i].setColour(colour->getColour());
    colour->Refresh();
}

// Skipping the event passes it on to wxDialog's own handling of OK, which closes the window. The
// paths that return without Skip therefore keep it open for the user to correct something or try
// again.
void ComparisonWnd::onOk(wxCommandEvent& event)
{
    // Relies on row i belonging to entry i. The fields are read again at each press of OK, so a
    // name corrected after the message is picked up.
    for (unsigned i = 0; i < working_.size(); ++i)
        if (auto* name = dynamic_cast<wxTextCtrl*>(
                list_->getRow(list_->getRowId(i)).getControl(kDisplayName)))
            working_[i].setName(name->GetValue());
    // The comparison bar styles are found by display name: two compared
    // storepoints under one name would draw in one colour.
    std::set<wxString> names;
    for (unsigned i = 0; i < working_.size(); ++i) {
        const Comparison& entry = working_[i];
        // The key is left out of the test, so a comparison may carry the same display name as the
        // key.
        if (isKey(entry))
            continue;
        // insert reports false for a name already in the set. The test is exact, so "Plan" and
        // "plan" count as different names.
        if (!names.insert(entry.name()).second) {
            // The keys to the later of the two names, before the message
            // (which gives them back there), so the next typing renames it.
            auto* name = dynamic_cast<wxTextCtrl*>(
                list_->getRow(list_->getRowId(i)).getControl(kDisplayName));
            keysToNamedField(name);
            qrv::showMessage(
                wxString::Format(_("Two comparisons have the display name \"%s\". Give each "
                                   "compared storepoint a display name of its own."),
                                 entry.name()),
                _("Comparisons"), wxOK | wxICON_ERROR);
            // Selected once the message has gone: its closing moves the cursor.
            if (name)
                name->SelectAll();
            return;
        }
    }
    LayoutData* layout = view_->project()->activeLayout();
    // Unchanged, the list is left as it is: the styles its comparisons
    // were given in Format > Bars stay, and nothing asks to be saved.
    if (!layout || working_ == layout->comparisons()) {
        event.Skip();
        return;
    }
    // One step of the history, which marks the project changed; refused
    // (the user told why, by the pane whose typing held it back) it keeps
    // the window open with everything in it.
    wxDocument* document = view_->GetDocument();
    wxCommandProcessor* history = document ? document->GetCommandProcessor() : nullptr;
    // The command processor takes ownership of the command, so it must not be deleted here,
    // whether or not it is accepted.
    if (!history || !history->Submit(new ComparisonsCommand(view_, working_)))
        return;
    event.Skip();
}

void ComparisonWnd::onHelp(wxCommandEvent&)
{
    showDialogHelp(kComparisonHelpSection);
}

void showComparisons(ProjectView& view, wxWindow* parent)
{
    // Create throws from inside the constructor, so the construction has to be within the try
    // block along with ShowModal.
    try {
        ComparisonWnd window(&view, parent, 10000, _("Comparisons"));
        window.ShowModal();
    } catch (const std::exception& e) {
        qrv::showMessage(wxString::Format(_("The comparisons cannot be shown: %s"),
                                          wxString::FromUTF8(e.what())),
                         _("Comparisons"), wxOK | wxICON_ERROR);
    }
}
