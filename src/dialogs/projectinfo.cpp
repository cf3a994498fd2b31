/*
 * Shows a project's title, description, dates and identifier increment in a modal dialog and
 * applies what was edited as one undoable command. The values travel as snapshots: one is taken
 * when the dialog fills, from the project and its active layout's storepoint, and a second is
 * built from the controls on OK. If the two differ, both go into the command, which writes the
 * second to do and the first to undo. Filling has to follow the making of the controls, and the
 * date guards exist only once it has found a storepoint.
 */
#include "dialogs/projectinfo.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "chart/schedulevisualizer.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "editor/datefield.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProjectInfo, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectInfo, wxDialog)
    EVT_BUTTON(wxID_OK, ProjectInfo::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    using boost::posix_time::ptime;

    // Both the spin control's upper end and the limit fill() applies before its cast, so it has to
    // fit an int.
    constexpr int kMaxIncrement = 100000;

    // The picker's day at the time of day `before` had. The pickers show days
    // only: a picker left as it was filled keeps the time as it was, and a new
    // day keeps its time of day.
    ptime pickedTime(const wxDatePickerCtrl& picker, const wxDateTime& filled, const ptime& before)
    {
        const wxDateTime value = picker.GetValue();
        // A date a schedule cannot hold is refused before OK gets here.
        const auto held = scheduleDayOf(value);
        // Compared with what the picker showed once filled, not with `before`, which may be unset
        // while the picker still shows some day.
        if (!held || value.IsSameDate(filled))
            return before;
        const boost::gregorian::date day = *held;
        // An unset time has no time of day to keep, so the new day starts at midnight.
        if (before.is_special())
            return ptime(day);
        if (day == before.date())
            return before;
        // With 4 March 08:00 before and 6 March picked, the result is 6 March 08:00.
        return ptime(day, before.time_of_day());
    }

    // Shows the day of `time` at midnight; an unset or infinite time leaves the picker on the date
    // it already has.
    void showDay(wxDatePickerCtrl & picker, const ptime& time)
    {
        if (!time.is_special())
            picker.SetValue(toWxDateTime(ptime(time.date())));
    }

}  // namespace

// Decides whether OK has anything to submit, so a field the dialog can change has to be compared
// here: a change in one left out would be taken for none.
bool ProjectInfoValues::operator==(const ProjectInfoValues& o) const
{
    return title == o.title && description == o.description && projectStart == o.projectStart &&
           dataDate == o.dataDate && proposedDataDate == o.proposedDataDate &&
           idIncrement == o.idIncrement;
}

// Title and description belong to the project, the rest to the storepoint; apply() writes them
// back along the same split.
ProjectInfoValues ProjectInfoValues::of(const ProjectData& project, const Storepoint& storepoint)
{
    ProjectInfoValues values;
    values.title = project.title();
    values.description = project.description();
    values.projectStart = storepoint.projectStart();
    values.dataDate = storepoint.dataDate;
    values.proposedDataDate = storepoint.proposedDataDate;
    values.idIncrement = storepoint.idIncrement();
    return values;
}

// The identifier is copied now because the storepoint may be gone by the time of an undo. Without
// a storepoint it is nil, which apply() matches with nothing.
ProjectInfoCommand::ProjectInfoCommand(ProjectView& view, std::shared_ptr<Storepoint> storepoint,
                                       const ProjectInfoValues& before,
                                       const ProjectInfoValues& after)
    : wxCommand(true, _("Project Info")),
      view_(&view),
      project_(view.project()),
      storepoint_(storepoint),
      identifier_(storepoint ? storepoint->identifier : boost::uuids::uuid{}),
      before_(before),
      after_(after)
{
}

bool ProjectInfoCommand::Do()
{
    return apply(after_);
}

bool ProjectInfoCommand::Undo()
{
    return apply(before_);
}

