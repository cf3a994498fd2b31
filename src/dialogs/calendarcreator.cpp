#include "dialogs/calendarcreator.h"

#include <algorithm>
#include <map>
#include <set>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/generic/calctrlg.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/embeddedgraphics.h"
#include "app/quorviaapp.h"
#include "base/clock.h"
#include "base/notifier.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "calendar/scheduleyears.h"
#include "chart/schedulevisualizer.h"
#include "dialogs/calendarworkcheck.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/labeledits.h"
#include "widgets/listkeys.h"
#include "widgets/windowfit.h"

wxIMPLEMENT_DYNAMIC_CLASS(CalendarCreator, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CalendarCreator, wxDialog)
    EVT_LIST_END_LABEL_EDIT(CalendarCreator::ID_LIST, CalendarCreator::onListEndEdit)
    EVT_LIST_ITEM_SELECTED(CalendarCreator::ID_LIST, CalendarCreator::onListSelected)
    EVT_LIST_ITEM_DESELECTED(CalendarCreator::ID_LIST, CalendarCreator::onListDeselected)
    EVT_BUTTON(CalendarCreator::ID_ADD, CalendarCreator::onAdd)
    EVT_BUTTON(CalendarCreator::ID_COPY, CalendarCreator::onCopy)
    EVT_BUTTON(CalendarCreator::ID_REMOVE, CalendarCreator::onRemove)
    EVT_BUTTON(CalendarCreator::ID_SET_DEFAULT, CalendarCreator::onSetDefault)
    EVT_BUTTON(wxID_OK, CalendarCreator::onOk)
    EVT_BUTTON(wxID_HELP, CalendarCreator::onHelp)
    EVT_TEXT(CalendarCreator::ID_NAME, CalendarCreator::onName)
    EVT_CALENDAR_SEL_CHANGED(CalendarCreator::ID_MONTH, CalendarCreator::onMonthSelection)
    EVT_CALENDAR_PAGE_CHANGED(CalendarCreator::ID_MONTH, CalendarCreator::onMonthPage)
    EVT_CALENDAR(CalendarCreator::ID_MONTH, CalendarCreator::onMonthIgnored)
    EVT_CALENDAR_WEEKDAY_CLICKED(CalendarCreator::ID_MONTH, CalendarCreator::onMonthIgnored)
    EVT_BUTTON(CalendarCreator::ID_DAY, CalendarCreator::onDayButton)
    EVT_BUTTON(CalendarCreator::ID_REPEAT, CalendarCreator::onRepeat)
    EVT_CHECKBOX(wxID_ANY, CalendarCreator::onWeekday)
wxEND_EVENT_TABLE()
    // clang-format on

    using boost::posix_time::ptime;

namespace {

wxBitmap listImage(const char* name)
{
    const wxBitmap& bitmap = EmbeddedGraphics::getBitmap(name);
    return bitmap.IsOk() ? bitmap : wxBitmap(16, 16);
}

}  // namespace

CalendarCreator::CalendarCreator() = default;

CalendarCreator::CalendarCreator(const std::shared_ptr<Storepoint>& storepoint, wxWindow* parent,
                                 wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(storepoint, parent, id, caption, pos, size, style);
}

CalendarCreator::~CalendarCreator()
{
    // The month view deletes its two controls itself: it goes before them
    // again, so that it is deleted, and they with it, before the panel
    // deletes its children in turn.
    if (month_)
        if (wxControl* month = month_->GetMonthControl())
            month_->MoveBeforeInTabOrder(month);
}

bool CalendarCreator::Create(const std::shared_ptr<Storepoint>& storepoint, wxWindow* parent,
                             wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    storepoint_ = storepoint;
    if (ActivityManager* manager = storepoint_ ? storepoint_->activityManager() : nullptr) {
        default_ = manager->getDefaultCalendar();
        for (const CalendarPtr& calendar : manager->calendars())
            entries_.push_back(std::make_unique<Entry>(
                Entry{std::make_shared<schedule::Calendar>(*calendar), calendar}));
    }
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    fillList();
    refreshSelection();
    return true;
}

