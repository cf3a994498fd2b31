#include "resource/assignresources.h"

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/projectdocument.h"
#include "base/notifier.h"
#include "command/activityselection.h"
#include "command/resourcecommands.h"
#include "editor/keyboardfocus.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "resource/fixedfieldctrl.h"
#include "resource/resourcedialogs.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/focusreturn.h"

namespace {

const wxString kAccrueNames[] = {"Start", "End", "Prorated"};

// The count of base units the amounts are spread over; 0 for milestones.
double unitCount(const Activity* activity)
{
    return activity ? activity->atCompletionDuration().count : 0;
}

std::optional<double> readNumber(const wxString& text)
{
    double value = 0.0;
    if (text.empty() || !text.ToCDouble(&value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

wxString formatAmount(double v)
{
    if (std::fabs(v) < 0.000001)
        return "0";
    if (v < 0)
        return "-" + formatAmount(-v);
    if (!std::isfinite(v))
        return wxString::FromCDouble(v);
    const int e = static_cast<int>(std::floor(std::log10(v)));
    if (e < 0)
        return wxString::FromCDouble(v, std::min(-e, 12));
    return wxString::FromCDouble(v, 0);
}

AssignResources::AssignResources(ProjectView& view, wxWindow* parent, wxWindowID id,
                                 const wxString&, const wxPoint& pos, const wxSize& size,
                                 long style)
    : view_(view)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, pos, size, style & ~(wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX), "panel");
    buildControls();
    GetSizer()->SetSizeHints(this);
    updateButtons();
}

void AssignResources::buildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    list_ = new FieldListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(275, 125), wxTAB_TRAVERSAL,
                              "panel");
    top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    libraryButton_ = new wxButton(this, ID_LIBRARY, _("Library..."));
    addButton_ = new wxButton(this, ID_ADD, _("Add..."));
    deleteButton_ = new wxButton(this, ID_DELETE, _("Delete"));
    applyButton_ = new wxButton(this, ID_APPLY, _("Apply"));
    cancelButton_ = new wxButton(this, ID_CANCEL, _("Cancel"));
    buttons->Add(libraryButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(addButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(deleteButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(5, 5, 1);
    buttons->Add(applyButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(cancelButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND);

    std::vector<FieldListCtrl::ColumnDefinition> columns;
    for (const char* name : {"Resource", "Total", "Daily", "Accrue At"})
        columns.push_back({name, name, true, 0, 1, -1});
    list_->setColumns(columns);
    SetSizer(top);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { openLibrary(); }, ID_LIBRARY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { addAssignment(); }, ID_ADD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { deleteSelected(); }, ID_DELETE);
    // The user's Apply: a refused amount gets the keys, so the next typing
    // mends it. A refresh that applies on the way (another activity chosen)
    // leaves them where the user put them. What the editor holds typed is
    // stored first, as the gate of every command stores it, and the
    // change made from what that leaves: a new identifier for the
    // activity, which the change names the assignments by.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (refusal().empty() && !view_.keepPaneTyping())
                return;
            apply(true);
        },
        ID_APPLY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { cancelEdits(); }, ID_CANCEL);
    // Return in an amount stores the pane's edits, as Apply does, the
    // editor's typing first; the keys stay in the amount.
    for (int amount : {int(ID_TOTAL_TEXT), int(ID_DAILY_TEXT)})
        Bind(
            wxEVT_TEXT_ENTER,
            [this](wxCommandEvent&) {
                if (refusal().empty() && !view_.keepPaneTyping())
                    return;
                apply(true);
            },
            amount);
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { onAmountText(e, true); }, ID_TOTAL_TEXT);
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { onAmountText(e, false); }, ID_DAILY_TEXT);
    Bind(wxEVT_RADIOBUTTON, &AssignResources::onNoteChange, this, ID_TOTAL_LOCK);
    Bind(wxEVT_RADIOBUTTON, &AssignResources::onNoteChange, this, ID_DAILY_LOCK);
    Bind(wxEVT_CHOICE, &AssignResources::onNoteChange, this, ID_ACCRUE);
    libraryButton_->Enable(static_cast<bool>(resourceDialogHooks().showLibrary));
    // Escape drops the changes not yet applied, as Cancel does, and the
    // keys stay where they were; with nothing held it hands the keys back
    // to the activities, as it does from the other panes. Kept, the
    // changes would wait unseen for the next click to store them. A list
    // opened under a choice takes Escape first.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            if (modified_)
                cancelEdits();
            else
                focusActivities(view_);
            return;
        }
        event.Skip();
    });
}

