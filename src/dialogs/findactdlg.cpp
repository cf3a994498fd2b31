/*
 * Runs a search over the activities that pass the active layout's filters and turns a chosen
 * result into the view's selection. Create builds the controls and the date guard; search reads
 * the chosen field, then the text or the date, and refills the list through findActivityMatches.
 * The list keeps nothing but identifiers and descriptions, so goToSelected looks the activity up
 * again before it selects it, scrolls to it and updates the document's views. Activating a row and
 * pressing OK both end there, with different update masks.
 */
#include "dialogs/findactdlg.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/docview.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "editor/datefield.h"
#include "filter/appliedfilters.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "view/projectview.h"
#include "widgets/listkeys.h"
#include "widgets/radioarrows.h"

wxIMPLEMENT_DYNAMIC_CLASS(FindActDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(FindActDlg, wxDialog)
    EVT_RADIOBOX(FindActDlg::ID_FIELD, FindActDlg::onField)
    EVT_BUTTON(FindActDlg::ID_SEARCH, FindActDlg::onSearch)
    EVT_TEXT_ENTER(FindActDlg::ID_TEXT, FindActDlg::onSearch)
    EVT_LIST_ITEM_ACTIVATED(FindActDlg::ID_LIST, FindActDlg::onActivated)
    EVT_BUTTON(wxID_OK, FindActDlg::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

// The calendar day that holds a finish's last microsecond (a milestone's
// named day, as the table shows it).
bool lastFallsOn(const ptime& last, const date& day)
{
    // An unset finish matches no day. A last moment of 5 March 23:59:59.999999 matches 5 March,
    // though the finish itself may be 6 March 00:00.
    return !last.is_special() && last.date() == day;
}

// Unlike a finish, a start has to equal the day's midnight: 5 March 00:00 matches 5 March, 5 March
// 08:00 does not.
bool startsAt(const ptime& start, const date& day)
{
    return !start.is_special() && start == ptime(day);
}

}  // namespace

// Text is compared in lower case on both sides, so "exc" finds "Excavate"; an empty text is
// contained in every string and matches all activities.
bool findActivityMatches(const Activity& activity, int field, const wxString& text, const date& day,
                         const MilestoneDays& days)
{
    // The days searched are the days the table shows.
    const auto startsOn = [&](const ptime& start) {
        return startsAt(days.start(activity, start), day);
    };
    const auto lastsOn = [&](const ptime& last) {
        return lastFallsOn(days.last(activity, last), day);
    };
    switch (field) {
        case FindActDlg::ById:
            return activity.getId().Lower().Contains(text.Lower());
        case FindActDlg::ByDescription:
            return activity.getDescription().Lower().Contains(text.Lower());
        case FindActDlg::ByEarlyStart:
            return startsOn(activity.currentStart());
        case FindActDlg::ByEarlyFinish:
            return lastsOn(activity.currentLast());
        case FindActDlg::ByLateStart:
            return startsOn(activity.lateStart());
        case FindActDlg::ByLateFinish:
            return lastsOn(activity.lateLast());
        case FindActDlg::ByActualStart:
            // Actual dates are read from the current ones, so the started test here and the
            // finished test below keep merely planned dates from matching.
            return activity.isStarted() && startsOn(activity.currentStart());
        case FindActDlg::ByActualFinish:
            return activity.isFinished() && lastsOn(activity.currentLast());
        default:
            return false;
    }
}

FindActDlg::FindActDlg() = default;

// Defined here because deleting the guard needs its complete type, which the header only declares
// forward. The guard goes before the base class destroys the picker it was built on.
FindActDlg::~FindActDlg() = default;

FindActDlg::FindActDlg(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(view, parent, id, caption, pos, size, style);
}

bool FindActDlg::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style)
{
    view_ = view;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    // Measured while the text and date fields are both visible, so the smallest size has room for
    // either. Hiding the date first would leave it out of the minimum.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    date_->Hide();
    row_->Layout();
    dateGuard_ = std::make_unique<ScheduleDateGuard>(*date_, GetTitle());
    installPopupKeys(*date_);
    Bind(wxEVT_DATE_CHANGED, &FindActDlg::onDateChanged, this, ID_DATE);
    date_->Bind(wxEVT_CHAR_HOOK, &FindActDlg::onDateKey, this);
    text_->SetFocus();
    return true;
}

