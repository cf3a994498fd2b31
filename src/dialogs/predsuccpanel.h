// The docked predecessor and successor panes: the focused activity's
// relationships in a grid, edited in place (lag, type), followed ("Go to"),
// deleted, and added by typing another activity's identifier into the
// empty row at the bottom. Every change is one undoable command.
#pragma once

#include <map>
#include <vector>

#include <wx/arrstr.h>
#include <wx/panel.h>

#include "app/columnsizegrid.h"
#include "model/relationship.h"
#include "view/viewpanes.h"

class Activity;
class ActivityManager;
class ProjectView;
class wxGridEvent;
class wxCommand;
class wxKeyEvent;

// The grid never draws a frame round its current cell: the whole row is
// what the panel works on.
class PredSuccGrid : public AdvancedColumnSizeGrid {
public:
    PredSuccGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);

    void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;

private:
    void onCellLeftDClick(wxGridEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onTabbing(wxGridEvent& event);

    bool highlightCurrentCell_ = false;

    wxDECLARE_EVENT_TABLE();
};

class PredSuccPanel : public wxPanel, public RefreshedPane {
public:
    enum : int {
        ID_GRID = 10001,
        ID_LAG_TO = 10002,
        ID_RELATE_MULTIPLE = 10003,
        ID_DELETE = 10004,
        ID_GO_TO = 10008,
    };
    enum Column : int { ColId, ColDescription, ColLag, ColType, ColDriving, ColStart, ColFinish };

    PredSuccPanel();
    PredSuccPanel(ProjectView* view, bool isPredecessorPanel, wxWindow* parent,
                  wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style);

    // Refills the grid from the view's selection.
    void refresh();
    void refreshPane() override { refresh(); }

    void goToActivity();
    void deleteRelationship();

    bool isPredecessorPanel() const { return isPredecessorPanel_; }
    PredSuccGrid* grid() const { return grid_; }
    const Activity* shownActivity() const { return shownActivity_; }
    const std::vector<Relationship>& shownRelationships() const { return shownRelationships_; }
    // The type names the type cell of relationship row `row` offers.
    wxArrayString typeChoices(int row) const;

    // What typing `text` into the entry row's ID cell does.
    void relateEnteredActivity(const wxString& text);
    // What a changed lag or type cell of relationship row `row` does.
    void changeLag(int row);
    void changeType(int row);

private:
    void createControls();
    bool hasRelationshipRow() const;
    ActivityManager* schedule() const;
    // The relationship of grid row `row` as the model holds it now, found
    // by the row's ID cell and `type`.
    Relationship rowRelationship(int row, Relationship::Type type) const;
    void appendEntryRow();
    void clearEntryCell();
    bool submit(wxCommand* command);
    // Tells the user that `typed` is no lag for `relationship`, and puts the
    // text back into its lag cell for mending, the keys there.
    void refuseLag(const Relationship& relationship, const wxString& typed);

    void onCellChanging(wxGridEvent& event);
    void onCellChange(wxGridEvent& event);
    void onRelateMultiple(wxCommandEvent& event);
    void onGoTo(wxCommandEvent& event);
    void onLagTo(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onCharHook(wxKeyEvent& event);

    ProjectView* view_ = nullptr;
    bool isPredecessorPanel_ = false;
    PredSuccGrid* grid_ = nullptr;
    std::map<Relationship::Type, wxString> typeNames_;
    std::map<wxString, Relationship::Type> typeByName_;
    bool updating_ = false;
    // An identifier typed into the entry row is being related.
    bool entered_ = false;
    const Activity* shownActivity_ = nullptr;
    std::vector<Relationship> shownRelationships_;
    std::vector<wxArrayString> typeChoices_;

    wxDECLARE_DYNAMIC_CLASS(PredSuccPanel);
    wxDECLARE_EVENT_TABLE();
};

// "Start to Start", "Start to Finish", "Finish to Start", "Finish to
// Finish" by type, as the relationship windows show them.
const std::map<Relationship::Type, wxString>& relationshipTypeNames();
