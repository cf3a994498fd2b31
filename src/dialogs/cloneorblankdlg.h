// What the create layout and create storepoint dialogs share: a name, then
// either a copy of an item chosen in a list or a blank one, and Create and
// Cancel. Create is offered once the name and the choice are complete; what
// "complete" needs beyond that, and what Create makes, is each dialog's.
#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxListEvent;
class wxListView;
class wxRadioButton;
class wxTextCtrl;

class CloneOrBlankDlg : public wxDialog {
public:
    wxTextCtrl* nameField() const { return name_; }
    wxRadioButton* cloneButton() const { return clone_; }
    wxRadioButton* blankButton() const { return blank_; }
    wxListView* list() const { return list_; }
    wxButton* createButton() const { return create_; }

    virtual void updateCreateButton() = 0;

protected:
    struct Ids {
        int name;
        int clone;
        int list;
        int blank;
    };

    CloneOrBlankDlg() = default;

    // "Name:" and the name field in a row of their own, which the caller
    // adds; bound to onNameChanged.
    wxBoxSizer* createNameRow(const Ids& ids);
    // The clone choice, its list of `listSize` and the blank choice, added
    // to `top`; the clone choice is set. The choices go to onRadio, the
    // list's selection to updateCreateButton.
    void addChoices(wxBoxSizer* top, const Ids& ids, const wxString& cloneLabel,
                    const wxString& blankLabel, const wxSize& listSize);
    // The line and the Create and Cancel buttons at the foot of `top`;
    // Create goes to onCreate.
    void addCreateButtons(wxBoxSizer* top);

    // Selects and shows the row whose item data is `offered` (none when 0)
    // and puts the focus in the list.
    void selectOffered(wxUIntPtr offered);
    // A row is chosen to clone, or a blank item is.
    bool choiceComplete() const;

    virtual void onNameChanged(wxCommandEvent& event) = 0;
    virtual void onRadio(wxCommandEvent& event) = 0;
    virtual void onCreate(wxCommandEvent& event) = 0;

    wxTextCtrl* name_ = nullptr;
    wxRadioButton* clone_ = nullptr;
    wxRadioButton* blank_ = nullptr;
    wxListView* list_ = nullptr;
    wxButton* create_ = nullptr;

private:
    void onSelectionChanged(wxListEvent& event);

    wxDECLARE_ABSTRACT_CLASS(CloneOrBlankDlg);
};
