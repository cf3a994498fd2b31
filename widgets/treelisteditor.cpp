// In-place editing of a cell: opening the editor over the cell, its keys,
// and storing the result through the end-edit event.
#include "widgets/treelisteditor.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dcclient.h>

#include "widgets/labeledits.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistheaderwindow.h"
#include "widgets/treelistmainwindow.h"
#include "widgets/treelistnode.h"

void TreeListRenameTimer::Notify()
{
    owner_->RenameCurrent();
}

// ---------------------------------------------------------------------------
// The editor

EditTextCtrl::EditTextCtrl(TreeListMainWindow* owner, TreeListNode* node, int column,
                           const wxString& value, const wxString& shown, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxTextCtrl(owner, wxID_ANY, shown, pos, size, style | wxSIMPLE_BORDER, wxDefaultValidator,
                 "text"),
      owner_(owner),
      node_(node),
      column_(column),
      startValue_(value)
{
    Bind(wxEVT_CHAR_HOOK, &EditTextCtrl::OnCharHook, this);
    Bind(wxEVT_CHAR, &EditTextCtrl::OnChar, this);
    Bind(wxEVT_KEY_UP, &EditTextCtrl::OnKeyUp, this);
    Bind(wxEVT_KILL_FOCUS, &EditTextCtrl::OnKillFocus, this);
}

EditTextCtrl::~EditTextCtrl()
{
    // Deleted while still open: close as cancelled, without a second deletion.
    if (!finished_) {
        finished_ = true;
        if (TreeListMainWindow* owner = owner_) {
            owner_ = nullptr;
            owner->EditorFinished(this, node_, column_, startValue_, true);
        }
    }
}

bool EditTextCtrl::Destroy()
{
    Hide();
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
    else
        delete this;
    return true;
}

void EditTextCtrl::Finish(bool cancelled)
{
    if (finished_)
        return;
    finished_ = true;
    if (TreeListMainWindow* owner = owner_) {
        owner_ = nullptr;
        const wxString result = cancelled ? startValue_ : GetValue();
        owner->EditorFinished(this, node_, column_, result, result == startValue_);
    }
    Destroy();
}

bool EditTextCtrl::HandleClosingKey(const wxKeyEvent& event)
{
    if (finished_)
        return false;
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            Finish(false);
            return true;
        case WXK_ESCAPE:
            Finish(true);
            return true;
        default:
            return false;
    }
}

// The window sees a key as a char hook before the dialog around it does:
// Enter and Escape end here instead of pressing a default button.
void EditTextCtrl::OnCharHook(wxKeyEvent& event)
{
    if (!HandleClosingKey(event))
        event.Skip();
}

void EditTextCtrl::OnChar(wxKeyEvent& event)
{
    if (!HandleClosingKey(event))
        event.Skip();
}

void EditTextCtrl::FitText()
{
    if (finished_ || !owner_)
        return;
    // Widen to fit the text, up to the right border of the rows' window.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    wxCoord w = 0;
    dc.GetTextExtent(GetValue() + "M", &w, nullptr);
    const wxPoint pos = GetPosition();
    const wxSize size = GetSize();
    const int ownerWidth = owner_->GetClientSize().x;
    if (pos.x + w > ownerWidth)
        w = ownerWidth - pos.x;
    w = std::max<int>(w, size.x);
    SetSize(pos.x, pos.y, w, size.y);
}

void EditTextCtrl::OnKeyUp(wxKeyEvent& event)
{
    FitText();
    event.Skip();
}

void EditTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    // Clicking elsewhere keeps what was typed.
    if (!finished_)
        Finish(false);
    event.Skip();
}

// ---------------------------------------------------------------------------
// The rows' window's side

wxTextCtrl* TreeListMainWindow::GetEditControl() const
{
    return editControl_;
}

void TreeListMainWindow::OpenReopenedEdit()
{
    reopenQueued_ = false;
    TreeListNode* reopen = reopenNode_;
    reopenNode_ = nullptr;
    const std::optional<wxString> reopenText = std::move(reopenText_);
    reopenText_.reset();
    if (reopen)
        EditLabel(reopen, reopenColumn_, reopenText);
}