void AssignResources::refresh()
{
    // Amounts that cannot be read are the user's typing: while the rows
    // still show the activity they were typed for, they stay to be mended.
    const auto selection = view_.getSelection();
    const Activity* focused = selection ? selection->focusedActivity() : nullptr;
    if (modified_ && focused && focused == shown_ && refusedRow() < list_->getRowCount()) {
        updateButtons();
        return;
    }
    apply();
    reload();
    updateButtons();
}

std::size_t AssignResources::refusedRow() const
{
    for (std::size_t i = 0; i < list_->getRowCount(); ++i) {
        const RowData* data = rowData(i);
        if (data && data->modified && !assignmentFromRow(i))
            return i;
    }
    return list_->getRowCount();
}

bool AssignResources::storeEdits()
{
    if (!modified_)
        return true;
    if (refusedRow() < list_->getRowCount())
        return false;
    apply();
    return true;
}

wxString AssignResources::refusal() const
{
    if (!modified_ || refusedRow() >= list_->getRowCount())
        return wxString();
    return _("An amount of the resource assignments is not a number.");
}

void AssignResources::focusRefusedField()
{
    const std::size_t row = refusedRow();
    const RowData* data = rowData(row);
    if (!data)
        return;
    FixedFieldCtrl* locked =
        dailyField(row)->isLocked() && !data->dailyValid ? dailyField(row) : totalField(row);
    keysToNamedField(locked->text());
}

void AssignResources::reload()
{
    // The row the keys were on, when they are on the list or on a control
    // of a row: the row of the same resource is chosen again among the
    // rows made anew (an applied change moves its assignment to the end),
    // so that Up and Down go on from it; a control of a row gets them back
    // on the same control of that row, so that a store under them (Ctrl+S,
    // F9, another command that reloads the pane) leaves them where the
    // user put them.
    const bool keysOnList = holdsFocus(list_);
    const KeysInRow keys = keysInRow();
    unsigned selectedRow = 0;
    std::shared_ptr<Resource> selectedResource;
    if (list_->hasSelection()) {
        selectedRow = list_->getRowIndex(list_->getSelectedRowId());
        if (const RowData* data = rowData(selectedRow))
            selectedResource = data->assignment.resource;
    }
    if (!keys.column.empty()) {
        selectedRow = unsigned(keys.row);
        selectedResource = keys.resource;
    }
    pendingAdditions_.clear();
    pendingRemovals_.clear();
    list_->clear();
    setModified(false);
    shown_ = nullptr;
    const auto selection = view_.getSelection();
    const ActivityManager* schedule = view_.activityManager();
    if (!selection || selection->count() == 0 || !schedule)
        return;
    const Activity* focused = selection->focusedActivity();
    if (!focused)
        return;
    shown_ = focused;
    list_->Freeze();
    for (const ResourceAssignment& a : schedule->resourceLibrary().assignmentsOfActivity(focused))
        addAssignmentRow(a, false);
    list_->Thaw();
    if (keysOnList && list_->getRowCount() > 0) {
        unsigned row = std::min(selectedRow, unsigned(list_->getRowCount() - 1));
        for (unsigned i = 0; i < list_->getRowCount(); ++i)
            if (const RowData* data = rowData(i);
                selectedResource && data && data->assignment.resource == selectedResource)
                row = i;
        list_->selectRow(list_->getRowId(row));
        if (!keys.column.empty())
            giveKeysBack(keys, row);
    }
}

AssignResources::KeysInRow AssignResources::keysInRow() const
{
    KeysInRow keys;
    for (std::size_t i = 0; i < list_->getRowCount() && keys.column.empty(); ++i) {
        for (const char* column : {"Total", "Daily"}) {
            auto* field = dynamic_cast<FixedFieldCtrl*>(
                list_->getRow(list_->getRowId(unsigned(i))).getControl(column));
            if (!field)
                continue;
            if (holdsFocus(field->text()))
                field->text()->GetSelection(&keys.from, &keys.to);
            else if (holdsFocus(field->lockRadio()))
                keys.lock = true;
            else
                continue;
            keys.column = column;
            break;
        }
        if (keys.column.empty() && holdsFocus(accrueChoice(i)))
            keys.column = "Accrue At";
        if (!keys.column.empty()) {
            keys.row = i;
            if (const RowData* data = rowData(i))
                keys.resource = data->assignment.resource;
        }
    }
    return keys;
}

