/*
 * Shows a set of relationships as rows of type choices and lag fields, and submits what the user
 * changed or deleted as one command on OK. Create builds the controls and fillRows makes the rows,
 * each carrying a copy of its relationship as payload. That payload identifies the row later: the
 * handlers look it up in the model again instead of trusting the copy. Deletions gather in
 * deletedRelationships_ until OK, while collectChanges compares rows with the model. Lag to...
 * changes the model at once, so onLagTo remakes the rows and carries the typed text across with
 * typedRows and retype.
 */
#include "dialogs/editrelationships.h"

#include <climits>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "base/notifier.h"
#include "command/relationshipcommands.h"
#include "dialogs/findcalendar.h"
#include "dialogs/numberfields.h"
#include "dialogs/predsuccpanel.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/relationshiprules.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "widgets/fieldlistctrl.h"

namespace {

const wxString kPredecessor = "Predecessor";
const wxString kSuccessor = "Successor";
const wxString kType = "Type";
const wxString kLag = "Lag";
const wxString kDriving = "Driving";

// The order in which a row's Type choice lists the types it offers; fillRows leaves out those that
// do not suit the pair.
const Relationship::Type kAllTypes[] = {Relationship::StartToStart, Relationship::StartToFinish,
                                        Relationship::FinishToStart, Relationship::FinishToFinish};

// An optionally signed decimal whole number within 32 bits.
bool parseLag(const wxString& text, int32_t& count)
{
    // One leading sign is taken off and remembered: "-5" leaves "5". A second sign, as in "+-5",
    // is then refused by the digit check, and a sign alone leaves nothing and is refused as empty.
    wxString digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits = digits.Mid(1);
    }
    // Ten digits make at most 9999999999, which fits a long long, so the loop below cannot
    // overflow. Leading zeros count towards the ten: eleven digits are refused whatever their
    // value.
    if (digits.empty() || digits.length() > 10)
        return false;
    long long value = 0;
    for (wxString::const_iterator it = digits.begin(); it != digits.end(); ++it) {
        const long code = long((*it).GetValue());
        if (code < '0' || code > '9')
            return false;
        value = value * 10 + (code - '0');
    }
    // The sign is applied before the range check, because the range is not symmetric:
    // "-2147483648" passes while "2147483648" is refused.
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    // Written only on success; after a refusal the caller's count is what it was before.
    count = int32_t(value);
    return true;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(EditRelationships, wxDialog);

wxBEGIN_EVENT_TABLE(EditRelationships, wxDialog)
    EVT_BUTTON(EditRelationships::ID_DELETE, EditRelationships::onDelete)
    EVT_BUTTON(EditRelationships::ID_LAG_TO, EditRelationships::onLagTo)
    EVT_BUTTON(wxID_OK, EditRelationships::onOK)
wxEND_EVENT_TABLE()

EditRelationships::EditRelationships() = default;

EditRelationships::EditRelationships(ProjectView* view,
                                     const std::vector<Relationship>& relationships,
                                     wxWindow* parent, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
    : view_(view), relationships_(relationships)
{
    // Create runs last because fillRows, which it reaches, reads both view_ and relationships_.
    Create(parent, id, caption, pos, size, style);
}

bool EditRelationships::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from climbing on to the parent window's
    // handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    // Has to follow createControls, which sets the sizer this call takes the window's smallest
    // size from.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void EditRelationships::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    list_ = new FieldListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(-1, 150));
    top->Add(list_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND);
    buttons->Add(new wxButton(this, ID_DELETE, _("Delete")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_LAG_TO, _("Lag to...")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    buttons->Add(10, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("&OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    // Both name maps must be full before fillRows, which labels the choices from typeNames_;
    // typeByName_ is the way back, from the text chosen to the type, in collectChanges.
    typeNames_ = relationshipTypeNames();
    for (const auto& [type, name] : typeNames_)
        typeByName_[name] = type;
    fillRows();
}

void EditRelationships::fillRows()
{
    // Starts from an empty list, since onLagTo calls this again on a list already filled. Text not
    // yet stored is lost here unless the caller has kept it.
    list_->clear();
    std::vector<FieldListCtrl::ColumnDefinition> columns;
    for (const wxString& id : {kPredecessor, kSuccessor, kType, kLag, kDriving}) {
        FieldListCtrl::ColumnDefinition column;
        column.id = id;
        column.title = id;
        column.growable = id == kPredecessor || id == kSuccessor;
        column.hAlign = 1;
        column.vAlign = 1;
        column.width = -2;
        columns.push_back(column);
    }
    list_->setColumns(columns);
    ActivityManager* manager = view_ ? view_->activityManager() : nullptr;
    wxWindow* body = list_->body();
    for (const Relationship& r : relationships_) {
        const Activity* predecessor = r.getPredecessor();
        const Activity* successor = r.getSuccessor();
        // A relationship lacking either end gets no row, so a row's index need not match an index
        // into relationships_. Code that goes from one to the other compares payloads instead.
        if (!predecessor || !successor)
            continue;
        FieldListCtrl::Row& row = list_->addRow();
        // The payload keeps the relationship as it was when the row was made; choosing another
        // type or typing a lag does not alter it.
        row.setData(r);
        auto* from = new wxStaticText(body, wxID_ANY, predecessor->getId());
        from->SetToolTip(predecessor->getDescription());
        row.setControl(kPredecessor, from);
        auto* to = new wxStaticText(body, wxID_ANY, successor->getId());
        to->SetToolTip(successor->getDescription());
        row.setControl(kSuccessor, to);

        auto* type = new wxChoice(body, wxID_ANY);
        const AllowedRelationshipTypes allowed =
            allowedRelationshipTypes(predecessor->getType(), successor->getType());
        // A type is offered when the two activities' types allow it and the pair does not already
        // have a relationship of that type, the row's own excepted. If A and B are linked by both
        // FinishToStart and StartToStart, neither row offers the other's type, so one cannot be
        // turned into a duplicate of the other.
        for (Relationship::Type t : kAllTypes)
            if (allowed[t] && (t == r.getType() || !hasRelationship(predecessor, successor, t)))
                type->Append(typeNames_[t]);
        type->SetStringSelection(typeNames_[r.getType()]);
        row.setControl(kType, type);

        auto* lag = new wxTextCtrl(body, wxID_ANY, wxString::Format("%d", int(r.getLag().count)),
                                   wxDefaultPosition, wxSize(50, -1), 0,
                                   // A decimal point stays where it is typed, for the
                                   // check below to refuse: dropped, "1.5" would be
                                   // taken as 15.
                                   wxTextValidator(wxFILTER_NUMERIC));
        // The count is read once typed whole: text that is no lag is
        // refused as the keys leave the field, on Enter and by the
        // window's buttons.
        const wxString link = r.describe();
        // The second function holds its own copy of the link's description, because it is called
        // long after this pass of the loop has ended.
        watchNumberText(
            *lag,
            [](const wxString& text) {
                int32_t count = 0;
                return parseLag(text, count);
            },
            [link](const wxString& typed) {
                return wxString::Format(_("The lag \"%s\" of %s is not a whole number."), typed,
                                        link);
            },
            _("Invalid Value"));
        row.setControl(kLag, lag);

        // Worked out when the row is made, with the predecessor's calendar; without a manager the
        // box stays clear. It is disabled because it reports a result and is not an input.
        const bool driving = manager && r.isDriving(manager->calendarOf(predecessor));
        auto* box = new wxCheckBox(body, wxID_ANY, wxString());
        box->SetValue(driving);
        box->Disable();
        box->SetToolTip(driving ? "Driving relationship" : "Non-driving relationship");
        row.setControl(kDriving, box);
    }
    list_->Layout();
}

// Goes through the rows and pairs each relationship as the model holds it with the one the row
// asks for. On false the list may already hold changes of rows above the refused one, so a caller
// must not apply it.
bool EditRelationships::collectChanges(
    std::vector<std::pair<Relationship, Relationship>>& changes) const
{
    changes.clear();
    for (unsigned i = 0; i < list_->getRowCount(); ++i) {
        FieldListCtrl::Row& row = list_->getRow(list_->getRowId(i));
        const Relationship* payload = std::any_cast<Relationship>(&row.data());
        if (!payload)
            continue;
        // Looked up afresh by both ends and type, so that the comparison starts from the model's
        // present lag. A result of type Unset means that the relationship is gone, and its row is
        // passed over.
        const Relationship held = findRelationship(payload->getPredecessor(),
                                                   payload->getSuccessor(), payload->getType());
        if (held.getType() == Relationship::Unset)
            continue;
        Relationship changed = held;
        auto* type = dynamic_cast<wxChoice*>(row.getControl(kType));
        // Without a choice, or with a text that names no type, the relationship keeps the type it
        // has.
        const auto chosen = type ? typeByName_.find(type->GetStringSelection()) : typeByName_.end();
        if (chosen != typeByName_.end())
            changed.setType(chosen->second);
        auto* lag = dynamic_cast<wxTextCtrl*>(row.getControl(kLag));
        int32_t count = 0;
        if (!lag || !parseLag(lag->GetValue(), count)) {
            qrv::showMessage(wxString::Format(_("The lag \"%s\" of %s is not a whole number."),
                                              lag ? lag->GetValue() : wxString(), held.describe()),
                             _("Invalid Value"), wxOK | wxICON_EXCLAMATION);
            if (lag)
                lag->SetFocus();
            return false;
        }
        // The lag keeps its unit; only its count was edited.
        changed.setLag(schedule::BaseSpan(count, held.getLag().unit));
        // Rows left as they were add nothing: only real differences reach the command.
        if (changed != held)
            changes.emplace_back(held, changed);
    }
    return true;
}

// A refused lag returns before EndModal, so the dialog stays open with everything typed still in
// it. Changes and deletions go into one command, which makes them a single undo step. Without a
// view, document or command processor the dialog closes and nothing is applied.
void EditRelationships::onOK(wxCommandEvent&)
{
    std::vector<std::pair<Relationship, Relationship>> changes;
    if (!collectChanges(changes))
        return;
    wxDocument* document = view_ ? view_->GetDocument() : nullptr;
    // The second argument of Submit asks the processor to keep the command in its history, where
    // Undo finds it.
    if (wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr)
        processor->Submit(new BulkRelationshipManipCommand(view_, changes, deletedRelationships_),
                          true);
    EndModal(wxID_OK);
}

bool EditRelationships::selectedRelationship(Relationship& payload, Relationship& held) const
{
    // One row is the row whether the user chose it or not (the dialog opens
    // with none chosen); of several, the user says which first.
    if (!list_->hasSelection() && list_->getRowCount() > 1)
        qrv::showMessage(_("Please select a relationship first."), GetTitle(),
                         wxOK | wxICON_INFORMATION);
    // An empty list ends here without a message, as there is nothing to choose; several rows with
    // none chosen end here after the message above.
    if (!list_->hasSelection() && list_->getRowCount() != 1)
        return false;
    FieldListCtrl::Row& row =
        list_->hasSelection() ? list_->getSelectedRow() : list_->getRow(list_->getRowId(0));
    const Relationship* data = std::any_cast<Relationship>(&row.data());
    if (!data)
        return false;
    // True does not mean that the model still has the relationship: held may come back with type
    // Unset, and each caller checks for that itself.
    payload = *data;
    held = findRelationship(payload.getPredecessor(), payload.getSuccessor(), payload.getType());
    return true;
}

// Removes the row at once but leaves the model alone until OK, so Cancel drops the deletion. A
// relationship the model no longer holds only loses its row.
void EditRelationships::onDelete(wxCommandEvent&)
{
    Relationship payload;
    Relationship held;
    if (!selectedRelationship(payload, held))
        return;
    if (held.getType() != Relationship::Unset)
        deletedRelationships_.push_back(held);
    // Must pick the same row as selectedRelationship did: the selected one, or the only one.
    if (list_->hasSelection())
        list_->removeSelectedRow();
    else
        list_->removeRow(list_->getRowId(0));
    // Taken out of the dialog's own list too; otherwise the next fillRows, after a Lag to...,
    // would bring the deleted row back.
    for (auto it = relationships_.begin(); it != relationships_.end(); ++it)
        if (*it == payload) {
            relationships_.erase(it);
            break;
        }
}

void EditRelationships::onLagTo(wxCommandEvent&)
{
    Relationship payload;
    Relationship held;
    // A row whose relationship the model no longer holds has nothing to
    // lag: there is no driving date to count from, and a change submitted
    // for it would name a relationship that is gone.
    if (!selectedRelationship(payload, held) || held.getType() == Relationship::Unset || !view_)
        return;
    // The rows are made anew below: what they hold typed is the user's,
    // for OK to take, and goes back into them.
    const std::vector<TypedRow> typed = typedRows();
    // The view's Lag To leaves the relationship as the model holds it
    // afterwards in the view: changed, or as it was when the lag stayed.
    view_->setContextRelationship(held);
    // The model may be changed when this returns, whatever the user later does with OK or Cancel.
    const bool changed = lagRelationshipTo(*view_, held, this);
    const std::optional<Relationship> lagged = view_->contextRelationship();
    // The lagged relationship goes to the end of the list, so its row moves to the bottom: lagging
    // the first of A, B, C gives B, C, A. This is why retype matches rows by link and not by
    // index.
    for (auto it = relationships_.begin(); it != relationships_.end(); ++it)
        if (*it == payload) {
            relationships_.erase(it);
            if (lagged)
                relationships_.push_back(*lagged);
            break;
        }
    fillRows();
    // The row lagged shows its new lag; cancelled, or left as it was, it
    // keeps what was typed into it too.
    retype(typed, lagged ? *lagged : payload, changed);
}

std::vector<EditRelationships::TypedRow> EditRelationships::typedRows() const
{
    std::vector<TypedRow> typed;
    for (unsigned i = 0; i < list_->getRowCount(); ++i) {
        FieldListCtrl::Row& row = list_->getRow(list_->getRowId(i));
        const Relationship* payload = std::any_cast<Relationship>(&row.data());
        auto* type = dynamic_cast<wxChoice*>(row.getControl(kType));
        auto* lag = dynamic_cast<wxTextCtrl*>(row.getControl(kLag));
        if (payload && type && lag)
            typed.push_back({*payload, type->GetStringSelection(), lag->GetValue()});
    }
    return typed;
}

void EditRelationships::retype(const std::vector<TypedRow>& typed, const Relationship& lagged,
                               bool lagChanged)
{
    // The lag is left out of the comparison, because the relationship just lagged differs from its
    // old payload in exactly that.
    auto sameLink = [](const Relationship& a, const Relationship& b) {
        return a.getPredecessor() == b.getPredecessor() && a.getSuccessor() == b.getSuccessor() &&
               a.getType() == b.getType();
    };
    for (unsigned i = 0; i < list_->getRowCount(); ++i) {
        FieldListCtrl::Row& row = list_->getRow(list_->getRowId(i));
        const Relationship* payload = std::any_cast<Relationship>(&row.data());
        if (!payload)
            continue;
        for (const TypedRow& was : typed) {
            if (!sameLink(was.payload, *payload))
                continue;
            // The remade choice may no longer offer the type picked before; it then keeps the one
            // fillRows selected.
            if (auto* type = dynamic_cast<wxChoice*>(row.getControl(kType));
                type && type->FindString(was.type) != wxNOT_FOUND)
                type->SetStringSelection(was.type);
            // ChangeValue puts the text back without sending a text event, so restoring is not
            // taken for typing. Even text that is no valid lag returns as it was, for OK to
            // refuse.
            if (auto* lag = dynamic_cast<wxTextCtrl*>(row.getControl(kLag));
                lag && !(lagChanged && sameLink(*payload, lagged)))
                lag->ChangeValue(was.lag);
            break;
        }
    }
}

void editContextRelationships(ProjectView& view, wxWindow* parent)
{
    // As the model holds them after the command's gate, which may have
    // stored a lag or type held for one of them in a pane.
    const std::vector<Relationship>& listed = view.contextRelationships();
    std::vector<Relationship> relationships;
    // Each link is followed among the relationships its two activities have now; where nothing
    // matches, the link goes in as listed.
    for (const Relationship& link : listed) {
        std::vector<Relationship> now;
        relationshipsWithin({link.getPredecessor(), link.getSuccessor()}, now);
        relationships.push_back(followLink(link, listed, now).value_or(link));
    }
    if (relationships.empty())
        return;
    // The result of ShowModal is not needed, as onOK submits the command itself before it closes
    // the dialog.
    EditRelationships dialog(&view, relationships, parent, 10000, _("Edit Relationships"),
                             wxDefaultPosition, wxSize(400, 300),
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ShowModal();
}
