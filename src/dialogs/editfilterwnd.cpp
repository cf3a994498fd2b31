/*
 * Edits one activity filter in a dialog: its name, whether all or any of its criteria must match,
 * and a grid with a row for each criterion. Loading turns criteria into rows of field, operator
 * and value controls; later the handlers find the row of the control that sent the event and
 * change the criterion at the same index. Row order and criteria order must therefore stay equal.
 * A new row whose field is not chosen yet has no criterion, so its index lies past the list, and
 * creating_ marks that state. Edits of criteria reach the filter at once, the name on OK, and
 * Cancel copies back the state saved at construction.
 */
#include "dialogs/editfilterwnd.h"

#include <cmath>
#include <optional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/clock.h"
#include "base/notifier.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "dialogs/numberfields.h"
#include "dialogs/otherprojectfile.h"
#include "editor/datefield.h"
#include "filter/criteria.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "model/timeconvert.h"
#include "view/projectview.h"
#include "widgets/fieldlistctrl.h"

namespace {

// Ids of the controls that exist once for the window; the radio buttons and the Add and Remove
// buttons are tied to their handlers by the event table. Controls inside the grid come and go with
// their rows, so they take nextId() and are bound one by one.
enum {
    ID_EF_NAME = 10001,
    ID_EF_ALL = 10002,
    ID_EF_ANY = 10003,
    ID_EF_ADD = 10004,
    ID_EF_REMOVE = 10005,
    ID_EF_GRID = 10006,
};

// Keys of the grid's columns, used to place controls and to tell from a located control which
// value it edits. They are not the titles on screen: the column keyed "Value 2" is headed "Value
// End".
const char* const kField = "Field";
const char* const kEquality = "Equality";
const char* const kValue1 = "Value 1";
const char* const kValue2 = "Value 2";

// The order matters: kindOf takes the entries from index 8, "Actual Dates", to index 19,
// "Estimated Finish", as dates. A field inserted before or among them, or added at the end, needs
// that loop's bounds checked. The names are also stored in the criteria as their field, so
// changing one changes what kindOf makes of criteria that hold the old name.
const char* const kFixedFields[] = {
    "ID",
    "Description",
    "Calendar",
    "Original Duration",
    "Remaining Duration",
    "Percent Complete",
    "Free Float",
    "Total Float",
    "Actual Dates",
    "Actual Start",
    "Actual Finish",
    "Early Dates",
    "Early Start",
    "Early Finish",
    "Late Dates",
    "Late Start",
    "Late Finish",
    "Estimated Dates",
    "Estimated Start",
    "Estimated Finish",
};

// These two operators are the ones that need a second value, so this decides whether a row has a
// control in the kValue2 column.
bool isRange(const wxString& op)
{
    return op == CriteriaOperator::WithinRange || op == CriteriaOperator::NotWithinRange;
}

// A ptime built from a date alone stands at 00:00, the same form onDateValue stores, so default
// and picked dates compare alike.
boost::posix_time::ptime todayAtMidnight()
{
    return boost::posix_time::ptime(qrv::today());
}

// A whole number is written without decimals at any size: a value beyond
// the range of an int must not come back as a different number.
wxString numberText(double value)
{
    // Examples: 10000000000 gives "10000000000", 2.5 gives "2.50". Negative zero equals 0, so the
    // conditional swaps it for a plain 0.0 before formatting.
    if (std::isfinite(value) && std::trunc(value) == value)
        return wxString::Format("%.0f", value == 0 ? 0.0 : value);  // never "-0"
    return wxString::Format("%.2f", value);
}

// A number value's text read whole; nothing for a step of the typing or
// text that is no number.
std::optional<double> numberValueOf(const wxString& text)
{
    double value = 0;
    if (!text.ToDouble(&value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// Creation by class name goes through the default constructor, which builds no controls and sets
// no filter; the constructor with arguments does that work.
wxIMPLEMENT_DYNAMIC_CLASS(EditFilterWnd, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(EditFilterWnd, wxDialog)
    EVT_RADIOBUTTON(ID_EF_ALL, EditFilterWnd::onMatches)
    EVT_RADIOBUTTON(ID_EF_ANY, EditFilterWnd::onMatches)
    EVT_BUTTON(ID_EF_ADD, EditFilterWnd::onAddNew)
    EVT_BUTTON(ID_EF_REMOVE, EditFilterWnd::onRemove)
    EVT_BUTTON(wxID_HELP, EditFilterWnd::onHelp)
    EVT_BUTTON(wxID_OK, EditFilterWnd::onOk)
    EVT_BUTTON(wxID_CANCEL, EditFilterWnd::onCancel)
wxEND_EVENT_TABLE()
    // clang-format on

    EditFilterWnd::EditFilterWnd() = default;

// `filter` must not be null, since it is copied into saved_ straight away. The window keeps the
// pointer and edits the filter in place, so the filter must outlive the window. The copy is taken
// before loadFilter, which may already drop criteria, so Cancel brings those back too.
EditFilterWnd::EditFilterWnd(ProjectView* view, ActivityFilter* filter, wxWindow* parent,
                             wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
    : view_(view), filter_(filter), saved_(*filter)
{
    // Keeps command events from the grid and buttons, which the handlers often skip, from
    // travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    createControls();
    // The minimum size is taken from the empty grid; the rows are loaded afterwards and widen the
    // grid on their own.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    loadFilter();
}

// Works by exclusion: a name that is none of the fixed fields is taken for an activity code, with
// no check that such a code exists. buildRow makes that check for criteria being loaded.
EditFilterWnd::FieldKind EditFilterWnd::kindOf(const wxString& field)
{
    if (field == "ID" || field == "Description")
        return FieldKind::Text;
    for (const char* number : {"Original Duration", "Remaining Duration", "Percent Complete",
                               "Free Float", "Total Float"})
        if (field == number)
            return FieldKind::Number;
    // Indexes 8 to 19 of kFixedFields are the date fields, for example 9 for "Actual Start".
    for (int i = 8; i < 20; ++i)
        if (field == kFixedFields[i])
            return FieldKind::Date;
    if (field == "Calendar")
        return FieldKind::Calendar;
    return FieldKind::ActivityCode;
}

// The order here is the order in the drop-down list. Ranges are offered for text, numbers and
// dates, the same kinds for which buildRow and onOperatorChosen make a second value control.
std::vector<wxString> EditFilterWnd::operatorsOf(FieldKind kind)
{
    using namespace CriteriaOperator;
    switch (kind) {
        case FieldKind::Text:
            return {Contains, DoesNotContain, IsEqualTo, IsNotEqualTo, WithinRange, NotWithinRange};
        case FieldKind::Number:
            return {GreaterThan, GreaterThanOrEqualTo, LessThan,    LessThanOrEqualTo,
                    IsEqualTo,   IsNotEqualTo,         WithinRange, NotWithinRange};
        case FieldKind::Date:
            return {LaterThan, EarlierThan, IsEqualTo, IsNotEqualTo, WithinRange, NotWithinRange};
        // Calendars and activity codes are picked from a list of names, which has no order to
        // compare by, so equality is all they offer.
        default:
            return {IsEqualTo, IsNotEqualTo};
    }
}

// Fixed fields come first, then the schedule's activity codes by name. Without a view or a
// schedule the list holds the fixed fields alone.
std::vector<wxString> EditFilterWnd::fieldList() const
{
    std::vector<wxString> out(std::begin(kFixedFields), std::end(kFixedFields));
    if (const ActivityManager* schedule = view_ ? view_->activityManager() : nullptr)
        for (const auto& code : schedule->activityCodes())
            out.push_back(code->getName());
    return out;
}

void EditFilterWnd::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    name_ = new wxTextCtrl(this, ID_EF_NAME, wxEmptyString, wxDefaultPosition, wxSize(125, -1));
    nameRow->Add(name_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(nameRow, 0);
    auto* matchRow = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens a new group and the next radio button joins it, so choosing one clears the
    // other. They must be created in this order with no other radio button between them.
    all_ = new wxRadioButton(this, ID_EF_ALL, _("Matches All"), wxDefaultPosition, wxDefaultSize,
                             wxRB_GROUP);
    any_ = new wxRadioButton(this, ID_EF_ANY, _("Matches Any"));
    matchRow->Add(all_, 0, wxALL, 5);
    matchRow->Add(any_, 0, wxALL, 5);
    top->Add(matchRow, 0);
    auto* criteriaBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Criteria"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The buttons and the grid are children of the static box, not of the dialog, as wxWidgets
    // asks for controls laid out inside a wxStaticBoxSizer.
    buttons->Add(new wxButton(criteriaBox->GetStaticBox(), ID_EF_ADD, _("Add New")), 0, wxALL, 5);
    buttons->Add(new wxButton(criteriaBox->GetStaticBox(), ID_EF_REMOVE, _("Remove")), 0, wxALL, 5);
    criteriaBox->Add(buttons, 0);
    grid_ = new FieldListCtrl(criteriaBox->GetStaticBox(), ID_EF_GRID, wxDefaultPosition,
                              wxSize(550, 125), 32, "panel");
    // Each column at least as wide as its title: "Value End" often holds no
    // control but the list's narrow filler, and its title would be cut.
    grid_->setColumns({{kField, "Field", false, 1, 1, -2},
                       {kEquality, "Equality", false, 3, 3, -2},
                       {kValue1, "Value", true, 3, 3, -2},
                       {kValue2, "Value End", true, 3, 3, -2}});
    criteriaBox->Add(grid_, 1, wxEXPAND | wxALL, 5);
    top->Add(criteriaBox, 1, wxEXPAND | wxALL, 5);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, wxID_HELP, _("&Help")), 0, wxALL, 5);
    // The spacer takes the spare width, which keeps Help at the left and OK and Cancel at the
    // right.
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    bottom->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    top->Add(bottom, 0, wxEXPAND);
    SetSizer(top);
}

void EditFilterWnd::loadFilter()
{
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    name_->ChangeValue(filter_->getName());
    if (filter_->matchesAll())
        all_->SetValue(true);
    else
        any_->SetValue(true);
    // A criterion that buildRow turns down gets no row, so it must leave the filter as well.
    // Otherwise rows and criteria would no longer match by index: with the second of three
    // dropped, the row at index 1 would edit the dropped criterion instead of the third.
    std::vector<Criteria*> kept;
    for (Criteria* criteria : this->criteria())
        if (buildRow(criteria))
            kept.push_back(criteria);
    filter_->setCriteria(kept);
    grid_->widenToRows();
}

// The vector is a fresh copy, but its pointers lead to the filter's own criteria. Changing a
// criterion through them takes effect at once, while adding or erasing an entry counts only after
// setCriteria.
std::vector<Criteria*> EditFilterWnd::criteria() const
{
    std::vector<Criteria*> out;
    filter_->getCriteria(out);
    return out;
}

// An empty `selected` leaves the choice blank, as in a newly added row, so the user has to pick a
// field before the row gets a criterion.
wxChoice* EditFilterWnd::makeFieldChoice(const wxString& selected)
{
    auto* choice = new wxChoice(grid_->body(), nextId());
    for (const wxString& field : fieldList())
        choice->Append(field);
    if (!selected.empty())
        choice->SetStringSelection(selected);
    choice->Bind(wxEVT_CHOICE, &EditFilterWnd::onFieldChosen, this);
    return choice;
}

// `selected` should be one of operatorsOf(kind); a text not in the list leaves nothing selected.
wxChoice* EditFilterWnd::makeOperatorChoice(FieldKind kind, const wxString& selected)
{
    auto* choice = new wxChoice(grid_->body(), nextId());
    for (const wxString& op : operatorsOf(kind))
        choice->Append(op);
    choice->SetStringSelection(selected);
    choice->Bind(wxEVT_CHOICE, &EditFilterWnd::onOperatorChosen, this);
    return choice;
}

// Makes the control for one value of a row, `second` telling which of the two. With a null
// criterion, or one of another class, the casts give null and the control shows its default: empty
// text, 0, today, or no selection. Handlers that pass null rely on this and set the criterion's
// value themselves. The new control is a child of the grid's body and still has to be placed with
// setControl.
wxWindow* EditFilterWnd::makeValueControl(FieldKind kind, const wxString& field, Criteria* criteria,
                                          bool second)
{
    wxWindow* parent = grid_->body();
    switch (kind) {
        case FieldKind::Text: {
            wxString text;
            if (auto* c = dynamic_cast<StringCriteria*>(criteria))
                text = second ? c->getValue2() : c->getValue1();
            auto* box = new wxTextCtrl(parent, nextId(), text);
            // Bound after the box has been made with its text, so filling in the initial value
            // does not run onTextValue.
            box->Bind(wxEVT_TEXT, &EditFilterWnd::onTextValue, this);
            return box;
        }
        case FieldKind::Number: {
            double value = 0;
            if (auto* c = dynamic_cast<NumberCriteria*>(criteria))
                value = second ? c->getValue2() : c->getValue1();
            auto* box = new wxTextCtrl(parent, nextId(), numberText(value));
            box->Bind(wxEVT_TEXT, &EditFilterWnd::onTextValue, this);
            // The criterion takes each step of the typing that reads as a
            // number; text left that is none is refused, not dropped.
            watchNumberText(
                *box, [](const wxString& text) { return numberValueOf(text).has_value(); },
                [](const wxString& typed) {
                    return wxString::Format(_("\"%s\" is not a number."), typed);
                });
            return box;
        }
        case FieldKind::Date: {
            boost::posix_time::ptime value = todayAtMidnight();
            if (auto* c = dynamic_cast<DateTimeCriteria*>(criteria))
                value = second ? c->getValue2() : c->getValue1();
            // The picker shows a whole day; a time of day in the stored value is not visible here,
            // and picking a date stores midnight.
            auto* picker =
                new wxDatePickerCtrl(parent, nextId(), toWxDateTime(value), wxDefaultPosition,
                                     wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
            picker->Bind(wxEVT_DATE_CHANGED, &EditFilterWnd::onDateValue, this);
            installPopupKeys(*picker);
            // A date left outside the years a schedule holds stays as typed,
            // for the window's controls that act to refuse.
            refuseDatesOutsideYears(*picker, GetTitle());
            return picker;
        }
        case FieldKind::Calendar: {
            // The choice holds the names of the schedule's calendars, and the selected name is
            // what the criterion stores.
            auto* choice = new wxChoice(parent, nextId());
            if (const ActivityManager* schedule = view_->activityManager())
                for (const auto& calendar : schedule->calendars())
                    choice->Append(qrv::fromUtf8(calendar->getName()));
            if (auto* c = dynamic_cast<CalendarCriteria*>(criteria); c && !c->getCalendar().empty())
                choice->SetStringSelection(c->getCalendar());
            choice->Bind(wxEVT_CHOICE, &EditFilterWnd::onChoiceValue, this);
            return choice;
        }
        case FieldKind::ActivityCode: {
            auto* choice = new wxChoice(parent, nextId());
            // The values offered belong to the code named by `field`, so choosing another field
            // has to rebuild this control, as onFieldChosen does.
            if (const ActivityManager* schedule = view_->activityManager())
                for (const auto& code : schedule->activityCodes())
                    if (code->getName() == field) {
                        for (const wxString& value : code->getValues())
                            choice->Append(value);
                        break;
                    }
            if (auto* c = dynamic_cast<ActivityCodeCriteria*>(criteria);
                c && !c->getValue().empty())
                choice->SetStringSelection(c->getValue());
            choice->Bind(wxEVT_CHOICE, &EditFilterWnd::onChoiceValue, this);
            return choice;
        }
    }
    return nullptr;
}

// Adds the grid row for an existing criterion and answers whether it did; on false no row has been
// added and loadFilter drops the criterion. The kind comes from the criterion's own type here,
// whereas onFieldChosen derives it from the field's name.
bool EditFilterWnd::buildRow(Criteria* criteria)
{
    const wxString field = criteria->getField();
    FieldKind kind = FieldKind::Text;
    switch (criteria->getType()) {
        case Criteria::String:
            kind = FieldKind::Text;
            break;
        case Criteria::Number:
            kind = FieldKind::Number;
            break;
        case Criteria::DateTime:
            kind = FieldKind::Date;
            break;
        case Criteria::Calendar:
            kind = FieldKind::Calendar;
            break;
        case Criteria::ActivityCode: {
            kind = FieldKind::ActivityCode;
            bool known = false;
            // An activity code may have been deleted or renamed since the filter was stored. The
            // comparison ignores case, so "AREA" passes for a code named "Area".
            for (const wxString& name : fieldList())
                known = known || name.CmpNoCase(field) == 0;
            if (!known) {
                qrv::showMessage(
                    _("An invalid Activity Code has been detected, the criteria will be erased"),
                    _("Invalid Activity Code Criteria"), wxOK);
                return false;
            }
            break;
        }
        // A type with no controls here is dropped without a message.
        default:
            return false;
    }
    FieldListCtrl::Row& row = grid_->addRow();
    grid_->selectRow(row.getId());
    row.setControl(kField, makeFieldChoice(field));
    row.setControl(kEquality, makeOperatorChoice(kind, criteria->getEquality()));
    row.setControl(kValue1, makeValueControl(kind, field, criteria, false));
    // The second control is made only for a range; for other operators the cell stays without one
    // until onOperatorChosen adds it.
    if ((kind == FieldKind::Text || kind == FieldKind::Number || kind == FieldKind::Date) &&
        isRange(criteria->getEquality()))
        row.setControl(kValue2, makeValueControl(kind, field, criteria, true));
    return true;
}

unsigned EditFilterWnd::rowIndexOf(wxWindow* control) const
{
    return grid_->getRowIndex(grid_->locateControl(control).first);
}

void EditFilterWnd::onMatches(wxCommandEvent& event)
{
    // Just two radio buttons lead here, so any id other than ID_EF_ALL means "Matches Any".
    filter_->setMatchesAll(event.GetId() == ID_EF_ALL);
    event.Skip();
}

void EditFilterWnd::onAddNew(wxCommandEvent& event)
{
    // One unfinished row at a time: a row without a field has no criterion, and a second one would
    // break the match between row and criteria indexes. The flag falls when a field is chosen or
    // the unfinished row is removed.
    if (creating_) {
        qrv::showMessage(_("Please Finish creating the last Criteria"),
                         _("Already Creating a Criteria"), wxOK);
        return;
    }
    creating_ = true;
    FieldListCtrl::Row& row = grid_->addRow();
    wxChoice* field = makeFieldChoice(wxString());
    row.setControl(kField, field);
    // Selected and focused so the user can pick the field at once; the operator and value controls
    // follow from onFieldChosen.
    grid_->selectRow(row.getId());
    grid_->widenToRows();
    field->SetFocus();
    event.Skip();
}

void EditFilterWnd::onRemove(wxCommandEvent& event)
{
    event.Skip();
    if (!grid_->hasSelection())
        return;
    // The index must be read before the row is removed at the end, while the selected id still
    // leads to a row.
    const unsigned index = grid_->getRowIndex(grid_->getSelectedRowId());
    std::vector<Criteria*> list = criteria();
    // With three criteria, indexes 0 to 2 have one to erase. Index 3 is the unfinished row: the
    // filter stays as it is and the window is free to add a row again.
    if (index < list.size()) {
        list.erase(list.begin() + index);
        filter_->setCriteria(list);
    } else {
        creating_ = false;
    }
    grid_->removeSelectedRow();
}

void EditFilterWnd::onHelp(wxCommandEvent& event)
{
    // The event ends here, while OK and Cancel pass theirs on so that the dialog closes.
    showDialogHelp(kFiltersHelpSection);
    event.Skip(false);
}

// The name is taken over only now, so it has no handler for its typing. Skipping the event lets
// wxDialog's own handling of wxID_OK close the window.
void EditFilterWnd::onOk(wxCommandEvent& event)
{
    filter_->setName(name_->GetValue());
    filter_->setMatchesAll(all_->GetValue());
    event.Skip();
}

// Edits went straight into the filter, so the whole saved copy is assigned back, criteria
// included, before the skipped event lets the dialog close.
void EditFilterWnd::onCancel(wxCommandEvent& event)
{
    *filter_ = saved_;
    event.Skip();
}

// Gives the row a new criterion suited to the chosen field, in place of the old one or as the
// first one of an unfinished row. The old operator and values are not carried over, since they may
// not fit the new kind.
void EditFilterWnd::onFieldChosen(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    if (!choice)
        return;
    const auto [rowId, column] = grid_->locateControl(choice);
    FieldListCtrl::Row& row = grid_->getRow(rowId);
    const unsigned index = grid_->getRowIndex(rowId);
    std::vector<Criteria*> list = criteria();
    // An index inside the list means the row had a criterion, which is taken out. An index past it
    // means an unfinished row, which this choice completes.
    if (index < list.size())
        list.erase(list.begin() + index);
    else
        creating_ = false;
    const wxString field = choice->GetStringSelection();
    const FieldKind kind = kindOf(field);
    Criteria* made = nullptr;
    switch (kind) {
        case FieldKind::Text:
            made = new StringCriteria(field, CriteriaOperator::IsEqualTo, " ", " ");
            break;
        case FieldKind::Number:
            made = new NumberCriteria(field, CriteriaOperator::IsEqualTo, 0, 0);
            break;
        case FieldKind::Date:
            made = new DateTimeCriteria(field, CriteriaOperator::IsEqualTo, todayAtMidnight(),
                                        todayAtMidnight());
            break;
        case FieldKind::Calendar:
            made = new CalendarCriteria(field, CriteriaOperator::IsEqualTo, wxString());
            break;
        case FieldKind::ActivityCode:
            made = new ActivityCodeCriteria(field, CriteriaOperator::IsEqualTo, wxString());
            break;
    }
    row.setControl(kEquality, makeOperatorChoice(kind, CriteriaOperator::IsEqualTo));
    // The new controls show the initial values, not the fresh criterion's
    // (a text criterion starts with a blank the boxes do not show).
    row.setControl(kValue1, makeValueControl(kind, field, nullptr, false));
    // The fresh criterion starts with IsEqualTo, which needs one value, so a second control left
    // from an earlier range must go.
    row.removeControl(kValue2);
    // Puts the new criterion at the row's index. Row 1 of three: erasing leaves two, and min(1, 2)
    // = 1 restores the place. An unfinished row at index 3 after three criteria: min(3, 3) = 3
    // appends. The limit keeps the insert position within the list.
    list.insert(list.begin() + std::min<std::size_t>(index, list.size()), made);
    filter_->setCriteria(list);
    grid_->widenToRows();
    event.Skip();
}

// Stores the new operator and adds or removes the second value control when the row changes to or
// from a range.
void EditFilterWnd::onOperatorChosen(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    if (!choice)
        return;
    const auto [rowId, column] = grid_->locateControl(choice);
    const unsigned index = grid_->getRowIndex(rowId);
    std::vector<Criteria*> list = criteria();
    // A row without a criterion has nothing to store the operator in.
    if (index >= list.size())
        return;
    Criteria* c = list[index];
    const wxString chosen = choice->GetStringSelection();
    const FieldKind kind = kindOf(c->getField());
    const bool ranged =
        kind == FieldKind::Text || kind == FieldKind::Number || kind == FieldKind::Date;
    // The old operator is still in the criterion here, which is why setEquality comes last.
    // Changing from WithinRange to NotWithinRange skips this block, so the second value already
    // entered is kept.
    if (ranged && isRange(c->getEquality()) != isRange(chosen)) {
        FieldListCtrl::Row& row = grid_->getRow(rowId);
        if (!isRange(chosen)) {
            row.removeControl(kValue2);
        } else {
            // The control is made without a criterion and shows its default, so the criterion's
            // second value is set to that same default below. Otherwise the row could show an
            // empty box while the filter still used an older value.
            row.setControl(kValue2, makeValueControl(kind, c->getField(), nullptr, true));
            if (auto* s = dynamic_cast<StringCriteria*>(c))
                s->setValue2(wxString());
            else if (auto* n = dynamic_cast<NumberCriteria*>(c))
                n->setValue2(0);
            else if (auto* d = dynamic_cast<DateTimeCriteria*>(c))
                d->setValue2(todayAtMidnight());
        }
        // A second value may need more width than the grid has.
        grid_->widenToRows();
    }
    c->setEquality(chosen);
    event.Skip();
}

// Runs at each change of a text or number box and stores the text in the criterion of its row,
// without waiting for OK.
void EditFilterWnd::onTextValue(wxCommandEvent& event)
{
    auto* box = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    event.Skip();
    if (!box)
        return;
    const auto [rowId, column] = grid_->locateControl(box);
    const unsigned index = grid_->getRowIndex(rowId);
    std::vector<Criteria*> list = criteria();
    if (index >= list.size())
        return;
    // The column key tells the two value boxes of a row apart.
    const bool second = column == kValue2;
    if (auto* s = dynamic_cast<StringCriteria*>(list[index])) {
        if (second)
            s->setValue2(box->GetValue());
        else
            s->setValue1(box->GetValue());
    } else if (auto* n = dynamic_cast<NumberCriteria*>(list[index])) {
        const auto value = numberValueOf(box->GetValue());
        if (!value)
            return;  // not a number: the criterion keeps its value
        if (second)
            n->setValue2(*value);
        else
            n->setValue1(*value);
    }
}

// Stores a picked day at midnight as the first or second value of the row's date criterion,
// provided a schedule can hold it.
void EditFilterWnd::onDateValue(wxDateEvent& event)
{
    auto* picker = dynamic_cast<wxWindow*>(event.GetEventObject());
    event.Skip();
    if (!picker)
        return;
    const auto [rowId, column] = grid_->locateControl(picker);
    const unsigned index = grid_->getRowIndex(rowId);
    std::vector<Criteria*> list = criteria();
    if (index >= list.size())
        return;
    if (auto* d = dynamic_cast<DateTimeCriteria*>(list[index])) {
        // A date a schedule cannot hold is never taken. While it is typed
        // it is a step on the way ("06/02/2"); once typed it is refused and
        // the field shows the criterion's date again.
        const auto day = scheduleDayOf(event.GetDate());
        if (!day) {
            auto* datePicker = dynamic_cast<wxDatePickerCtrl*>(picker);
            // The message and the reset wait until the user is no longer typing, or half a year
            // number would be overwritten. An invalid date is passed over without a message.
            if (datePicker && event.GetDate().IsValid() && !typingInto(*datePicker)) {
                refuseDateOutsideYears(event.GetDate(), GetTitle(), _("The field keeps its date."));
                const boost::posix_time::ptime kept =
                    column == kValue2 ? d->getValue2() : d->getValue1();
                // A special ptime, such as not_a_date_time, has no calendar day to show, so the
                // picker is then left alone.
                if (!kept.is_special())
                    datePicker->SetValue(toWxDateTime(kept));
            }
            return;
        }
        if (column == kValue2)
            d->setValue2(boost::posix_time::ptime(*day));
        else
            d->setValue1(boost::posix_time::ptime(*day));
    }
}

// Serves both calendar and activity code rows; the criterion's class decides which setter takes
// the selected name.
void EditFilterWnd::onChoiceValue(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    event.Skip();
    if (!choice)
        return;
    const auto [rowId, column] = grid_->locateControl(choice);
    const unsigned index = grid_->getRowIndex(rowId);
    std::vector<Criteria*> list = criteria();
    // Without a criterion at this index there is nothing to change, and reading list[index] would
    // run past the end.
    if (index >= list.size())
        return;
    if (auto* c = dynamic_cast<CalendarCriteria*>(list[index]))
        c->setCalendar(choice->GetStringSelection());
    else if (auto* a = dynamic_cast<ActivityCodeCriteria*>(list[index]))
        a->setValue(choice->GetStringSelection());
}
