/*
 * Lets the user pick one day and, for a relationship, turns that day into a lag. The dialog holds
 * a pointer to the opener's time: Create loads the picker from it and onOk writes the picked day
 * back, so the variable has to outlive the dialog. lagRelationshipTo works out which ends the
 * relationship type ties together, calls chooseDate with the successor's present day, measures the
 * work time from the predecessor's end to the answer and submits the changed relationship as a
 * command.
 */
#include "dialogs/findcalendar.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "calendar/calendar.h"
#include "command/relationshipcommands.h"
#include "editor/datefield.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/timeconvert.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(FindCalendar, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(FindCalendar, wxDialog)
    EVT_BUTTON(wxID_OK, FindCalendar::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    using boost::posix_time::ptime;

FindCalendar::FindCalendar() = default;

FindCalendar::~FindCalendar() = default;

FindCalendar::FindCalendar(ptime* time, const wxString& prompt, wxWindow* parent, wxWindowID id,
                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                           long style)
{
    Create(time, prompt, parent, id, caption, pos, size, style);
}

bool FindCalendar::Create(ptime* time, const wxString& prompt, wxWindow* parent, wxWindowID id,
                          const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style)
{
    time_ = time;
    prompt_ = prompt;
    // Written to the opener's variable straight away, so it stays at today even after Cancel.
    if (time_ && time_->is_special())
        *time_ = ptime(qrv::today());
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    if (time_)
        picker_->SetValue(toWxDateTime(ptime(time_->date())));
    promptText_->SetLabel(prompt_);
    dateGuard_ = std::make_unique<ScheduleDateGuard>(*picker_, GetTitle());
    installPopupKeys(*picker_);
    Bind(wxEVT_DATE_CHANGED, &FindCalendar::onDateChanged, this, ID_DATE);
    return true;
}

void FindCalendar::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND, 0);
    promptText_ = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    row->Add(promptText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    picker_ = new wxDatePickerCtrl(this, ID_DATE, wxDefaultDateTime, wxDefaultPosition,
                                   wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    row->Add(picker_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    sizer->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 3);
}

void FindCalendar::onOk(wxCommandEvent& event)
{
    // Returning without skipping the event keeps the dialog open on a refused date.
    if (dateGuard_ && !dateGuard_->check())
        return;
    if (const auto day = scheduleDayOf(picker_->GetValue()); time_ && day)
        *time_ = ptime(*day);
    // The base class handles the skipped event and ends the dialog with wxID_OK, the result
    // chooseDate tests.
    event.Skip();
}

void FindCalendar::onDateChanged(wxDateEvent& event)
{
    if (dateGuard_)
        dateGuard_->accept(event.GetDate());
}

bool chooseDate(wxWindow* parent, ptime& time, const wxString& prompt, const wxString& caption)
{
    FindCalendar dialog(&time, prompt, parent, wxID_ANY, caption, wxGetMousePosition(),
                        wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    return dialog.ShowModal() == wxID_OK;
}

bool lagRelationshipTo(ProjectView& view, const Relationship& relationship, wxWindow* parent)
{
    ActivityManager* manager = view.activityManager();
    const Activity* predecessor = relationship.getPredecessor();
    const Activity* successor = relationship.getSuccessor();
    if (!manager || !predecessor || !successor)
        return false;
    const Relationship::Type type = relationship.getType();
    // The type names the predecessor's end first: FinishToStart measures from the finish,
    // StartToFinish from the start up to the successor's finish.
    const bool fromFinish =
        type == Relationship::FinishToStart || type == Relationship::FinishToFinish;
    const bool toFinish =
        type == Relationship::FinishToFinish || type == Relationship::StartToFinish;
    const ptime driving = fromFinish ? predecessor->currentFinish() : predecessor->currentStart();
    // A finish is named by the day of its last work, as the table names it:
    // the day picked is the one the successor is to finish on, and the lag
    // runs to the same moment of the day after it as the finish now does.
    // A milestone is offered the day the table names it by, which may be
    // the day its moment starts (after a weekend): that day kept keeps the
    // moment.
    const ptime lastDay = successor->currentLast().is_special()
                              ? successor->currentLast()
                              : ptime(successor->currentLast().date());
    LayoutData* layout = view.activeLayout();
    const ptime namedLast = MilestoneDays(layout ? layout->storepoint() : nullptr)
                                .last(*successor, successor->currentLast());
    const ptime shownDay = namedLast.is_special() ? namedLast : ptime(namedLast.date());
    // A link to the start offers the successor's start; the picked day's midnight is then the
    // target as it stands.
    ptime chosen = toFinish ? shownDay : successor->currentStart();
    if (!chooseDate(parent, chosen, _("Lag successor until"), _("Lag To...")))
        return false;
    const auto calendar = manager->calendarOf(successor);
    // The work time can be measured only with a calendar and a set moment to start from.
    if (!calendar || driving.is_special())
        return false;
    // The picker gives midnight, so the finish's distance from its last day is added back: with
    // last work on 5 March and the finish at 6 March 00:00, picking 9 March gives 10 March 00:00.
    // The day kept is a case of its own, since a milestone's shown day can differ from its last
    // day: shown on 8 March with a last day of 5 March, the sum would move it to 9 March instead
    // of keeping its present finish.
    if (toFinish && !lastDay.is_special())
        chosen = chosen == shownDay ? successor->currentFinish()
                                    : chosen + (successor->currentFinish() - lastDay);
    Relationship changed = relationship;
    // A range or duration that throws is logged and ends the attempt before anything is submitted.
    try {
        changed.setLag(
            calendar->workDuration(schedule::TimeRange(driving, chosen, successor->getBaseUnit())));
    } catch (const std::exception& e) {
        LOG(ERROR) << "No lag reaches the chosen day: " << e.what();
        return false;
    }
    // An unchanged lag submits nothing, so no empty step enters the undo history.
    if (changed.getLag() == relationship.getLag())
        return false;
    wxCommandProcessor* processor =
        view.GetDocument() ? view.GetDocument()->GetCommandProcessor() : nullptr;
    if (!processor)
        return false;
    // The processor owns the command from here and deletes it itself if it fails.
    if (!processor->Submit(new RelationshipManipCommand(relationship, changed, &view)))
        return false;
    // The context relationship now names the changed one.
    view.setContextRelationship(changed);
    return true;
}
