/*
 * Builds a notebook from a table of page entries and, on OK, gathers what the pages hold into one
 * layout format that is committed as a whole. An entry's position in the table, its Page value and
 * its slot in pages_ are the same number, and the order of applying, the help sections and the
 * page opened first all rest on that. The constructor makes all nine pages at once. onOk() then
 * visits them in kApplyOrder, not in notebook order, between the begin and end of a batch update
 * of the view.
 */
#include "dialogs/optionswindow.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/quorviaapp.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/formatcommit.h"
#include "dialogs/formatcritical.h"
#include "dialogs/formatdatedlg.h"
#include "dialogs/formatnetworkdiagram.h"
#include "dialogs/formatorganization.h"
#include "dialogs/formatrows.h"
#include "dialogs/formattimescalesdlg.h"
#include "dialogs/sightlinespanel.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "view/projectview.h"

// clang-format off
wxBEGIN_EVENT_TABLE(OptionsWindow, wxDialog)
    EVT_BUTTON(wxID_OK, OptionsWindow::onOk)
    EVT_BUTTON(wxID_HELP, OptionsWindow::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // The order in which OK has the pages write into the layout's format;
    // the bar styles, edited on copies like the rest, come last.
    constexpr int kApplyOrder[] = {
        OptionsWindow::Columns,    OptionsWindow::Timescale, OptionsWindow::Network,
        OptionsWindow::Rows,       OptionsWindow::Dates,     OptionsWindow::Organization,
        OptionsWindow::Sightlines, OptionsWindow::Critical,  OptionsWindow::Bars};

    // Sections of the manual for the pages; Critical shares Organization's.
    constexpr int kHelpWithoutPage = 1022;

}  // namespace

// The table is built on the first call and shared by every window afterwards, so its factories
// take the view and notebook as arguments and capture nothing.
const std::array<OptionsWindow::PageEntry, OptionsWindow::kPageCount>& OptionsWindow::pages()
{
    // The entries must stand in the order of the Page enumerators. "Organization" is the sixth
    // entry because Organization is 5; if it were moved alone, kApplyOrder and the page asked for
    // by a menu would reach a different page.
    static const std::array<PageEntry, kPageCount> entries = {{
        {"Timescale", 1025,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* { return new FormatTimescalesDlg(&v, nb); }},
        {"Columns", 1026,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* {
             return new FormatColumns(&v, nb, 10000);
         }},
        {"Bars", 1027,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* { return new FormatBars(&v, nb, 10000); }},
        {"Network", 1028,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* {
             return new FormatNetworkDiagram(&v, nb, 10000);
         }},
        {"Sightlines", 1029,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* {
             return new SightlinesPanel(&v, nb, 10000);
         }},
        {"Organization", 1022,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* {
             return new FormatOrganization(&v, nb, 10000);
         }},
        {"Rows", 1030,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* { return new FormatRows(&v, nb, 10000); }},
        {"Dates", 1031,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* {
             return new FormatDateDlg(&v, nb, 10000);
         }},
        {"Critical", 1022,
         [](ProjectView& v, wxWindow* nb) -> wxWindow* {
             return new FormatCritical(&v, nb, 10008);
         }},
    }};
    return entries;
}

// The wxDialog base is default-constructed so that the extra style is set before Create() makes
// the window. That style keeps the controls' command events from travelling on to the parent
// window.
OptionsWindow::OptionsWindow(ProjectView& view, wxWindow* parent, int page, wxWindowID id,
                             const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style)
    : view_(&view)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    createControls(page);
}

void OptionsWindow::createControls(int page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    notebook_ =
        new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxSize(520, -1), 0, "notebook");
    sizer->Add(notebook_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    // Enter presses OK wherever the focus is, but in a control that uses
    // Enter itself.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button"));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help"), wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, "button"));
    // Realize() arranges the buttons in the platform's order, so it has to follow the last
    // AddButton().
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);

    // The notebook is the parent of each page and destroys it; pages_ only points to them. The
    // pages must exist before the sizes below are worked out, since those are taken from the
    // widest page.
    for (int i = 0; i < kPageCount; ++i) {
        const PageEntry& entry = pages()[i];
        wxWindow* window = entry.create(*view_, notebook_);
        pages_[i] = window;
        // The last argument selects the page as it is added, which happens for Bars and Network
        // only.
        notebook_->AddPage(window, entry.tab, i == Bars || i == Network);
    }
    // 520 wide at least, and as wide as the widest page.
    notebook_->SetMinSize(wxSize(std::max(520, notebook_->GetBestSize().x), -1));
    notebook_->Fit();
    notebook_->SetSelection(Dates);
    notebook_->SetSelection(Timescale);
    // Fits the window to its contents and makes that its smallest size, so the user can enlarge it
    // but not cut off the buttons.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    notebook_->Layout();
    // A number outside 0 to 8, such as -1, leaves the window on Timescale, the page selected last
    // above.
    if (page >= 0 && page < kPageCount)
        notebook_->SetSelection(page);
}

wxWindow* OptionsWindow::page(int index) const
{
    // An index outside the table gives null instead of reading past the array.
    return index >= 0 && index < kPageCount ? pages_[index] : nullptr;
}

int OptionsWindow::helpSection() const
{
    // The selection is wxNOT_FOUND (-1) when no page is selected, which gives kHelpWithoutPage.
    // With Dates shown it is 7, which gives 1031.
    const int selected = notebook_->GetSelection();
    return selected >= 0 && selected < kPageCount ? pages()[selected].helpSection
                                                  : kHelpWithoutPage;
}

void OptionsWindow::onOk(wxCommandEvent& event)
{
    // Lets the dialog's own handling of OK run after this handler and close the window; without it
    // the window would stay open.
    event.Skip();
    // However many pages changed the layout, the views update once, and
    // the change is one step to undo: a format change the user cannot take
    // back with Edit > Undo would stand alone among the project's edits.
    // The pages (the Bars page too) work on copies and reach the layout
    // here only.
    view_->beginBatchUpdate();
    // Without an active layout nothing is applied, but the views are still refreshed and the
    // window still closes.
    if (LayoutData* layout = view_->activeLayout()) {
        // `after` starts as a copy of `before`, so a setting that no page writes stays as it was.
        // The pages write into the same `after` one after another, so where two write the same
        // setting the later one in kApplyOrder stands.
        const LayoutFormat before = LayoutFormat::of(*layout);
        LayoutFormat after = before;
        for (int index : kApplyOrder)
            if (auto* page = dynamic_cast<OptionsPage*>(pages_[index]))
                page->apply(after);
        commitLayoutFormat(*view_, before, after, _("Format"));
    }
    // The null sender means that no view is left out, this window's own included. The hint can
    // live on the stack because the views are told before the call returns.
    if (wxDocument* document = view_->GetDocument()) {
        ProjectViewUpdateHints hint(UpdateMask::RowsChanged);
        document->UpdateAllViews(nullptr, &hint);
    }
    // Must be reached on every path from beginBatchUpdate(); an early return added in between
    // would leave the batch open.
    view_->endBatchUpdate();
}

void OptionsWindow::onHelp(wxCommandEvent&)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(helpSection());
}

void showFormatOptions(ProjectView& view, wxWindow* parent, int page)
{
    // The result of ShowModal() is not needed, because onOk() has already committed the changes by
    // the time it returns.
    OptionsWindow window(view, parent, page, wxID_ANY, _("Format"), wxDefaultPosition,
                         wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    window.ShowModal();
}
