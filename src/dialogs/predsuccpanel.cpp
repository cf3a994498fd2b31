#include "dialogs/predsuccpanel.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <glog/logging.h>

#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "base/text.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "command/relationshipcommands.h"
#include "dialogs/findcalendar.h"
#include "dialogs/multirelatedlg.h"
#include "dialogs/predsucclinks.h"
#include "editor/keyboardfocus.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/relationshipqueries.h"
#include "model/relationshiprules.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewkeyboard.h"
#include "widgets/focusreturn.h"

using predsucc::followLink;
using predsucc::lagCountOf;
using predsucc::sameLink;

namespace {

// Refreshes in progress in any panel: a refresh that starts inside another
// (the two panels refresh each other through the view) does nothing.
int gRefreshDepth = 0;

const Relationship::Type kAllTypes[] = {Relationship::StartToStart, Relationship::StartToFinish,
                                        Relationship::FinishToStart, Relationship::FinishToFinish};

// The order in which a typed identifier tries the free types.
const Relationship::Type kPreference[] = {Relationship::FinishToStart, Relationship::StartToStart,
                                          Relationship::FinishToFinish,
                                          Relationship::StartToFinish};

wxString formatDate(const boost::posix_time::ptime& t)
{
    return t.is_special() ? wxString() : toWxDateTime(t).FormatDate();
}

// The first type free between the two, in the order a typed identifier
// tries them; Unset when none is.
Relationship::Type freeType(const Activity* predecessor, const Activity* successor)
{
    const AllowedRelationshipTypes allowed =
        allowedRelationshipTypes(predecessor->getType(), successor->getType());
    for (Relationship::Type type : kPreference)
        if (allowed[type] && !hasRelationship(predecessor, successor, type))
            return type;
    return Relationship::Unset;
}

}  // namespace

const std::map<Relationship::Type, wxString>& relationshipTypeNames()
{
    static const std::map<Relationship::Type, wxString> names = {
        {Relationship::StartToStart, "Start to Start"},
        {Relationship::StartToFinish, "Start to Finish"},
        {Relationship::FinishToStart, "Finish to Start"},
        {Relationship::FinishToFinish, "Finish to Finish"},
    };
    return names;
}

// --- PredSuccGrid ---------------------------------------------------------------

wxBEGIN_EVENT_TABLE(PredSuccGrid, AdvancedColumnSizeGrid)
    EVT_GRID_CELL_LEFT_DCLICK(PredSuccGrid::onCellLeftDClick)
    EVT_GRID_CELL_LEFT_CLICK(PredSuccGrid::onCellLeftClick)
    EVT_KEY_DOWN(PredSuccGrid::onKeyDown)
    EVT_GRID_TABBING(PredSuccGrid::onTabbing)
wxEND_EVENT_TABLE()

PredSuccGrid::PredSuccGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : AdvancedColumnSizeGrid(parent, id, pos, size, style)
{
}

void PredSuccGrid::DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr)
{
    if (highlightCurrentCell_)
        AdvancedColumnSizeGrid::DrawCellHighlight(dc, attr);
}

void PredSuccGrid::onCellLeftDClick(wxGridEvent& event)
{
    auto* panel = dynamic_cast<PredSuccPanel*>(GetParent());
    if (!panel) {
        LOG(ERROR) << "PredSuccGrid being used as a child of window which is not a PredSuccPanel";
        return;
    }
    if (event.GetCol() == PredSuccPanel::ColId || event.GetCol() == PredSuccPanel::ColDescription) {
        SetGridCursor(event.GetRow(), event.GetCol());
        panel->goToActivity();
        return;
    }
    event.Skip();
}

void PredSuccGrid::onCellLeftClick(wxGridEvent& event)
{
    event.Skip();
    // A click on the current cell opens it without choosing its row.
    wxWeakRef<PredSuccGrid> self(this);
    CallAfter([self] {
        if (self)
            self->showCursorRow();
    });
}

void PredSuccGrid::onKeyDown(wxKeyEvent& event)
{
    auto* panel = dynamic_cast<PredSuccPanel*>(GetParent());
    if (!panel) {
        LOG(ERROR) << "PredSuccGrid being used as a child of window which is not a PredSuccPanel";
        return;
    }
    if (event.GetKeyCode() == WXK_DELETE && !IsCellEditControlShown()) {
        panel->deleteRelationship();
        return;
    }
    event.Skip();
    // The keys that move the current cell (Return moves it down once its
    // cell is stored) leave its row shown chosen.
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_DOWN:
        case WXK_PAGEUP:
        case WXK_PAGEDOWN:
        case WXK_HOME:
        case WXK_END:
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (!event.HasAnyModifiers()) {
                wxWeakRef<PredSuccGrid> self(this);
                CallAfter([self] {
                    if (self)
                        self->showCursorRow();
                });
            }
            break;
        default:
            break;
    }
}

