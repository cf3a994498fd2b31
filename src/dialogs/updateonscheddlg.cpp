/*
 * Lets the user pick a new data date in one of three ways and hands it over as one undoable
 * command. The radio buttons decide which way counts; every edit runs updateDates, which works out
 * all three results again and greys those not selected. OK takes the date of the selected option
 * through chosenDate and keeps it in `newDataDate_`, which showUpdateOnSchedule reads once the
 * dialog has closed. A special `ptime` (not a date) stands for "no usable date" throughout, and
 * such a date is never submitted.
 */
#include "dialogs/updateonscheddlg.h"

#include <exception>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/docview.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "base/notifier.h"
#include "calendar/baseunit.h"
#include "calendar/scheduleyears.h"
#include "command/updatecommands.h"
#include "editor/datefield.h"
#include "layout/dateforunit.h"
#include "layout/layoutdata.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace {

enum {
    ID_US_TODAY = 10001,
    ID_US_DATE_OPTION = 10004,
    ID_US_OFFSET = 10005,
    ID_US_COUNT = 10006,
    ID_US_UNIT = 10007,
    ID_US_DATE = 10008,
};

using boost::posix_time::ptime;

// The unit choices, in the order the choice lists them.
const struct {
    // The position in this table is the choice's selection index: createControls appends the
    // labels in this order and offsetDate indexes the table with the selection. A reordering also
    // changes which unit the dialog starts on.
    const char* label;
    schedule::BaseUnit unit;
} kUnits[] = {
    {"Days", schedule::Day},
    {"Weeks", schedule::Week},
    {"Months", schedule::Month},
    {"Years", schedule::Year},
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(UpdateOnSchedDlg, wxDialog);

wxBEGIN_EVENT_TABLE(UpdateOnSchedDlg, wxDialog)
    EVT_RADIOBUTTON(ID_US_TODAY, UpdateOnSchedDlg::onRadio)
        EVT_RADIOBUTTON(ID_US_OFFSET, UpdateOnSchedDlg::onRadio)
            EVT_RADIOBUTTON(ID_US_DATE_OPTION, UpdateOnSchedDlg::onRadio)
                EVT_SPINCTRL(ID_US_COUNT, UpdateOnSchedDlg::onCountChanged)
                    EVT_CHOICE(ID_US_UNIT, UpdateOnSchedDlg::onUnitChosen)
                        EVT_DATE_CHANGED(ID_US_DATE, UpdateOnSchedDlg::onDateChanged)
                            EVT_BUTTON(wxID_OK, UpdateOnSchedDlg::onOK) wxEND_EVENT_TABLE()

                                UpdateOnSchedDlg::UpdateOnSchedDlg() = default;

// Defined here because the header only forward-declares ScheduleDateGuard, and the unique_ptr
// needs the full type to delete it. The guard, a member, goes before the base class destroys the
// picker it was made with.
UpdateOnSchedDlg::~UpdateOnSchedDlg() = default;

// `view_` is set in the initialiser list because createControls already reads the current data
// date and the date format through it. SetSizeHints fits the window to its controls and makes that
// the minimum, so the `size` passed in does not last.
UpdateOnSchedDlg::UpdateOnSchedDlg(ProjectView* view, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
    : view_(view)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

// Builds the rows, then fills them. The sample texts of the labels are placeholders, replaced at
// the end before the dialog is shown. The current data date is written only once, as nothing in
// the dialog changes it.
void UpdateOnSchedDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* current = new wxBoxSizer(wxHORIZONTAL);
    current->Add(new wxStaticText(this, wxID_STATIC, _("Current data date:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    dataDateLabel_ = new wxStaticText(this, wxID_STATIC, "<data date>");
    current->Add(dataDateLabel_, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(current, 0, wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Update to:")), 0, wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 5, 10);
    // wxRB_GROUP starts the group; the two radio buttons created later without the flag join it.
    // Today must therefore stay the first one created.
    today_ = new wxRadioButton(this, ID_US_TODAY, _("Today"), wxDefaultPosition, wxDefaultSize,
                               wxRB_GROUP);
    todayResult_ = new wxStaticText(this, wxID_STATIC, "2010-Jan-01");
    grid->Add(today_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(todayResult_, 0, wxALIGN_CENTER_VERTICAL);

    auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
    offset_ = new wxRadioButton(this, ID_US_OFFSET, "");
    // The minimum of 1 keeps an offset after the current data date, never on or before it.
    count_ = new wxSpinCtrl(this, ID_US_COUNT, "1", wxDefaultPosition, wxSize(50, -1),
                            wxSP_ARROW_KEYS, 1, 65536, 1);
    unit_ = new wxChoice(this, ID_US_UNIT);
    for (const auto& unit : kUnits)
        unit_->Append(_(unit.label));
    // Index 1 of `kUnits` is Weeks, so with the count of 1 the offset starts as one week.
    unit_->SetSelection(1);
    offsetRow->Add(offset_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    offsetRow->Add(count_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    offsetRow->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    offsetRow->Add(new wxStaticText(this, wxID_STATIC, _("after current data date")), 0,
                   wxALIGN_CENTER_VERTICAL);
    offsetResult_ = new wxStaticText(this, wxID_STATIC, "2010-Jan-01");
    grid->Add(offsetRow, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(offsetResult_, 0, wxALIGN_CENTER_VERTICAL);

    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateOption_ = new wxRadioButton(this, ID_US_DATE_OPTION, "");
    // Starts on the same "today" as the row above, which may differ from the
    // picker's own idea of today when a clock is installed.
    date_ =
        new wxDatePickerCtrl(this, ID_US_DATE, toWxDateTime(ptime(qrv::today())), wxDefaultPosition,
                             wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dateRow->Add(dateOption_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    dateRow->Add(date_, 0, wxALIGN_CENTER_VERTICAL);
    dateResult_ = new wxStaticText(this, wxID_STATIC, "2010-Jan-01");
    grid->Add(dateRow, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(dateResult_, 0, wxALIGN_CENTER_VERTICAL);

    auto* indent = new wxBoxSizer(wxHORIZONTAL);
    indent->AddSpacer(10);
    indent->Add(grid, 1, wxEXPAND);
    top->Add(indent, 0, wxEXPAND | wxALL, 5);

    top->AddStretchSpacer();
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // Needs the finished picker. Until here `dateGuard_` is null, which is why the handlers test
    // it.
    dateGuard_ = std::make_unique<ScheduleDateGuard>(*date_, GetTitle());
    installPopupKeys(*date_);
    today_->SetValue(true);
    dataDateLabel_->SetLabel(formatted(currentDataDate()));
    updateDates();
}

// Gives a special `ptime` when there is no view, no active layout or no storepoint, so callers
// must test for it before calculating.
ptime UpdateOnSchedDlg::currentDataDate() const
{
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    return storepoint ? storepoint->dataDate : ptime();
}

// The project supplies the base unit and the layout the date format; without either the label
// stays empty.
wxString UpdateOnSchedDlg::formatted(const ptime& t) const
{
    ProjectData* project = view_ ? view_->project() : nullptr;
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!project || !layout)
        return wxString();
    return formatDateForUnit(t, project->baseUnit(), layout->getDateFormat());
}

// Adds the count in the chosen unit to the current data date. With 2 in the count and selection 1
// it adds BaseSpan{2, Week}. A missing data date, no selected unit or a result outside the
// schedule years gives a special `ptime`, which onOK turns into a message.
ptime UpdateOnSchedDlg::offsetDate() const
{
    const ptime from = currentDataDate();
    const int choice = unit_->GetSelection();
    if (from.is_special() || choice < 0 || choice >= int(std::size(kUnits)))
        return ptime();
    // Thousands of years on, the date is past any a schedule holds, or one
    // the date library refuses to make.
    ptime to;
    try {
        to = from + schedule::BaseSpan{count_->GetValue(), kUnits[choice].unit};
    } catch (const std::exception&) {
        return ptime();
    }
    // is_special must be tested first, since a special value has no year to ask for.
    return to.is_special() || !schedule::isScheduleYear(to.date().year()) ? ptime() : to;
}

ptime UpdateOnSchedDlg::pickedDate() const
{
    // Not a date while one outside the years a schedule holds is typed.
    const auto day = scheduleDayOf(date_->GetValue());
    return day ? ptime(*day) : ptime();
}

// Today is the fallback: it is taken whenever neither of the other two options is set.
ptime UpdateOnSchedDlg::chosenDate() const
{
    if (offset_->GetValue())
        return offsetDate();
    if (dateOption_->GetValue())
        return pickedDate();
    return ptime(qrv::today());
}

// Works out every row, so the user can compare the three dates before choosing. Only the result of
// the selected option is enabled, and Layout makes room for labels whose width has changed.
void UpdateOnSchedDlg::updateDates()
{
    todayResult_->SetLabel(formatted(ptime(qrv::today())));
    offsetResult_->SetLabel(formatted(offsetDate()));
    dateResult_->SetLabel(formatted(pickedDate()));
    todayResult_->Enable(today_->GetValue());
    offsetResult_->Enable(offset_->GetValue());
    dateResult_->Enable(dateOption_->GetValue());
    Layout();
}

void UpdateOnSchedDlg::onRadio(wxCommandEvent&)
{
    updateDates();
}

// Changing the count implies the offset option. SetValue sends no radio event, so onRadio does not
// run and updateDates must be called here; the unit and date handlers do the same.
void UpdateOnSchedDlg::onCountChanged(wxSpinEvent&)
{
    offset_->SetValue(true);
    updateDates();
}

void UpdateOnSchedDlg::onUnitChosen(wxCommandEvent&)
{
    offset_->SetValue(true);
    updateDates();
}

void UpdateOnSchedDlg::onDateChanged(wxDateEvent& event)
{
    // The guard hears of the new date before the results are worked out from the picker.
    if (dateGuard_)
        dateGuard_->accept(event.GetDate());
    dateOption_->SetValue(true);
    updateDates();
}

// Stores the date and closes only when the selected option gives a real one; each early return
// leaves the dialog open and `newDataDate_` unset.
void UpdateOnSchedDlg::onOK(wxCommandEvent&)
{
    // The picker is checked only if its option is selected, so a bad date typed there does not
    // block Today or an offset.
    if (dateOption_->GetValue() && dateGuard_ && !dateGuard_->check())
        return;
    const ptime chosen = chosenDate();
    if (chosen.is_special()) {
        // Only an offset reaches past the years; the dialog stays open,
        // with the keys on the count to correct.
        count_->SetFocus();
        qrv::showMessage(wxString::Format(_("The new data date lies outside the years %d to %d, "
                                            "which a schedule can hold."),
                                          schedule::kFirstScheduleYear,
                                          schedule::kLastScheduleYear),
                         GetTitle(), wxOK | wxICON_ERROR | wxCENTRE);
        return;
    }
    newDataDate_ = chosen;
    EndModal(wxID_OK);
}

// Does nothing without a command processor, as the update could then not be submitted.
void showUpdateOnSchedule(ProjectView& view, wxWindow* parent)
{
    wxDocument* document = view.GetDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (!processor)
        return;
    auto* dialog = new UpdateOnSchedDlg(&view, parent);
    const bool ok = dialog->ShowModal() == wxID_OK && !dialog->dataDate().is_special();
    // dataDate returns a reference into the dialog, so the date is copied before Destroy.
    const ptime date = dialog->dataDate();
    dialog->Destroy();
    // The processor takes ownership of the command, runs it and keeps it for Undo.
    if (ok)
        processor->Submit(new UpdateOnSchedCommand(&view, date));
}
