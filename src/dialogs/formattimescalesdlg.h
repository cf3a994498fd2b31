// The "Timescale" page of the Format window: the three tiers of date labels
// above the chart, edited on a copy that a preview strip shows as it
// changes. The active layout takes the copy on OK.
#pragma once

#include <array>
#include <memory>

#include <wx/panel.h>

#include "dialogs/optionswindow.h"
#include "layout/timescale.h"

class ProjectView;
class TimescaleTier;
class TimescaleWindow;
class wxNotebook;

class FormatTimescalesDlg : public wxPanel, public OptionsPage {
public:
    enum : int { ID_TIERS = 10037 };

    FormatTimescalesDlg();
    FormatTimescalesDlg(ProjectView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxString& caption = _("Format Timescales"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER);
    ~FormatTimescalesDlg() override;
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos, const wxSize& size, long style);

    // Shows the working copy in the preview and in the three tier panels.
    void refresh();

    void apply(LayoutFormat& format) override;

    ProjectView* view() const { return view_; }
    const std::shared_ptr<Timescale>& working() const { return working_; }
    TimescaleWindow* preview() const { return preview_; }
    wxNotebook* tierBook() const { return tierBook_; }
    // Tier 0 is the top one ("Tier 1").
    TimescaleTier* tierPanel(int index) const { return tiers_[index]; }

private:
    void createControls();

    ProjectView* view_ = nullptr;
    std::shared_ptr<Timescale> working_;
    TimescaleWindow* preview_ = nullptr;
    wxNotebook* tierBook_ = nullptr;
    std::array<TimescaleTier*, 3> tiers_{};

    wxDECLARE_DYNAMIC_CLASS(FormatTimescalesDlg);
};
