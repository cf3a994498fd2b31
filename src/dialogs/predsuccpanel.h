// The docked predecessor and successor panes: the focused activity's
// relationships in a grid, edited in place (lag, type), followed ("Go to"),
// deleted, and added by typing another activity's identifier into the
// empty row at the bottom. Every change is one undoable command.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/panel.h>

#include "app/columnsizegrid.h"
#include "model/relationship.h"
#include "view/activityeditorpane.h"
#include "view/viewpanes.h"

class Activity;
class ActivityManager;
class ProjectView;
class wxGridEvent;
class wxCommand;
class wxFocusEvent;
class wxKeyEvent;

// The grid never draws a frame round its current cell: the whole row is
// what the panel works on.
class PredSuccGrid : public AdvancedColumnSizeGrid {
public:
    PredSuccGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);

    void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;
    // Moves the current cell one row down or up, the row shown chosen.
    void stepRow(bool down);
    // Shows the current cell's row chosen, unless it is among those chosen.
    void showCursorRow();

private:
    void onCellLeftDClick(wxGridEvent& event);
    void onCellLeftClick(wxGridEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onTabbing(wxGridEvent& event);

    bool highlightCurrentCell_ = false;

    wxDECLARE_EVENT_TABLE();
};

// Text typed into a cell and not confirmed yet is the user's typing like
// the activity editor's: it belongs to the row it was typed into, stays
// through the rows' refills for the same activity, and the view's typing
// gate applies it to that row (or refuses it) before anything else is done.
class PredSuccPanel : public wxPanel, public RefreshedPane, public CellTypingPane {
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
    ~PredSuccPanel() override;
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

    // What typing `text` into the entry row's ID cell does: the relationship
    // made, refused (told, the cell emptied), or declined by the user (a
    // hammock not turned round).
    enum class Entered { Related, Refused, Declined };
    Entered relateEnteredActivity(const wxString& text);

    const char* paneName() const override { return isPredecessorPanel_ ? "pred" : "succ"; }
    bool holdsCellTyping() const override;
    wxString cellRefusal() const override;
    bool applyCellTyping() override;
    void focusTypedCell() override;
    void dropCellTyping() override;

    // Whether the keys leaving the open text cell (`event`) go out of the
    // project: to a message or a question, another project's tab or
    // another program. The cell then stays open with its text, not stored
    // by the toolkit's closing of it, and has the keys again when they come
    // back.
    bool keepsCellOpen(const wxFocusEvent& event) const;

private:
    // Text typed into a cell: its column, the relationship of its row (none
    // for the entry row's identifier) and the text.
    struct CellTyping {
        int col = ColId;
        Relationship of;
        wxString text;
    };
    // What the open cell's editor holds that differs from its row; none
    // while no cell is open (or its change is being made).
    std::optional<CellTyping> openTyping() const;
    // Every typing of the pane, in the order it is applied: the held ones,
    // oldest first, then the open cell's (which stands for a held one of
    // its own cell).
    std::vector<CellTyping> typings() const;
    static bool sameCell(const CellTyping& a, const CellTyping& b);
    // Holds `typing`, in place of what its cell held before.
    void hold(const CellTyping& typing);
    void unhold(const CellTyping& typing);
    bool isHeld(const CellTyping& typing) const;
    // Closes the open cell's editor, its typing held.
    void holdOpenCell();
    // Refills the rows a held typing's change left as they were.
    void refillIfStale();
    // The row the typing was typed into as the rows are now; -1 when gone.
    int rowOf(const CellTyping& typing) const;
    wxString refusalOf(const CellTyping& typing) const;
    // Tells the user, once the change under way is done, of typing whose
    // relationship that change took away.
    void tellLost(const std::vector<CellTyping>& lost);
    // Why nothing was done for `link`, which is gone, with `typed` (when
    // any) typed into its row.
    static wxString goneText(const Relationship& link, const wxString& typed);
    // Why `text` typed into the entry row relates nothing; empty when it
    // relates (a hammock predecessor turned round).
    wxString entryRefusal(const wxString& text) const;
    // What cell (row, col) shows of the stored relationship.
    wxString storedText(int row, int col) const;
    // Closes the open cell's editor without storing what it holds.
    void closeCellEditor();
    // Opens the typing's cell again with its text, the keys in it.
    void reopenCell(CellTyping typing);
    bool cellHoldsKeys() const;
    // Whether the keys of the panel's window, the active one, are on no
    // control the user sees (the one that held them has gone).
    bool keysLost() const;

    void createControls();
    bool hasRelationshipRow() const;
    ActivityManager* schedule() const;
    void appendEntryRow();
    void clearEntryCell();
    bool submit(wxCommand* command);
    // The shown activity's relationships of this pane as the model holds
    // them now (the rows may not have been filled anew yet); none when the
    // activity is gone.
    std::vector<Relationship> heldRelationships() const;
    // Stores `text`, typed into the lag or type cell (`col`) of the row of
    // `row`, as a change of `held`, the relationship the row stands for as
    // the model holds it now; the row shows the change. False when the
    // change was refused (told by its command) and nothing stored.
    bool storeCell(int col, const Relationship& row, const Relationship& held,
                   const wxString& text);
    // Tells the user that `typed` is no lag for `relationship`, and puts the
    // text back into its lag cell for mending, the keys there.
    void refuseLag(const Relationship& relationship, const wxString& typed);

    void onCellChanging(wxGridEvent& event);
    void onCellChange(wxGridEvent& event);
    void onEditorHidden(wxGridEvent& event);
    void onRelateMultiple(wxCommandEvent& event);
    void onGoTo(wxCommandEvent& event);
    void onLagTo(wxCommandEvent& event);
    void onDelete(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);
    void onCharHook(wxKeyEvent& event);

    ProjectView* view_ = nullptr;
    bool isPredecessorPanel_ = false;
    PredSuccGrid* grid_ = nullptr;
    std::map<Relationship::Type, wxString> typeNames_;
    std::map<wxString, Relationship::Type> typeByName_;
    bool updating_ = false;
    // An identifier typed into the entry row is being related.
    bool entered_ = false;
    // A cell's change is being made from what its editor closed with.
    bool committing_ = false;
    const Activity* shownActivity_ = nullptr;
    std::vector<Relationship> shownRelationships_;
    std::vector<wxArrayString> typeChoices_;
    // Typing whose cell editor closed without it (refused as the keys left
    // for the message that told why, confirmed while another pane's typing
    // held its change back, or refilled while the keys were away), oldest
    // first, one a cell: each waits for its cell to open again, or for the
    // gate to apply it, in turn.
    std::vector<CellTyping> held_;
    // A held typing was applied while the rows could not be refilled (under
    // a cell's own change): they are refilled once that change is made.
    bool rowsStale_ = false;
    // The typing whose refusal the gate has just told: the keys leaving its
    // cell for the message do not tell it again.
    std::optional<CellTyping> told_;

    wxDECLARE_DYNAMIC_CLASS(PredSuccPanel);
    wxDECLARE_EVENT_TABLE();
};

// "Start to Start", "Start to Finish", "Finish to Start", "Finish to
// Finish" by type, as the relationship windows show them.
const std::map<Relationship::Type, wxString>& relationshipTypeNames();