void PredSuccGrid::stepRow(bool down)
{
    if (down)
        MoveCursorDown(false);
    else
        MoveCursorUp(false);
    showCursorRow();
    if (GetGridCursorRow() >= 0)
        MakeCellVisible(GetGridCursorRow(), std::max(0, GetGridCursorCol()));
}

void PredSuccGrid::showCursorRow()
{
    // The row the keys are on is the one the pane's buttons and keys act
    // on: it is shown chosen, as a click shows it (the grid draws no frame
    // round its current cell).
    const int row = GetGridCursorRow();
    if (row >= 0 && row < GetNumberRows() && !IsInSelection(row, 0))
        SelectRow(row);
}

void PredSuccGrid::onTabbing(wxGridEvent& event)
{
    // An identifier typed into the entry row is ended by Tab and Shift+Tab
    // as by Return: it is related, and the cursor stays on the new entry row
    // for the next one. Moving on first would leave the cursor on the row
    // the relationship takes, where the next keys would go into its cells.
    if (GetGridCursorRow() == GetNumberRows() - 1 && IsCellEditControlEnabled()) {
        DisableCellEditControl();
        return;
    }
    event.Skip();
}

// --- PredSuccPanel --------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(PredSuccPanel, wxPanel);

wxBEGIN_EVENT_TABLE(PredSuccPanel, wxPanel)
    EVT_GRID_CELL_CHANGING(PredSuccPanel::onCellChanging)
    EVT_GRID_CELL_CHANGED(PredSuccPanel::onCellChange)
    EVT_GRID_EDITOR_HIDDEN(PredSuccPanel::onEditorHidden)
    EVT_BUTTON(PredSuccPanel::ID_RELATE_MULTIPLE, PredSuccPanel::onRelateMultiple)
    EVT_BUTTON(PredSuccPanel::ID_GO_TO, PredSuccPanel::onGoTo)
    EVT_BUTTON(PredSuccPanel::ID_LAG_TO, PredSuccPanel::onLagTo)
    EVT_BUTTON(PredSuccPanel::ID_DELETE, PredSuccPanel::onDelete)
    EVT_CLOSE(PredSuccPanel::onClose)
wxEND_EVENT_TABLE()

PredSuccPanel::PredSuccPanel() = default;

PredSuccPanel::~PredSuccPanel()
{
    predsucc::forgetCellsOf(this);
}

