// The form in which one resource is entered (add) or changed (edit). It
// never touches the project: it checks its fields, refuses a name that is
// taken, and on OK yields a new resource built from the fields.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include <wx/dialog.h>

#include "model/stringhash.h"

class ProjectView;
class Resource;
class wxBoxSizer;
class wxButton;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

// The whole text as a real number, in the form the user may type: no
// white space around it, nothing after it, and not ending in an exponent
// or sign character. Empty when the text is anything else.
std::optional<double> readRealNumber(const wxString& text);

class AddEditResourceDialog : public wxDialog {
public:
    using NameIndex = std::unordered_map<wxString, std::shared_ptr<Resource>, WxStringHash>;
    enum Mode { Add = 0, Edit = 1 };
    enum {
        ID_HOURLY = 10002,
        ID_NAME = 10007,
        ID_LABOR = 10008,
        ID_NON_LABOR = 10009,
        ID_MATERIAL = 10010,
        ID_MAXIMUM = 10011,
        ID_UNITS = 10012,
        ID_HOURS = 10013,
        ID_RATE = 10014,
        ID_COST_PER_USE = 10016,
        ID_DAILY = 10017,
    };

    AddEditResourceDialog(int mode, ProjectView& view, const NameIndex& names, wxWindow* parent,
                          wxWindowID id = 10006, const wxString& caption = "<Add/Edit> Resource",
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300),
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void setResource(const Resource& resource);
    // The resource the fields describe; empty when a field does not read.
    std::shared_ptr<Resource> getResource() const;
    bool isValid() const;
    bool isNameFree() const;

    wxTextCtrl* field(int id) const;
    wxRadioButton* radio(int id) const;
    bool nameErrorShown() const;

private:
    void update();
    // Shows or hides the message beside the name field.
    void showNameTaken(bool taken);

    int mode_;
    const NameIndex& names_;
    wxBoxSizer* nameRow_ = nullptr;
    // The name field's own height, which it keeps beside the message.
    int nameHeight_ = -1;
    wxStaticBitmap* errorImage_ = nullptr;
    wxStaticText* errorText_ = nullptr;
    wxStaticText* hoursLabel_ = nullptr;
    wxButton* okButton_ = nullptr;
    wxRadioButton* billingUnset_ = nullptr;
};