void CalendarCreator::createControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 1, wxEXPAND | wxALL, 5);

    auto* available =
        new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Available Calendars")), wxVERTICAL);
    // The list takes the room the window is given beyond what the settings
    // need; a share of the row as the window opens would make it as wide as
    // that share of the settings' width asks, however short the names.
    top->Add(available, 1, wxEXPAND | wxALL, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    available->Add(listRow, 1, wxEXPAND, 0);
    list_ = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(130, -1),
                           wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS);
    keepCurrentRow(*list_);
    bindLabelEditsToRows(*list_);
    listRow->Add(list_, 1, wxEXPAND | wxALL, 5);
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listButtons, 0, wxALL, 0);
    const auto bitmapButton = [this, listButtons](int id, const char* image,
                                                  const wxString& tooltip) {
        // Sized by the toolkit to the picture and its own frame: a fixed
        // size smaller than that frame shows only a strip of the picture.
        auto* button =
            new wxBitmapButton(this, id, listImage(image), wxDefaultPosition, wxDefaultSize);
        button->SetToolTip(tooltip);
        listButtons->Add(button, 0, wxALL, 2);
        return button;
    };
    add_ = bitmapButton(ID_ADD, "calendar__plus_png", _("Add Calendar"));
    copy_ = bitmapButton(ID_COPY, "calendar_relation_png", _("Copy calendar"));
    copy_->SetBitmapDisabled(listImage("calendar_relation_disabled_png"));
    remove_ = bitmapButton(ID_REMOVE, "calendar__minus_png", _("Remove Calendar"));
    remove_->SetBitmapDisabled(listImage("calendar__minus_disabled_png"));
    setDefault_ = new wxButton(this, ID_SET_DEFAULT, _("Set as Default"), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT);
    available->Add(setDefault_, 0, wxALL, 5);

    panel_ = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxNO_BORDER);
    top->Add(panel_, 0, wxEXPAND | wxALL, 5);
    auto* settings = new wxStaticBoxSizer(new wxStaticBox(panel_, wxID_ANY, _("Calendar Settings")),
                                          wxHORIZONTAL);
    panel_->SetSizer(settings);
    auto* left = new wxBoxSizer(wxVERTICAL);
    settings->Add(left, 0, wxALL, 0);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(nameRow, 0, wxEXPAND, 0);
    nameRow->Add(new wxStaticText(panel_, wxID_STATIC, _("Name:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    name_ = new wxTextCtrl(panel_, ID_NAME, wxEmptyString);
    nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    month_ = new wxGenericCalendarCtrl(panel_, ID_MONTH, toWxDateTime(ptime(qrv::today())),
                                       wxDefaultPosition, wxDefaultSize,
                                       wxCAL_SHOW_SURROUNDING_WEEKS | wxSUNKEN_BORDER);
    left->Add(month_, 0, wxALL, 5);
    // The month view shows only the years a schedule holds.
    month_->SetDateRange(
        toWxDateTime(ptime(boost::gregorian::date(schedule::kFirstScheduleYear, 1, 1))),
        toWxDateTime(ptime(boost::gregorian::date(schedule::kLastScheduleYear, 12, 31))));
    if (auto* year = dynamic_cast<wxSpinCtrl*>(month_->GetYearControl()))
        watchYearField(*year);
    // Tab goes through the month view as it reads: the month's choice, the
    // year beside it, then the days below (the view makes its two controls
    // after itself).
    if (wxControl* year = month_->GetYearControl())
        year->MoveBeforeInTabOrder(month_);
    if (wxControl* month = month_->GetMonthControl())
        if (wxControl* year = month_->GetYearControl())
            month->MoveBeforeInTabOrder(year);
    auto* dayButtons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(dayButtons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    dayButton_ = new wxButton(panel_, ID_DAY, _("Set as Non-Work"), wxDefaultPosition,
                              wxDefaultSize, wxBU_EXACTFIT);
    dayButtons->Add(dayButton_, 0, wxALL, 5);
    repeat_ = new wxButton(panel_, ID_REPEAT, _("Repeat..."), wxDefaultPosition, wxDefaultSize,
                           wxBU_EXACTFIT);
    dayButtons->Add(repeat_, 0, wxALL, 5);

    auto* workDays =
        new wxStaticBoxSizer(new wxStaticBox(panel_, wxID_ANY, _("Work Days")), wxVERTICAL);
    settings->Add(workDays, 0, wxEXPAND | wxALL, 5);
    const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
    for (int day = 0; day < 7; ++day) {
        weekdays_[day] = new wxCheckBox(panel_, ID_SUNDAY + day, wxGetTranslation(names[day]));
        workDays->Add(weekdays_[day], 0, wxALL, 3);
    }

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
}

void CalendarCreator::fillList()
{
    auto* images = new wxImageList(16, 16, true);
    images->Add(listImage("calendar_month_png"));
    images->Add(listImage("calendar_month_default_png"));
    list_->AssignImageList(images, wxIMAGE_LIST_SMALL);
    list_->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, 130);
    for (const auto& entry : entries_) {
        const long item =
            list_->InsertItem(list_->GetItemCount(), qrv::fromUtf8(entry->working->getName()),
                              entry->stored == default_ ? 1 : 0);
        list_->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(entry.get()));
    }
    // As wide as the longest name, so that the names show whole as the
    // window opens.
    list_->SetColumnWidth(0, wxLIST_AUTOSIZE);
    widenToColumns(*list_);
    fitNameColumn();
    list_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        fitNameColumn();
    });
}