PredSuccPanel::PredSuccPanel(ProjectView* view, bool isPredecessorPanel, wxWindow* parent,
                             wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : view_(view), isPredecessorPanel_(isPredecessorPanel)
{
    Create(parent, id, pos, size, style);
    // The view's shortcut keys keep working while the focus is here.
    if (view_)
        SetAcceleratorTable(view_->acceleratorTable());
}

bool PredSuccPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    createControls();
    Bind(wxEVT_CHAR_HOOK, &PredSuccPanel::onCharHook, this);
    predsucc::keepCellsOf(this);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

void PredSuccPanel::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    grid_ = new PredSuccGrid(this, ID_GRID, wxDefaultPosition, wxSize(300, 100),
                             wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER);
    top->Add(grid_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    const std::pair<int, wxString> labels[] = {{ID_RELATE_MULTIPLE, _("Relate multiple")},
                                               {ID_GO_TO, _("Go to")},
                                               {ID_LAG_TO, _("Lag to")},
                                               {ID_DELETE, _("Delete")}};
    for (const auto& [id, label] : labels)
        buttons->Add(new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    typeNames_ = relationshipTypeNames();
    for (const auto& [type, name] : typeNames_)
        typeByName_[name] = type;

    grid_->CreateGrid(1, 7, wxGrid::wxGridSelectRows);
    grid_->SetRowLabelSize(0);
    grid_->SetColLabelSize(20);
    grid_->SetDefaultRowSize(18, true);
    grid_->SetDefaultColSize(65, true);
    grid_->DisableDragRowSize();
    grid_->SetGridLineColour(wxColour(191, 191, 191));
    grid_->SetCellHighlightColour(wxColour(127, 127, 127));
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    grid_->SetLabelFont(font);
    grid_->SetDefaultCellFont(font);
    grid_->SetColFormatNumber(ColLag);
    grid_->SetColFormatBool(ColDriving);
    const wxString headers[] = {_("ID"),      _("Description"), _("Lag"),   _("Type"),
                                _("Driving"), _("Start"),       _("Finish")};
    for (int col = 0; col < 7; ++col)
        grid_->SetColLabelValue(col, headers[col]);
    appendEntryRow();
    grid_->layoutColumns();
}

ActivityManager* PredSuccPanel::schedule() const
{
    return view_ ? view_->activityManager() : nullptr;
}

bool PredSuccPanel::submit(wxCommand* command)
{
    wxDocument* document = view_ ? view_->GetDocument() : nullptr;
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (!processor) {
        delete command;
        return false;
    }
    return processor->Submit(command, true);
}

void PredSuccPanel::appendEntryRow()
{
    grid_->AppendRows(1);
    const int row = grid_->GetNumberRows() - 1;
    for (int col = ColDescription; col <= ColFinish; ++col)
        grid_->SetReadOnly(row, col, true);
    grid_->SetCellAlignment(row, ColDriving, wxALIGN_CENTRE, wxALIGN_CENTRE);
    // The entry row has no relationship yet, so no driving box either.
    grid_->SetCellRenderer(row, ColDriving, new wxGridCellStringRenderer);
}

void PredSuccPanel::clearEntryCell()
{
    const int row = grid_->GetNumberRows() - 1;
    if (row >= 0)
        grid_->SetCellValue(row, ColId, wxString());
}

void PredSuccPanel::refresh()
{
    struct Depth {
        Depth() { ++gRefreshDepth; }
        ~Depth() { --gRefreshDepth; }
    } depth;
    if (gRefreshDepth > 1 || updating_ || !grid_)
        return;
    updating_ = true;
    Freeze();
    // Where the keys were: an identifier typed into the entry row and
    // confirmed with Enter refills the rows, and the next one is typed into
    // the new entry row below them.
    const Activity* wasShown = shownActivity_;
    // Where the user has scrolled the rows to: a refresh (another command,
    // an undo) leaves it there.
    int scrolledX = 0;
    int scrolledY = 0;
    grid_->GetViewStart(&scrolledX, &scrolledY);
    const int cursorRow = grid_->GetGridCursorRow();
    const int cursorCol = std::max(0, grid_->GetGridCursorCol());
    const bool onEntryRow = cursorRow >= 0 && cursorRow == grid_->GetNumberRows() - 1;
    // The relationship the keys were on, and whether its row was shown
    // chosen: a change made in the rows stores it again at the end of the
    // activity's list, and the next keys are still for it.
    const std::optional<Relationship> cursorLink =
        cursorRow >= 0 && cursorRow < int(shownRelationships_.size())
            ? std::optional<Relationship>(shownRelationships_[cursorRow])
            : std::nullopt;
    const bool cursorChosen = cursorRow >= 0 && grid_->IsInSelection(cursorRow, 0);
    // Text typed into a cell stays through the refill, for the row it was
    // typed into (another activity's rows never get it): the cell opens
    // again with it, or it waits while the keys are elsewhere. Deleting the
    // rows under an open editor would store it into a row about to go.
    std::optional<CellTyping> open = openTyping();
    const bool keysInCell = open && cellHoldsKeys();
    std::vector<CellTyping> typed = typings();
    closeCellEditor();
    held_.clear();
    rowsStale_ = false;
    shownActivity_ = nullptr;
    // The rows as they were: typing follows its relationship to the place
    // it takes among the new ones.
    const std::vector<Relationship> before = std::move(shownRelationships_);
    shownRelationships_.clear();
    typeChoices_.clear();

    const auto selection = view_ ? view_->getSelection() : nullptr;
    ActivityManager* manager = schedule();
    if (manager && selection && selection->count() == 1)
        shownActivity_ = selection->focusedActivity();
    // Flags drive nothing: the successor panel of one has nothing to show.
    const bool flagSuccessors = shownActivity_ && !isPredecessorPanel_ &&
                                Activity::isFlag(shownActivity_->getType());
    if (grid_->GetNumberRows() > 0)
        grid_->DeleteRows(0, grid_->GetNumberRows());
    if (!shownActivity_ || flagSuccessors) {
        Disable();
    } else {
        Enable();
        const auto& list =
            isPredecessorPanel_ ? shownActivity_->predecessors() : shownActivity_->successors();
        for (const Relationship& r : list) {
            const int row = grid_->GetNumberRows();
            shownRelationships_.push_back(r);
            grid_->AppendRows(1);
            const Activity* other = isPredecessorPanel_ ? r.getPredecessor() : r.getSuccessor();
            grid_->SetCellValue(row, ColId, other->getId());
            grid_->SetCellValue(row, ColDescription, other->getDescription());
            grid_->SetReadOnly(row, ColId, true);
            grid_->SetReadOnly(row, ColDescription, true);
            grid_->SetCellValue(row, ColLag, wxString::Format("%ld", long(r.getLag().count)));
            // The lag takes any text, so that text that is no lag is
            // refused with a word rather than dropped key by key.
            grid_->SetCellEditor(row, ColLag, new wxGridCellTextEditor);

            const AllowedRelationshipTypes allowed = allowedRelationshipTypes(
                r.getPredecessor()->getType(), r.getSuccessor()->getType());
            wxArrayString choices;
            for (Relationship::Type type : kAllTypes)
                if (allowed[type] && (type == r.getType() ||
                                      !hasRelationship(r.getPredecessor(), r.getSuccessor(), type)))
                    choices.Add(typeNames_[type]);
            grid_->SetCellEditor(row, ColType, new wxGridCellChoiceEditor(choices, false));
            typeChoices_.push_back(choices);
            grid_->SetCellValue(row, ColType, typeNames_[r.getType()]);

            const bool driving = r.isDriving(manager->calendarOf(r.getPredecessor()));
            grid_->SetCellValue(row, ColDriving, driving ? "1" : "0");
            grid_->SetCellAlignment(row, ColDriving, wxALIGN_CENTRE, wxALIGN_CENTRE);
            grid_->SetCellEditor(row, ColDriving, new wxGridCellBoolEditor);
            grid_->SetReadOnly(row, ColDriving, true);

            const Activity::Type otherType = other->getType();
            const bool noStart =
                otherType == Activity::FinishMilestone || otherType == Activity::FinishFlag;
            const bool noFinish =
                otherType == Activity::StartMilestone || otherType == Activity::StartFlag;
            // A milestone on the day the table names it.
            const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
            const MilestoneDays days(layout ? layout->storepoint() : nullptr);
            grid_->SetCellValue(
                row, ColStart,
                noStart ? wxString() : formatDate(days.start(*other, other->currentStart())));
            grid_->SetCellValue(
                row, ColFinish,
                noFinish ? wxString() : formatDate(days.last(*other, other->currentLast())));
            grid_->SetReadOnly(row, ColStart, true);
            grid_->SetReadOnly(row, ColFinish, true);
        }
        appendEntryRow();
        // The same activity's rows keep the cursor on its relationship (or
        // its place, when that is gone); another's start at the top.
        const int last = grid_->GetNumberRows() - 1;
        if (shownActivity_ == wasShown && cursorRow >= 0) {
            int row = onEntryRow ? last : std::min(cursorRow, last);
            if (cursorLink)
                if (const auto now = followLink(*cursorLink, before, shownRelationships_))
                    row = int(std::find_if(shownRelationships_.begin(), shownRelationships_.end(),
                                           [&](const Relationship& r) { return sameLink(r, *now); }) -
                              shownRelationships_.begin());
            grid_->SetGridCursor(row, cursorCol);
            if (cursorChosen || (row < last && holdsFocus(grid_)))
                grid_->SelectRow(row);
        }
    }
    grid_->layoutColumns();
    Thaw();
    // The same activity's rows stay where the user scrolled them; only an
    // identifier just entered brings the entry row below the new
    // relationship into sight, for the next one. Another activity's rows
    // start at the top.
    if (shownActivity_ && shownActivity_ == wasShown) {
        grid_->Scroll(scrolledX, scrolledY);
        if (entered_ && onEntryRow)
            grid_->MakeCellVisible(grid_->GetNumberRows() - 1, ColId);
    } else {
        grid_->Scroll(0, 0);
    }
    updating_ = false;
    bool kept = false;
    if (shownActivity_ && shownActivity_ == wasShown) {
        // A relationship whose type was changed (by its row's own cell, or
        // by the editor's change of an activity's type) keeps what was
        // typed into its row; one that is gone takes it with it, and the
        // user is told.
        std::vector<CellTyping> lost;
        auto follow = [&](CellTyping& typing) {
            if (!typing.of.getPredecessor())
                return true;
            const std::optional<Relationship> now = followLink(typing.of, before, shownRelationships_);
            if (now)
                typing.of = *now;
            return now.has_value();
        };
        for (CellTyping& typing : typed) {
            const CellTyping was = typing;
            if (!follow(typing)) {
                lost.push_back(typing);
                continue;
            }
            if (told_ && sameCell(*told_, was))
                told_ = typing;
            if (rowOf(typing) >= 0) {
                hold(typing);
                kept = true;
            }
        }
        if (open && follow(*open) && keysInCell && isHeld(*open))
            reopenCell(*open);
        tellLost(lost);
    }
    if (!kept)
        told_.reset();
}

wxArrayString PredSuccPanel::typeChoices(int row) const
{
    return row >= 0 && row < int(typeChoices_.size()) ? typeChoices_[row] : wxArrayString();
}

bool PredSuccPanel::hasRelationshipRow() const
{
    const int row = grid_->GetGridCursorRow();
    return row >= 0 && row < grid_->GetNumberRows() - 1 &&
           !grid_->GetCellValue(row, ColId).empty();
}

void PredSuccPanel::onCellChanging(wxGridEvent& event)
{
    event.Skip();
    const int row = event.GetRow();
    if (updating_)
        return;
    // A cell whose refusal was just told closes without a key of the user's
    // (the keys left for the message that told it, or the editor's own
    // close, queued as they left for the press that was held back): the
    // text waits, not told again, and its cell opens again once the keys
    // are back on the rows.
    if (told_ && event.GetCol() == told_->col && row == rowOf(*told_) &&
        event.GetString() == told_->text) {
        event.Veto();
        const CellTyping typing = *told_;
        hold(typing);
        // After the grid's own close, queued as the editor lost the keys in
        // closing: it would close the cell opened before it again.
        wxWeakRef<PredSuccPanel> self(this);
        grid_->CallAfter([self, typing] {
            if (self && self->isHeld(typing) && (self->cellHoldsKeys() || self->keysLost()))
                self->reopenCell(typing);
        });
        return;
    }
    if (event.GetCol() != ColLag || row < 0 || row >= int(shownRelationships_.size()) ||
        lagCountOf(event.GetString()))
        return;
    event.Veto();
    // Told once the grid has closed the cell and moved on as the key asked.
    const wxString typed = event.GetString();
    CallAfter([this, r = shownRelationships_[row], typed] { refuseLag(r, typed); });
}

void PredSuccPanel::refuseLag(const Relationship& relationship, const wxString& typed)
{
    // The cell closes again after the message (the keys leave for it, or
    // the grid's own close was queued as they left): that close holds the
    // text for the cell and is not told again, instead of telling and
    // reopening for ever.
    told_ = CellTyping{ColLag, relationship, typed};
    qrv::showMessage(wxString::Format(_("The lag \"%s\" of %s is not a whole number."), typed,
                                      relationship.describe()),
                     _("Invalid Value"), wxOK | wxICON_EXCLAMATION);
    if (IsEnabled())
        reopenCell(CellTyping{ColLag, relationship, typed});
}

void PredSuccPanel::onEditorHidden(wxGridEvent& event)
{
    event.Skip();
    // A cell's list takes the keys from its editor as it pops up, and the
    // editor closes while they are away (a type chosen with the mouse): the
    // toolkit would give them back to nothing, and the window to its
    // activities, where the next letter would begin a new description. They
    // stay on the rows, where the user worked; keys that went on to another
    // control stay there.
    wxWeakRef<PredSuccPanel> self(this);
    CallAfter([self] {
        if (self && self->keysLost())
            self->grid_->GetGridWindow()->SetFocus();
    });
}

bool PredSuccPanel::keysLost() const
{
    if (!IsShownOnScreen() || !IsEnabled())
        return false;
    auto* top =
        dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<PredSuccPanel*>(this)));
    if (!top || !top->IsActive())
        return false;
    wxWindow* keys = keysHolder(*top);
    return !keys || !canHoldKeys(keys);
}