void AssignResources::giveKeysBack(const KeysInRow& keys, unsigned row)
{
    wxWindow* part = list_->getRow(list_->getRowId(row)).getControl(keys.column);
    wxTextCtrl* text = nullptr;
    if (auto* field = dynamic_cast<FixedFieldCtrl*>(part)) {
        text = keys.lock ? nullptr : field->text();
        part = keys.lock ? static_cast<wxWindow*>(field->lockRadio()) : text;
    }
    if (!part || !part->IsShownOnScreen() || !part->IsEnabled())
        return;
    part->SetFocus();
    // The toolkit marks a field's whole text as it takes the keys: the
    // caret goes back where it stood, so the next key goes on the typing.
    if (text) {
        const long end = text->GetLastPosition();
        text->SetSelection(std::min(keys.from, end), std::min(keys.to, end));
    }
}

void AssignResources::cancelEdits()
{
    // Cancel goes off with the edits it drops: the keys it holds go to the
    // list first, so that the rows made anew choose the edited one again.
    keysToList(cancelButton_);
    reload();
}

void AssignResources::addAssignmentRow(const ResourceAssignment& a, bool isNew)
{
    FieldListCtrl::Row& row = list_->addRow();
    // The controls are made where the list keeps them: a control moved
    // there would be shown only at the next idle time, and the keys given
    // to it before would be taken for lost.
    wxWindow* rows = list_->body();
    row.setControl("Resource", new wxStaticText(rows, wxID_ANY,
                                                a.resource ? a.resource->getName() : wxString(),
                                                wxDefaultPosition, wxDefaultSize, 0, "staticText"));
    auto* total = new FixedFieldCtrl(rows, wxID_ANY, ID_TOTAL_LOCK, ID_TOTAL_TEXT);
    total->changeValue(formatAmount(a.totalUnits()));
    row.setControl("Total", total);
    auto* daily = new FixedFieldCtrl(rows, wxID_ANY, ID_DAILY_LOCK, ID_DAILY_TEXT);
    daily->changeValue(formatAmount(a.unitsPerBase()));
    row.setControl("Daily", daily);
    // A click into either field selects its row.
    for (FixedFieldCtrl* field : {total, daily})
        for (wxWindow* part : std::initializer_list<wxWindow*>{field->lockRadio(), field->text()})
            part->Bind(wxEVT_LEFT_DOWN, [this, field](wxMouseEvent& e) {
                const std::size_t index = rowIndexOf(field);
                if (index < list_->getRowCount())
                    list_->selectRow(list_->getRowId(unsigned(index)));
                e.Skip();
            });
    total->link(daily);
    if (a.fixedType == ResourceAssignment::Base)
        daily->lock();
    else
        total->lock();
    auto* accrue = new wxChoice(rows, ID_ACCRUE, wxDefaultPosition, wxDefaultSize, 3, kAccrueNames,
                                0, wxDefaultValidator, "choice");
    accrue->SetSelection(std::clamp(static_cast<int>(a.accrueAt), 0, 2));
    row.setControl("Accrue At", accrue);
    RowData data;
    data.assignment = a;
    data.isNew = isNew;
    data.total = a.totalUnits();
    data.daily = a.unitsPerBase();
    row.setData(data);
}

std::size_t AssignResources::rowIndexOf(wxWindow* control) const
{
    for (wxWindow* w = control; w && w != list_; w = w->GetParent()) {
        try {
            return list_->getRowIndex(list_->locateControl(w).first);
        } catch (const std::exception&) {
        }
    }
    if (list_->hasSelection())
        return list_->getRowIndex(list_->getSelectedRowId());
    return list_->getRowCount();
}

AssignResources::RowData* AssignResources::rowDataOf(wxWindow* control)
{
    const std::size_t index = rowIndexOf(control);
    if (index >= list_->getRowCount())
        return nullptr;
    return std::any_cast<RowData>(&list_->getRow(list_->getRowId(unsigned(index))).data());
}

const AssignResources::RowData* AssignResources::rowData(std::size_t row) const
{
    if (row >= list_->getRowCount())
        return nullptr;
    return std::any_cast<RowData>(&list_->getRow(list_->getRowId(unsigned(row))).data());
}

FixedFieldCtrl* AssignResources::totalField(std::size_t row) const
{
    return dynamic_cast<FixedFieldCtrl*>(
        list_->getRow(list_->getRowId(unsigned(row))).getControl("Total"));
}