void CalendarCreator::fitNameColumn()
{
    if (list_->GetColumnCount() == 0)
        return;
    // The names show whole: the column spans the list however wide it is
    // made, and a name longer than that widens it further (the list then
    // scrolls sideways) rather than being cut short.
    list_->SetColumnWidth(0, wxLIST_AUTOSIZE);
    const int width = std::max(list_->GetColumnWidth(0), list_->GetClientSize().x);
    list_->SetColumnWidth(0, width);
}

CalendarCreator::Entry* CalendarCreator::selectedEntry() const
{
    const long item = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return item < 0 ? nullptr : reinterpret_cast<Entry*>(list_->GetItemData(item));
}

long CalendarCreator::findItemOf(const Entry* entry) const
{
    for (long item = 0; item < list_->GetItemCount(); ++item)
        if (reinterpret_cast<const Entry*>(list_->GetItemData(item)) == entry)
            return item;
    return -1;
}

void CalendarCreator::selectItem(long index)
{
    if (index < 0) {
        const long selected = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (selected >= 0)
            list_->SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    } else {
        list_->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list_->EnsureVisible(index);
    }
    refreshSelection();
}

void CalendarCreator::refreshSelection()
{
    wxWindowUpdateLocker frozen(this);
    Entry* entry = selectedEntry();
    // A button that goes grey under the keys (Set as Default on the new
    // default, Remove Calendar on the calendar it removed) hands them to
    // the list of calendars.
    if (entry) {
        panel_->Enable();
        const bool notDefault = entry->stored != default_;
        enableKeepingFocus(remove_, notDefault, list_);
        enableKeepingFocus(setDefault_, notDefault, list_);
        name_->ChangeValue(qrv::fromUtf8(entry->working->getName()));
        setWeekdayBoxes(entry->working.get());
    } else {
        enableKeepingFocus(panel_, false, list_);
        enableKeepingFocus(remove_, false, list_);
        // Nothing to make the default.
        enableKeepingFocus(setDefault_, false, list_);
        name_->ChangeValue(wxEmptyString);
        setWeekdayBoxes(nullptr);
    }
    enableKeepingFocus(copy_, entry != nullptr, list_);
    shadeMonth();
    relabelDayButton();
}

void CalendarCreator::appendEntry(const CalendarPtr& working, const CalendarPtr& stored)
{
    entries_.push_back(std::make_unique<Entry>(Entry{working, stored}));
    const long item =
        list_->InsertItem(list_->GetItemCount(), qrv::fromUtf8(working->getName()), 0);
    list_->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(entries_.back().get()));
    fitNameColumn();
    selectItem(item);
    list_->EditLabel(item);
}