// Do and Undo share this path, each with a whole snapshot: all six values are written, not only
// the changed ones, and none before the storepoint has been found.
bool ProjectInfoCommand::apply(const ProjectInfoValues& values)
{
    // The storepoint itself, or the exact copy (of the same identity) an
    // update given up has put in its place.
    const std::shared_ptr<Storepoint> bound = storepoint_.lock();
    // The bound object wins wherever it stands in the list, as its test ignores what was found
    // already; a match by identity counts only while nothing has been found.
    std::shared_ptr<Storepoint> storepoint;
    if (project_)
        for (const StorepointPtr& present : project_->storepoints())
            if ((bound && present == bound) ||
                (!storepoint && !identifier_.is_nil() && present->identifier == identifier_))
                storepoint = present;
    if (!view_ || !storepoint) {
        qrv::showMessage(_("The storepoint this project information was changed in is no longer "
                           "part of the project."),
                         QuorviaApp::title(), wxOK | wxICON_WARNING);
        // A false result from Do() makes the command processor discard the command instead of
        // keeping it for undo.
        return false;
    }
    // Has to be worked out before setProjectStart() overwrites the old start.
    const bool startChanged = storepoint->projectStart() != values.projectStart;
    project_->setTitle(values.title);
    project_->setDescription(values.description);
    storepoint->setProjectStart(values.projectStart);
    storepoint->dataDate = values.dataDate;
    storepoint->proposedDataDate = values.proposedDataDate;
    storepoint->setIdIncrement(values.idIncrement);
    // Only a moved start resets the visualizer; a new title or data date leaves its origin and
    // caches alone.
    if (startChanged) {
        if (ScheduleVisualizer* visualizer = view_->getVisualizer()) {
            visualizer->resetOrigin();
            visualizer->clearCaches();
        }
    }
    // The new dates take effect at the next scheduling run.
    announceChange(view_->GetDocument(), UpdateMask::ViewWindows);
    return true;
}

// Makes no window yet: Create() has to follow, as in wx's two-step creation.
ProjectInfo::ProjectInfo() = default;

ProjectInfo::~ProjectInfo() = default;

ProjectInfo::ProjectInfo(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
{
    Create(view, parent, id, title, pos, size, style);
}

bool ProjectInfo::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
{
    view_ = view;
    // Keeps command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    createControls();
    // Fits the window to its controls, so the size passed in gives way to the one they need. The
    // finish label is still empty here, which is why fill() lays the dialog out again.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    fill();
    for (wxDatePickerCtrl* picker : {projectStart_, dataDate_})
        installPopupKeys(*picker);
    // The guards are missing when fill() found no project or storepoint, hence the test in both
    // handlers.
    projectStart_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
        if (startGuard_)
            startGuard_->accept(event.GetDate());
    });
    dataDate_->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) {
        if (dataDateGuard_)
            dataDateGuard_->accept(event.GetDate());
    });
    return true;
}

