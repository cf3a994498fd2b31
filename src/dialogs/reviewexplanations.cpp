/*
 * Edits a private copy of a view's explanations through one set of controls, so nothing reaches
 * the project before OK. Create takes a snapshot in before_ and copies it to entries_, and cursor_
 * picks the entry on show. Each step writes the controls back with storeCurrent, moves the cursor,
 * then fills the controls again with showCurrent. Ticked entries stay in entries_ and are merely
 * listed in deletions_; edited() leaves them out, and onOk submits a command when that result
 * differs from the snapshot.
 */
#include "dialogs/reviewexplanations.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/notifier.h"
#include "model/activitymanager.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReviewExplanations, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ReviewExplanations, wxDialog)
    EVT_BUTTON(ReviewExplanations::ID_PREVIOUS, ReviewExplanations::onPrevious)
    EVT_BUTTON(ReviewExplanations::ID_NEXT, ReviewExplanations::onNext)
    EVT_BUTTON(wxID_OK, ReviewExplanations::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    ReviewExplanations::ReviewExplanations() = default;

ReviewExplanations::ReviewExplanations(ProjectView* view, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(view, parent, id, caption, pos, size, style);
}

bool ReviewExplanations::Create(ProjectView* view, wxWindow* parent, wxWindowID id,
                                const wxString& caption, const wxPoint& pos, const wxSize& size,
                                long style)
{
    view_ = view;
    // Without a view or a manager both lists stay empty, and showCurrent then turns both step
    // buttons off.
    if (ActivityManager* manager = view_ ? view_->activityManager() : nullptr)
        before_ = explanationEntries(*manager);
    entries_ = before_;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    cursor_ = 0;
    showCurrent();
    return true;
}

void ReviewExplanations::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(steps, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    previous_ = new wxButton(this, ID_PREVIOUS, _("Previous"));
    steps->Add(previous_, 0, wxALL, 5);
    next_ = new wxButton(this, ID_NEXT, _("Next"));
    steps->Add(next_, 0, wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    const auto row = [this, grid](const wxString& label) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* value = new wxStaticText(this, wxID_STATIC, wxEmptyString);
        grid->Add(value, 1, wxEXPAND | wxALL, 5);
        return value;
    };
    typeValue_ = row(_("Type:"));
    position_ = row(_("Explanation:"));
    activityValue_ = row(_("Activity:"));
    text_ = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(350, 80),
                           wxTE_MULTILINE);
    sizer->Add(text_, 1, wxEXPAND | wxALL, 5);
    delete_ = new wxCheckBox(this, ID_DELETE, _("Delete this Explanation"));
    sizer->Add(delete_, 0, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

bool ReviewExplanations::markedForDeletion(const Key& key) const
{
    // The key pairs the id with the type, so explanations of two types under one id are marked
    // separately.
    return std::find(deletions_.begin(), deletions_.end(), key) != deletions_.end();
}

void ReviewExplanations::showCurrent()
{
    const bool any = cursor_ < entries_.size();
    const bool back = any && cursor_ > 0;
    // With 3 entries and the cursor at 2, back is true and on is false; with a single entry both
    // are false and the text is the fallback for the focus.
    const bool on = any && cursor_ + 1 < entries_.size();
    // A step button that has reached the end hands the keys to the other
    // one, so that the next press steps back rather than typing into the
    // text or ticking the box.
    if (back)
        previous_->Enable();
    // Both enables come before the calls below that may disable a button, since a disabled window
    // cannot take over the focus.
    if (on)
        next_->Enable();
    wxWindow* const text = text_;
    enableKeepingFocus(previous_, back, on ? next_ : text);
    enableKeepingFocus(next_, on, back ? previous_ : text);
    if (!any)
        return;
    const auto& [id, explanation] = entries_[cursor_];
    typeValue_->SetLabel(explanationTypeName(explanation.type));
    position_->SetLabel(wxString::Format("%d of %d", int(cursor_ + 1), int(entries_.size())));
    activityValue_->SetLabel(id);
    // ChangeValue, unlike SetValue, sends no text event, so filling the control does not look like
    // typing.
    text_->ChangeValue(explanation.text);
    delete_->SetValue(markedForDeletion({id, explanation.type}));
}

void ReviewExplanations::storeCurrent()
{
    if (cursor_ >= entries_.size())
        return;
    auto& [id, explanation] = entries_[cursor_];
    explanation.text = text_->GetValue();
    const Key key(id, explanation.type);
    // The list changes only where it and the box disagree, so a key is listed at most once however
    // often its entry is visited.
    const auto found = std::find(deletions_.begin(), deletions_.end(), key);
    if (found != deletions_.end() && !delete_->GetValue())
        deletions_.erase(found);
    else if (found == deletions_.end() && delete_->GetValue())
        deletions_.push_back(key);
}

ExplanationEntries ReviewExplanations::edited() const
{
    // Copies in list order, so a review without edits compares equal to before_ in onOk.
    ExplanationEntries kept;
    for (const auto& entry : entries_)
        if (!markedForDeletion({entry.first, entry.second.type}))
            kept.push_back(entry);
    return kept;
}

void ReviewExplanations::onPrevious(wxCommandEvent&)
{
    // Storing must come before the cursor moves, or the text on show would be written into the
    // neighbouring entry. At the first entry the cursor stays at 0 and the same entry is shown
    // again.
    storeCurrent();
    if (cursor_ > 0)
        --cursor_;
    showCurrent();
}

void ReviewExplanations::onNext(wxCommandEvent&)
{
    storeCurrent();
    if (cursor_ + 1 < entries_.size())
        ++cursor_;
    showCurrent();
}

void ReviewExplanations::onOk(wxCommandEvent& event)
{
    // Skip lets the dialog's own OK handling close the window once this handler returns; without
    // it the dialog would stay open. Standing first, it also covers the early return below.
    event.Skip();
    storeCurrent();
    const ExplanationEntries after = edited();
    if (after == before_ || !view_)
        return;
    wxDocument* document = view_->GetDocument();
    if (wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr)
        processor->Submit(new ExplanationsCommand(view_, _("Review Explanations"), before_, after));
}

bool reviewExplanations(ProjectView& view, wxWindow* parent)
{
    ActivityManager* manager = view.activityManager();
    if (!manager || manager->allExplanations().empty()) {
        qrv::showMessage(_("There are no explanations to review."), _("Review Explanations"), wxOK);
        return false;
    }
    wxCommandProcessor* processor =
        view.GetDocument() ? view.GetDocument()->GetCommandProcessor() : nullptr;
    // Remembered so that the last line can tell whether OK submitted a command: Cancel, or OK
    // without a change, leaves the current command as it was and gives false.
    const wxCommand* last = processor ? processor->GetCurrentCommand() : nullptr;
    ReviewExplanations dialog(&view, parent, 10000, _("Review Explanations"), wxDefaultPosition,
                              wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ShowModal();
    return processor && processor->GetCurrentCommand() != last;
}
