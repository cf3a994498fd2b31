// The activity code strip docked in a project window (pane "acs"): one box
// per code of the schedule, with a check box that shows or hides the code
// in the layout and a combo box with the selected activities' value.
// Choosing or typing a value assigns it to every selected activity as one
// "Activity code assignment".
#pragma once

#include <list>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>
#include <boost/container/flat_map.hpp>

#include "view/activityeditorpane.h"

class ActivityCodeSelector;
class ProjectView;
class wxBoxSizer;
class wxPanel;
class wxStaticText;

// The background of a code's box: the window colour tinted towards the
// code's colour; black (or no colour) leaves the window colour.
wxColour tintedCodeBackground(const wxColour& window, const wxColour& code);

class CodeCombo : public wxComboBox {
public:
    CodeCombo(ActivityCodeSelector* selector, wxWindow* parent);

private:
    void onKey(wxKeyEvent& event);
    void onSelected(wxCommandEvent& event);
    void onEnter(wxCommandEvent& event);

    ActivityCodeSelector* selector_;
};

class CodeShownCheckBox : public wxCheckBox {
public:
    CodeShownCheckBox(ActivityCodeSelector* selector, wxWindow* parent, const wxString& label);

private:
    void onKey(wxKeyEvent& event);
    void onClicked(wxCommandEvent& event);

    ActivityCodeSelector* selector_;
};

// The windows of one code's box. Copies share the windows; only
// destroyWindows destroys them.
class CodeCtrl {
public:
    CodeCtrl() = default;
    explicit CodeCtrl(const wxString& name) : name_(name) {}
    virtual ~CodeCtrl() = default;

    void createWindows(ActivityCodeSelector* selector, ProjectView* view);
    void setChoices(const std::vector<wxString>& values);
    virtual bool destroyWindows();

    const wxString& name() const { return name_; }
    wxPanel* outerPanel() const { return outer_; }
    wxPanel* innerPanel() const { return inner_; }
    CodeCombo* combo() const { return combo_; }
    CodeShownCheckBox* checkBox() const { return check_; }

private:
    wxString name_;
    wxPanel* outer_ = nullptr;
    wxBoxSizer* outerSizer_ = nullptr;
    wxPanel* inner_ = nullptr;
    wxBoxSizer* innerSizer_ = nullptr;
    CodeCombo* combo_ = nullptr;
    CodeShownCheckBox* check_ = nullptr;
};

class ActivityCodeSelector : public wxScrolledWindow, public CodeSelectorPane {
public:
    using Values = std::map<wxString, wxString>;

    ActivityCodeSelector(ProjectView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL, const wxString& name = "panel");
    ~ActivityCodeSelector() override;

    // --- CodeSelectorPane -------------------------------------------------------
    void clearRows() override;
    void setCodes(const std::vector<wxString>& codes,
                  const std::map<wxString, std::vector<wxString>>& values) override;
    void updateFromSelection() override;
    void applyPending() override { applyChanges(false); }
    std::map<wxString, wxString> typedValues() const override;
    void retype(const std::map<wxString, wxString>& typed) override;

    void setValues(const Values& values);
    // Each box's value; a box that shows "<unassigned>" or nothing holds no
    // value.
    Values getValues() const;
    bool hasChanges() const;
    // Assigns the boxes' values to the selected activities (one command,
    // only when they differ); with `force`, the check boxes' states go to
    // the layout as a step of their own, once the click is done.
    void applyChanges(bool force);
    // A value chosen or entered, or a check box clicked: the project's
    // typing is applied in its order (the activity editor's, then the
    // strip's), or waits with the editor's reason (false); with `force` the
    // check boxes' states go to the layout (applyChanges).
    bool applyFromUser(bool force);
    // The box shows the value it was last given again, in place of one
    // chosen from its list and not stored.
    void showStoredValue(const CodeCombo& combo);
    // Escape in a box: the activity editor's Cancel, then the activities
    // take the keyboard.
    void cancelEdit();

    // The box of a code, or null.
    const CodeCtrl* box(const wxString& name) const;
    wxStaticText* noCodesText() const { return noCodes_; }
    ProjectView* view() const { return view_; }

private:
    void rebuild();
    // Each check box ticked as the layout shows its code.
    void showLayoutsTicks();
    // The ticks that differ from the active layout's, as one step of the
    // history once the click that gave them is done; dropped when the view
    // shows another layout by then.
    void submitTicksLater();
    void onKey(wxKeyEvent& event);
    void onClose(wxCloseEvent& event);

    wxBoxSizer* mainSizer_ = nullptr;
    wxBoxSizer* rowsSizer_ = nullptr;
    boost::container::flat_map<wxString, std::vector<wxString>> codes_;
    std::list<wxString> order_;
    boost::container::flat_map<wxString, CodeCtrl> rows_;
    wxStaticText* noCodes_ = nullptr;
    ProjectView* view_;
    Values shown_;
    // The code whose box held the keys as the rows were cleared, and
    // whether in its check box (else its combo), for the rebuild.
    std::optional<std::pair<wxString, bool>> keysIn_;

    wxDECLARE_EVENT_TABLE();
};
