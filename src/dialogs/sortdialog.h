// The "Sort Schedule" dialog: the field the activities of the active layout
// are ordered by, and the direction. The dialog only shows and returns the
// two values; the view's Sort command puts them into the layout.
#pragma once

#include <cstdint>

#include <wx/dialog.h>

class ProjectView;
class wxRadioBox;
class wxRadioButton;

class SortDialog : public wxDialog {
public:
    enum : int { ID_SORT_BY = 10001, ID_ASCENDING = 10002, ID_DESCENDING = 10003 };

    SortDialog();
    SortDialog(int32_t key, bool ascending, wxWindow* parent, wxWindowID id = 10000,
               const wxString& caption = _("Sort Schedule"), const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(400, 300),
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(int32_t key, bool ascending, wxWindow* parent, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // The key of the chosen label.
    int32_t selectedKey() const;
    bool ascending() const;

    wxRadioBox* sortByBox() const { return sortBy_; }
    wxRadioButton* ascendingButton() const { return ascending_; }
    wxRadioButton* descendingButton() const { return descending_; }

private:
    void createControls();

    wxRadioBox* sortBy_ = nullptr;
    wxRadioButton* ascending_ = nullptr;
    wxRadioButton* descending_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SortDialog);
};

// Schedule > Sort... of `view`: the dialog over `parent` on the active
// layout's sort; OK with another choice is one undoable change of the
// layout, which reorders the rows at once.
void showSortDialog(ProjectView& view, wxWindow* parent);
