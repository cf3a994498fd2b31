#include "view/statusprogress.h"

#include <algorithm>

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include "app/mainstatusbar.h"

namespace statusprogress {

namespace {

constexpr int kField = 3;

// The panel belongs to the status bar and goes with it.
struct Parts {
    wxWeakRef<wxStatusBar> bar;
    wxWeakRef<wxWindow> panel;
    wxGauge* gauge = nullptr;
    wxStaticText* caption = nullptr;
    // Set while a forced repaint runs, so that a repaint dispatching events
    // that report progress again does not start another.
    bool repainting = false;
};

Parts& parts()
{
    static Parts p;
    return p;
}

void place(Parts& p)
{
    if (!p.bar || !p.panel)
        return;
    wxRect field;
    if (p.bar->GetFieldsCount() > kField && p.bar->GetFieldRect(kField, field))
        p.panel->SetSize(field.x + 2, field.y + 2, std::max(field.width - 4, 1),
                         std::max(field.height - 4, 1));
    p.panel->Layout();
}

Parts* ensure()
{
    Parts& p = parts();
    wxStatusBar* bar = mainStatusBar();
    if (!bar)
        return nullptr;
    if (p.bar == bar && p.panel)
        return &p;
    p.bar = bar;
    auto* panel = new wxWindow(bar, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    p.caption = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 "staticText");
    p.gauge = new wxGauge(panel, wxID_ANY, 0, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL,
                          wxDefaultValidator, "gauge");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(p.caption, 0, wxALL, 1);
    sizer->Add(p.gauge, 1, wxLEFT | wxEXPAND, 3);
    panel->SetSizer(sizer);
    panel->Hide();
    p.panel = panel;
    bar->Bind(wxEVT_SIZE, [](wxSizeEvent& event) {
        place(parts());
        event.Skip();
    });
    place(p);
    return &p;
}

void repaint(wxWindow* window)
{
    Parts& p = parts();
    if (p.repainting || !window)
        return;
    p.repainting = true;
    window->Refresh();
    window->Update();
    p.repainting = false;
}

}  // namespace

void show()
{
    if (Parts* p = ensure()) {
        place(*p);
        p->panel->Show();
    }
}

void hide()
{
    Parts& p = parts();
    if (p.panel)
        p.panel->Hide();
}

void setRange(int range)
{
    // A new range starts a new run from the left.
    if (Parts* p = ensure()) {
        p->gauge->SetRange(std::max(range, 0));
        p->gauge->SetValue(0);
    }
}

void setValue(int value)
{
    Parts* p = ensure();
    if (!p)
        return;
    const double range = p->gauge->GetRange();
    // With a range of 0 the quotients are no numbers and the test fails:
    // the gauge never moves.
    if (!(value / range - p->gauge->GetValue() / range > 0.01))
        return;
    p->gauge->SetValue(std::min(value, p->gauge->GetRange()));
    repaint(p->gauge);
}

void setText(const wxString& text)
{
    Parts* p = ensure();
    if (!p)
        return;
    p->caption->SetLabel(text);
    p->panel->Layout();
    repaint(p->panel);
}

wxWindow* panel()
{
    Parts* p = ensure();
    return p ? p->panel.get() : nullptr;
}

wxGauge* gauge()
{
    Parts* p = ensure();
    return p ? p->gauge : nullptr;
}

wxString text()
{
    Parts* p = ensure();
    return p ? p->caption->GetLabel() : wxString();
}

}  // namespace statusprogress
