#include "editor/editactivity.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/embeddedgraphics.h"
#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "command/activitymanipcommand.h"
#include "command/activityselection.h"
#include "editor/costaccountchooser.h"
#include "editor/datefield.h"
#include "editor/editortexts.h"
#include "editor/keyboardfocus.h"
#include "layout/dateforunit.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "project/projectdata.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/viewkeyboard.h"
#include "widgets/focusreturn.h"

using boost::gregorian::date;

namespace {

wxDateTime toWx(const date& d)
{
    if (d.is_special())
        return wxDateTime();
    return wxDateTime(wxDateTime::wxDateTime_t(d.day()), wxDateTime::Month(d.month() - 1),
                      int(d.year()));
}

// A picker's date; none when it holds none, or a date outside the years a
// schedule holds (see changeDate), which the date library may not even
// represent.
date fromWx(const wxDateTime& t)
{
    return scheduleDayOf(t).value_or(date());
}

// The text field each column kind of the table edits.
int textOfColumn(int kind)
{
    switch (kind) {
        case 0:
            return int(EditorText::Id);
        case 3:
            return int(EditorText::Description);
        case 4:
            return int(EditorText::OriginalDuration);
        case 16:
            return int(EditorText::Budget);
        case 17:
            return int(EditorText::Billed);
        case 23:
            return int(EditorText::Remaining);
        case 24:
            return int(EditorText::Percent);
        default:
            return -1;
    }
}

constexpr int kActivityTypeColumn = 15;

// Budget and Billed show amounts up to tens of millions whole.
const char* const kWidestAmount = "00000000.00";

void fillChoice(wxChoice* choice, const std::vector<wxString>& items)
{
    bool same = choice->GetCount() == items.size();
    for (unsigned i = 0; same && i < items.size(); ++i)
        same = choice->GetString(i) == items[i];
    if (same)
        return;
    if (items.empty()) {
        // An emptied choice keeps its width.
        const wxSize size = choice->GetSize();
        choice->Clear();
        choice->SetMinSize(size);
        return;
    }
    choice->Clear();
    for (const wxString& item : items)
        choice->Append(item);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(EditActivity, wxScrolledWindow)
    EVT_TEXT(EditActivity::ID_ID, EditActivity::onText)
    EVT_TEXT(EditActivity::ID_DESCRIPTION, EditActivity::onText)
    EVT_TEXT(EditActivity::ID_ORIGINAL_DURATION, EditActivity::onText)
    EVT_DATE_CHANGED(EditActivity::ID_START, EditActivity::onStartChanged)
    EVT_CHECKBOX(EditActivity::ID_START_ACTUAL, EditActivity::onStartActualClicked)
    EVT_DATE_CHANGED(EditActivity::ID_FINISH, EditActivity::onFinishChanged)
    EVT_CHECKBOX(EditActivity::ID_FINISH_ACTUAL, EditActivity::onFinishActualClicked)
    EVT_TEXT(EditActivity::ID_PERCENT, EditActivity::onText)
    EVT_BUTTON(EditActivity::ID_ON_SCHEDULE, EditActivity::onOnSchedule)
    EVT_TEXT(EditActivity::ID_REMAINING, EditActivity::onText)
    EVT_CHOICE(EditActivity::ID_TYPE, EditActivity::onTypeChanged)
    EVT_DATE_CHANGED(EditActivity::ID_CONSTRAINT_DATE, EditActivity::onConstraintDateChanged)
    EVT_CHOICE(EditActivity::ID_CONSTRAINT, EditActivity::onConstraintChanged)
    EVT_CHOICE(EditActivity::ID_CALENDAR, EditActivity::onCalendarChanged)
    EVT_BUTTON(EditActivity::ID_ASSIGN_ACCOUNT, EditActivity::onAssignCostAccount)
    EVT_TEXT(EditActivity::ID_BUDGET, EditActivity::onText)
    EVT_TEXT(EditActivity::ID_BILLED, EditActivity::onText)
    EVT_CHECKBOX(EditActivity::ID_EXPLICIT, EditActivity::onExplicitClicked)
    EVT_CHAR(EditActivity::onKey)
    EVT_TEXT_ENTER(wxID_ANY, EditActivity::onTextEnter)
    EVT_BUTTON(EditActivity::ID_RELATED, EditActivity::onRelatedButton)
    EVT_BUTTON(EditActivity::ID_UNRELATED, EditActivity::onUnrelatedButton)
    EVT_BUTTON(EditActivity::ID_ENTER, EditActivity::onEnter)
    EVT_BUTTON(EditActivity::ID_CANCEL, EditActivity::onCancel)
    EVT_BUTTON(EditActivity::ID_DELETE, EditActivity::onDelete)
wxEND_EVENT_TABLE()
    // clang-format on

    EditActivity::EditActivity(wxWindow* parent, ProjectView& view)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      view_(&view)
{
    // The view's shortcuts work while a field has the focus.
    SetAcceleratorTable(view.acceleratorTable());
    // The fields' small identifiers are also menu command identifiers: their
    // user-interface updates must not travel on to the view's menu rules,
    // which would switch the fields off.
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {});

    mainSizer_ = new wxBoxSizer(wxHORIZONTAL);
    grid_ = new wxGridBagSizer(3, 5);
    grid_->SetEmptyCellSize(wxSize(0, 0));
    createRow1();
    createRow2();
    createRow3();
    createRow4();
    for (wxDatePickerCtrl* picker : {startDate_, finishDate_, constraintDate_}) {
        installPopupKeys(*picker);
        // Text that is no date gets the field's own reason whichever way
        // the keys take (Tab, Return, a click on another row).
        const EditorLabel label = picker == startDate_    ? EditorLabel::Start
                                  : picker == finishDate_ ? EditorLabel::Finish
                                                          : EditorLabel::Constraint;
        tellNoDateAs(*picker, [this, label] { return logic_.reasonFor(label); });
        // Text that reads as no date is the field's value as typed, which
        // the editor refuses: the picker itself reports only dates.
        if (wxTextCtrl* text = textFieldOf(*picker))
            text->Bind(wxEVT_TEXT, [this, picker](wxCommandEvent& event) {
                event.Skip();
                onPickerText(*picker);
            });
        // Escape in a picker's text cancels as in the other fields (while
        // its calendar is up, the calendar takes Escape first). Return
        // takes no step from a date; on a date outside the years a
        // schedule holds it tells why the date is not taken, as it does
        // for text that is no date.
        if (wxTextCtrl* text = textFieldOf(*picker))
            text->Bind(wxEVT_KEY_DOWN, [this, picker](wxKeyEvent& event) {
                const int key = event.GetKeyCode();
                if (key == WXK_ESCAPE && !event.HasAnyModifiers()) {
                    cancelAndFocusTable();
                    return;
                }
                if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers())
                    if (const auto t = typedDateOf(*picker); t && !scheduleDayOf(*t)) {
                        refuseDateOutsideYears(*t, _("Activity Editor"));
                        return;
                    }
                event.Skip();
            });
    }
    // A date left outside the years a schedule holds is refused once the
    // typing is over.
    whenTypingEnds(*startDate_, [this] {
        changeDate(*startDate_, startDate_->GetValue(), &ActivityEditLogic::changeStart,
                   &ActivityEditLogic::Fields::startDate, true);
    });
    whenTypingEnds(*finishDate_, [this] {
        changeDate(*finishDate_, finishDate_->GetValue(), &ActivityEditLogic::changeFinish,
                   &ActivityEditLogic::Fields::finishDate, true);
    });
    whenTypingEnds(*constraintDate_, [this] {
        changeDate(*constraintDate_, constraintDate_->GetValue(),
                   &ActivityEditLogic::changeConstraintDate,
                   &ActivityEditLogic::Fields::constraintDate, true);
        updateVisibility();
    });
    grid_->AddGrowableCol(3, 0);
    mainSizer_->Add(grid_, 1, wxEXPAND | wxALL, 5);
    createButtonRow();
    SetSizer(mainSizer_, true);
    // The toolkit's own Tab passes over the date pickers: the editor walks
    // its fields itself.
    Bind(wxEVT_CHAR_HOOK, &EditActivity::onTabHook, this);

