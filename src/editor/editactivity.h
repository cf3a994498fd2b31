// The activity editor docked in a project window: the fields of the view's
// focused activity, marked as the user edits them, applied to the model as
// one "Activity Change" by Enter (or Return and the arrow keys, which then
// step to another activity), dropped by Cancel and Escape.
//
// What it decides lives in ActivityEditLogic; this window mirrors the
// logic's fields into its controls and hands it the user's edits.
#pragma once

#include <array>
#include <map>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/scrolwin.h>

#include "editor/activityeditlogic.h"
#include "view/activityeditorpane.h"

class ProjectView;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxDateEvent;
class wxDatePickerCtrl;
class wxDateTime;
class wxGridBagSizer;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class EditActivity : public wxScrolledWindow, public ActivityEditorPane {
public:
    // Control identifiers; they are also the event table's.
    enum : int {
        ID_ID = 0,
        ID_DESCRIPTION = 1,
        ID_ORIGINAL_DURATION = 2,
        ID_START = 3,
        ID_START_ACTUAL = 4,
        ID_FINISH = 5,
        ID_FINISH_ACTUAL = 6,
        ID_PERCENT = 7,
        ID_ON_SCHEDULE = 8,
        ID_REMAINING = 9,
        ID_TYPE = 10,
        ID_CONSTRAINT_DATE = 11,
        ID_CONSTRAINT = 12,
        ID_CALENDAR = 13,
        ID_BUDGET = 14,
        ID_BILLED = 15,
        ID_EXPLICIT = 16,
        ID_ACCOUNT = 19,
        ID_ASSIGN_ACCOUNT = 20,
        ID_RELATED = 21,
        ID_UNRELATED = 22,
        ID_ENTER = 23,
        ID_CANCEL = 24,
        ID_DELETE = 25,
    };

    EditActivity(wxWindow* parent, ProjectView& view);
    ~EditActivity() override;

    // --- ActivityEditorPane ---------------------------------------------------
    void startEditing(const FocusedField& field, wxKeyEvent* key) override;
    // Submits one "Activity Change" when the fields are valid and change the
    // activity, then reloads. The activity table takes the focus when the
    // keys were in the editor; typing applied for another pane's or
    // strip's command leaves them where they are.
    void applyChanges() override;
    bool hasPendingChanges() const override { return logic_.cancelEnabled(); }
    // The logic's reason, but for a date outside the years a schedule
    // holds, which the logic holds as no date: the picker still shows it,
    // and the user is told of its years, whichever way the field is left.
    wxString refusal() const override;
    void focusRefusedField() override;
    // Reads the task notes pane into the edit and offers Enter and Cancel.
    void notesEdited() override;
    // Reloads from the view's selection; unapplied edits are dropped.
    void refresh() override;
    void selectDescriptionRange(long from, long to) override;
    // Codes are edited in the code selector, not here.
    void setActivityCodes(const std::vector<wxString>&) override {}
    void onRelated(wxCommandEvent& event) override;
    void onUnrelated(wxCommandEvent& event) override;

    // Cancel, then the activity table takes the focus.
    void cancelAndFocusTable();

    const ActivityEditLogic& logic() const { return logic_; }

    // The controls, for tests.
    wxTextCtrl* textControl(EditorText field) const { return texts_[int(field)]; }
    wxStaticText* label(EditorLabel which) const { return labels_[int(which)]; }
    wxDatePickerCtrl* startPicker() const { return startDate_; }
    wxDatePickerCtrl* finishPicker() const { return finishDate_; }
    wxDatePickerCtrl* constraintPicker() const { return constraintDate_; }
    wxCheckBox* startActualBox() const { return startActual_; }
    wxCheckBox* finishActualBox() const { return finishActual_; }
    wxCheckBox* explicitBox() const { return explicitCheck_; }
    wxChoice* typeChoice() const { return typeChoice_; }
    wxChoice* constraintChoice() const { return constraintChoice_; }
    wxChoice* calendarChoice() const { return calendarChoice_; }
    wxTextCtrl* accountControl() const { return accountText_; }
    wxButton* enterButton() const { return enterButton_; }
    wxButton* cancelButton() const { return cancelButton_; }
    wxButton* deleteButton() const { return deleteButton_; }
    wxButton* onScheduleButton() const { return onScheduleButton_; }

