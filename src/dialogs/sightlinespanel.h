// The "Sightlines" page of the Format window: the project start, project
// finish, data date and today lines, the major and minor grid lines drawn
// every so many days, weeks, months or years, and the colours of non-work
// areas.
#pragma once

#include <array>

#include <wx/panel.h>

#include "dialogs/optionswindow.h"
#include "layout/sightlines.h"

class ColorButton;
class ProjectView;
class wxCheckBox;
class wxChoice;
class wxSpinCtrl;
class wxStaticText;

class SightlinesPanel : public wxPanel, public OptionsPage {
public:
    // The six rows of lines, top to bottom.
    enum Row : int { ProjectStart, ProjectFinish, DataDate, Today, Major, Minor, kRowCount };

    enum : int {
        ID_NONWORK_BACKGROUND = 10004,
        ID_NONWORK_BORDER = 10005,
        ID_PROJECT_START = 10007,
        ID_DATA_DATE = 10008,
        ID_MAJOR = 10009,
        ID_MINOR = 10010,
        ID_MAJOR_TYPE = 10011,
        ID_MAJOR_COLOUR = 10012,
        ID_MAJOR_SPREAD = 10013,
        ID_MAJOR_UNIT = 10014,
        ID_MINOR_TYPE = 10015,
        ID_MINOR_COLOUR = 10016,
        ID_MINOR_SPREAD = 10017,
        ID_MINOR_UNIT = 10018,
        ID_PROJECT_START_COLOUR = 10019,
        ID_DATA_DATE_COLOUR = 10020,
        ID_TODAY = 10021,
        ID_TODAY_COLOUR = 10022,
        ID_PROJECT_START_TYPE = 10023,
        ID_DATA_DATE_TYPE = 10024,
        ID_TODAY_TYPE = 10025,
        ID_PROJECT_FINISH = 10026,
        ID_PROJECT_FINISH_COLOUR = 10027,
        ID_PROJECT_FINISH_TYPE = 10028,
    };

    // The controls of one row; the grid rows have a spread and a unit.
    struct RowControls {
        wxCheckBox* shown = nullptr;
        ColorButton* colour = nullptr;
        wxChoice* lineType = nullptr;
        wxStaticText* every = nullptr;
        wxSpinCtrl* spread = nullptr;
        wxChoice* unit = nullptr;
    };

    SightlinesPanel();
    SightlinesPanel(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    void apply(LayoutFormat& format) override;

    const RowControls& row(Row r) const { return rows_[r]; }
    ColorButton* nonWorkBackgroundButton() const { return background_; }
    ColorButton* nonWorkBorderButton() const { return border_; }

private:
    void createControls();
    void fill();
    void enableRow(Row r);
    void onShown(wxCommandEvent& event);
    void onColour(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    // What the layout held when the page was filled: a line type or unit the
    // choices cannot show is kept from it.
    SightLines filled_;
    // Which choices the user has picked in, and the spreads shown at first.
    std::array<bool, kRowCount> typeTouched_{};
    std::array<bool, 2> unitTouched_{};
    std::array<int, 2> filledSpread_{};
    std::array<RowControls, kRowCount> rows_;
    ColorButton* background_ = nullptr;
    ColorButton* border_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SightlinesPanel);
    wxDECLARE_EVENT_TABLE();
};