    labelFont_ = labels_[int(EditorLabel::Id)]->GetFont();
    boldLabelFont_ = labelFont_.Bold();
    italicLabelFont_ = labelFont_.Italic();
    labelColour_ = labels_[int(EditorLabel::Id)]->GetForegroundColour();
    invalidColour_ = wxColour(255, 0, 0);
    // Empty until the view first refreshes it, but already of the size the
    // dock gives the pane.
    logic_.loadNone();
    updateVisibility();
}

EditActivity::~EditActivity() = default;

// --- Construction -------------------------------------------------------------------

wxStaticText* EditActivity::makeLabel(EditorLabel which, const wxString& text)
{
    auto* label = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT, "staticText");
    reserveBoldWidth(label);
    labels_[int(which)] = label;
    return label;
}

void EditActivity::reserveBoldWidth(wxStaticText* label)
{
    // A label turning bold must not move the fields beside it.
    int width = 0;
    int height = 0;
    const wxFont bold = label->GetFont().Bold();
    label->GetTextExtent(label->GetLabel(), &width, &height, nullptr, nullptr, &bold);
    label->SetMinSize(wxSize(width, label->GetMinSize().GetHeight()));
}

wxTextCtrl* EditActivity::makeText(EditorText field, int id, int width, bool numeric,
                                   const wxString& widest)
{
    auto* text = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(width, -1),
                                wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    // The filter is the validator's own class: a copy made through the base
    // class would filter nothing.
    if (numeric)
        text->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
    // This toolkit's entries take a frame and inner margins out of a width
    // given in pixels: the field is at least as wide as the widest value it
    // is meant to show needs.
    if (!widest.empty()) {
        // (The caret takes a few pixels of its own.)
        const int needed = text->GetSizeFromTextSize(text->GetTextExtent(widest).x + 4).x;
        if (needed > width)
            text->SetMinSize(wxSize(needed, -1));
    }
    texts_[int(field)] = text;
    connectKeys(text);
    return text;
}

void EditActivity::connectKeys(wxWindow* control)
{
    // Key-down events do not travel to the parent.
    control->Bind(wxEVT_KEY_DOWN, &EditActivity::onKey, this);
}

namespace {

constexpr int kLabelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
constexpr int kInnerLabelFlags = wxLEFT | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
constexpr int kFieldFlags = wxEXPAND | wxALIGN_CENTER_VERTICAL;

wxBoxSizer* fieldSizer(wxWindow* control)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(control, 1, 0, 0);
    return sizer;
}

}  // namespace

void EditActivity::createRow1()
{
    grid_->Add(makeLabel(EditorLabel::Id, _("ID")), wxGBPosition(0, 0), wxGBSpan(), kLabelFlags);
    grid_->Add(fieldSizer(makeText(EditorText::Id, ID_ID, -1, false)), wxGBPosition(0, 1),
               wxGBSpan(), kFieldFlags);
    grid_->Add(makeLabel(EditorLabel::Description, _("Description")), wxGBPosition(0, 2),
               wxGBSpan(), kInnerLabelFlags, 7);
    grid_->Add(fieldSizer(makeText(EditorText::Description, ID_DESCRIPTION, -1, false)),
               wxGBPosition(0, 3), wxGBSpan(), kFieldFlags);
    grid_->Add(makeLabel(EditorLabel::OriginalDuration, _("Original Duration")), wxGBPosition(0, 4),
               wxGBSpan(), kInnerLabelFlags, 7);
    grid_->Add(
        fieldSizer(makeText(EditorText::OriginalDuration, ID_ORIGINAL_DURATION, 40, true, "0000")),
        wxGBPosition(0, 5), wxGBSpan(), kFieldFlags);
}

