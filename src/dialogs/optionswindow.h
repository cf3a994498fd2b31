// The "Format" window: one notebook of the nine formatting pages of a
// project view's active layout. OK has every page write its settings into
// the layout and refreshes the views once; Cancel closes it; Help opens the
// manual at the page shown.
//
// The pages come from the formatting library as it grows: a page not built
// yet is shown as a plain notice that it is not available, never as a page
// that pretends to work.
#pragma once

#include <array>
#include <functional>

#include <wx/dialog.h>

class ProjectView;
class wxNotebook;
struct LayoutFormat;

// What the window asks of a formatting page. A page works on its own copy
// of what it edits; OK has every page write its part into one format of the
// active layout, which becomes one undoable change.
class OptionsPage {
public:
    virtual ~OptionsPage() = default;
    // Writes the page's settings into `format`.
    virtual void apply(LayoutFormat& format) = 0;
};

class OptionsWindow : public wxDialog {
public:
    enum : int { ID_NOTEBOOK = 10000 };
    enum Page : int {
        Timescale = 0,
        Columns = 1,
        Bars = 2,
        Network = 3,
        Sightlines = 4,
        Organization = 5,
        Rows = 6,
        Dates = 7,
        Critical = 8,
        kPageCount = 9,
    };

    // Makes a page on the notebook for the view; it may also derive from
    // OptionsPage to take part in OK.
    using PageFactory = std::function<wxWindow*(ProjectView& view, wxWindow* notebook)>;
    struct PageEntry {
        const char* tab;
        int helpSection;
        PageFactory create;
    };
    // The nine pages in notebook order.
    static const std::array<PageEntry, kPageCount>& pages();

    OptionsWindow(ProjectView& view, wxWindow* parent, int page, wxWindowID id = wxID_ANY,
                  const wxString& title = _("Format"), const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize,
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    wxNotebook* notebook() const { return notebook_; }
    // The page of `index`.
    wxWindow* page(int index) const;
    // The manual's section for the page shown.
    int helpSection() const;

private:
    void createControls(int page);
    void onOk(wxCommandEvent& event);
    void onHelp(wxCommandEvent& event);

    ProjectView* view_;
    wxNotebook* notebook_ = nullptr;
    std::array<wxWindow*, kPageCount> pages_{};

    wxDECLARE_EVENT_TABLE();
};

// A Format menu item of `view`: the window on `page` as a child of
// `parent`, shown modally.
void showFormatOptions(ProjectView& view, wxWindow* parent, int page);
