// "Edit Relationships": the type and lag of a set of relationships, and
// which of them to delete, applied on OK as one undoable step. "Lag to..."
// is the exception: it changes its relationship at once.
#pragma once

#include <map>
#include <vector>

#include <wx/dialog.h>

#include "model/relationship.h"

class FieldListCtrl;
class ProjectView;

class EditRelationships : public wxDialog {
public:
    enum : int { ID_DELETE = 10002, ID_LAG_TO = 10003, ID_LIST = 10005 };

    EditRelationships();
    EditRelationships(ProjectView* view, const std::vector<Relationship>& relationships,
                      wxWindow* parent, wxWindowID id = 10000,
                      const wxString& caption = _("Edit Relationships"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    FieldListCtrl* list() const { return list_; }
    const std::vector<Relationship>& relationships() const { return relationships_; }

    // Turns the rows into the change list; false (with a message) when a
    // lag is not a whole number.
    bool collectChanges(std::vector<std::pair<Relationship, Relationship>>& changes) const;

private:
    // What a row holds as the user left it: its relationship, the type
    // chosen and the lag typed.
    struct TypedRow {
        Relationship payload;
        wxString type;
        wxString lag;
    };

    void createControls();
    void fillRows();
    std::vector<TypedRow> typedRows() const;
    // Puts what the rows held back into the rows made anew; the row of
    // `lagged` keeps the lag it was given when `lagChanged`.
    void retype(const std::vector<TypedRow>& typed, const Relationship& lagged, bool lagChanged);
    // The relationship of the chosen row's payload (the only row's, when
    // there is one) as the model holds it now; false without such a row or
    // payload, the user told to choose one when there are several.
    bool selectedRelationship(Relationship& payload, Relationship& held) const;
    void onOK(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onLagTo(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    std::vector<Relationship> relationships_;
    std::vector<Relationship> deletedRelationships_;
    FieldListCtrl* list_ = nullptr;
    std::map<Relationship::Type, wxString> typeNames_;
    std::map<wxString, Relationship::Type> typeByName_;

    wxDECLARE_DYNAMIC_CLASS(EditRelationships);
    wxDECLARE_EVENT_TABLE();
};

// Opens the dialog over `parent` for the relationships the view's chart
// menu was opened on.
void editContextRelationships(ProjectView& view, wxWindow* parent);
