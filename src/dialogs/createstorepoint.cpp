/*
 * Lets the user choose between copying a storepoint and starting a blank one, and creates the
 * result in a single step on the project. The constructor fills the controls and proposes a name,
 * and the handlers then enable only what suits the chosen radio button. onCreate reads the choices
 * into plain values and passes them to makeStorepoint by way of submitShapeChange. makeStorepoint
 * adds the storepoint and then points the active layout at it.
 */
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
#include "dialogs/shapecommit.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "view/projectview.h"

namespace {

enum {
    ID_CS_CLONE = 10001,
    ID_CS_BLANK = 10002,
    ID_CS_LIST = 10003,
    ID_CS_CALENDAR = 10004,
    ID_CS_NAME = 10005,
};

// Makes the storepoint: a child of `source`, or (without one) a blank
// storepoint on the calendar named, starting at the first work of that
// calendar from the shown storepoint's start, with a new project's content.
// The layout shows it, taking over the comparisons of the one it showed.
void makeStorepoint(ProjectData& project, const wxString& name, const StorepointPtr& source,
                    const std::string& calendarName)
{
    // The layout and the shown storepoint are read before anything is added, since adding a
    // storepoint can itself move the layout to the new one.
    LayoutData* layout = project.activeLayout();
    const StorepointPtr shown = project.shownStorepoint();
    StorepointPtr made;
    if (source) {
        // The source was picked before the step began; if the project no longer has it, nothing is
        // made.
        if (!project.hasStorepoint(source))
            return;
        made = project.createChildStorepoint(name, source);
    } else {
        made = project.createStorepoint(name, true);
        ActivityManager& schedule = *made->activityManager();
        // The dialog's calendar list comes from a separate set of default calendars, so the choice
        // is carried over by name and looked up among the new schedule's own. If it is not found,
        // the default calendar stays as it is and the start is the plain reference time.
        const auto calendar = schedule.findCalendar(calendarName);
        if (calendar)
            schedule.setDefaultCalendar(calendar);
        const boost::posix_time::ptime reference =
            shown ? shown->projectStart() : made->projectStart();
        const boost::posix_time::ptime start =
            calendar ? calendar->nextWorkStart(reference, schedule::Day) : reference;
        // A blank schedule begins with its start, data date and proposed data date all equal. The
        // default content comes last, when the calendar and dates are in place.
        made->setProjectStart(start);
        made->dataDate = start;
        made->proposedDataDate = start;
        createDefaultProjectContent(*made, project.baseUnit());
    }
    // Without an active layout the new storepoint stays in the project, but no layout is switched
    // to it.
    if (!made || !layout)
        return;
    // A layout that follows the newest storepoint has moved to it as it was
    // added; it stays where it is when the new one is not the newest.
    if (layout->getStorepoint() == shown)
        layout->replaceStorepoint(shown, made);
    layout->setModified(true);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CreateStorepoint, CloneOrBlankDlg);

wxBEGIN_EVENT_TABLE(CreateStorepoint, CloneOrBlankDlg)
    EVT_INIT_DIALOG(CreateStorepoint::onInitDialog)
        EVT_LIST_COL_CLICK(ID_CS_LIST, CreateStorepoint::onColumnClick) wxEND_EVENT_TABLE()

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
    // With no storepoint proposed, the unique name is built from an empty one. ChangeValue raises
    // no text event, so the button state is set further down.
    name_->ChangeValue(project.uniqueStorepointName(proposed_ ? proposed_->getName() : wxString()));
    insertStorepointColumns(*list_);
    fillList();
    selectOffered(reinterpret_cast<wxUIntPtr>(proposed_.get()));
    // Only the names of these calendars are used; the objects are dropped after the loop.
    for (const auto& calendar : createDefaultCalendars())
        calendar_->Append(qrv::fromUtf8(calendar->getName()));
    // Preselects the last calendar. An empty list would give -1, which is wxNOT_FOUND and means no
    // selection.
    calendar_->SetSelection(int(calendar_->GetCount()) - 1);
    updateChoiceControls();
    updateCreateButton();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void CreateStorepoint::createControls()
{
    const Ids ids{ID_CS_NAME, ID_CS_CLONE, ID_CS_LIST, ID_CS_BLANK};
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(createNameRow(ids), 0, wxEXPAND);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    addChoices(top, ids, _("Clone existing storepoint"), _("Create blank storepoint"),
               wxSize(300, 100));
    auto* calendarRow = new wxBoxSizer(wxHORIZONTAL);
    calendarLabel_ = new wxStaticText(this, wxID_STATIC, _("Default calendar:"));
    calendarRow->Add(calendarLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    calendar_ = new wxChoice(this, ID_CS_CALENDAR);
    calendarRow->Add(calendar_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(calendarRow, 0, wxLEFT, 10);

    addCreateButtons(top);
    SetSizer(top);
}

void CreateStorepoint::onInitDialog(wxInitDialogEvent& event)
{
    // Puts the cursor before the proposed name. The event is passed on so that the standard
    // initialisation of the dialog still runs.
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
    // Refilling the list can change what is selected, so the Create button is judged again
    // afterwards.
    fillStorepointList(*list_, *view_->project(), order_);
    updateCreateButton();
}

void CreateStorepoint::updateChoiceControls()
{
    // The list matters only for a copy and the calendar only for a blank storepoint, so the radio
    // buttons decide which of them can be used.
    list_->Enable(clone_->GetValue());
    calendarLabel_->Enable(blank_->GetValue());
    calendar_->Enable(blank_->GetValue());
    updateCreateButton();
}

void CreateStorepoint::updateCreateButton()
{
    create_->Enable(!name_->GetValue().empty() && choiceComplete());
}

void CreateStorepoint::onColumnClick(wxListEvent& event)
{
    // The current order goes in along with the column, so a click can have a different result
    // depending on how the list is sorted now.
    order_ = storepointOrderOfColumn(event.GetColumn(), order_);
    fillList();
}

void CreateStorepoint::onCreate(wxCommandEvent& event)
{
    const wxString name = name_->GetValue();
    // What the user chose, read now; the storepoint is made inside the
    // step, from the project as the history's gate leaves it.
    StorepointPtr source;
    if (clone_->GetValue()) {
        source = selectedStorepoint();
        if (!source)
            return;  // nothing to copy: the dialog stays open
    } else if (!blank_->GetValue()) {
        return;
    }
    // Read for a copy too, though makeStorepoint uses it only when there is no source. Converting
    // back to UTF-8 undoes the conversion made when the list was filled, so the name matches the
    // calendar's own.
    const std::string calendarName = qrv::toUtf8(calendar_->GetStringSelection());
    // The function captures its values by copy; the shared pointer keeps the chosen source alive
    // until the step has run.
    const bool made = submitShapeChange(
        *view_, _("Create Storepoint"),
        [name, source, calendarName](ProjectData& project) {
            makeStorepoint(project, name, source, calendarName);
        },
        ShapeRefresh::Storepoints);
    if (made)
        event.Skip();  // the standard OK handling ends the dialog
}

void showCreateStorepoint(ProjectView& view, wxWindow* parent)
{
    // The constructor uses the project without testing it, so a view without one must stop here.
    if (!view.project())
        return;
    CreateStorepoint dialog(&view, view.project()->shownStorepoint(), parent, wxID_ANY,
                            _("Create Storepoint"));
    dialog.ShowModal();
}