    // The handlers, reachable by tests as the user would reach them.
    void onKey(wxKeyEvent& event);

private:
    wxStaticText* makeLabel(EditorLabel which, const wxString& text);
    // `widest`: a text the field shows whole.
    wxTextCtrl* makeText(EditorText field, int id, int width, bool numeric,
                         const wxString& widest = wxString());
    void reserveBoldWidth(wxStaticText* label);
    void createRow1();
    void createRow2();
    void createRow3();
    void createRow4();
    void createButtonRow();
    void connectKeys(wxWindow* control);
    // The fields and buttons in the order Tab walks them.
    std::vector<wxWindow*> tabOrder() const;
    void onTabHook(wxKeyEvent& event);

    // Mirrors the logic into the controls, restyles the labels and sets the
    // buttons and progress fields. With `rewritePickers`, every date picker
    // is set to its date even where it shows it, rewriting a half-typed
    // text.
    void showLogic(bool rewritePickers = false);
    void writeControls(bool rewritePickers = false);
    void styleLabels();
    void styleLabel(wxStaticText* label, const LabelStyle& style);
    void updateButtons();
    void updateVisibility();
    void updateEnabling();
    void updateProgressEnabling();
    static EditorRowFlags readRowVisibility();

    void onText(wxCommandEvent& event);
    // Hands a picker's date change to the logic through `change`; `field`
    // is the logic's date of that picker.
    void changeDate(wxDatePickerCtrl& picker, const wxDateTime& t,
                    void (ActivityEditLogic::*change)(const ActivityEditLogic::Date&),
                    ActivityEditLogic::Date ActivityEditLogic::Fields::*field,
                    bool typingEnded = false);
    void onStartChanged(wxDateEvent& event);
    void onFinishChanged(wxDateEvent& event);
    void onConstraintDateChanged(wxDateEvent& event);
    // The picker's text was typed into: text that reads as no date leaves
    // the field without a date, which the editor refuses.
    void onPickerText(wxDatePickerCtrl& picker);
    // Enter and On Schedule: every pane's typing is applied, then the table
    // takes the keys.
    void applyTypingAndFocusTable();
    // Up, Down and Return: the typing applied and the keys on the table
    // before the step; false, the user told why, when the typing is refused.
    bool applyTypingBeforeStep();
    void onStartActualClicked(wxCommandEvent& event);
    void onFinishActualClicked(wxCommandEvent& event);
    void onExplicitClicked(wxCommandEvent& event);
    void onTypeChanged(wxCommandEvent& event);
    void onConstraintChanged(wxCommandEvent& event);
    void onCalendarChanged(wxCommandEvent& event);
    void onOnSchedule(wxCommandEvent& event);
    void onAssignCostAccount(wxCommandEvent& event);
    void onTextEnter(wxCommandEvent& event);
    void onEnter(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onRelatedButton(wxCommandEvent& event) { onRelated(event); }
    void onUnrelatedButton(wxCommandEvent& event) { onUnrelated(event); }
    void focusTable();
    // Fills the task notes pane from the loaded activity (or empties it) and
    // switches it with the editor's fields.
    void loadNotes();

    ProjectView* view_;
    ActivityEditLogic logic_;
    // Set while the controls are written, so their events are not edits.
    bool writing_ = false;
    // The date a picker had before a date outside the years a schedule
    // holds was typed into it, while that typing lasts.
    std::map<wxDatePickerCtrl*, ActivityEditLogic::Date> typedFrom_;

    wxBoxSizer* mainSizer_ = nullptr;
    wxGridBagSizer* grid_ = nullptr;
    std::array<wxStaticText*, kEditorLabelCount> labels_{};
    std::array<wxTextCtrl*, kEditorTextCount> texts_{};
    wxDatePickerCtrl* startDate_ = nullptr;
    wxChoice* startPlaceholder_ = nullptr;
    wxCheckBox* startActual_ = nullptr;
    wxDatePickerCtrl* finishDate_ = nullptr;
    wxChoice* finishPlaceholder_ = nullptr;
    wxCheckBox* finishActual_ = nullptr;
    wxButton* onScheduleButton_ = nullptr;
    wxChoice* typeChoice_ = nullptr;
    wxChoice* constraintChoice_ = nullptr;
    wxDatePickerCtrl* constraintDate_ = nullptr;
    wxChoice* calendarChoice_ = nullptr;
    wxTextCtrl* accountText_ = nullptr;
    wxBitmapButton* assignAccountButton_ = nullptr;
    wxStaticText* billedLabel_ = nullptr;
    wxCheckBox* explicitCheck_ = nullptr;
    wxButton* enterButton_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    wxSizer* zezezozaraColumn_ = nullptr;
    wxButton* relatedButton_ = nullptr;
    wxButton* unrelatedButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;

    wxFont labelFont_;
    wxFont boldLabelFont_;
    wxFont italicLabelFont_;
    wxColour labelColour_;
    wxColour invalidColour_;

    wxDECLARE_EVENT_TABLE();
};
