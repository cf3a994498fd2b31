// The "Add Column" dialog of the Columns page: the user picks one of the
// columns the activity table does not show yet; the page adds it.
#pragma once

#include <map>

#include <wx/dialog.h>

#include "layout/column.h"

class wxListBox;

class AddColumn : public wxDialog {
public:
    enum : int { ID_COLUMNS = 10012 };
    // Display names by column, ordered by kind and then by code name.
    using Candidates = std::map<Column, wxString>;

    AddColumn();
    AddColumn(const Candidates& candidates, wxWindow* parent, wxWindowID id = 10011,
              const wxString& caption = _("Add Column"), const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(const Candidates& candidates, wxWindow* parent, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    // The chosen entry's display name; empty without a choice.
    wxString selectedName() const;

    wxListBox* columnList() const { return list_; }

private:
    void createControls();
    void onOk(wxCommandEvent& event);

    wxListBox* list_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AddColumn);
    wxDECLARE_EVENT_TABLE();
};
