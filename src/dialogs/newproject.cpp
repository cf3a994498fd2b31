/*
 * Asks for the first facts of a new project and hands them back as one value. The constructor does
 * more than Create: it also sets the picture, today's date and a guard over the start field. Each
 * change of the date goes to the guard, and OK ends the dialog only if the guard agrees. The
 * answers stay in the controls until choice collects them, which askNewProject does after OK,
 * while the dialog still exists.
 */
#include "dialogs/newproject.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/embeddedgraphics.h"
#include "base/clock.h"
#include "editor/datefield.h"
#include "model/timeconvert.h"

wxIMPLEMENT_DYNAMIC_CLASS(NewProject, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(NewProject, wxDialog)
    EVT_BUTTON(wxID_OK, NewProject::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    NewProject::NewProject() = default;

// Defined here because the header only declares ScheduleDateGuard, and deleting through the
// unique_ptr needs the complete type.
NewProject::~NewProject() = default;

NewProject::NewProject(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    // Everything below works on controls that Create makes, so it has to come first.
    Create(parent, id, caption, pos, size, style);
    picture_->SetBitmap(EmbeddedGraphics::getBitmap("new_project_welcome_png"));
    start_->SetValue(toWxDateTime(boost::posix_time::ptime(qrv::today())));
    startGuard_ = std::make_unique<ScheduleDateGuard>(*start_, GetTitle());
    installPopupKeys(*start_);
    Bind(wxEVT_DATE_CHANGED, &NewProject::onStartChanged, this, ID_START);
    // Create has already measured the layout, but with an empty picture. The sizes are worked out
    // again now that the bitmap is in place.
    GetSizer()->SetSizeHints(this);
}

bool NewProject::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style)
{
    // Keeps unhandled command events from reaching the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// Lays out the picture on the left and the fields on the right. The picture and the date stay
// empty here; the constructor fills them in.
void NewProject::createControls()
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    picture_ = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap);
    sizer->Add(picture_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    sizer->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
               0, wxEXPAND, 0);

    auto* fields = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fields, 1, wxEXPAND | wxALL, 5);
    fields->Add(new wxStaticText(this, wxID_STATIC, _("Title:")), 0,
                wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    title_ = new wxTextCtrl(this, ID_TITLE, wxEmptyString);
    fields->Add(title_, 0, wxEXPAND | wxALL, 5);
    fields->Add(new wxStaticText(this, wxID_STATIC, _("Description:")), 0,
                wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    description_ = new wxTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                  wxSize(-1, 80), wxTE_MULTILINE);
    fields->Add(description_, 0, wxEXPAND | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Project Start:")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    start_ = new wxDatePickerCtrl(this, ID_START, wxDefaultDateTime, wxDefaultPosition,
                                  wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    grid->Add(start_, 0, wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Calendar:")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // These names are not passed through translation because calendarName returns the chosen text
    // as it stands, and the caller should get the same name in each language.
    wxArrayString calendars;
    calendars.Add("5 Day");
    calendars.Add("6 Day");
    calendars.Add("7 Day");
    calendar_ = new wxChoice(this, ID_CALENDAR, wxDefaultPosition, wxDefaultSize, calendars);
    // With no item selected, calendarName would return an empty string.
    calendar_->SetSelection(0);
    grid->Add(calendar_, 0, wxALL, 5);
    fields->Add(grid, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

    // A spacer with proportion 1 takes the spare height and keeps the buttons at the bottom.
    fields->Add(5, 5, 1, wxALL, 0);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    fields->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

// Skipping the event lets wxDialog go on to close with OK; not skipping it leaves the dialog open
// with its fields as they were.
void NewProject::onOk(wxCommandEvent& event)
{
    // The values are read by the caller; the dialog's own OK handling ends
    // it, unless the start is one no schedule can hold.
    if (!startGuard_ || startGuard_->check())
        event.Skip();
}

void NewProject::onStartChanged(wxDateEvent& event)
{
    // There is no guard in a dialog made with the default constructor and Create, so it is tested
    // before use.
    if (startGuard_)
        startGuard_->accept(event.GetDate());
}

wxString NewProject::title() const
{
    return title_->GetValue();
}

wxString NewProject::description() const
{
    return description_->GetValue();
}

boost::gregorian::date NewProject::projectStart() const
{
    // The result is optional: it is empty when the field's value gives no schedule day, and
    // today's date then stands in, read at the time of the call.
    const auto day = scheduleDayOf(start_->GetValue());
    return day ? *day : qrv::today();
}

wxString NewProject::calendarName() const
{
    return calendar_->GetStringSelection();
}

NewProjectChoice NewProject::choice() const
{
    // The values are matched by position. Title and description are both strings, so swapping them
    // would still compile.
    return NewProjectChoice{title(), description(), projectStart(), calendarName()};
}

std::optional<NewProjectChoice> askNewProject(wxWindow* parent)
{
    NewProject dialog(parent, 10000, _("New Project"), wxDefaultPosition, wxSize(400, 300),
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The values are read out before the local dialog is destroyed at the end of this function.
    return dialog.choice();
}