void EditActivity::createRow2()
{
    auto dateSizer = [this](EditorLabel which, const wxString& title, int pickerId, int actualId,
                            wxDatePickerCtrl*& picker, wxChoice*& placeholder,
                            wxCheckBox*& actual) {
        wxStaticText* label = makeLabel(which, title);
        actual = new wxCheckBox(this, actualId, _("Actual"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "check");
        connectKeys(actual);
        picker = new wxDatePickerCtrl(this, pickerId, wxDefaultDateTime, wxDefaultPosition,
                                      wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                      wxDefaultValidator, "datectrl");
        placeholder = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                   wxDefaultValidator, "choice");
        // Standing in for the picker, the placeholder keeps the row's size.
        placeholder->SetMinSize(picker->GetEffectiveMinSize());
        placeholder->Hide();
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(picker, 0, wxALIGN_CENTER_VERTICAL, 0);
        sizer->Add(placeholder, 0, wxALIGN_CENTER_VERTICAL, 0);
        sizer->Add(actual, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 7);
        return std::make_pair(label, sizer);
    };
    auto [startLabel, startSizer] =
        dateSizer(EditorLabel::Start, _("Start"), ID_START, ID_START_ACTUAL, startDate_,
                  startPlaceholder_, startActual_);
    grid_->Add(startLabel, wxGBPosition(1, 0), wxGBSpan(), kLabelFlags);
    grid_->Add(startSizer, wxGBPosition(1, 1), wxGBSpan(), kFieldFlags);
    auto [finishLabel, finishSizer] =
        dateSizer(EditorLabel::Finish, _("Finish"), ID_FINISH, ID_FINISH_ACTUAL, finishDate_,
                  finishPlaceholder_, finishActual_);
    grid_->Add(finishLabel, wxGBPosition(1, 2), wxGBSpan(), kInnerLabelFlags, 7);
    grid_->Add(finishSizer, wxGBPosition(1, 3), wxGBSpan(), kFieldFlags);
    grid_->Add(makeLabel(EditorLabel::Remaining, _("Remaining Duration")), wxGBPosition(1, 4),
               wxGBSpan(), kInnerLabelFlags, 7);
    grid_->Add(fieldSizer(makeText(EditorText::Remaining, ID_REMAINING, 40, true, "0000")),
               wxGBPosition(1, 5), wxGBSpan(), kFieldFlags);
}

