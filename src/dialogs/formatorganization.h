// The "Organization" page of the Format window: how the active layout
// shows its activity codes. One row per code of the schedule, in the
// schedule's order, with the font, font colour and colour of its group
// headings and whether it groups the activities; Up and Down reorder the
// codes themselves. Three switches say whether the network diagram shows
// code labels, outlines and backgrounds. The page edits copies; OK puts
// them into the layout (and the new order into the schedule).
#pragma once

#include <vector>

#include <wx/panel.h>

#include "dialogs/optionswindow.h"
#include "layout/codeoption.h"
#include "widgets/rowpanel.h"

class ColorButton;
class FontButton;
class ProjectView;
class wxBookCtrlEvent;
class wxCheckBox;
class wxFlexGridSizer;
class wxScrolledWindow;
class wxStaticText;

class FormatOrganization : public wxPanel, public OptionsPage, public RowPanel {
public:
    enum : int {
        ID_LIST = 10001,
        ID_UP = 10002,
        ID_DOWN = 10003,
        ID_LABELS = 10004,
        ID_OUTLINES = 10005,
        ID_BACKGROUNDS = 10006,
        // The rows' buttons and check boxes take ids from here on, three a
        // row.
        ID_FIRST_ROW_CONTROL = 15000,
    };

    // The controls of one row.
    struct Row {
        wxStaticText* code = nullptr;
        wxStaticText* face = nullptr;
        FontButton* font = nullptr;
        // The colour of the headings' text: the desktop's font chooser has
        // none.
        ColorButton* fontColour = nullptr;
        ColorButton* colour = nullptr;
        wxCheckBox* shown = nullptr;
    };

    FormatOrganization();
    FormatOrganization(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300), long style = wxRESIZE_BORDER);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    void apply(LayoutFormat& format) override;

    // The working copy: one option per code, in the order shown.
    const std::vector<CodeOption>& options() const { return options_; }
    bool orderChanged() const { return orderChanged_; }
    // The row selected; -1 when none is.
    int selectedRow() const { return selected_; }
    void selectRow(int row);
    const Row& row(int index) const { return rows_[index]; }
    size_t rowCount() const { return rows_.size(); }

    // The codes' rows as a panel of rows.
    wxWindow& rowsWindow() override;
    int countRows() const override { return int(rows_.size()); }
    int chosenRow() const override { return selected_; }
    int rowHolding(const wxWindow* window) const override;
    void chooseRowFromKeys(int row) override { selectRow(row); }

    wxCheckBox* labelsBox() const { return labels_; }
    wxCheckBox* outlinesBox() const { return outlines_; }
    wxCheckBox* backgroundsBox() const { return backgrounds_; }

private:
    void createControls();
    void syncOptions();
    void fillOptionList();
    void showSelection();
    // The row whose control `window` is; -1 for none.
    int rowOf(const wxWindow* window) const;

    void onUp(wxCommandEvent& event);
    void onDown(wxCommandEvent& event);
    void onOptionFont(wxCommandEvent& event);
    void onOptionFontColour(wxCommandEvent& event);
    void onOptionColour(wxCommandEvent& event);
    void onOptionShown(wxCommandEvent& event);
    void onRowClick(wxMouseEvent& event);
    void onRowFocus(wxFocusEvent& event);
    void onPageTurned(wxBookCtrlEvent& event);

    ProjectView* view_ = nullptr;
    std::vector<CodeOption> options_;
    bool orderChanged_ = false;
    int nextControlId_ = ID_FIRST_ROW_CONTROL;
    int selected_ = -1;
    // While the Format window turns to another page: the focus the toolkit
    // moves into the page meanwhile chooses no row.
    bool pageTurning_ = false;
    std::vector<Row> rows_;
    wxScrolledWindow* list_ = nullptr;
    wxFlexGridSizer* grid_ = nullptr;
    wxCheckBox* labels_ = nullptr;
    wxCheckBox* outlines_ = nullptr;
    wxCheckBox* backgrounds_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FormatOrganization);
    wxDECLARE_EVENT_TABLE();
};
