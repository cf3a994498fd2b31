// The typing of the Predecessors and Successors panes' cells: what an open
// cell holds and what waits for its cell, applied to its row or refused,
// kept through refills and across the keys' trips out of the project.
#include "dialogs/predsuccpanel.h"

#include <algorithm>
#include <cstdint>

#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/textctrl.h>

#include "base/notifier.h"
#include "dialogs/predsucclinks.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"

namespace {

// The one filter over the focus events of the relationship panes' open
// cells: wxGrid closes a cell, storing its text, whenever the cell's field
// loses the keys, also to a message box, a question or another project's
// tab, whose closing the user did not ask for.
class KeptCells : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_KILL_FOCUS)
            return Event_Skip;
        const auto& focus = static_cast<const wxFocusEvent&>(event);
        for (const PredSuccPanel* panel : panels)
            if (panel->keepsCellOpen(focus))
                return Event_Processed;
        return Event_Skip;
    }

    std::vector<const PredSuccPanel*> panels;
};

KeptCells* gKeptCells = nullptr;

}  // namespace

namespace predsucc {

std::optional<int32_t> lagCountOf(const wxString& text)
{
    if (text.empty())
        return 0;
    long count = 0;
    if (!text.ToLong(&count, 10) || count < INT32_MIN || count > INT32_MAX)
        return std::nullopt;
    return int32_t(count);
}

void keepCellsOf(const PredSuccPanel* panel)
{
    if (!gKeptCells) {
        gKeptCells = new KeptCells;
        wxEvtHandler::AddFilter(gKeptCells);
    }
    gKeptCells->panels.push_back(panel);
}

void forgetCellsOf(const PredSuccPanel* panel)
{
    if (!gKeptCells)
        return;
    auto& panels = gKeptCells->panels;
    panels.erase(std::remove(panels.begin(), panels.end(), panel), panels.end());
    if (panels.empty()) {
        wxEvtHandler::RemoveFilter(gKeptCells);
        delete gKeptCells;
        gKeptCells = nullptr;
    }
}

}  // namespace predsucc

using predsucc::followLink;
using predsucc::lagCountOf;
using predsucc::sameLink;

void PredSuccPanel::tellLost(const std::vector<CellTyping>& lost)
{
    if (lost.empty())
        return;
    // Told once the change that took the relationship away is done: it may
    // be running still.
    std::vector<wxString> texts;
    for (const CellTyping& typing : lost)
        texts.push_back(goneText(typing.of, typing.text));
    const wxString caption = isPredecessorPanel_ ? _("Predecessors") : _("Successors");
    wxTheApp->CallAfter([texts, caption] {
        for (const wxString& text : texts)
            qrv::showMessage(text, caption, wxOK | wxICON_EXCLAMATION);
    });
}

wxString PredSuccPanel::goneText(const Relationship& link, const wxString& typed)
{
    if (typed.empty())
        return wxString::Format(
            _("The relationship %s is no longer in the schedule. Nothing was done."),
            link.describe());
    return wxString::Format(_("The relationship %s is no longer in the schedule: \"%s\" typed "
                              "into its row was not stored."),
                            link.describe(), typed);
}

std::optional<PredSuccPanel::CellTyping> PredSuccPanel::openTyping() const
{
    if (committing_ || !grid_ || !shownActivity_ || !grid_->IsCellEditControlEnabled())
        return std::nullopt;
    const int row = grid_->GetGridCursorRow();
    const int col = grid_->GetGridCursorCol();
    wxGridCellEditor* editor = grid_->GetCellEditor(row, col);
    const wxString text = editor->GetValue();
    editor->DecRef();
    if (row == grid_->GetNumberRows() - 1) {
        if (col != ColId || text.empty())
            return std::nullopt;
        return CellTyping{ColId, Relationship(), text};
    }
    // Measured against the stored value: the cell may show a held one.
    if ((col != ColLag && col != ColType) || row < 0 || row >= int(shownRelationships_.size()) ||
        text == storedText(row, col))
        return std::nullopt;
    return CellTyping{col, shownRelationships_[row], text};
}

std::vector<PredSuccPanel::CellTyping> PredSuccPanel::typings() const
{
    const std::optional<CellTyping> open = openTyping();
    std::vector<CellTyping> all;
    for (const CellTyping& typing : held_)
        if (!open || !sameCell(typing, *open))
            all.push_back(typing);
    if (open)
        all.push_back(*open);
    return all;
}