void CalendarCreator::onAdd(wxCommandEvent&)
{
    const auto calendar = std::make_shared<schedule::Calendar>("New Calendar");
    appendEntry(calendar, calendar);
}

void CalendarCreator::onCopy(wxCommandEvent&)
{
    const Entry* entry = selectedEntry();
    if (!entry)
        return;
    // The calendar as the user sees it, edits included.
    const auto copy = std::make_shared<schedule::Calendar>(*entry->working);
    appendEntry(copy, copy);
}

void CalendarCreator::onRemove(wxCommandEvent&)
{
    const Entry* entry = selectedEntry();
    if (!entry)
        return;
    if (entry->stored == default_) {
        qrv::showMessage(_("The default calendar can't be removed, please set a different "
                           "calendar as the default calendar first."),
                         _("Error Deleting Calendar"), wxOK | wxICON_ERROR);
        return;
    }
    removed_.push_back(entry->stored);
    list_->DeleteItem(findItemOf(entry));
    entries_.erase(std::find_if(entries_.begin(), entries_.end(),
                                [entry](const auto& e) { return e.get() == entry; }));
    list_->Arrange();
    fitNameColumn();
    refreshSelection();
}

void CalendarCreator::onSetDefault(wxCommandEvent&)
{
    Entry* entry = selectedEntry();
    if (!entry)
        return;
    if (entry->stored == default_) {
        qrv::showMessage(
            _("The default calendar can't be the same calendar as the global calendar."),
            _("Error Setting Default Calendar"), wxOK | wxICON_ERROR);
        return;
    }
    for (long item = 0; item < list_->GetItemCount(); ++item) {
        const auto* shown = reinterpret_cast<const Entry*>(list_->GetItemData(item));
        if (shown && shown->stored == default_)
            list_->SetItemImage(item, 0);
    }
    list_->SetItemImage(findItemOf(entry), 1);
    default_ = entry->stored;
    refreshSelection();
}

void CalendarCreator::onListEndEdit(wxListEvent& event)
{
    if (event.IsEditCancelled()) {
        event.Skip();
        return;
    }
    const wxString label = event.GetLabel();
    // The calendar the name was typed for, wherever its row stands.
    const wxUIntPtr data = editedRowData(*list_);
    if (label.empty()) {
        qrv::showMessage(_("Calendars must have a name."), _("Change Calendar Name"),
                         wxOK | wxICON_ERROR);
        // Handled and vetoed: the list keeps the old text (a skipped event
        // would count as accepted).
        event.Veto();
        // The name the message asks for is typed where it was erased: its
        // editor opens again over the same row once the list has closed
        // this one. Cancel, the window's close and Escape drop it.
        reopenLabelEdit(*list_, data, label);
        return;
    }
    event.Skip();
    const long item = rowOfData(*list_, data);
    auto* entry = item >= 0 ? reinterpret_cast<Entry*>(data) : nullptr;
    if (!entry)
        return;
    entry->working->setName(qrv::toUtf8(label));
    list_->SetItemText(item, label);
    fitNameColumn();
    if (entry == selectedEntry())
        name_->ChangeValue(label);
}

void CalendarCreator::onListSelected(wxListEvent& event)
{
    refreshSelection();
    event.Skip();
}

void CalendarCreator::onListDeselected(wxListEvent& event)
{
    refreshSelection();
    event.Skip();
}

void CalendarCreator::onName(wxCommandEvent& event)
{
    event.Skip();
    Entry* entry = selectedEntry();
    const wxString text = name_->GetValue();
    if (!entry || text.empty())
        return;
    entry->working->setName(qrv::toUtf8(text));
    list_->SetItemText(findItemOf(entry), text);
    fitNameColumn();
}

bool CalendarCreator::namesAreUnique() const
{
    std::map<std::string, int> counts;
    for (const auto& entry : entries_)
        ++counts[entry->working->getName()];
    wxString lines;
    for (const auto& [name, count] : counts) {
        if (count < 2)
            continue;
        if (!lines.empty())
            lines += "\n";
        lines +=
            qrv::fromUtf8(name) + " is used by " + wxString::Format("%d", count) + " calendars";
    }
    if (lines.empty())
        return true;
    qrv::showMessage(_("Calendar names must be unique.  Please rename calendars with the "
                       "following names:\n\n") +
                         lines,
                     _("Cannot Modify Calendars"), wxOK | wxICON_ERROR);
    return false;
}

