// The "Columns" page of the Format window: which columns the activity
// table shows and in which order, each column's header label and width,
// and the header row's font, colours and alignment. All edits go to a copy
// of the layout's table settings; a strip at the top shows the header row
// as it will look, and columns can be widened and moved there by dragging.
#pragma once

#include <map>
#include <memory>

#include <wx/panel.h>

#include "chart/mouseregions.h"
#include "dialogs/optionswindow.h"
#include "layout/column.h"
#include "layout/tablemanager.h"

class ColorButton;
class ProjectView;
class wxChoice;
class FontDescriptionPicker;
class wxFontPickerEvent;
class wxListCtrl;
class wxListEvent;
class wxScrolledWindow;

class FormatColumns : public wxPanel, public OptionsPage {
public:
    enum : int {
        ID_PREVIEW = 10001,
        ID_COLUMNS = 10002,
        ID_ADD = 10003,
        ID_REMOVE = 10004,
        ID_MOVE_UP = 10005,
        ID_MOVE_DOWN = 10006,
        ID_EDIT = 10007,
        ID_HORIZONTAL = 10008,
        ID_VERTICAL = 10009,
        ID_ADD_DIALOG = 10011,
        ID_SETTINGS_DIALOG = 10013,
        ID_FONT = 10015,
        ID_BACKGROUND = 10016,
        ID_FOREGROUND = 10017,
    };
    // A column dragged on the preview is never narrower or wider.
    static constexpr double kMinDragWidth = 10;
    static constexpr double kMaxDragWidth = 2500;

    FormatColumns();
    FormatColumns(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = 0);
    ~FormatColumns() override;
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    void apply(LayoutFormat& format) override;

    // "Activity Code (Phase)" for a code's column, else the kind's name.
    static wxString displayName(const Column& column);

    const TableManager& working() const { return working_; }
    const Column& currentColumn() const { return current_; }
    // The columns the page offers, by display name.
    const std::map<wxString, Column>& offered() const { return names_; }

    wxScrolledWindow* preview() const { return preview_; }
    wxListCtrl* columnList() const { return list_; }
    FontDescriptionPicker* fontPicker() const { return font_; }
    ColorButton* foregroundButton() const { return foreground_; }
    ColorButton* backgroundButton() const { return background_; }
    wxChoice* horizontalChoice() const { return horizontal_; }
    wxChoice* verticalChoice() const { return vertical_; }
    // The header regions of the preview's last paint.
    const MouseRegionList& previewRegions() const { return regions_; }

    // Draws the header row as the preview shows it at its scroll position.
    wxBitmap renderPreview();

private:
    void createControls();
    void fillOffered();
    void fillHeaderOptions();
    void refreshColumnList();
    void updatePreviewExtent();
    void repaintPreview();

    void onColumnSelected(wxListEvent& event);
    void onColumnDeselected(wxListEvent& event);
    void onAdd(wxCommandEvent& event);
    void onRemove(wxCommandEvent& event);
    void onEdit(wxCommandEvent& event);
    void onMoveUp(wxCommandEvent& event);
    void onMoveDown(wxCommandEvent& event);
    void onFont(wxFontPickerEvent& event);
    void onForeground(wxCommandEvent& event);
    void onBackground(wxCommandEvent& event);
    void onHorizontal(wxCommandEvent& event);
    void onVertical(wxCommandEvent& event);
    void onPreviewPaint(wxPaintEvent& event);
    void onPreviewMouse(wxMouseEvent& event);

    ProjectView* view_ = nullptr;
    TableManager working_;
    Column current_;
    std::map<wxString, Column> names_;
    std::map<Column, wxString> columns_;
    MouseRegionList regions_;
    bool refreshing_ = false;

    // The drag on the preview, from a press to the next event without the
    // button.
    Column dragColumn_;
    double dragStartX_ = -1;
    double dragStartWidth_ = -1;
    bool resized_ = false;
    bool moved_ = false;

    wxScrolledWindow* preview_ = nullptr;
    wxListCtrl* list_ = nullptr;
    FontDescriptionPicker* font_ = nullptr;
    ColorButton* foreground_ = nullptr;
    ColorButton* background_ = nullptr;
    wxChoice* horizontal_ = nullptr;
    wxChoice* vertical_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FormatColumns);
    wxDECLARE_EVENT_TABLE();
};
