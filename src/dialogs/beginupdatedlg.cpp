/*
 * Asks for a new data date and an optional storepoint name, then submits them as one command. The
 * long constructor creates the window, has createControls build and fill the fields, and proposes
 * a name last. Date changes go through the date guard and then to the gauge, and the same guard
 * decides whether the OK button may close the dialog. showBeginUpdate reads the answers while the
 * dialog still exists and passes them to the document's command processor.
 */
#include "dialogs/beginupdatedlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/docview.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "command/updatecommands.h"
#include "editor/datefield.h"
#include "layout/dateforunit.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace {

enum {
    ID_BU_DATE = 10001,
    ID_BU_GAUGE = 10002,
    ID_BU_CREATE = 10007,
    ID_BU_NAME = 10008,
};

using boost::posix_time::ptime;

// The storepoint of the active layout, which need not be the project's newest one. Null without a
// view, a layout or a storepoint, so callers must test it.
Storepoint* shownStorepointOf(const ProjectView* view)
{
    LayoutData* layout = view ? view->activeLayout() : nullptr;
    return layout ? layout->storepoint() : nullptr;
}

// Whole seconds of a wall-clock time, for the gauge's arithmetic.
long long secondsOf(const ptime& t)
{
    // Only differences of these values are used, so the choice of epoch cancels out. Special times
    // must be ruled out before the call.
    static const ptime epoch(boost::gregorian::date(1970, 1, 1));
    return (t - epoch).total_seconds();
}

}  // namespace

// Creation by class name uses the default constructor, which builds no window and leaves the
// control pointers null.
wxIMPLEMENT_DYNAMIC_CLASS(BeginUpdateDlg, wxDialog);

wxBEGIN_EVENT_TABLE(BeginUpdateDlg, wxDialog)
    EVT_DATE_CHANGED(ID_BU_DATE, BeginUpdateDlg::onDateChanged)
        EVT_CHECKBOX(ID_BU_CREATE, BeginUpdateDlg::onCreateToggled) wxEND_EVENT_TABLE()

            BeginUpdateDlg::BeginUpdateDlg() = default;

// Defined here because the header only forward-declares ScheduleDateGuard, and unique_ptr needs
// the complete type to delete it.
BeginUpdateDlg::~BeginUpdateDlg() = default;

BeginUpdateDlg::BeginUpdateDlg(ProjectView* view, wxWindow* parent, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                               long style)
    : view_(view)
{
    // Command events from the controls stop at the dialog instead of travelling on to a parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    // Needs the sizer set by createControls. It fits the window to its contents and makes that the
    // minimum, so the size passed in does not last.
    GetSizer()->SetSizeHints(this);
    Centre();
    if (ProjectData* project = view_ ? view_->project() : nullptr) {
        const StorepointPtr newest = project->newestStorepoint();
        // ChangeValue sets the text without sending a text event. With no storepoint yet, the
        // proposal is built from an empty name.
        name_->ChangeValue(project->uniqueStorepointName(newest ? newest->getName() : wxString()));
    }
}

void BeginUpdateDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    gauge_ = new wxGauge(this, ID_BU_GAUGE, 100, wxDefaultPosition, wxSize(-1, 10),
                         wxGA_HORIZONTAL | wxGA_SMOOTH);
    top->Add(gauge_, 0, wxEXPAND | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Update data date to:")), 0,
              wxALIGN_CENTER_VERTICAL);
    date_ = new wxDatePickerCtrl(this, ID_BU_DATE, wxDefaultDateTime, wxDefaultPosition,
                                 wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    grid->Add(date_, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Current data date:")), 0,
              wxALIGN_CENTER_VERTICAL);
    dataDate_ = new wxStaticText(this, wxID_STATIC, "<data date>");
    grid->Add(dataDate_, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    create_ = new wxCheckBox(this, ID_BU_CREATE, _("Create new storepoint"));
    // Matches the name field, which starts enabled. SetValue sends no event, so onCreateToggled
    // does not run here.
    create_->SetValue(true);
    top->Add(create_, 0, wxALL, 5);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->AddSpacer(10);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Name")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    name_ = new wxTextCtrl(this, ID_BU_NAME);
    nameRow->Add(name_, 1, wxEXPAND);
    top->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    top->AddStretchSpacer();
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("Begin &Update")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Puts the buttons in the platform's usual order, so it must follow the last AddButton.
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // The later of today and the current data date.
    const Storepoint* storepoint = shownStorepointOf(view_);
    const ptime dataDate = storepoint ? storepoint->dataDate : ptime();
    ptime initial(qrv::today());
    // A default ptime is not a date, so it is tested before comparing. With today 10 March, a data
    // date of 15 March 08:00 gives 15 March at midnight, and one of 3 March leaves today.
    if (!dataDate.is_special() && dataDate > initial)
        initial = ptime(dataDate.date());
    date_->SetValue(toWxDateTime(initial));
    dateGuard_ = std::make_unique<ScheduleDateGuard>(*date_, GetTitle());
    installPopupKeys(*date_);
    // Bound handlers run before the dialog's own handling of OK, which lets onBegin hold the click
    // back.
    Bind(wxEVT_BUTTON, &BeginUpdateDlg::onBegin, this, wxID_OK);
    ProjectData* project = view_ ? view_->project() : nullptr;
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    // Filled in before the constructor fits the window, so the real date's width counts in the
    // layout.
    if (project && layout && !dataDate.is_special())
        dataDate_->SetLabel(
            formatDateForUnit(dataDate, project->baseUnit(), layout->getDateFormat()));
    // Setting the picker's value from code sends no change event, so the gauge needs this first
    // call.
    updateGauge();
}

ptime BeginUpdateDlg::updateDate() const
{
    // Not a date while one outside the years a schedule holds is typed.
    const auto day = scheduleDayOf(date_->GetValue());
    // Callers see a missing day as a special ptime, which updateGauge shows as a disabled gauge.
    return day ? ptime(*day) : ptime();
}

bool BeginUpdateDlg::createStorepoint() const
{
    return create_->GetValue();
}

wxString BeginUpdateDlg::storepointName() const
{
    // Returned even when no storepoint is to be created, since a disabled field keeps its text.
    // createStorepoint tells whether it counts.
    return name_->GetValue();
}

void BeginUpdateDlg::updateGauge()
{
    const Storepoint* storepoint = shownStorepointOf(view_);
    const ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    const ptime picked = updateDate();
    // The gauge runs from the start the schedule stores, not from its
    // earliest activity start.
    if (!schedule || picked.is_special() || storepoint->projectStart().is_special() ||
        schedule->projectFinish().is_special()) {
        // The range is reset along with the value, so nothing of an earlier schedule stays on the
        // gauge.
        gauge_->Enable(false);
        gauge_->SetRange(100);
        gauge_->SetValue(0);
        return;
    }
    const long long start = secondsOf(storepoint->projectStart());
    const long long range = secondsOf(schedule->projectFinish()) - start;
    const long long value = secondsOf(picked) - start;
    // Fails when the finish lies before the start or the picked day before the start. A start of 1
    // March 08:00 with 1 March picked gives -28800, because the picked day counts from midnight. A
    // day past the finish is capped to a full gauge.
    if (range >= 0 && std::min(range, value) >= 0) {
        // The gauge counts in int; long ranges are scaled down alike.
        long long scale = 1;
        // A range of 3,000,000,000 seconds exceeds int; one round gives scale 10 and a range of
        // 300,000,000. The value is divided by the same scale, so the proportion stays.
        while (range / scale > 1000000000LL)
            scale *= 10;
        gauge_->Enable(true);
        // A project of zero length still gets a range of 1. The range is set before the value,
        // which might not fit the previous range.
        gauge_->SetRange(static_cast<int>(std::max(range / scale, 1LL)));
        gauge_->SetValue(static_cast<int>(std::min(range, value) / scale));
    } else {
        gauge_->Enable(false);
        gauge_->SetRange(100);
        gauge_->SetValue(0);
    }
}

void BeginUpdateDlg::onDateChanged(wxDateEvent& event)
{
    // The guard sees the new date first; the gauge then reads the picker itself, not the event.
    if (dateGuard_)
        dateGuard_->accept(event.GetDate());
    updateGauge();
}

void BeginUpdateDlg::onBegin(wxCommandEvent& event)
{
    // Skipping passes the click on to wxDialog, which closes with wxID_OK. Without it the click
    // ends here and the dialog stays open.
    if (!dateGuard_ || dateGuard_->check())
        event.Skip();
}

void BeginUpdateDlg::onCreateToggled(wxCommandEvent& event)
{
    // Only the field's state changes, so a typed name survives clearing and ticking the box again.
    name_->Enable(event.IsChecked());
}

void showBeginUpdate(ProjectView& view, wxWindow* parent)
{
    (void)parent;  // the dialog stands on its own, over the main window
    wxDocument* document = view.GetDocument();
    if (!document)
        return;
    BeginUpdateDlg dialog(&view, nullptr);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxCommandProcessor* processor = document->GetCommandProcessor();
    if (!processor)
        return;
    // The processor takes ownership of the command, so it is not deleted here.
    processor->Submit(new BeginUpdateCommand(&view, processor, dialog.updateDate(),
                                             dialog.createStorepoint(),
                                             dialog.storepointName()));
}
