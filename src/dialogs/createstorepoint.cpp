#include "dialogs/createstorepoint.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/defaultprojectcontent.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "view/projectview.h"

namespace {

enum {
    ID_CLONE = 10001,
    ID_BLANK = 10002,
    ID_LIST = 10003,
    ID_CALENDAR = 10004,
    ID_NAME = 10005,
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CreateStorepoint, wxDialog);

wxBEGIN_EVENT_TABLE(CreateStorepoint, wxDialog)
    EVT_INIT_DIALOG(CreateStorepoint::onInitDialog)
    EVT_TEXT(ID_NAME, CreateStorepoint::onNameChanged)
    EVT_RADIOBUTTON(ID_CLONE, CreateStorepoint::onRadio)
    EVT_RADIOBUTTON(ID_BLANK, CreateStorepoint::onRadio)
    EVT_LIST_ITEM_SELECTED(ID_LIST, CreateStorepoint::onSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ID_LIST, CreateStorepoint::onSelectionChanged)
    EVT_LIST_COL_CLICK(ID_LIST, CreateStorepoint::onColumnClick)
    EVT_BUTTON(wxID_OK, CreateStorepoint::onCreate)
wxEND_EVENT_TABLE()

CreateStorepoint::CreateStorepoint() = default;

CreateStorepoint::CreateStorepoint(ProjectView* view, const StorepointPtr& proposed,
                                   wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : view_(view), proposed_(proposed)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    ProjectData& project = *view_->project();
    name_->ChangeValue(project.uniqueStorepointName(proposed_ ? proposed_->getName() : wxString()));
    insertStorepointColumns(*list_);
    fillList();
    for (long row = 0; row < list_->GetItemCount(); ++row)
        if (proposed_ && list_->GetItemData(row) == reinterpret_cast<wxUIntPtr>(proposed_.get())) {
            list_->Select(row);
            list_->EnsureVisible(row);
        }
    list_->SetFocus();
    for (const auto& calendar : createDefaultCalendars())
        calendar_->Append(qrv::fromUtf8(calendar->getName()));
    calendar_->SetSelection(int(calendar_->GetCount()) - 1);
    updateChoiceControls();
    updateCreateButton();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void CreateStorepoint::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Name:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    name_ = new wxTextCtrl(this, ID_NAME);
    nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(nameRow, 0, wxEXPAND);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    clone_ = new wxRadioButton(this, ID_CLONE, _("Clone existing storepoint"), wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP);
    clone_->SetValue(true);
    top->Add(clone_, 0, wxALL, 5);
    list_ = new wxListView(this, ID_LIST, wxDefaultPosition, wxSize(300, 100),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    top->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 15);
    blank_ = new wxRadioButton(this, ID_BLANK, _("Create blank storepoint"));
    blank_->SetValue(false);
    top->Add(blank_, 0, wxALL, 5);
    auto* calendarRow = new wxBoxSizer(wxHORIZONTAL);
    calendarLabel_ = new wxStaticText(this, wxID_STATIC, _("Default calendar:"));
    calendarRow->Add(calendarLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    calendar_ = new wxChoice(this, ID_CALENDAR);
    calendarRow->Add(calendar_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(calendarRow, 0, wxLEFT, 10);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    create_ = new wxButton(this, wxID_OK, _("&Create"));
    buttons->AddButton(create_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

void CreateStorepoint::onInitDialog(wxInitDialogEvent& event)
{
    name_->SetInsertionPoint(0);
    event.Skip();
}

StorepointPtr CreateStorepoint::selectedStorepoint() const
{
    const long row = list_->GetFirstSelected();
    if (row < 0)
        return nullptr;
    return storepointAt(*view_->project(), list_->GetItemData(row));
}

void CreateStorepoint::fillList()
{
    fillStorepointList(*list_, *view_->project(), order_);
    updateCreateButton();
}

void CreateStorepoint::updateChoiceControls()
{
    list_->Enable(clone_->GetValue());
    calendarLabel_->Enable(blank_->GetValue());
    calendar_->Enable(blank_->GetValue());
    updateCreateButton();
}

void CreateStorepoint::updateCreateButton()
{
    const bool ok = !name_->GetValue().empty() &&
                    ((clone_->GetValue() && list_->GetFirstSelected() >= 0) || blank_->GetValue());
    create_->Enable(ok);
}

void CreateStorepoint::onSelectionChanged(wxListEvent&)
{
    updateCreateButton();
}

void CreateStorepoint::onColumnClick(wxListEvent& event)
{
    order_ = storepointOrderOfColumn(event.GetColumn(), order_);
    fillList();
}

void CreateStorepoint::onCreate(wxCommandEvent& event)
{
    ProjectData& project = *view_->project();
    LayoutData* layout = project.activeLayout();
    const StorepointPtr shown = project.shownStorepoint();
    const wxString name = name_->GetValue();
    StorepointPtr made;
    if (clone_->GetValue()) {
        const StorepointPtr source = selectedStorepoint();
        if (!source)
            return;  // nothing to copy: the dialog stays open
        made = project.createChildStorepoint(name, source);
    } else if (blank_->GetValue()) {
        made = project.createStorepoint(name, true);
        ActivityManager& schedule = *made->activityManager();
        const auto calendar = schedule.findCalendar(qrv::toUtf8(calendar_->GetStringSelection()));
        if (calendar)
            schedule.setDefaultCalendar(calendar);
        const boost::posix_time::ptime reference =
            shown ? shown->projectStart() : made->projectStart();
        const boost::posix_time::ptime start =
            calendar ? calendar->nextWorkStart(reference, schedule::Day) : reference;
        made->setProjectStart(start);
        made->dataDate = start;
        made->proposedDataDate = start;
        createDefaultProjectContent(*made, project.baseUnit());
        if (wxDocument* document = view_->GetDocument())
            document->Modify(true);
    }
    if (!made)
        return;
    if (layout) {
        // A layout that follows the newest storepoint has moved to it as it
        // was added.
        if (layout->getStorepoint() == shown)
            layout->replaceStorepoint(shown, made);
        layout->setModified(true);
    }
    view_->updateViews(UpdateMask::RowsChanged);
    event.Skip();  // the standard OK handling ends the dialog
}

void showCreateStorepoint(ProjectView& view, wxWindow* parent)
{
    if (!view.project())
        return;
    CreateStorepoint dialog(&view, view.project()->shownStorepoint(), parent, wxID_ANY,
                            _("Create Storepoint"));
    dialog.ShowModal();
}