bool PredSuccPanel::sameCell(const CellTyping& a, const CellTyping& b)
{
    if (a.col != b.col)
        return false;
    if (!a.of.getPredecessor() || !b.of.getPredecessor())
        return !a.of.getPredecessor() && !b.of.getPredecessor();
    return sameLink(a.of, b.of);
}

void PredSuccPanel::hold(const CellTyping& typing)
{
    unhold(typing);
    held_.push_back(typing);
}

void PredSuccPanel::unhold(const CellTyping& typing)
{
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [&](const CellTyping& each) { return sameCell(each, typing); }),
                held_.end());
}

bool PredSuccPanel::isHeld(const CellTyping& typing) const
{
    return std::any_of(held_.begin(), held_.end(), [&](const CellTyping& each) {
        return sameCell(each, typing) && each.text == typing.text;
    });
}

void PredSuccPanel::holdOpenCell()
{
    if (const std::optional<CellTyping> open = openTyping())
        hold(*open);
    closeCellEditor();
}

void PredSuccPanel::refillIfStale()
{
    if (!rowsStale_ || updating_)
        return;
    rowsStale_ = false;
    refresh();
}

int PredSuccPanel::rowOf(const CellTyping& typing) const
{
    if (!typing.of.getPredecessor())
        return IsEnabled() && grid_->GetNumberRows() > 0 ? grid_->GetNumberRows() - 1 : -1;
    for (std::size_t row = 0; row < shownRelationships_.size(); ++row)
        if (sameLink(shownRelationships_[row], typing.of))
            return int(row);
    return -1;
}

wxString PredSuccPanel::refusalOf(const CellTyping& typing) const
{
    switch (typing.col) {
        case ColId:
            return entryRefusal(typing.text);
        case ColLag:
            if (lagCountOf(typing.text))
                return wxString();
            return wxString::Format(_("The lag \"%s\" of %s is not a whole number."), typing.text,
                                    typing.of.describe());
        default:
            // A type is chosen from the free ones.
            return wxString();
    }
}

wxString PredSuccPanel::storedText(int row, int col) const
{
    if (row < 0 || row >= int(shownRelationships_.size()))
        return wxString();
    const Relationship& r = shownRelationships_[row];
    if (col == ColLag)
        return wxString::Format("%ld", long(r.getLag().count));
    if (col == ColType) {
        const auto name = typeNames_.find(r.getType());
        return name != typeNames_.end() ? name->second : wxString();
    }
    return grid_->GetCellValue(row, col);
}

bool PredSuccPanel::cellHoldsKeys() const
{
    // As the toolkit holds them: wx's own answer may still name the cell of
    // a project whose tab the user has left.
    return grid_ && IsShownOnScreen() && holdsFocus(grid_);
}

bool PredSuccPanel::keepsCellOpen(const wxFocusEvent& event) const
{
    if (!view_ || !grid_ || !grid_->IsCellEditControlShown())
        return false;
    wxGridCellEditor* editor =
        grid_->GetCellEditor(grid_->GetGridCursorRow(), grid_->GetGridCursorCol());
    wxWindow* control = editor->GetControl();
    editor->DecRef();
    // A text cell; a type's list takes the keys as it pops up, and is
    // closed as it always was.
    if (!dynamic_cast<wxTextCtrl*>(control) || event.GetEventObject() != control)
        return false;
    wxWindow* frame = view_->getFrameWindow();
    for (wxWindow* w = event.GetWindow(); w; w = w->GetParent()) {
        if (w == frame)
            return false;
        // Another top-level window: a dialog, or a pane of the project
        // floated out of its window, which is still the project's.
        if (w->IsTopLevel() && !dynamic_cast<wxAuiFloatingFrame*>(w))
            return true;
    }
    return true;
}

void PredSuccPanel::closeCellEditor()
{
    if (!grid_ || !grid_->IsCellEditControlEnabled())
        return;
    wxGridCellEditor* editor =
        grid_->GetCellEditor(grid_->GetGridCursorRow(), grid_->GetGridCursorCol());
    editor->Reset();
    editor->DecRef();
    const bool wasUpdating = updating_;
    updating_ = true;
    grid_->DisableCellEditControl();
    updating_ = wasUpdating;
}

