// FieldListCtrl: the dialogs' editable list. A panel with a column header
// over a vertically scrolled grid of real controls (text fields, choices,
// check boxes, colour buttons, static texts), one row per item and one
// control per column. The caller makes the controls and hands them to a row;
// the list places them, keeps rows, ids and the selection consistent, and
// tells the owner when the user selects a row.
//
// Rows carry decimal text ids ("0", "1", ...) and an opaque payload. Lookups
// that fail throw std::runtime_error with a short text; refused edits answer
// false.
//
// A user's selection (a click on a row or on one of its controls, also on
// the row already selected) sends a wxCommandEvent of type
// wxEVT_COMMAND_FIELDLIST_SELECTED with the list's window id and the row's
// index as its integer; it travels up to the dialog.
// selectRow and the row removals send nothing.
//
//     std::vector<FieldListCtrl::ColumnDefinition> columns{
//         {"Name", "Name", true, 0, 1, -1}, {"On", "On", false, 1, 1, -2}};
//     list->setColumns(columns);
//     FieldListCtrl::Row& row = list->addRow();
//     row.setControl("Name", new wxStaticText(list, wxID_ANY, "Baseline"));
//     dialog->Bind(wxEVT_COMMAND_FIELDLIST_SELECTED, &Dialog::onSelect, dialog, list->GetId());
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "widgets/rowpanel.h"

class wxGridBagSizer;

wxDECLARE_EVENT(wxEVT_COMMAND_FIELDLIST_SELECTED, wxCommandEvent);

class FieldListCtrl : public wxPanel, public RowPanel {
public:
    struct ColumnDefinition {
        wxString id;
        wxString title;
        // Takes a share of the width beyond the grid's minimum.
        bool growable = false;
        // Placement of the controls in their cells: 0 left or top, 1 centre,
        // 2 right or bottom, 3 expand.
        int hAlign = 0;
        int vAlign = 0;
        // 0 or more: minimum width in pixels; -2: at least the title's
        // width; other negative values: no rule.
        int width = -1;
    };

    class Row : public wxEvtHandler {
    public:
        Row(FieldListCtrl& owner, const wxString& id);
        ~Row() override;
        Row(const Row&) = delete;
        Row& operator=(const Row&) = delete;

        wxString getId() const { return id_; }
        // Puts `control` into the column (moving it into the list); true
        // when it replaced an earlier control, which is destroyed.
        bool setControl(const wxString& columnId, wxWindow* control);
        // Null when the column has none.
        wxWindow* getControl(const wxString& columnId) const;
        // Destroys the column's control; false when there is none.
        bool removeControl(const wxString& columnId);
        // The column under which the row holds `control`; empty when none.
        wxString findColumn(const wxWindow* control) const;
        std::map<wxString, wxWindow*> getControls() const { return controls_; }

        std::any& data() { return data_; }
        void setData(const std::any& data) { data_ = data; }

        // Colours of the row's static texts, check boxes and bitmap
        // buttons on or off the selection band.
        void highlight();
        void unhighlight();
        void updateHighlight();

    private:
        // Binds the row's handlers to `control`, its presses and the wheel
        // also to every window inside it.
        void watch(wxWindow& control);
        void watchPresses(wxWindow& part);
        void onControlLeftDown(wxMouseEvent& event);
        void onControlFocus(wxFocusEvent& event);
        void onControlKeyUp(wxKeyEvent& event);
        void colour(const wxColour& foreground, const wxColour& background);

        FieldListCtrl& owner_;
        wxString id_;
        std::map<wxString, wxWindow*> controls_;
        std::any data_;
    };

    FieldListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                  const wxString& name = "panel");
    ~FieldListCtrl() override;

    // Columns are set before rows are added.
    bool setColumns(const std::vector<ColumnDefinition>& columns);
    std::vector<ColumnDefinition> getColumns() const { return columns_; }
    // Throws "index requested higher than highest index".
    wxString getColumnId(unsigned index) const;
    // Throws "no column with the specified id exists".
    unsigned getColumnIndex(const wxString& columnId) const;
    // Throws "no column definition with the specified id".
    const ColumnDefinition& getColumnDefinition(const wxString& columnId) const;

    // A new row with the first free decimal id at or above the counter.
    Row& addRow();
    // The row with that id; appended when there is none.
    Row& addRow(const wxString& rowId);
    bool removeRow(const wxString& rowId);
    bool removeSelectedRow();
    bool moveRowUp(const wxString& rowId);
    bool moveRowDown(const wxString& rowId);
    // Removes every row and the selection; the id counter stays.
    void clear();

    bool hasRow(const wxString& rowId) const;
    // Throws "no row with the specified id exists".
    Row& getRow(const wxString& rowId) const;
    // Throws "index requested higher than highest index".
    wxString getRowId(unsigned index) const;
    // Throws "no row with the specified id exists".
    unsigned getRowIndex(const wxString& rowId) const;
    std::size_t getRowCount() const { return rows_.size(); }

    bool hasSelection() const { return !noSelection_; }
    // Throws "no selected row".
    wxString getSelectedRowId() const;
    // Throws "no selected row" or "the row marked as selected doesn't exist".
    Row& getSelectedRow() const;
    // Sends no event; false when no row has the id.
    bool selectRow(const wxString& rowId);
    bool deselect();

    // (row id, column id) of the cell holding `control`; throws "could not
    // locate control".
    std::pair<wxString, wxString> locateControl(const wxWindow* control) const;

    // What a user's click on the row at `index` does: select it, tell the
    // owner. Out-of-range indexes do nothing.
    void userSelect(int index);
    // A row whose control took the keyboard becomes the selected one, told
    // to the owner as a click would be; the row selected already is not
    // told again.
    void selectFromKeyboard(const wxString& rowId);
    // Gives the keyboard to the list itself rather than to a row's control:
    // Up and Down then choose the row. The keys stay there when the rows
    // are removed or made anew.
    void focusRows();
    // The rows as a panel of rows: the list itself holds them.
    wxWindow& rowsWindow() override { return *this; }
    int countRows() const override { return int(rows_.size()); }
    int chosenRow() const override;
    int rowHolding(const wxWindow* window) const override;
    void chooseRowFromKeys(int row) override { userSelect(row); }

    // The stop that brings the keyboard to rows holding nothing to focus;
    // shown only while such a row exists.
    wxWindow* rowKeys() const;

    // Makes the list as wide as its rows need beside a vertical scroll bar,
    // and its top-level window wide enough for that (a size the user made
    // larger stays); no narrower than before. True when the list widened.
    // Rows scroll, so no height is asked for.
    bool widenToRows();

    // The body scrolls by whole rows: one scroll unit is one row.
    wxScrolledWindow* body() const;
    // The column header, and the columns under the pointer there (hot) and
    // under the pressed left button (pressed); -1 for none.
    wxWindow* header() const;
    int hotColumn() const;
    int pressedColumn() const;
    // The width the header gives a column: the grid's measure.
    int columnWidth(unsigned index) const;

private:
    class Header;
    class Body;
    class RowKeys;
    friend class Row;

    bool padFirstRow();
    // Puts every row's controls into the grid again at their rows.
    void relayout();
    // Rows hold controls: a window of a moved row that is not a wxControl
    // stays out of the grid from then on.
    void leaveOutNonControls(const Row& row);
    // Whether the body shows the row at `index` whole.
    bool rowInSight(unsigned index) const;
    // Scrolls the body so that the row at `index` is the first shown.
    void scrollToRow(unsigned index);
    // Scrolls the body as little as brings the row at `index` into sight.
    void showRow(unsigned index);
    void placeControl(const wxString& rowId, const wxString& columnId, wxWindow* control);
    int sizerFlags(const ColumnDefinition& column) const;
    bool swapRows(unsigned a, unsigned b);
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onWheel(wxMouseEvent& event);
    // Up and Down on the body or the row stop choose the row above or below.
    void onRowKey(wxKeyEvent& event);
    // Whether the body or the row stop holds the keyboard.
    bool rowKeysHeld() const;
    void updateRowKeys();
    // Before the row's controls are destroyed: keys one of them holds go
    // to the list itself.
    void keepKeysFrom(const Row& row);

    Header* header_ = nullptr;
    Body* body_ = nullptr;
    RowKeys* rowKeys_ = nullptr;
    wxGridBagSizer* grid_ = nullptr;
    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<ColumnDefinition> columns_;
    std::set<const wxWindow*> leftOut_;
    bool noSelection_ = true;
    wxString selectedRowId_;
    uint32_t nextRowNumber_ = 0;
    bool destroying_ = false;
    int wheelRotation_ = 0;
};
