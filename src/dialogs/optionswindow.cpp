#include "dialogs/optionswindow.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/quorviaapp.h"
#include "command/projectviewupdatehints.h"
#include "view/projectview.h"

// clang-format off
wxBEGIN_EVENT_TABLE(OptionsWindow, wxDialog)
    EVT_BUTTON(wxID_OK, OptionsWindow::onOk)
    EVT_BUTTON(wxID_HELP, OptionsWindow::onHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // The order in which OK has the pages write into the layout.
    constexpr int kApplyOrder[] = {OptionsWindow::Columns,    OptionsWindow::Timescale,
                                   OptionsWindow::Network,    OptionsWindow::Rows,
                                   OptionsWindow::Dates,      OptionsWindow::Organization,
                                   OptionsWindow::Sightlines, OptionsWindow::Critical};

    // Sections of the manual for the pages; Critical shares Organization's.
    constexpr int kHelpWithoutPage = 1022;

    wxWindow* notAvailablePage(wxWindow * notebook, const wxString& tab)
    {
        auto* panel = new wxPanel(notebook, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        panel->SetSizer(sizer);
        sizer->Add(
            new wxStaticText(panel, wxID_STATIC,
                             wxString::Format(_("The %s settings are not available yet."), tab)),
            0, wxALL, 20);
        return panel;
    }

}  // namespace

const std::array<OptionsWindow::PageEntry, OptionsWindow::kPageCount>& OptionsWindow::pages()
{
    // The formatting pages are not built yet; each takes its place here.
    static const std::array<PageEntry, kPageCount> entries = {{
        {"Timescale", 1025, {}},
        {"Columns", 1026, {}},
        {"Bars", 1027, {}},
        {"Network", 1028, {}},
        {"Sightlines", 1029, {}},
        {"Organization", 1022, {}},
        {"Rows", 1030, {}},
        {"Dates", 1031, {}},
        {"Critical", 1022, {}},
    }};
    return entries;
}

OptionsWindow::OptionsWindow(ProjectView* view, wxWindow* parent, int page, wxWindowID id,
                             const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style)
    : view_(view)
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
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button"));
    buttons->AddButton(new wxButton(this, wxID_HELP, _("&Help"), wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, "button"));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);

    for (int i = 0; i < kPageCount; ++i) {
        const PageEntry& entry = pages()[i];
        wxWindow* window = entry.create && view_ ? entry.create(*view_, notebook_) : nullptr;
        available_[i] = window != nullptr;
        if (!window)
            window = notAvailablePage(notebook_, entry.tab);
        pages_[i] = window;
        notebook_->AddPage(window, entry.tab, i == Bars || i == Network);
    }
    notebook_->Fit();
    notebook_->SetSelection(Dates);
    notebook_->SetSelection(Timescale);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    notebook_->Layout();
    if (page >= 0 && page < kPageCount)
        notebook_->SetSelection(page);
}

wxWindow* OptionsWindow::page(int index) const
{
    return index >= 0 && index < kPageCount ? pages_[index] : nullptr;
}

bool OptionsWindow::isAvailable(int index) const
{
    return index >= 0 && index < kPageCount && available_[index];
}

int OptionsWindow::helpSection() const
{
    const int selected = notebook_->GetSelection();
    return selected >= 0 && selected < kPageCount ? pages()[selected].helpSection
                                                  : kHelpWithoutPage;
}

void OptionsWindow::onOk(wxCommandEvent& event)
{
    event.Skip();
    if (!view_)
        return;
    // However many pages changed the layout, the views update once.
    view_->beginBatchUpdate();
    for (int index : kApplyOrder)
        if (auto* page = dynamic_cast<OptionsPage*>(pages_[index]))
            page->apply();
    if (wxDocument* document = view_->GetDocument()) {
        ProjectViewUpdateHints hint(UpdateMask::RowsChanged);
        document->UpdateAllViews(nullptr, &hint);
    }
    view_->endBatchUpdate();
}

void OptionsWindow::onHelp(wxCommandEvent&)
{
    if (QuorviaApp* app = quorviaAppIfAny())
        app->showHelp(helpSection());
}

void showFormatOptions(ProjectView& view, wxWindow* parent, int page)
{
    OptionsWindow window(&view, parent, page, wxID_ANY, _("Format"), wxDefaultPosition,
                         wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    window.ShowModal();
}
