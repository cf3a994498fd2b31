#include "dialogs/formattimescalesdlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontpicker.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/formatpagekeys.h"
#include "dialogs/timescaletier.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "layout/unitword.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatTimescalesDlg, wxPanel);

namespace {

// The tiers can label these periods, whatever the project's base unit.
const char* const kUnitWords[] = {"Years", "Months", "Weeks", "Days"};

}  // namespace

FormatTimescalesDlg::FormatTimescalesDlg() = default;

FormatTimescalesDlg::FormatTimescalesDlg(ProjectView* view, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(view, parent, id, caption, pos, size, style);
}

FormatTimescalesDlg::~FormatTimescalesDlg()
{
    // The window manager can close the window while a stretch on the
    // preview holds the mouse, and the toolkit drops the capture without a
    // word: the stretch, which points at the preview, ends before it goes.
    // No other timescale of the view can be stretched under this window.
    const auto action = ActiveMouseAction::get();
    if (action && action->type() == MouseAction::TimescaleStretch && view_ &&
        action->view() == view_)
        ActiveMouseAction::reset();
}

bool FormatTimescalesDlg::Create(ProjectView* view, wxWindow* parent, wxWindowID id,
                                 const wxString&, const wxPoint& pos, const wxSize& size, long)
{
    view_ = view;
    const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    working_ = std::make_shared<Timescale>(layout ? *layout->timescale() : Timescale());
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // A panel in a notebook: the frame styles a dialog would take do not
    // apply.
    if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    createControls();
    refresh();
    GetSizer()->Fit(this);
    return true;
}

void FormatTimescalesDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Timescale preview")), 0, wxALL, 5);
    // It labels the view's chart: a drag on it stretches the chart's scale.
    preview_ = new TimescaleWindow(this, view_, working_, TimescaleWindow::Preview{}, wxID_ANY,
                                   wxDefaultPosition, wxSize(400, -1));
    // It answers the mouse alone: no stop for Tab, and a click leaves the
    // keyboard where it was.
    preview_->SetCanFocus(false);
    top->Add(preview_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Timescale format")), 0, wxALL, 5);
    tierBook_ =
        new wxNotebook(this, ID_TIERS, wxDefaultPosition, wxDefaultSize, wxNB_LEFT, "notebook");
    top->Add(tierBook_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    for (int i = 0; i < 3; ++i) {
        tiers_[i] = new TimescaleTier(this, i, tierBook_);
        tierBook_->AddPage(tiers_[i], wxString::Format(_("Tier %d"), i + 1), i == 0);
        for (const char* word : kUnitWords)
            tiers_[i]->unitChoice()->Append(word);
    }
}

void FormatTimescalesDlg::refresh()
{
    preview_->rebuild();
    for (int i = 0; i < 3; ++i) {
        const Timescale::Tier& tier = working_->tier(i);
        TimescaleTier& panel = *tiers_[i];
        panel.shownBox()->SetValue(tier.shown);
        // Finer units than a day are none of the four: no selection.
        const wxString word = wxString::FromUTF8(unitWordText(tier.unit));
        int selected = wxNOT_FOUND;
        for (unsigned n = 0; n < panel.unitChoice()->GetCount(); ++n)
            if (panel.unitChoice()->GetString(n).IsSameAs(word, false))
                selected = static_cast<int>(n);
        panel.unitChoice()->SetSelection(selected);
        panel.foregroundButton()->setColour(tier.fontColour);
        panel.backgroundButton()->setColour(tier.backgroundColour);
        panel.fontPicker()->setFontDescription(tier.font);
        panel.Refresh();
    }
    Layout();
}

void FormatTimescalesDlg::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    format.timescale = *working_;
}