FixedFieldCtrl* AssignResources::dailyField(std::size_t row) const
{
    return dynamic_cast<FixedFieldCtrl*>(
        list_->getRow(list_->getRowId(unsigned(row))).getControl("Daily"));
}

wxChoice* AssignResources::accrueChoice(std::size_t row) const
{
    return dynamic_cast<wxChoice*>(
        list_->getRow(list_->getRowId(unsigned(row))).getControl("Accrue At"));
}

void AssignResources::onAmountText(wxCommandEvent& event, bool total)
{
    setModified(true);
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const std::size_t index = rowIndexOf(source);
    RowData* data = rowDataOf(source);
    if (!data)
        return;
    data->modified = true;
    const auto value = readNumber(event.GetString());
    (total ? data->totalValid : data->dailyValid) = value.has_value();
    if (!value)
        return;
    const double n = unitCount(data->assignment.activity);
    if (total) {
        data->total = *value;
        data->daily = n != 0 ? *value / n : 0.0;
        data->dailyValid = true;
        dailyField(index)->changeValue(formatAmount(data->daily));
    } else {
        data->daily = *value;
        data->total = n != 0 ? n * *value : 0.0;
        data->totalValid = true;
        totalField(index)->changeValue(formatAmount(data->total));
    }
}

void AssignResources::onNoteChange(wxCommandEvent& event)
{
    setModified(true);
    if (RowData* data = rowDataOf(dynamic_cast<wxWindow*>(event.GetEventObject())))
        data->modified = true;
}

std::optional<ResourceAssignment> AssignResources::assignmentFromRow(std::size_t row) const
{
    const RowData* data = rowData(row);
    if (!data)
        return std::nullopt;
    ResourceAssignment a = data->assignment;
    // The exact amount behind the locked field: what was loaded, typed or
    // follows from the partner, never the rounded display.
    if (totalField(row)->isLocked()) {
        if (!data->totalValid)
            return std::nullopt;
        a.fixedType = ResourceAssignment::Total;
        a.allocation = data->total;
    } else if (dailyField(row)->isLocked()) {
        if (!data->dailyValid)
            return std::nullopt;
        a.fixedType = ResourceAssignment::Base;
        a.allocation = data->daily;
    } else {
        a.fixedType = ResourceAssignment::Total;
        a.allocation = 0.0;
    }
    const int accrue = accrueChoice(row)->GetSelection();
    a.accrueAt = accrue >= 0 && accrue <= 2 ? static_cast<ResourceAssignment::AccrueAt>(accrue)
                                            : ResourceAssignment::Start;
    return a;
}

bool AssignResources::apply(bool keysToRefused)
{
    if (!modified_)
        return false;
    std::vector<ResourceAssignmentsManipCommand::Change> changes;
    for (std::size_t i = 0; i < list_->getRowCount(); ++i) {
        const RowData* data = rowData(i);
        if (!data || !data->modified)
            continue;
        const auto after = assignmentFromRow(i);
        if (!after) {
            if (keysToRefused) {
                FixedFieldCtrl* locked =
                    dailyField(i)->isLocked() && !data->dailyValid ? dailyField(i) : totalField(i);
                keysToNamedField(locked->text());
            }
            qrv::showMessage(
                _("An amount of the resource assignments is not a number. The changes were not "
                  "stored."),
                "Invalid Value", wxOK | wxICON_EXCLAMATION);
            return false;
        }
        changes.emplace_back(data->assignment, *after);
    }
    setModified(false);
    wxDocument* document = view_.GetDocument();
    if (!document || !document->GetCommandProcessor())
        return false;
    auto command = std::make_unique<ResourceAssignmentsManipCommand>(&view_, pendingAdditions_,
                                                                     pendingRemovals_, changes);
    if (ProjectView::updateInProgress()) {
        submitAfterUpdate(std::move(command));
    } else if (!document->GetCommandProcessor()->Submit(command.release())) {
        // Held back (typing another pane refuses waits first): the edits
        // stay, to be stored once it is mended.
        setModified(true);
        return false;
    }
    return true;
}