void PredSuccPanel::reopenCell(CellTyping typing)
{
    const int row = rowOf(typing);
    if (row < 0)
        return;
    // What another cell holds open waits while the keys go to this one.
    holdOpenCell();
    unhold(typing);
    grid_->SetGridCursor(row, typing.col);
    grid_->MakeCellVisible(row, typing.col);
    grid_->EnableCellEditControl();
    if (!grid_->IsCellEditControlEnabled()) {
        hold(typing);
        return;
    }
    wxGridCellEditor* editor = grid_->GetCellEditor(row, typing.col);
    if (auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl())) {
        text->ChangeValue(typing.text);
        text->SetInsertionPointEnd();
        text->SetFocus();
    } else if (auto* combo = dynamic_cast<wxComboBox*>(editor->GetControl())) {
        combo->SetStringSelection(typing.text);
        combo->SetFocus();
    }
    editor->DecRef();
}

bool PredSuccPanel::holdsCellTyping() const
{
    return !typings().empty();
}

wxString PredSuccPanel::cellRefusal() const
{
    for (const CellTyping& typing : typings())
        if (const wxString reason = refusalOf(typing); !reason.empty())
            return reason;
    return wxString();
}

bool PredSuccPanel::applyCellTyping()
{
    const std::vector<CellTyping> all = typings();
    if (all.empty())
        return true;
    if (!cellRefusal().empty())
        return false;
    // The cell's own editor stores nothing: each typing goes to its row
    // here, in the order it was typed, as the cell's change would take it.
    closeCellEditor();
    held_ = all;
    told_.reset();
    // Under a cell's own change the commands below cannot refill the rows.
    if (updating_)
        rowsStale_ = true;
    while (!held_.empty()) {
        const CellTyping typing = held_.front();
        held_.erase(held_.begin());
        const int row = rowOf(typing);
        if (row < 0)
            continue;
        grid_->SetCellValue(row, typing.col, typing.text);
        bool done = true;
        switch (typing.col) {
            case ColId:
                done = relateEnteredActivity(typing.text) != Entered::Refused;
                break;
            case ColLag:
            case ColType: {
                // The relationship as the model holds it now: a step before
                // (the editor's change of an activity's type) may have
                // changed it without the rows being filled anew yet.
                const std::optional<Relationship> held =
                    followLink(typing.of, shownRelationships_, heldRelationships());
                if (!held) {
                    tellLost({typing});
                    continue;
                }
                done = storeCell(typing.col, typing.of, *held, typing.text);
                break;
            }
            default:
                break;
        }
        if (!done) {
            // Refused by its command, which told why: the text waits for its
            // cell, the row showing what is stored, and what was typed after
            // it waits behind it.
            if (const int now = rowOf(typing); now >= 0)
                grid_->SetCellValue(now, typing.col, storedText(now, typing.col));
            held_.insert(held_.begin(), typing);
            return false;
        }
        if (typing.col == ColType) {
            // The relationship has its new type: what else was typed into
            // its row goes to it as it is now.
            const auto type = typeByName_.find(typing.text);
            for (CellTyping& later : held_)
                if (type != typeByName_.end() && later.of.getPredecessor() &&
                    sameLink(later.of, typing.of))
                    later.of.setType(type->second);
        }
    }
    return true;
}

void PredSuccPanel::focusTypedCell()
{
    const std::vector<CellTyping> all = typings();
    if (all.empty())
        return;
    // The one the gate told of: the first whose text is refused, else the
    // first.
    auto typing = std::find_if(all.begin(), all.end(),
                               [&](const CellTyping& each) { return !refusalOf(each).empty(); });
    if (typing == all.end())
        typing = all.begin();
    told_ = *typing;
    const std::optional<CellTyping> open = openTyping();
    if (open && sameCell(*open, *typing)) {
        wxGridCellEditor* editor =
            grid_->GetCellEditor(grid_->GetGridCursorRow(), grid_->GetGridCursorCol());
        if (wxWindow* control = editor->GetControl())
            control->SetFocus();
        editor->DecRef();
        return;
    }
    reopenCell(*typing);
}

void PredSuccPanel::dropCellTyping()
{
    held_.clear();
    told_.reset();
    closeCellEditor();
}