bool CalendarCreator::calendarsHaveWork()
{
    ptime from = storepoint_ ? storepoint_->projectStart() : ptime();
    if (from.is_special())
        from = ptime(qrv::today());
    wxString lines;
    const Entry* first = nullptr;
    for (const auto& entry : entries_) {
        if (!calendarLacksWork(*entry->working, from))
            continue;
        if (!first)
            first = entry.get();
        if (!lines.empty())
            lines += "\n";
        lines += qrv::fromUtf8(entry->working->getName());
    }
    if (!first)
        return true;
    // The first calendar named is shown, with the keys on its work week,
    // before the message (which gives them back there): the user's next
    // Space gives it work days.
    if (selectedEntry() != first)
        selectItem(findItemOf(first));
    keysToNamedField(workDaysControl());
    qrv::showMessage(_("Calendars must have work days.  Without them no activity with the "
                       "calendar assigned to it could finish.  Please give work days to the "
                       "calendars with the following names:\n\n") +
                         lines,
                     _("Cannot Modify Calendars"), wxOK | wxICON_ERROR);
    return false;
}

void CalendarCreator::onOk(wxCommandEvent& event)
{
    // Two calendars of one name: the later one is chosen and the keys go to
    // its name, before the message (which gives them back there), so the
    // user's next typing renames it.
    std::set<std::string> seen;
    for (const auto& entry : entries_)
        if (!seen.insert(entry->working->getName()).second) {
            selectItem(findItemOf(entry.get()));
            name_->SetFocus();
            break;
        }
    if (!namesAreUnique()) {
        // Selected once the message has gone: its closing moves the cursor.
        name_->SelectAll();
        return;
    }
    if (!calendarsHaveWork())
        return;
    edit_ = CalendarEdit();
    // A calendar added and removed again here never reaches the schedule.
    if (const ActivityManager* manager = storepoint_ ? storepoint_->activityManager() : nullptr)
        for (const CalendarPtr& calendar : removed_)
            if (std::find(manager->calendars().begin(), manager->calendars().end(), calendar) !=
                manager->calendars().end())
                edit_.removed.push_back(calendar);
    for (const auto& entry : entries_)
        edit_.entries.emplace_back(entry->working, entry->stored);
    edit_.defaultCalendar = default_;
    event.Skip();
}

bool CalendarCreator::changesSchedule() const
{
    const ActivityManager* manager = storepoint_ ? storepoint_->activityManager() : nullptr;
    if (!manager)
        return false;
    if (!edit_.removed.empty() || edit_.defaultCalendar != manager->getDefaultCalendar())
        return true;
    for (const auto& [working, stored] : edit_.entries) {
        if (working == stored || working->getName() != stored->getName())
            return true;
        const auto& a = working->rules();
        const auto& b = stored->rules();
        if (a.size() != b.size())
            return true;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!a[i]->equals(*b[i]))
                return true;
    }
    return false;
}

// Help opens the manual, as every other Help button does, rather than
// doing nothing: a button that answers nothing looks broken, and the
// manual has a page on calendars.
void CalendarCreator::onHelp(wxCommandEvent&)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp();
}

bool showCalendarEditor(ProjectView& view, wxWindow* parent)
{
    LayoutData* layout = view.activeLayout();
    const std::shared_ptr<Storepoint> storepoint = layout ? layout->getStorepoint() : nullptr;
    if (!storepoint)
        return false;
    CalendarCreator dialog(storepoint, parent, 10009, _("Calendar Creator"), wxDefaultPosition,
                           wxSize(400, 300),
                           wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK || !dialog.changesSchedule())
        return false;
    wxDocument* document = view.GetDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (!processor || !processor->Submit(new CalendarsCommand(&view, dialog.edit())))
        return false;
    if (ScheduleVisualizer* visualizer = view.getVisualizer())
        visualizer->clearCaches();
    return true;
}