void FindActDlg::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // The order has to follow the Field enum, as the selected index is used directly as a Field:
    // index 2 is both "Early Start" and ByEarlyStart.
    const wxString fields[] = {_("ID"),           _("Description"),  _("Early Start"),
                               _("Early Finish"), _("Late Start"),   _("Late Finish"),
                               _("Actual Start"), _("Actual Finish")};
    field_ = new wxRadioBox(this, ID_FIELD, _("Search By"), wxDefaultPosition, wxDefaultSize,
                            WXSIZEOF(fields), fields, 2, wxRA_SPECIFY_ROWS);
    field_->SetSelection(ById);
    chooseByArrows(*field_);
    sizer->Add(field_, 0, wxEXPAND | wxALL, 5);

    row_ = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row_, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // Without wxTE_PROCESS_ENTER the field would send no text-enter event, and Enter would press
    // the default button instead of searching.
    text_ = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
    row_->Add(text_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    date_ =
        new wxDatePickerCtrl(this, ID_DATE, toWxDateTime(ptime(qrv::today())), wxDefaultPosition,
                             wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    row_->Add(date_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row_->Add(new wxButton(this, ID_SEARCH, _("Search")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    list_ = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxDefaultSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->SetMinSize(wxSize(100, 100));
    // Reached with the keys, the list rings a row and chooses none: OK then
    // only ends the dialog, and the first Down chooses the ringed row.
    keepCurrentRow(*list_);
    list_->InsertColumn(0, _("ID"), wxLIST_FORMAT_CENTRE, 80);
    list_->InsertColumn(1, _("Description"), wxLIST_FORMAT_CENTRE, 250);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

void FindActDlg::showFieldInput()
{
    // Indexes 0 and 1 are the text searches, 2 to 7 the dates. Both controls share the row, so it
    // is laid out again for the one now shown.
    const bool byText = field_->GetSelection() <= ByDescription;
    text_->Show(byText);
    date_->Show(!byText);
    row_->Layout();
}

void FindActDlg::search()
{
    const int field = field_->GetSelection();
    const wxString text = text_->GetValue();
    // Checked before the list is cleared, so a refused date leaves the earlier results. A text
    // search does not depend on the picker's date and skips the check.
    if (field > ByDescription && dateGuard_ && !dateGuard_->check())
        return;
    const auto picked = scheduleDayOf(date_->GetValue());
    // A date that cannot be converted becomes boost's not-a-date, which equals no scheduled day.
    const date day = picked ? *picked : date();
    list_->DeleteAllItems();
    ActivityManager* manager = view_ ? view_->activityManager() : nullptr;
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!manager || !layout)
        return;
    std::vector<const Activity*> all;
    manager->listActivities(all, false);
    std::vector<const Activity*> shown;
    // The search covers only what the layout's filters let through, so an activity they hold back
    // is never found.
    layout->appliedFilters().apply(all, shown);
    const MilestoneDays days(manager, layout->storepoint() ? layout->storepoint()->dataDate
                                                           : boost::posix_time::ptime());
    for (const Activity* activity : shown) {
        if (!activity || !findActivityMatches(*activity, field, text, day, days))
            continue;
        // Each match goes first: the list ends in the reverse order.
        const long row = list_->InsertItem(0, activity->getId());
        list_->SetItem(row, 1, activity->getDescription());
    }
}

bool FindActDlg::goToSelected(int mask)
{
    const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || !view_)
        return false;
    ActivityManager* manager = view_->activityManager();
    const Activity* activity =
        manager ? manager->findActivity(list_->GetItemText(row, 0)) : nullptr;
    if (!activity)
        return false;
    if (const auto selection = view_->getSelection()) {
        selection->clear();
        selection->select(activity);
    }
    view_->scrollToActivity(activity, true);
    // The null sender makes the document update all its views, this one included. The hint can
    // live on the stack because the views are updated before the call returns.
    if (wxDocument* document = view_->GetDocument()) {
        ProjectViewUpdateHints hint(mask);
        document->UpdateAllViews(nullptr, &hint);
    }
    return true;
}

void FindActDlg::onField(wxCommandEvent& event)
{
    showFieldInput();
    event.Skip();
}

void FindActDlg::onDateChanged(wxDateEvent& event)
{
    if (dateGuard_)
        dateGuard_->accept(event.GetDate());
}

void FindActDlg::onDateKey(wxKeyEvent& event)
{
    // Enter in the date field searches, as it does in the text field; the
    // dialog's default button would take it otherwise and close the dialog
    // unsearched. With the calendar up, Enter closes the calendar.
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
        popupShown(*date_)) {
        event.Skip();
        return;
    }
    // The event is not skipped, so the same Enter cannot go on to press OK.
    search();
}

void FindActDlg::onSearch(wxCommandEvent&)
{
    search();
}

void FindActDlg::onActivated(wxListEvent&)
{
    // Closes only when the activity was found; otherwise the dialog stays open for another choice.
    if (goToSelected(UpdateMask::RowsUnchanged))
        EndModal(wxID_OK);
}

void FindActDlg::onOk(wxCommandEvent& event)
{
    // The result is ignored: without a chosen row OK still closes the dialog, through the base
    // class that the skipped event reaches.
    goToSelected(UpdateMask::RowsUnchanged | UpdateMask::ChildWindowC);
    event.Skip();
}

void findActivity(ProjectView& view, wxWindow* parent)
{
    FindActDlg dialog(&view, parent, 10000, _("Find Activity"), wxDefaultPosition, wxSize(400, 300),
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // The return value is not needed, since the handlers have already moved the selection before
    // the dialog ends.
    dialog.ShowModal();
}