// Labels go into column 0 and fields into column 1, and a row takes one of each, since
// wxGridBagSizer does not accept two items in one cell. The order in which the controls are made
// is also the order the Tab key visits them.
void ProjectInfo::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* grid = new wxGridBagSizer(0, 0);
    sizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    const auto label = [this, grid](const wxString& text, int row, int flags, int border) {
        grid->Add(new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText"),
                  wxGBPosition(row, 0), wxGBSpan(1, 1), flags, border);
    };
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM;
    // Spans both columns, so its row has no room for a label or field.
    const auto line = [this, grid](int row) {
        grid->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize,
                                   wxLI_HORIZONTAL, "staticLine"),
                  wxGBPosition(row, 0), wxGBSpan(1, 2), wxEXPAND | wxTOP | wxBOTTOM, 5);
    };

    label(_("Project Name:"), 0, labelFlags, 5);
    name_ = new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(250, -1), 0,
                           wxDefaultValidator, "text");
    grid->Add(name_, wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    // Aligned to the top because the field beside it is several lines high.
    label(_("Description:"), 1, wxALIGN_RIGHT | wxALIGN_TOP | wxLEFT | wxTOP | wxBOTTOM, 9);
    description_ = new wxTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                  wxSize(250, 80), wxTE_MULTILINE, wxDefaultValidator, "text");
    grid->Add(description_, wxGBPosition(1, 1), wxGBSpan(1, 1),
              wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    line(2);
    label(_("Project Start:"), 3, labelFlags, 5);
    projectStart_ = new wxDatePickerCtrl(
        this, ID_PROJECT_START, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
        wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    grid->Add(projectStart_, wxGBPosition(3, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    label(_("Project Finish:"), 4, labelFlags, 5);
    finish_ = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(finish_, wxGBPosition(4, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Data Date:"), 5, labelFlags, 5);
    dataDate_ = new wxDatePickerCtrl(this, ID_DATA_DATE, wxDefaultDateTime, wxDefaultPosition,
                                     wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                     wxDefaultValidator, "datectrl");
    grid->Add(dataDate_, wxGBPosition(5, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    line(6);
    label(_("ID Increment:"), 7, labelFlags, 7);
    // The range starts at 1, so edited() can cast the value to unsigned without meeting a negative
    // one.
    increment_ = new wxSpinCtrl(this, ID_INCREMENT, "10", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 1, kMaxIncrement, 10, "wxSpinCtrl");
    grid->Add(increment_, wxGBPosition(7, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button"));
    // Lays the added buttons out in the platform's own order, so it has to come after the last
    // AddButton().
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

void ProjectInfo::fill()
{
    ProjectData* project = view_ ? view_->project() : nullptr;
    LayoutData* layout = project ? project->activeLayout() : nullptr;
    storepoint_ = layout ? layout->getStorepoint() : nullptr;
    // With nothing to edit the dialog still opens, but OK is disabled and the guards are not made.
    if (!project || !storepoint_) {
        FindWindow(wxID_OK)->Disable();
        return;
    }
    shown_ = ProjectInfoValues::of(*project, *storepoint_);
    name_->SetValue(shown_.title);
    showDay(*projectStart_, shown_.projectStart);
    // The last moment of work, as the table, the footer and the reports
    // name the project's finish.
    const ptime finish = MilestoneDays(storepoint_.get()).projectLast();
    finish_->SetLabel(finish.is_special() ? wxString() : project->formatDate(finish));
    showDay(*dataDate_, shown_.dataDate);
    description_->SetValue(shown_.description);
    // Limited while still unsigned: 3000000000 does not fit an int and becomes 100000 before the
    // cast.
    increment_->SetValue(static_cast<int>(std::min<uint32_t>(shown_.idIncrement, kMaxIncrement)));
    // An unset date shows as the picker likes; only a change counts.
    filledStart_ = projectStart_->GetValue();
    filledDataDate_ = dataDate_->GetValue();
    startGuard_ = std::make_unique<ScheduleDateGuard>(*projectStart_, GetTitle());
    dataDateGuard_ = std::make_unique<ScheduleDateGuard>(*dataDate_, GetTitle());
    // The finish label now has its text and needs room for it.
    Layout();
}

// Starts from the snapshot, so a value the user left alone compares equal in onOk().
ProjectInfoValues ProjectInfo::edited() const
{
    ProjectInfoValues values = shown_;
    values.title = name_->GetValue();
    values.description = description_->GetValue();
    values.projectStart = pickedTime(*projectStart_, filledStart_, shown_.projectStart);
    const ptime dataDate = pickedTime(*dataDate_, filledDataDate_, shown_.dataDate);
    // A newly picked data date replaces the proposed one too. With a data date of 1 March and a
    // proposed one of 8 March, an untouched picker keeps both, while picking 15 March sets both to
    // that day.
    if (dataDate != shown_.dataDate) {
        values.dataDate = dataDate;
        values.proposedDataDate = dataDate;
    }
    values.idIncrement = static_cast<uint32_t>(increment_->GetValue());
    return values;
}

void ProjectInfo::onOk(wxCommandEvent& event)
{
    // A date a schedule cannot hold is refused, and the dialog stays.
    if ((startGuard_ && !startGuard_->check()) || (dataDateGuard_ && !dataDateGuard_->check()))
        return;
    // Lets wxDialog's own OK handling run once this handler returns, which closes the dialog. It
    // comes after the guards because a refused date must leave the event handled here.
    event.Skip();
    if (!view_ || !storepoint_)
        return;
    wxDocument* document = view_->GetDocument();
    const ProjectInfoValues after = edited();
    if (after == shown_) {
        // Nothing to undo; the project still counts as looked after.
        document->Modify(true);
        ProjectViewUpdateHints hint(UpdateMask::ViewWindows);
        document->UpdateAllViews(nullptr, &hint);
        return;
    }
    // The processor takes ownership of the command and runs Do() at once. Undo writes back
    // `shown_`, the values as they were when the dialog was filled.
    document->GetCommandProcessor()->Submit(
        new ProjectInfoCommand(*view_, storepoint_, shown_, after));
}

// Returns once the dialog is closed. The result of ShowModal() is not needed, as onOk() has
// submitted any change by then.
void showProjectInfo(ProjectView& view, wxWindow* parent)
{
    ProjectInfo dialog(&view, parent, 10000, _("Project Info"), wxDefaultPosition, wxSize(350, 200),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.ShowModal();
}
