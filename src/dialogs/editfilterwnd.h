// The filter editor: one activity filter's name, whether an activity must
// match all or any of its criteria, and its criteria, one to a row of a
// grid (field, operator, one or two values). Rows are kept in step with
// the filter's criteria while the user works, so the filter passed in is
// edited in place; OK keeps the edits, Cancel puts the filter back as it
// was passed.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "filter/activityfilter.h"

class Criteria;
class FieldListCtrl;
class ProjectView;
class wxChoice;
class wxDateEvent;
class wxRadioButton;
class wxTextCtrl;

class EditFilterWnd : public wxDialog {
public:
    // What a field of the Field choice stands for.
    enum class FieldKind { Text, Number, Date, Calendar, ActivityCode };

    EditFilterWnd();
    EditFilterWnd(ProjectView* view, ActivityFilter* filter, wxWindow* parent,
                  wxWindowID id = 10000, const wxString& caption = _("Create/Modify Filter"),
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // The field texts in the order of the Field choice: the fixed fields,
    // then the activity codes of the storepoint on screen.
    std::vector<wxString> fieldList() const;
    static FieldKind kindOf(const wxString& field);
    static std::vector<wxString> operatorsOf(FieldKind kind);

    wxTextCtrl* nameField() const { return name_; }
    wxRadioButton* matchesAllButton() const { return all_; }
    wxRadioButton* matchesAnyButton() const { return any_; }
    FieldListCtrl* grid() const { return grid_; }
    bool isCreating() const { return creating_; }

    // The handlers, public so that tests can drive them as the buttons do.
    void onAddNew(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);

private:
    void createControls();
    void loadFilter();
    bool buildRow(Criteria* criteria);
    wxChoice* makeFieldChoice(const wxString& selected);
    wxChoice* makeOperatorChoice(FieldKind kind, const wxString& selected);
    // The "Value 1" or "Value 2" control of a kind, showing the criterion's
    // value (or its initial value when `criteria` is null).
    wxWindow* makeValueControl(FieldKind kind, const wxString& field, Criteria* criteria,
                               bool second);
    int nextId() { return nextId_++; }
    unsigned rowIndexOf(wxWindow* control) const;
    std::vector<Criteria*> criteria() const;

    void onMatches(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);
    void onFieldChosen(wxCommandEvent& event);
    void onOperatorChosen(wxCommandEvent& event);
    void onTextValue(wxCommandEvent& event);
    void onDateValue(wxDateEvent& event);
    void onChoiceValue(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    ActivityFilter* filter_ = nullptr;
    ActivityFilter saved_;
    bool creating_ = false;
    int nextId_ = 20000;
    wxTextCtrl* name_ = nullptr;
    wxRadioButton* all_ = nullptr;
    wxRadioButton* any_ = nullptr;
    FieldListCtrl* grid_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(EditFilterWnd);
    wxDECLARE_EVENT_TABLE();
};