void PredSuccPanel::onCellChange(wxGridEvent& event)
{
    if (!updating_) {
        // The cell closes with its text: that is this change now, no longer
        // typing the gate below would apply a second time.
        struct Committing {
            explicit Committing(bool& flag) : flag_(flag) { flag_ = true; }
            ~Committing() { flag_ = false; }
            bool& flag_;
        } committing(committing_);
        const int row = event.GetRow();
        switch (event.GetCol()) {
            case ColId:
                if (row == grid_->GetNumberRows() - 1) {
                    // What the other panes hold typed is applied first (the
                    // new relationship's reload would drop it); the
                    // identifier is read before, since that step may fill
                    // the rows anew. Typing a pane refuses keeps the
                    // identifier in its cell, and nothing is related.
                    const wxString typed = grid_->GetCellValue(row, ColId);
                    // What the cell held before is typed over.
                    unhold(CellTyping{ColId, Relationship(), typed});
                    if (view_ && !view_->keepPaneTyping()) {
                        // Still typing of the pane's, which the gate applies
                        // once the other pane is mended, and which closing
                        // asks about: not text left in a cell for the next
                        // refill to drop.
                        hold(CellTyping{ColId, Relationship(), typed});
                        break;
                    }
                    relateEnteredActivity(typed);
                }
                break;
            case ColLag:
            case ColType: {
                const int col = event.GetCol();
                const wxString typed = grid_->GetCellValue(row, col);
                if (row < 0 || row >= int(shownRelationships_.size()))
                    break;
                CellTyping typing{col, shownRelationships_[row], typed};
                unhold(typing);
                // Text that is no lag is refused as the cell closes; should
                // it come this far, the stored count comes back.
                if (col == ColLag && !lagCountOf(typed)) {
                    grid_->SetCellValue(row, col, storedText(row, col));
                    break;
                }
                // What the other cells and panes hold is applied first, and
                // the change is made from the relationship as that leaves
                // it: a type chosen in the same row, or the editor's change
                // of an activity's type, gives it another type, and a lag
                // stored first is the lag the change replaces. Typing a
                // pane refuses keeps this cell's text as typing, which the
                // gate applies once the other pane is mended.
                const std::vector<Relationship> before = shownRelationships_;
                if (view_ && !view_->keepPaneTyping()) {
                    if (const int now = rowOf(typing); now >= 0) {
                        grid_->SetCellValue(now, col, typed);
                        hold(typing);
                    }
                    break;
                }
                // As the model holds it now: the rows may not have been
                // filled anew yet.
                const std::optional<Relationship> held =
                    followLink(typing.of, before, heldRelationships());
                if (!held) {
                    qrv::showMessage(goneText(typing.of, typed),
                                     isPredecessorPanel_ ? _("Predecessors") : _("Successors"),
                                     wxOK | wxICON_EXCLAMATION);
                    break;
                }
                // Refused by its command, which told why: the text stays
                // typing of its row, as above.
                if (!storeCell(col, typing.of, *held, typed)) {
                    if (rowOf(typing) < 0)
                        typing.of = *held;
                    if (const int at = rowOf(typing); at >= 0) {
                        grid_->SetCellValue(at, col, typed);
                        hold(typing);
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    event.Skip();
}

wxString PredSuccPanel::entryRefusal(const wxString& text) const
{
    ActivityManager* manager = schedule();
    if (!manager || !shownActivity_)
        return wxString();
    if (!manager->hasActivity(text))
        return _("There are no activities with that ID.");
    if (text == shownActivity_->getId())
        return _("An activity can not relate to itself.");
    const Activity* entered = manager->findActivity(text);
    const Activity* shown = manager->findActivity(shownActivity_->getId());
    const Activity* predecessor = isPredecessorPanel_ ? entered : shown;
    const Activity* successor = isPredecessorPanel_ ? shown : entered;
    if (predecessor->getType() == Activity::Hammock && successor->getType() == Activity::Hammock)
        return _("You may not relate two hammock activities.");
    if (predecessor->getType() == Activity::Hammock)
        std::swap(predecessor, successor);
    if (freeType(predecessor, successor) == Relationship::Unset)
        return _("All possible relationships between these two activities already exist.");
    return wxString();
}

PredSuccPanel::Entered PredSuccPanel::relateEnteredActivity(const wxString& text)
{
    ActivityManager* manager = schedule();
    if (!manager || !shownActivity_)
        return Entered::Refused;
    const long warn = wxOK | wxICON_EXCLAMATION;
    if (!manager->hasActivity(text)) {
        qrv::showMessage(_("There are no activities with that ID."), _("Invalid Value"), warn);
        clearEntryCell();
        return Entered::Refused;
    }
    if (text == shownActivity_->getId()) {
        qrv::showMessage(_("An activity can not relate to itself."), _("Invalid Value"), warn);
        clearEntryCell();
        return Entered::Refused;
    }
    Activity* entered = manager->findActivity(text);
    Activity* shown = manager->findActivity(shownActivity_->getId());
    Activity* predecessor = isPredecessorPanel_ ? entered : shown;
    Activity* successor = isPredecessorPanel_ ? shown : entered;
    if (predecessor->getType() == Activity::Hammock && successor->getType() == Activity::Hammock) {
        qrv::showMessage(_("You may not relate two hammock activities."), _("Invalid Value"), warn);
        clearEntryCell();
        return Entered::Refused;
    }
    if (predecessor->getType() == Activity::Hammock) {
        const wxString question = "Activity " + predecessor->getId() +
                                  " is a Hammock and cannot be the predecessor in a relationship."
                                  "  Would you like to reverse the relationship?";
        if (qrv::showMessage(question, _("Invalid Relationship"), wxYES_NO | wxICON_QUESTION) !=
            wxYES) {
            clearEntryCell();
            return Entered::Declined;
        }
        std::swap(predecessor, successor);
    }
    const Relationship::Type chosen = freeType(predecessor, successor);
    if (chosen == Relationship::Unset) {
        qrv::showMessage(_("All possible relationships between these two activities already exist."),
                         _("Cannot create relationship"), warn);
        clearEntryCell();
        return Entered::Refused;
    }
    Relationship r(predecessor, successor);
    r.setType(chosen);
    r.setLag(schedule::BaseSpan(0, schedule::Day));
    // The entry row was used: the refresh that follows keeps it in sight.
    entered_ = true;
    const bool made = submit(new RelationshipCreateCommand({r}, view_, true));
    entered_ = false;
    if (made)
        return Entered::Related;
    clearEntryCell();
    return Entered::Refused;
}

std::vector<Relationship> PredSuccPanel::heldRelationships() const
{
    ActivityManager* manager = schedule();
    if (!manager || !shownActivity_ ||
        manager->findActivityIterator(shownActivity_) == manager->activitiesEnd())
        return {};
    return isPredecessorPanel_ ? shownActivity_->predecessors() : shownActivity_->successors();
}

bool PredSuccPanel::storeCell(int col, const Relationship& row, const Relationship& held,
                              const wxString& text)
{
    Relationship changed = held;
    if (col == ColLag) {
        // Text that is no lag is refused before it comes here.
        const std::optional<int32_t> count = lagCountOf(text);
        if (!count)
            return false;
        // An edited lag is counted in the project's unit, whatever the old
        // one's.
        const ProjectData* project = view_->project();
        changed.setLag(schedule::BaseSpan(*count, project ? project->baseUnit() : schedule::Day));
    } else {
        const auto type = typeByName_.find(text);
        if (type == typeByName_.end())
            return true;
        changed.setType(type->second);
    }
    if (changed == held)
        return true;
    const bool wasUpdating = updating_;
    updating_ = true;
    const bool done = submit(new RelationshipManipCommand(held, changed, view_));
    updating_ = wasUpdating;
    // The row shows the relationship as stored now, whether the rows were
    // filled before the typing waiting elsewhere was stored or after.
    // Refused, the cell keeps what was typed or chosen: the caller holds
    // it, or shows what is stored.
    if (done)
        for (std::size_t i = 0; i < shownRelationships_.size(); ++i)
            if (sameLink(shownRelationships_[i], row) || sameLink(shownRelationships_[i], held)) {
                shownRelationships_[i] = changed;
                grid_->SetCellValue(int(i), col, storedText(int(i), col));
                break;
            }
    refillIfStale();
    return done;
}

void PredSuccPanel::onRelateMultiple(wxCommandEvent&)
{
    if (!view_ || !shownActivity_ || !schedule())
        return;
    // Before the dialog: its choices are not made in vain.
    if (!view_->keepPaneTyping() || !shownActivity_)
        return;
    Activity* shown = schedule()->findActivity(shownActivity_->getId());
    if (!shown)
        return;
    std::vector<Relationship> chosen;
    if (!chooseRelatedActivities(*view_, *shown, !isPredecessorPanel_, Relationship::FinishToStart,
                                 chosen) ||
        chosen.empty())
        return;
    submit(new RelationshipCreateCommand(chosen, view_, true));
}

void PredSuccPanel::goToActivity()
{
    if (!hasRelationshipRow() || !schedule())
        return;
    const Activity* target = schedule()->findActivity(grid_->GetCellValue(grid_->GetGridCursorRow(), ColId));
    const auto selection = view_->getSelection();
    if (!target || !selection)
        return;
    // As a click on another row does: the typing goes to the activity it
    // was typed for, and typing the editor refuses holds the step back.
    if (!view_->keepTyping())
        return;
    selection->clear();
    selection->select(target);
    if (wxDocument* document = view_->GetDocument()) {
        ProjectViewUpdateHints hints(UpdateMask::Table | UpdateMask::SidePanels |
                                     UpdateMask::ViewWindows | UpdateMask::ScrollToFocus);
        document->UpdateAllViews(nullptr, &hints);
    }
}

void PredSuccPanel::onGoTo(wxCommandEvent& event)
{
    goToActivity();
    event.Skip();
}

void PredSuccPanel::onLagTo(wxCommandEvent&)
{
    if (!hasRelationshipRow() || !view_)
        return;
    const int row = grid_->GetGridCursorRow();
    if (row >= int(shownRelationships_.size()))
        return;
    // The row's relationship, followed through what the typing stores
    // first (its own row's lag and type among it): the day is asked for
    // the relationship as that leaves it.
    const Relationship link = shownRelationships_[row];
    const std::vector<Relationship> before = shownRelationships_;
    if (!view_->keepPaneTyping())
        return;
    const std::optional<Relationship> now = followLink(link, before, heldRelationships());
    const Relationship relationship = now ? *now : Relationship();
    if (!relationship.getPredecessor()) {
        qrv::showMessage(goneText(link, wxString()),
                         isPredecessorPanel_ ? _("Predecessors") : _("Successors"),
                         wxOK | wxICON_EXCLAMATION);
        return;
    }
    lagRelationshipTo(*view_, relationship, view_->getFrameWindow());
}

void PredSuccPanel::deleteRelationship()
{
    if (!hasRelationshipRow() || !schedule())
        return;
    ActivityManager* manager = schedule();
    const int row = grid_->GetGridCursorRow();
    const wxString id = grid_->GetCellValue(row, ColId);
    const auto selection = view_->getSelection();
    const Activity* focused = selection ? selection->focusedActivity() : nullptr;
    Activity* shown = focused ? manager->findActivity(focused->getId()) : nullptr;
    Activity* other = manager->findActivity(id);
    const std::string quoted = "\"" + qrv::toUtf8(id) + "\"";
    if (isPredecessorPanel_ && !other) {
        LOG(ERROR) << "Predecessor " << quoted << " is NULL while deleting from predecessor window";
        return;
    }
    if (!isPredecessorPanel_ && !shown) {
        LOG(ERROR) << "Predecessor is NULL while deleting from successor window";
        return;
    }
    if (!isPredecessorPanel_ && !other) {
        LOG(ERROR) << "Successor " << quoted << " is NULL while deleting from successor window";
        return;
    }
    if (!shown || row >= int(shownRelationships_.size()))
        return;
    grid_->ClearSelection();
    // The row's relationship as stored: its type cell may show one chosen
    // and held back.
    const Relationship link = shownRelationships_[row];
    // What was typed into the row goes with it (it stays while the row
    // does): the open cell's text too, which the gate below would store
    // first.
    std::vector<CellTyping> ofRow;
    for (const CellTyping& typing : typings())
        if (typing.of.getPredecessor() && sameLink(typing.of, link))
            ofRow.push_back(typing);
    if (const std::optional<CellTyping> open = openTyping();
        open && open->of.getPredecessor() && sameLink(open->of, link))
        closeCellEditor();
    for (const CellTyping& typing : ofRow)
        unhold(typing);
    auto keepRowTyping = [&] {
        for (const CellTyping& typing : ofRow)
            if (const int at = rowOf(typing); at >= 0) {
                grid_->SetCellValue(at, typing.col, typing.text);
                hold(typing);
            }
    };
    // What the other rows and panes hold is stored first, and the
    // relationship deleted as that leaves it (another lag, or another type
    // given by the editor's change of an activity's type).
    const std::vector<Relationship> before = shownRelationships_;
    if (!view_->keepPaneTyping()) {
        keepRowTyping();
        return;
    }
    const std::optional<Relationship> now = followLink(link, before, heldRelationships());
    const Relationship found = now ? *now : Relationship();
    if (found.getType() == Relationship::Unset) {
        LOG(ERROR) << "Could not look up " << qrv::toUtf8(link.typeName())
                   << " relationship between '" << qrv::toUtf8(link.getPredecessor()->getId())
                   << "' and '" << qrv::toUtf8(link.getSuccessor()->getId()) << "'";
        qrv::showMessage(goneText(link, wxString()),
                         isPredecessorPanel_ ? _("Predecessors") : _("Successors"),
                         wxOK | wxICON_EXCLAMATION);
        return;
    }
    for (CellTyping& typing : ofRow)
        typing.of = found;
    if (!submit(new RelationshipDeleteCommand({found}, view_)))
        keepRowTyping();
}

void PredSuccPanel::onDelete(wxCommandEvent& event)
{
    deleteRelationship();
    event.Skip();
}

void PredSuccPanel::onClose(wxCloseEvent& event)
{
    // The pane hides; the panel lives as long as its view.
    if (event.CanVeto())
        event.Veto();
    if (view_)
        view_->togglePane(isPredecessorPanel_ ? "pred" : "succ");
}

void PredSuccPanel::onCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The function keys are the project window's wherever the keys are in
    // the pane: the grid's own F2 would open a cell instead of scheduling.
    // Those the window gives no command go on as they came.
    if (key >= WXK_F1 && key <= WXK_F12 && runMenuKey(*this, event))
        return;
    // A key of the user's: what the cell holds is typed anew, and a Return
    // confirms it as any other.
    told_.reset();
    // Up and Down leave a text cell as Return does, for the row above or
    // below: the toolkit's field would pass them on as a step to another
    // control, closing the cell where it was, and the next typing would
    // change the same row again.
    if ((key == WXK_UP || key == WXK_DOWN) && !event.HasAnyModifiers() && grid_ &&
        grid_->IsCellEditControlShown() &&
        dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
        const std::optional<CellTyping> open = openTyping();
        // Text the cell refuses is told, and its cell opened again.
        const bool refused = open && !refusalOf(*open).empty();
        grid_->DisableCellEditControl();
        if (!refused && !grid_->IsCellEditControlEnabled())
            grid_->stepRow(key == WXK_DOWN);
        return;
    }
    // Escape hands the keys back to the activities, as it does from the
    // editor and the code strip; in a cell being edited it only ends the
    // edit.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() && view_ &&
        !(grid_ && grid_->IsCellEditControlShown())) {
        // Typing waiting for its cell is dropped first, as in an open cell.
        if (!held_.empty()) {
            dropCellTyping();
            return;
        }
        focusActivities(*view_);
        return;
    }
    event.Skip();
}