void TreeListMainWindow::DropReopeningEdit()
{
    reopenNode_ = nullptr;
    reopenText_.reset();
}

wxTimer& TreeListMainWindow::RenameTimer()
{
    return *renameTimer_;
}

void TreeListMainWindow::RenameCurrent()
{
    EditLabel(current_, currentColumn_);
}

void TreeListMainWindow::EditLabel(TreeListNode* node, int column,
                                   const std::optional<wxString>& text)
{
    if (!node || column < 0 || column >= ColumnCount())
        return;
    if (finishingEdits_ > 0) {
        // Asked from an end-edit handler: open once the closing editor has
        // finished and handed the focus back, or it would close the new one.
        reopenNode_ = node;
        reopenColumn_ = column;
        reopenText_ = text;
        if (!reopenQueued_) {
            reopenQueued_ = true;
            // In a window the user has left for another program's, once the
            // user is back: an editor opened there would take the desktop's
            // focus back to it.
            CallAfter([this] { whenWindowActive(*this, [this] { OpenReopenedEdit(); }); });
        }
        return;
    }
    // An editor still open closes first, with its own row in its end event.
    if (editControl_) {
        pendingNode_ = node;  // cleared if a handler deletes the row
        editControl_->Finish(true);
        node = pendingNode_;
        pendingNode_ = nullptr;
        if (!node || editControl_)
            return;
    }

    editNode_ = node;
    wxTreeEvent begin(wxEVT_TREE_BEGIN_LABEL_EDIT, owner_->GetId());
    begin.SetInt(column);
    SendTreeEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, node, &begin);
    if (!begin.IsAllowed()) {
        editNode_ = nullptr;
        return;
    }
    if (editNode_ != node || editControl_)
        return;  // the row went, or a handler opened an editor itself
    LayoutIfDirty();

    int x = 0, width = 0;
    if (column == mainColumn_) {
        x = node->textX - 2;
        width = node->width + 4;
    } else {
        x = header_->ColumnStart(column);
        width = header_->GetColumnWidth(column) + 4;
    }
    long style = 0;
    switch (header_->GetColumnAlignment(column)) {
        case wxALIGN_LEFT:
            x -= 1;
            break;
        case wxALIGN_RIGHT:
            style = wxTE_RIGHT;
            break;
        case wxALIGN_CENTRE:
            x -= 1;
            style = wxTE_CENTRE;
            break;
        default:
            break;
    }
    x -= 2;
    width += 4;
    const int y = node->y - 1;
    const int height = node->height + 3;
    const wxPoint pos = CalcScrolledPosition(wxPoint(x, y));

    editColumn_ = column;
    // A name refused as the keys leave for another program's window opens
    // again once the user is back.
    watchWindowsLeft();
    const wxString stored = node->GetText(column);
    editControl_ = new EditTextCtrl(this, node, column, stored, text.value_or(stored), pos,
                                    wxSize(width, height), style);
    // A text other than the cell's may be wider than the cell.
    editControl_->FitText();
    editControl_->SetFocus();
}

void TreeListMainWindow::EditorFinished(EditTextCtrl* editor, TreeListNode* node, int column,
                                        const wxString& text, bool cancelled)
{
    // Each editor clears only what is its own.
    if (editControl_ == editor) {
        editControl_ = nullptr;
        editNode_ = nullptr;
        editColumn_ = -1;
    }
    TreeListNode* outerFinishing = finishingNode_;
    finishingNode_ = node;
    ++finishingEdits_;
    wxTreeEvent event(wxEVT_TREE_END_LABEL_EDIT, owner_->GetId());
    event.SetLabel(text);
    event.SetInt(column);
    event.SetEditCanceled(cancelled);
    SendTreeEvent(wxEVT_TREE_END_LABEL_EDIT, node, &event);
    --finishingEdits_;
    // The handler may have deleted the row: then there is nothing to store.
    if (!cancelled && event.IsAllowed() && finishingNode_)
        SetItemText(finishingNode_, event.GetInt(), event.GetLabel());
    finishingNode_ = outerFinishing;
    if (!editControl_ && !IsBeingDeleted())
        SetFocus();
}