void EditActivity::createRow3()
{
    grid_->Add(makeLabel(EditorLabel::Type, _("Type")), wxGBPosition(2, 0), wxGBSpan(),
               kLabelFlags);
    typeChoice_ = new wxChoice(this, ID_TYPE, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                               wxDefaultValidator, "choice");
    connectKeys(typeChoice_);
    for (const auto& [type, name] : editortext::activityTypeNames())
        typeChoice_->Append(name);
    grid_->Add(typeChoice_, wxGBPosition(2, 1), wxGBSpan(), wxALIGN_CENTER_VERTICAL);

    grid_->Add(makeLabel(EditorLabel::Constraint, _("Constraint")), wxGBPosition(2, 2), wxGBSpan(),
               kInnerLabelFlags, 7);
    constraintChoice_ = new wxChoice(this, ID_CONSTRAINT, wxDefaultPosition, wxDefaultSize, 0,
                                     nullptr, 0, wxDefaultValidator, "choice");
    connectKeys(constraintChoice_);
    for (const wxString& name : ActivityEditLogic::constraintChoicesFor(false, Activity::Task))
        constraintChoice_->Append(name);
    constraintDate_ = new wxDatePickerCtrl(
        this, ID_CONSTRAINT_DATE, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
        wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    connectKeys(constraintDate_);
    auto* constraintSizer = new wxBoxSizer(wxHORIZONTAL);
    constraintSizer->Add(constraintChoice_, 0, wxALIGN_CENTER_VERTICAL, 0);
    constraintSizer->Add(constraintDate_, 0, wxLEFT, 7);
    grid_->Add(constraintSizer, wxGBPosition(2, 3), wxGBSpan(), kFieldFlags);

    grid_->Add(makeLabel(EditorLabel::Percent, _("Percent Complete")), wxGBPosition(2, 4),
               wxGBSpan(), kInnerLabelFlags, 7);
    wxTextCtrl* percent = makeText(EditorText::Percent, ID_PERCENT, 45, true, "100.00");
    onScheduleButton_ = new wxButton(this, ID_ON_SCHEDULE, _("On Schedule"), wxDefaultPosition,
                                     wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
    onScheduleButton_->SetToolTip(
        _("Marks this activity as being complete up to the current Data Date"));
    auto* percentSizer = new wxBoxSizer(wxHORIZONTAL);
    percentSizer->Add(percent, 0, wxALIGN_CENTER_VERTICAL, 0);
    percentSizer->Add(onScheduleButton_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 7);
    grid_->Add(percentSizer, wxGBPosition(2, 5), wxGBSpan(), kFieldFlags);
}

void EditActivity::createRow4()
{
    grid_->Add(makeLabel(EditorLabel::Account, _("Account")), wxGBPosition(3, 0), wxGBSpan(),
               kInnerLabelFlags, 7);
    accountText_ = new wxTextCtrl(this, ID_ACCOUNT, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER | wxTE_READONLY, wxDefaultValidator, "text");
    assignAccountButton_ = new wxBitmapButton(
        this, ID_ASSIGN_ACCOUNT, EmbeddedGraphics::getBitmap("money_png"), wxDefaultPosition,
        wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
    const wxBitmap& disabled = EmbeddedGraphics::getBitmap("money_disabled_png");
    if (disabled.IsOk())
        assignAccountButton_->SetBitmapDisabled(disabled);
    auto* accountSizer = new wxBoxSizer(wxHORIZONTAL);
    accountSizer->Add(accountText_, 1, wxALIGN_CENTER_VERTICAL, 0);
    accountSizer->Add(assignAccountButton_, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid_->Add(accountSizer, wxGBPosition(3, 1), wxGBSpan(), kFieldFlags);

    grid_->Add(makeLabel(EditorLabel::Budget, _("Budget")), wxGBPosition(3, 2), wxGBSpan(),
               kLabelFlags);
    wxTextCtrl* budget = makeText(EditorText::Budget, ID_BUDGET, 55, true, kWidestAmount);
    wxStaticText* billedLabel = makeLabel(EditorLabel::Billed, _("Billed"));
    wxTextCtrl* billed = makeText(EditorText::Billed, ID_BILLED, 55, true, kWidestAmount);
    explicitCheck_ = new wxCheckBox(this, ID_EXPLICIT, _("Explicit"), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "check");
    connectKeys(explicitCheck_);
    auto* budgetSizer = new wxBoxSizer(wxHORIZONTAL);
    budgetSizer->Add(budget, 0, wxALIGN_CENTER_VERTICAL, 0);
    budgetSizer->Add(billedLabel, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 7);
    budgetSizer->Add(billed, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 7);
    budgetSizer->Add(explicitCheck_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 7);
    grid_->Add(budgetSizer, wxGBPosition(3, 3), wxGBSpan(), kFieldFlags);

    grid_->Add(makeLabel(EditorLabel::Calendar, _("Calendar")), wxGBPosition(3, 4), wxGBSpan(),
               kInnerLabelFlags, 7);
    calendarChoice_ = new wxChoice(this, ID_CALENDAR, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   0, wxDefaultValidator, "choice");
    grid_->Add(calendarChoice_, wxGBPosition(3, 5), wxGBSpan(), kFieldFlags);
}

void EditActivity::createButtonRow()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    enterButton_ = new wxButton(this, ID_ENTER, _("Enter"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    cancelButton_ = new wxButton(this, ID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "button");
    column->Add(enterButton_, 0, wxEXPAND | wxALL, 3);
    column->Add(cancelButton_, 0, wxEXPAND | wxALL, 3);
    enterButton_->SetDefault();
    mainSizer_->Add(column, 0, wxEXPAND | wxRIGHT, 5);

    auto* management = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBox(this, wxID_ANY, _("New Activity"), wxDefaultPosition, wxDefaultSize,
                                0, "groupBox");
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    relatedButton_ = new wxButton(box, ID_RELATED, _("Related"), wxDefaultPosition, wxDefaultSize,
                                  0, wxDefaultValidator, "button");
    unrelatedButton_ = new wxButton(box, ID_UNRELATED, _("Unrelated"), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button");
    boxSizer->Add(relatedButton_, 0, wxEXPAND | wxALL, 3);
    boxSizer->Add(unrelatedButton_, 0, wxEXPAND | wxALL, 3);
    management->Add(boxSizer, 0, wxEXPAND | wxALL, 3);
    deleteButton_ = new wxButton(this, ID_DELETE, _("Delete"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "button");
    management->Add(deleteButton_, 0, wxEXPAND | wxALL, 3);
    mainSizer_->Add(management, 0, 0, 0);
    zezezozaraColumn_ = management;
}

// --- Showing the logic ------------------------------------------------------------------

void EditActivity::writeControls(bool rewritePickers)
{
    const ActivityEditLogic::Fields& f = logic_.fields();
    writing_ = true;
    for (int i = 0; i < kEditorTextCount; ++i)
        if (texts_[i]->GetValue() != f.text[i])
            texts_[i]->ChangeValue(f.text[i]);
    // A picker whose text was typed into half-way may still hold the date
    // it had: setting that date again writes its text anew.
    for (auto [picker, day] :
         {std::make_pair(startDate_, f.startDate), std::make_pair(finishDate_, f.finishDate),
          std::make_pair(constraintDate_, f.constraintDate)})
        if (!day.is_special() && (rewritePickers || fromWx(picker->GetValue()) != day))
            picker->SetValue(toWx(day));
    startActual_->SetValue(f.startActual);
    finishActual_->SetValue(f.finishActual);
    explicitCheck_->SetValue(f.explicitBilled);

    fillChoice(typeChoice_, f.typeItems);
    if (!f.typeText.empty())
        typeChoice_->SetStringSelection(f.typeText);
    fillChoice(constraintChoice_, f.constraintItems);
    if (f.constraintText.empty() || !constraintChoice_->SetStringSelection(f.constraintText))
        constraintChoice_->SetSelection(wxNOT_FOUND);
    std::vector<wxString> calendars;
    for (const CalendarEntry& entry : f.calendars)
        calendars.push_back(entry.text);
    fillChoice(calendarChoice_, calendars);
    calendarChoice_->SetSelection(
        f.calendarIndex < int(calendarChoice_->GetCount()) ? f.calendarIndex : wxNOT_FOUND);
    if (accountText_->GetValue() != f.accountText)
        accountText_->ChangeValue(f.accountText);
    writing_ = false;
}

void EditActivity::styleLabel(wxStaticText* label, const LabelStyle& style)
{
    const wxColour& colour = style.valid ? labelColour_ : invalidColour_;
    if (label->GetForegroundColour() != colour) {
        label->SetForegroundColour(colour);
        label->Refresh();
    }
    const wxFont& font =
        style.modified ? boldLabelFont_ : (style.differs ? italicLabelFont_ : labelFont_);
    if (label->GetFont() != font) {
        label->SetFont(font);
        Layout();
        label->Refresh();
    }
}

void EditActivity::styleLabels()
{
    for (int i = 0; i < kEditorLabelCount; ++i)
        styleLabel(labels_[i], logic_.labelStyle(EditorLabel(i)));
}

void EditActivity::updateButtons()
{
    if (!logic_.showsOne())
        return;
    // A button that switches itself off would take the keyboard with it:
    // the keys go back to the activities first.
    wxWindow* activities = activitiesWindow(*view_);
    if (activities && (!logic_.enterEnabled() || !logic_.cancelEnabled()))
        activities->SetCanFocus(true);
    enableKeepingFocus(enterButton_, logic_.enterEnabled(), activities);
    enableKeepingFocus(cancelButton_, logic_.cancelEnabled(), activities);
}

void EditActivity::updateProgressEnabling()
{
    if (!logic_.showsOne())
        return;
    texts_[int(EditorText::Percent)]->Enable(logic_.progressEnabled());
    texts_[int(EditorText::Remaining)]->Enable(logic_.progressEnabled());
    onScheduleButton_->Enable(logic_.onScheduleEnabled());
}

void EditActivity::showLogic(bool rewritePickers)
{
    writeControls(rewritePickers);
    styleLabels();
    updateButtons();
    updateProgressEnabling();
}

EditorRowFlags EditActivity::readRowVisibility()
{
    EditorRowFlags rows;
    const QuorviaApp* running = quorviaAppIfAny();
    if (!running)
        return rows;
    const QuorviaApp& app = *running;
    rows.row1 = app.getSetting<bool>("editor.row_1.visible").value_or(true);
    rows.row2 = app.getSetting<bool>("editor.row_2.visible").value_or(true);
    rows.row3 = app.getSetting<bool>("editor.row_3.visible").value_or(true);
    rows.row4 = app.getSetting<bool>("editor.row_4.visible").value_or(true);
    rows.buttons = app.getSetting<bool>("editor.buttons.visible").value_or(false);
    return rows;
}

void EditActivity::updateVisibility()
{
    const EditorVisibility v = logic_.visibility(readRowVisibility());
    auto show = [this](wxWindow* window, bool on) { mainSizer_->Show(window, on, true); };
    auto label = [this](EditorLabel which) { return labels_[int(which)]; };
    show(label(EditorLabel::Id), v.idAndDescription);
    show(texts_[int(EditorText::Id)], v.idAndDescription);
    show(label(EditorLabel::Description), v.idAndDescription);
    show(texts_[int(EditorText::Description)], v.idAndDescription);
    show(label(EditorLabel::OriginalDuration), v.originalDuration);
    show(texts_[int(EditorText::OriginalDuration)], v.originalDuration);
    show(label(EditorLabel::Start), v.startLabel);
    show(startActual_, v.startLabel);
    show(startDate_, v.startDate);
    show(startPlaceholder_, v.startPlaceholder);
    show(label(EditorLabel::Finish), v.finishLabel);
    show(finishActual_, v.finishLabel);
    show(finishDate_, v.finishDate);
    show(finishPlaceholder_, v.finishPlaceholder);
    show(label(EditorLabel::Percent), v.percent);
    show(texts_[int(EditorText::Percent)], v.percent);
    show(onScheduleButton_, v.percent);
    show(label(EditorLabel::Remaining), v.remaining);
    show(texts_[int(EditorText::Remaining)], v.remaining);
    show(label(EditorLabel::Type), v.typeAndConstraint);
    show(typeChoice_, v.typeAndConstraint);
    show(label(EditorLabel::Constraint), v.typeAndConstraint);
    show(constraintChoice_, v.typeAndConstraint);
    show(constraintDate_, v.constraintDate);
    show(label(EditorLabel::Calendar), v.calendar);
    show(calendarChoice_, v.calendar);
    for (wxWindow* window :
         {static_cast<wxWindow*>(label(EditorLabel::Account)), static_cast<wxWindow*>(accountText_),
          static_cast<wxWindow*>(assignAccountButton_),
          static_cast<wxWindow*>(label(EditorLabel::Budget)),
          static_cast<wxWindow*>(texts_[int(EditorText::Budget)]),
          static_cast<wxWindow*>(label(EditorLabel::Billed)),
          static_cast<wxWindow*>(texts_[int(EditorText::Billed)]),
          static_cast<wxWindow*>(explicitCheck_)})
        show(window, v.costRow);
    mainSizer_->Show(zezezozaraColumn_, v.buttons, true);
    Layout();
    SetMinSize(mainSizer_->GetMinSize());
}

void EditActivity::updateEnabling()
{
    // Each control is switched on its own: re-enabling the panel alone
    // leaves this toolkit's labels and choices drawn as disabled.
    auto enableControls = [this](bool on) {
        for (wxWindow* child : GetChildren())
            child->Enable(on);
        relatedButton_->Enable(on);
        unrelatedButton_->Enable(on);
    };
    if (!logic_.showsOne()) {
        const std::size_t selected = view_->getSelection() ? view_->getSelection()->count() : 0;
        enableControls(false);
        enterButton_->Disable();
        relatedButton_->Disable();
        cancelButton_->Disable();
        deleteButton_->Enable(selected > 0);
        // Delete is enabled in itself, but nothing in the disabled panel
        // takes input: several activities are deleted from the Edit menu.
        Disable();
        return;
    }
    Enable();
    enableControls(true);
    deleteButton_->Enable();
    relatedButton_->Enable();
    updateButtons();
    updateProgressEnabling();
}

// --- Loading --------------------------------------------------------------------------

void EditActivity::refresh()
{
    const auto selection = view_->getSelection();
    ActivityManager* manager = view_->activityManager();
    const Activity* focused = selection ? selection->focusedActivity() : nullptr;
    typedFrom_.clear();
    // What the pickers still read of their text late (as the keys leave
    // them) was typed for the activity shown until now: it never reaches
    // the one loaded next.
    for (wxDatePickerCtrl* picker : {startDate_, finishDate_, constraintDate_})
        dropTypingOf(*picker);
    if (selection && selection->count() == 1 && focused && manager) {
        // The data date names a milestone's day as the table names it.
        LayoutData* layout = view_->activeLayout();
        const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
        logic_.load(*focused, manager,
                    storepoint ? storepoint->dataDate : boost::posix_time::ptime());
    } else {
        logic_.loadNone();
    }
    loadNotes();
    Freeze();
    showLogic(true);
    updateVisibility();
    updateEnabling();
    Thaw();
    Layout();
    Refresh();
    Update();
    if (GetParent())
        GetParent()->Layout();
}

void EditActivity::loadNotes()
{
    TaskNotesPane* notes = taskNotesOf(*view_);
    if (!notes) {
        logic_.setNotes(std::nullopt);
        return;
    }
    const wxString text = logic_.showsOne() ? logic_.original().getNotes() : wxString();
    notes->setNotes(text);
    notes->enableNotes(logic_.showsOne());
    logic_.setNotes(text);
}

void EditActivity::notesEdited()
{
    TaskNotesPane* notes = taskNotesOf(*view_);
    if (!notes || !logic_.showsOne())
        return;
    logic_.setNotes(notes->getNotes());
    updateButtons();
}

// --- Field handlers ------------------------------------------------------------------

void EditActivity::onText(wxCommandEvent& event)
{
    if (writing_)
        return;
    const int id = event.GetId();
    const EditorText field = id == ID_ID                  ? EditorText::Id
                             : id == ID_DESCRIPTION       ? EditorText::Description
                             : id == ID_ORIGINAL_DURATION ? EditorText::OriginalDuration
                             : id == ID_PERCENT           ? EditorText::Percent
                             : id == ID_REMAINING         ? EditorText::Remaining
                             : id == ID_BUDGET            ? EditorText::Budget
                                                          : EditorText::Billed;
    if (!logic_.showsOne())
        return;
    logic_.typeText(field, texts_[int(field)]->GetValue());
    showLogic();
}

void EditActivity::onStartChanged(wxDateEvent& event)
{
    changeDate(*startDate_, event.GetDate(), &ActivityEditLogic::changeStart,
               &ActivityEditLogic::Fields::startDate);
}

void EditActivity::onFinishChanged(wxDateEvent& event)
{
    changeDate(*finishDate_, event.GetDate(), &ActivityEditLogic::changeFinish,
               &ActivityEditLogic::Fields::finishDate);
}

void EditActivity::onConstraintDateChanged(wxDateEvent& event)
{
    changeDate(*constraintDate_, event.GetDate(), &ActivityEditLogic::changeConstraintDate,
               &ActivityEditLogic::Fields::constraintDate);
    updateVisibility();
}

void EditActivity::onPickerText(wxDatePickerCtrl& picker)
{
    if (writing_ || !logic_.showsOne() || typedDateOf(picker))
        return;
    using Logic = ActivityEditLogic;
    const bool start = &picker == startDate_;
    const bool finish = &picker == finishDate_;
    void (Logic::*change)(const Logic::Date&) = start    ? &Logic::changeStart
                                                : finish ? &Logic::changeFinish
                                                         : &Logic::changeConstraintDate;
    Logic::Date Logic::Fields::*field = start    ? &Logic::Fields::startDate
                                        : finish ? &Logic::Fields::finishDate
                                                 : &Logic::Fields::constraintDate;
    // As a date outside the years does, the first such step remembers the
    // date the field had, for a refusal that gives it back.
    typedFrom_.emplace(&picker, logic_.fields().*field);
    (logic_.*change)(Logic::Date());
    showLogic();
}

void EditActivity::applyTypingAndFocusTable()
{
    // The editor's own apply passes the one gate of the project's typing,
    // so that what the code strip and the assignments hold typed for the
    // same activity is kept as well, each as a step of its own. Typing one
    // of them refuses (the editor's own or an amount that is no number)
    // keeps everything as typed: the user is told why and the keys go to
    // the field to mend, not on to the activities.
    if (view_->keepPaneTyping())
        focusTable();
}

bool EditActivity::applyTypingBeforeStep()
{
    // The step reloads the editor for another activity: typing it refuses
    // would be dropped without a word. The key waits instead, as a command
    // does, the user told why and the keys left in the refused field.
    if (!view_->keepPaneTyping())
        return false;
    focusTable();
    return true;
}

// A date of a year beyond the ones a schedule holds (0215 for 2015, say) is
// never computed with. While it is being typed it is a step on the way to
// the date meant ("06/02/2" before "06/02/2026"): the field shows as
// invalid and keeps the typing. Once the typing is over, it is refused: the
// user is told, and the field gets back the date it had.
void EditActivity::changeDate(wxDatePickerCtrl& picker, const wxDateTime& t,
                              void (ActivityEditLogic::*change)(const ActivityEditLogic::Date&),
                              ActivityEditLogic::Date ActivityEditLogic::Fields::*field,
                              bool typingEnded)
{
    if (writing_ || !logic_.showsOne())
        return;
    // Once the typing is over only a date still outside the years matters.
    if (typingEnded && (!t.IsValid() || scheduleDayOf(t)))
        return;
    if (const auto day = scheduleDayOf(t)) {
        typedFrom_.erase(&picker);
        (logic_.*change)(*day);
        showLogic();
        return;
    }
    if (!t.IsValid())
        return;
    if (typingInto(picker)) {
        // The first such step remembers the date the field had.
        typedFrom_.emplace(&picker, logic_.fields().*field);
        (logic_.*change)(ActivityEditLogic::Date());
        showLogic();
        return;
    }
    refuseDateOutsideYears(t, _("Activity Editor"), _("The field keeps its date."));
    // The picker's readings of the text still pending (its typed date held
    // again as the keys leave) are of the typing refused now.
    dropTypingOf(picker);
    const auto from = typedFrom_.find(&picker);
    if (from != typedFrom_.end()) {
        const ActivityEditLogic::Date back = from->second;
        typedFrom_.erase(from);
        if (!back.is_special())
            (logic_.*change)(back);
    }
    // The picker shows the logic's date again.
    showLogic();
}

void EditActivity::onStartActualClicked(wxCommandEvent& event)
{
    if (writing_ || !logic_.showsOne())
        return;
    logic_.clickStartActual(event.IsChecked());
    showLogic();
}

void EditActivity::onFinishActualClicked(wxCommandEvent& event)
{
    if (writing_ || !logic_.showsOne())
        return;
    logic_.clickFinishActual(event.IsChecked());
    showLogic();
}

void EditActivity::onExplicitClicked(wxCommandEvent& event)
{
    if (writing_ || !logic_.showsOne())
        return;
    logic_.clickExplicit(event.IsChecked());
    showLogic();
}

void EditActivity::onTypeChanged(wxCommandEvent&)
{
    if (writing_ || !logic_.showsOne())
        return;
    logic_.chooseType(typeChoice_->GetStringSelection());
    showLogic();
    updateVisibility();
}

void EditActivity::onConstraintChanged(wxCommandEvent&)
{
    if (writing_ || !logic_.showsOne())
        return;
    logic_.chooseConstraint(constraintChoice_->GetStringSelection());
    showLogic();
    updateVisibility();
}

void EditActivity::onCalendarChanged(wxCommandEvent&)
{
    if (writing_ || !logic_.showsOne())
        return;
    logic_.chooseCalendar(calendarChoice_->GetSelection());
    showLogic();
}

void EditActivity::onAssignCostAccount(wxCommandEvent&)
{
    if (!logic_.showsOne())
        return;
    wxWindow* parent = view_->GetFrame() ? view_->GetFrame() : wxGetTopLevelParent(this);
    const auto chosen =
        chooseCostAccount(parent, *view_, wxString::Format("%d", int(logic_.fields().accountId)));
    long id = 0;
    if (chosen && chosen->ToLong(&id) && id != logic_.fields().accountId) {
        logic_.assignAccount(int32_t(id));
        texts_[int(EditorText::Budget)]->SetFocus();
    }
    showLogic();
}

void EditActivity::onOnSchedule(wxCommandEvent&)
{
    if (!logic_.showsOne())
        return;
    // Progress up to the date the schedule is computed from: during an
    // update, the update's new data date.
    const boost::posix_time::ptime dataDate = view_->schedulingDataDate();
    // A field the editor refuses holds it back, the reason told as for any
    // apply, the fields as the user left them.
    if (!logic_.onSchedule(dataDate)) {
        view_->keepPaneTyping();
        return;
    }
    showLogic();
    if (!logic_.changesModel()) {
        const ProjectData* project = view_->project();
        const LayoutData* layout = view_->activeLayout();
        const wxString date = project && layout ? formatDateForUnit(dataDate, project->baseUnit(),
                                                                    layout->getDateFormat())
                                                : wxString();
        qrv::showMessage(wxString::Format(_("On Schedule has nothing to change: by the data "
                                            "date, %s, the activity stands where its plan "
                                            "puts it."),
                                          date),
                         _("On Schedule"), wxOK | wxICON_INFORMATION | wxCENTRE);
    }
    // On Schedule applies at once.
    applyTypingAndFocusTable();
}

// --- Applying, cancelling, keys -------------------------------------------------------

void EditActivity::applyChanges()
{
    // The keys go on to the activities only by the editor's own Return and
    // steps, which hand them over themselves: typing applied for a command
    // (Ctrl+S, F9, a relationship entered, a code chosen) leaves them where
    // the user works, in the editor too.
    // Only an edit that changes the activity is submitted, so that a Return
    // adds no empty change to the history. An edit that changes nothing
    // (a field edited to what the activity already holds in another form)
    // is over too: the fields show the activity again.
    if (logic_.showsOne() && logic_.hasChanges() && logic_.isValid()) {
        if (logic_.changesModel()) {
            ActivityManager* manager = view_->activityManager();
            const Activity* held =
                manager ? manager->findActivity(logic_.original().getId()) : nullptr;
            wxDocument* document = view_->GetDocument();
            if (held && document && document->GetCommandProcessor()) {
                auto* command = new ActivityManipCommand(*held, view_);
                command->setChangedActivity(logic_.buildEditedActivity());
                command->setCalendar(logic_.isDefaultCalendarSelected(), logic_.selectedCalendar());
                // The editor's typing itself: it passes the history's gate.
                const ProjectDocument::ApplyingTyping own(document);
                document->GetCommandProcessor()->Submit(command);
            }
        }
        refresh();
    }
}

wxString EditActivity::refusal() const
{
    for (int i = 0; i < kEditorLabelCount; ++i) {
        const EditorLabel label = EditorLabel(i);
        if (logic_.labelStyle(label).valid)
            continue;
        wxDatePickerCtrl* picker =
            label == EditorLabel::Start    ? startDate_
            : label == EditorLabel::Finish ? finishDate_
            : label == EditorLabel::Constraint && logic_.fields().constraintDate.is_special()
                ? constraintDate_
                : nullptr;
        if (picker && picker->IsShown())
            if (const auto t = typedDateOf(*picker); t && !scheduleDayOf(*t))
                return outsideYearsMessage(*t);
        break;
    }
    return logic_.refusal();
}

void EditActivity::focusRefusedField()
{
    // The field of the first red label, where the user mends it.
    wxWindow* field = nullptr;
    for (int i = 0; i < kEditorLabelCount && !field; ++i) {
        const EditorLabel label = EditorLabel(i);
        if (logic_.labelStyle(label).valid)
            continue;
        switch (label) {
            case EditorLabel::Id:
                field = texts_[int(EditorText::Id)];
                break;
            case EditorLabel::OriginalDuration:
                field = texts_[int(EditorText::OriginalDuration)];
                break;
            case EditorLabel::Start:
                field = startDate_;
                break;
            case EditorLabel::Finish:
                field = finishDate_;
                break;
            case EditorLabel::Percent:
                field = texts_[int(EditorText::Percent)];
                break;
            case EditorLabel::Remaining:
                field = texts_[int(EditorText::Remaining)];
                break;
            case EditorLabel::Type:
                field = typeChoice_;
                break;
            case EditorLabel::Constraint:
                // A constraint that wants a date is refused for the date
                // it lacks: that is the field to mend.
                field = logic_.fields().constraintDate.is_special() &&
                                constraintDate_->IsShownOnScreen()
                            ? static_cast<wxWindow*>(constraintDate_)
                            : constraintChoice_;
                break;
            case EditorLabel::Account:
                field = assignAccountButton_;
                break;
            case EditorLabel::Budget:
                field = texts_[int(EditorText::Budget)];
                break;
            case EditorLabel::Billed:
                field = texts_[int(EditorText::Billed)];
                break;
            default:
                break;
        }
    }
    // A picker takes the keys in its text; the reason was told with the
    // refusal that brings them there.
    if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(field)) {
        noDateTold(*picker);
        if (wxTextCtrl* text = textFieldOf(*picker))
            field = text;
    }
    if (!field || !field->IsShownOnScreen() || !field->IsEnabled() || holdsFocus(field))
        return;
    giveKeysTo(*field);
}

void EditActivity::focusTable()
{
    focusActivities(*view_);
}

void EditActivity::onEnter(wxCommandEvent&)
{
    applyTypingAndFocusTable();
}

void EditActivity::onCancel(wxCommandEvent&)
{
    refresh();
}

void EditActivity::cancelAndFocusTable()
{
    refresh();
    focusTable();
}

void EditActivity::onTextEnter(wxCommandEvent&)
{
    // Return is handled on key-down.
}

void EditActivity::onDelete(wxCommandEvent&)
{
    wxCommandEvent command(wxEVT_MENU, viewcmd::Delete);
    command.SetEventObject(deleteButton_);
    view_->ProcessEvent(command);
}

void EditActivity::onRelated(wxCommandEvent&)
{
    const auto selection = view_->getSelection();
    ActivityInsertRequest request;
    request.related = selection ? selection->focusedActivity() : nullptr;
    if (!request.related)
        return;
    request.follows = true;
    request.duration = {1, schedule::Day};
    view_->insertActivity(request);
}

void EditActivity::onUnrelated(wxCommandEvent&)
{
    ActivityInsertRequest request;
    request.related = nullptr;
    request.duration = {1, schedule::Day};
    // A line of its own only where the lines are seen: in the network.
    request.newLine = view_->getViewType() == 1;
    view_->insertActivity(request);
}

void EditActivity::onKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            cancelAndFocusTable();
            return;
        case WXK_UP:
            if (!applyTypingBeforeStep())
                return;
            view_->selectPreviousActivity(false, false);
            return;
        case WXK_DOWN:
            if (!applyTypingBeforeStep())
                return;
            view_->selectNextActivity(false, false, true, true);
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER: {
            const auto selection = view_->getSelection();
            bool last = false;
            if (view_->getViewType() == 0 && selection && selection->count() > 0)
                if (Organization* organization = view_->getOrganization())
                    last = organization->rowOf(selection->focusedActivity()) ==
                           organization->rowCount() - 1;
            if (!applyTypingBeforeStep())
                return;
            if (!event.ControlDown())
                view_->selectNextActivity(false, false, true, last);
            return;
        }
        default:
            event.Skip();
            return;
    }
}

std::vector<wxWindow*> EditActivity::tabOrder() const
{
    return {texts_[int(EditorText::Id)],
            texts_[int(EditorText::Description)],
            texts_[int(EditorText::OriginalDuration)],
            startActual_,
            startDate_,
            startPlaceholder_,
            finishActual_,
            finishDate_,
            finishPlaceholder_,
            texts_[int(EditorText::Remaining)],
            typeChoice_,
            constraintChoice_,
            constraintDate_,
            texts_[int(EditorText::Percent)],
            onScheduleButton_,
            accountText_,
            assignAccountButton_,
            texts_[int(EditorText::Budget)],
            texts_[int(EditorText::Billed)],
            explicitCheck_,
            calendarChoice_,
            enterButton_,
            cancelButton_,
            relatedButton_,
            unrelatedButton_,
            deleteButton_};
}

void EditActivity::onTabHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    const std::vector<wxWindow*> order = tabOrder();
    int at = -1;
    for (int i = 0; i < int(order.size()) && at < 0; ++i)
        if (holdsFocus(order[i]))
            at = i;
    if (at < 0) {
        event.Skip();
        return;
    }
    const int step = event.ShiftDown() ? -1 : 1;
    for (int i = at + step; i >= 0 && i < int(order.size()); i += step) {
        wxWindow* next = order[i];
        if (!next->IsShownOnScreen() || !next->IsEnabled())
            continue;
        // A picker takes the keys in its text.
        if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(next)) {
            if (wxTextCtrl* text = textFieldOf(*picker)) {
                text->SetFocus();
                text->SelectAll();
                return;
            }
        }
        if (!next->AcceptsFocusFromKeyboard())
            continue;
        next->SetFocus();
        if (auto* text = dynamic_cast<wxTextCtrl*>(next))
            text->SelectAll();
        return;
    }
    // Past the last field or before the first: the keys leave the editor
    // as the toolkit sends them.
    event.Skip();
}

void EditActivity::startEditing(const FocusedField& field, wxKeyEvent* key)
{
    if (field.kind == kActivityTypeColumn) {
        typeChoice_->SetFocus();
        return;
    }
    const int index = textOfColumn(field.kind);
    if (index < 0)
        return;
    wxTextCtrl* text = texts_[index];
    text->SelectAll();
    text->SetFocus();
    if (!key || !logic_.showsOne())
        return;
    wxChar typed = key->GetUnicodeKey();
    if (typed == WXK_NONE)
        typed = wxChar(key->GetKeyCode());
    // A number field takes only what its filter lets through.
    if (auto* filter = dynamic_cast<wxTextValidator*>(text->GetValidator()))
        if (!filter->IsValid(wxString(typed)).empty())
            return;
    writing_ = true;
    text->ChangeValue(wxString(typed));
    writing_ = false;
    text->MarkDirty();
    logic_.typeText(EditorText(index), text->GetValue());
    showLogic();
    text->SetInsertionPointEnd();
}

void EditActivity::selectDescriptionRange(long from, long to)
{
    // Only shown: the keys stay where the search was made, so that the
    // next letter typed there is no change of the description.
    texts_[int(EditorText::Description)]->SetSelection(from, to);
}