void AssignResources::submitAfterUpdate(std::unique_ptr<wxCommand> command)
{
    // Inside an update (perhaps one of an undo or a redo) the history must
    // not change: the command is submitted once the update is over. The
    // application keeps it until then, not this panel, so the edits still
    // land when the panel has closed meanwhile; with the view gone they
    // have nowhere to go, and the command is freed.
    auto pending = std::make_shared<std::unique_ptr<wxCommand>>(std::move(command));
    wxDocument* document = view_.GetDocument();
    if (!wxTheApp || !document)
        return;
    // Pending edits are changes of the document: a close before they land
    // asks whether to save them (and waits for them while it asks).
    document->Modify(true);
    wxWeakRef<ProjectView> view(&view_);
    wxTheApp->CallAfter([view, pending] {
        wxDocument* owner = view ? view->GetDocument() : nullptr;
        wxCommandProcessor* processor = owner ? owner->GetCommandProcessor() : nullptr;
        // The edits are typing of their own, applied late: they pass
        // whatever the other panes hold.
        const ProjectDocument::ApplyingTyping own(owner);
        if (processor && *pending)
            processor->Submit(pending->release());
    });
}

void AssignResources::deleteSelected()
{
    if (!list_->hasSelection())
        return;
    const RowData* data = std::any_cast<RowData>(&list_->getSelectedRow().data());
    if (data) {
        if (data->isNew) {
            const auto found = std::find_if(pendingAdditions_.begin(), pendingAdditions_.end(),
                                            [&](const ResourceAssignment& a) {
                                                return a.resource == data->assignment.resource;
                                            });
            if (found != pendingAdditions_.end())
                pendingAdditions_.erase(found);
        } else {
            pendingRemovals_.push_back(data->assignment);
        }
    }
    list_->removeSelectedRow();
    setModified(true);
}

void AssignResources::addAssignment()
{
    const auto& hook = resourceDialogHooks().addAssignment;
    const auto selection = view_.getSelection();
    const ActivityManager* schedule = view_.activityManager();
    if (!hook || !selection || !selection->focusedActivity() || !schedule)
        return;
    const auto chosen = hook(this, view_);
    if (!chosen || !chosen->resource)
        return;
    const ResourceAssignment a(selection->focusedActivity(), chosen->resource, chosen->fixedType,
                               chosen->allocation, chosen->accrueAt);
    bool duplicate = false;
    for (const ResourceAssignment& held :
         schedule->resourceLibrary().assignmentsOfActivity(a.activity))
        duplicate = duplicate || held.resource == a.resource;
    for (const ResourceAssignment& pending : pendingAdditions_)
        duplicate = duplicate || (pending.activity == a.activity && pending.resource == a.resource);
    if (duplicate) {
        qrv::showMessage(
            "You are attempting to add an assignment which already exists between the selected "
            "activity and resource",
            "Duplicate resource assignment", wxOK | wxICON_ERROR);
        return;
    }
    pendingAdditions_.push_back(a);
    addAssignmentRow(a, true);
    // The row just made is the chosen one, brought into sight: below the
    // rows shown, the user would not see what Apply is about to store.
    list_->selectRow(list_->getRowId(list_->getRowCount() - 1));
    setModified(true);
}

void AssignResources::openLibrary()
{
    // The library changes the project as its OK closes it: typing pending
    // in the editor or the strips is applied first, or the library waits
    // with its reason, told here where the user can still mend it (from
    // inside the library the refused field cannot be reached).
    if (!view_.keepPaneTyping())
        return;
    if (const auto& hook = resourceDialogHooks().showLibrary)
        hook(this, view_);
}

void AssignResources::setModified(bool modified)
{
    modified_ = modified;
    updateButtons();
}

void AssignResources::updateButtons()
{
    const auto selection = view_.getSelection();
    const bool one = selection && selection->count() == 1;
    enableButton(addButton_, one && static_cast<bool>(resourceDialogHooks().addAssignment));
    enableButton(deleteButton_, one);
    enableButton(applyButton_, one && modified_);
    enableButton(cancelButton_, one && modified_);
    enableButton(libraryButton_, static_cast<bool>(resourceDialogHooks().showLibrary));
}

void AssignResources::enableButton(wxButton* button, bool enable)
{
    // Apply and Cancel switch themselves off at their own click: the keys
    // they hold go to the list they act on, to the list itself, since its
    // rows are made anew right after; to the table when the list is not
    // there to take them.
    if (!enable)
        keysToList(button);
    enableKeepingFocus(button, enable, view_.getTable());
}

void AssignResources::keysToList(wxWindow* from)
{
    if (holdsFocus(from) && list_->IsShownOnScreen() && list_->IsEnabled())
        list_->focusRows();
}
