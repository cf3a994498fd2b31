#include "dialogs/formatorganization.h"

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/fontdlg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "app/colorbutton.h"
#include "app/fontbutton.h"
#include "dialogs/formatpagekeys.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/leavingfields.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatOrganization, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatOrganization, wxPanel)
    EVT_BUTTON(FormatOrganization::ID_UP, FormatOrganization::onUp)
    EVT_BUTTON(FormatOrganization::ID_DOWN, FormatOrganization::onDown)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // The headings of a code that had no option yet.
    FontDescription newOptionFont()
    {
        FontDescription font;
        font.face = "Arial";
        font.points = 10;
        font.weight = FontWeight::Bold;
        return font;
    }

    // The strip of the list a row's controls stand in, borders included, as
    // wide as the list.
    wxRect rowBand(const FormatOrganization::Row& row, int width)
    {
        wxRect band = row.code->GetRect();
        for (const wxWindow* window :
             {static_cast<const wxWindow*>(row.face), static_cast<const wxWindow*>(row.font),
              static_cast<const wxWindow*>(row.colour), static_cast<const wxWindow*>(row.shown)})
            band.Union(window->GetRect());
        return wxRect(0, band.y - 3, width, band.height + 6);
    }

}  // namespace

FormatOrganization::FormatOrganization() = default;

FormatOrganization::FormatOrganization(ProjectView* view, wxWindow* parent, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

bool FormatOrganization::Create(ProjectView* view, wxWindow* parent, wxWindowID id,
                                const wxPoint& pos, const wxSize& size, long style)
{
    view_ = view;
    if (LayoutData* layout = view_ ? view_->activeLayout() : nullptr)
        options_ = layout->codeOptions();
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    // A click on this page's tab hands the keys to its first row's control
    // as the page is shown (as the toolkit turns to it, and again once it
    // has): the toolkit's move, no choice of a row.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(parent)) {
        book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &FormatOrganization::onPageTurned, this);
        book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &FormatOrganization::onPageTurned, this);
    }
    createControls();
    // Opened with the keys on a code's row, the page chooses no code: the
    // first Up or Down chooses the row the keys stand in, rather than the
    // toolkit's move to the next row choosing that one.
    chooseRingedRowFirst(*this);
    syncOptions();
    fillOptionList();
    if (const LayoutData* layout = view_ ? view_->activeLayout() : nullptr) {
        labels_->SetValue(layout->networkLabelsVisible());
        outlines_->SetValue(layout->networkOutlinesVisible());
        backgrounds_->SetValue(layout->networkBackgroundsVisible());
    }
    GetSizer()->Fit(this);
    Centre(wxBOTH);
    return true;
}

void FormatOrganization::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Organization"));
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    wxWindow* parent = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 1, wxEXPAND | wxALL, 0);
    list_ = new wxScrolledWindow(parent, ID_LIST, wxDefaultPosition, wxSize(100, 100),
                                 wxVSCROLL | wxBORDER_SUNKEN);
    list_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    list_->SetScrollRate(0, 5);
    list_->SetMinSize(wxSize(380, 160));
    // The selected row stands on a band of the selection colour across the
    // list; a press anywhere on a row's band, between its controls too,
    // selects it.
    list_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(list_);
        if (selected_ < 0 || selected_ >= int(rows_.size()))
            return;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(rowBand(rows_[selected_], list_->GetClientSize().x));
    });
    list_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (rowBand(rows_[i], list_->GetClientSize().x).Contains(event.GetPosition())) {
                selectRow(int(i));
                return;
            }
        }
    });
    // A row's band, its labels and its buttons choose it at a press: with
    // text refused on another page, the press is held as every control
    // that acts is.
    holdPressesOn(*list_);
    row->Add(list_, 1, wxEXPAND | wxALL, 5);
    grid_ = new wxFlexGridSizer(5, 0, 0);
    for (int column : {0, 1, 2})
        grid_->AddGrowableCol(column);
    list_->SetSizer(grid_);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    buttons->Add(
        new wxButton(parent, ID_UP, _("Up"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
        wxEXPAND | wxBOTTOM, 5);
    buttons->Add(
        new wxButton(parent, ID_DOWN, _("Down"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
        0, wxEXPAND);

    auto* visibility =
        new wxStaticBoxSizer(wxHORIZONTAL, parent, _("Network Diagram Code Visibility"));
    box->Add(visibility, 0, wxEXPAND | wxALL, 5);
    wxWindow* visibilityParent = visibility->GetStaticBox();
    labels_ = new wxCheckBox(visibilityParent, ID_LABELS, _("Labels"));
    outlines_ = new wxCheckBox(visibilityParent, ID_OUTLINES, _("Outlines"));
    backgrounds_ = new wxCheckBox(visibilityParent, ID_BACKGROUNDS, _("Backgrounds"));
    for (wxCheckBox* check : {labels_, outlines_, backgrounds_})
        visibility->Add(check, 0, wxALL, 5);
}

void FormatOrganization::syncOptions()
{
    const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    const ActivityManager* schedule =
        layout && layout->storepoint() ? layout->storepoint()->activityManager() : nullptr;
    if (!schedule)
        return;
    const std::vector<wxColour>& palette = codeOptionPalette();
    std::vector<CodeOption> synced;
    size_t position = 0;
    for (const auto& code : schedule->activityCodes()) {
        const auto found = std::find_if(
            options_.begin(), options_.end(),
            [&](const CodeOption& option) { return option.codeName() == code->getName(); });
        if (found != options_.end()) {
            synced.push_back(*found);
            options_.erase(found);
        } else {
            CodeOption option;
            option.setCode(ActivityCodeRef(code));
            option.setColour(palette[position % palette.size()]);
            option.setFont(newOptionFont());
            option.setFontColour(*wxBLACK);
            option.show();
            synced.push_back(option);
        }
        ++position;
    }
    options_ = std::move(synced);
}

void FormatOrganization::fillOptionList()
{
    list_->Freeze();
    grid_->Clear(true);
    rows_.clear();
    const auto title = [this](const wxString& text) {
        auto* heading = new wxStaticText(list_, wxID_STATIC, text);
        heading->SetFont(heading->GetFont().Bold());
        // As wide as the bold text: made while the list is frozen, the
        // title would be measured in the plain font.
        wxSize least = heading->GetBestSize();
        least.IncTo(heading->GetTextExtent(text));
        heading->SetMinSize(least);
        grid_->Add(heading, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    title("Code");
    title("Font");
    title(wxEmptyString);
    title("Color");
    title("Shown");
    for (const CodeOption& option : options_) {
        Row row;
        row.code = new wxStaticText(list_, wxID_STATIC, option.codeName());
        row.face = new wxStaticText(list_, wxID_STATIC, option.font().face);
        row.face->SetFont(makeWxFont(option.font()));
        row.font = new FontButton(list_, nextControlId_++);
        row.fontColour = new ColorButton(list_, wxID_ANY, option.fontColour(), wxDefaultPosition,
                                         wxSize(40, 22));
        row.fontColour->SetToolTip("Font color");
        row.colour = new ColorButton(list_, nextControlId_++, option.colour(), wxDefaultPosition,
                                     wxSize(40, 22));
        row.shown = new wxCheckBox(list_, nextControlId_++, " ");
        row.shown->SetValue(option.isShown());
        row.shown->SetMinSize(wxSize(50, -1));
        grid_->Add(row.code, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        grid_->Add(row.face, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        auto* fontCell = new wxBoxSizer(wxHORIZONTAL);
        fontCell->Add(row.font, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        fontCell->Add(row.fontColour, 0, wxALIGN_CENTER_VERTICAL);
        grid_->Add(fontCell, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 3);
        grid_->Add(row.colour, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        grid_->Add(row.shown, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
        row.font->Bind(wxEVT_BUTTON, &FormatOrganization::onOptionFont, this);
        row.fontColour->Bind(wxEVT_BUTTON, &FormatOrganization::onOptionFontColour, this);
        row.colour->Bind(wxEVT_BUTTON, &FormatOrganization::onOptionColour, this);
        row.shown->Bind(wxEVT_CHECKBOX, &FormatOrganization::onOptionShown, this);
        // A row clicked, or reached with Tab, is the row Up and Down move.
        for (wxWindow* window :
             {static_cast<wxWindow*>(row.code), static_cast<wxWindow*>(row.face),
              static_cast<wxWindow*>(row.font), static_cast<wxWindow*>(row.fontColour),
              static_cast<wxWindow*>(row.colour), static_cast<wxWindow*>(row.shown)}) {
            window->Bind(wxEVT_LEFT_DOWN, &FormatOrganization::onRowClick, this);
            window->Bind(wxEVT_SET_FOCUS, &FormatOrganization::onRowFocus, this);
        }
        rows_.push_back(row);
    }
    list_->FitInside();
    list_->Layout();
    list_->Thaw();
    showSelection();
}

int FormatOrganization::rowOf(const wxWindow* window) const
{
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        if (window == row.code || window == row.face || window == row.font ||
            window == row.fontColour || window == row.colour || window == row.shown)
            return static_cast<int>(i);
    }
    return -1;
}

wxWindow& FormatOrganization::rowsWindow()
{
    return *list_;
}

int FormatOrganization::rowHolding(const wxWindow* window) const
{
    for (; window && window != list_ && !window->IsTopLevel(); window = window->GetParent())
        if (const int row = rowOf(window); row >= 0)
            return row;
    return -1;
}

void FormatOrganization::selectRow(int row)
{
    selected_ = row >= 0 && row < int(rows_.size()) ? row : -1;
    showSelection();
}

void FormatOrganization::showSelection()
{
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const bool on = int(i) == selected_;
        for (wxStaticText* label : {rows_[i].code, rows_[i].face}) {
            label->SetBackgroundColour(on ? back : wxNullColour);
            label->SetForegroundColour(on ? text : wxNullColour);
            label->Refresh();
        }
    }
    list_->Refresh();
}

void FormatOrganization::onRowClick(wxMouseEvent& event)
{
    event.Skip();
    selectRow(rowOf(dynamic_cast<wxWindow*>(event.GetEventObject())));
}

void FormatOrganization::onPageTurned(wxBookCtrlEvent& event)
{
    event.Skip();
    pageTurning_ = true;
    wxWeakRef<FormatOrganization> page(this);
    CallAfter([page] {
        if (page)
            page->pageTurning_ = false;
    });
}

void FormatOrganization::onRowFocus(wxFocusEvent& event)
{
    event.Skip();
    // Only the user's Tab or click on a row chooses it. The focus the
    // window puts on its first control as it opens, gets back from the
    // font dialog a row opened, or moves onto the page as its tab is
    // clicked is no choice of the user's, nor is the focus the toolkit
    // passes through this page's controls while another page is shown
    // (Tab from the tabs of the Format window): the list opens with no
    // row chosen, and keeps the row it had.
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
    if (pageTurning_ || (book && book->GetCurrentPage() != this) ||
        !focusMovedWithin(event, control))
        return;
    const int row = rowOf(control);
    if (row >= 0 && row != selected_)
        selectRow(row);
}

void FormatOrganization::onUp(wxCommandEvent&)
{
    if (selected_ <= 0)
        return;
    std::swap(options_[selected_], options_[selected_ - 1]);
    orderChanged_ = true;
    --selected_;
    fillOptionList();
}

void FormatOrganization::onDown(wxCommandEvent&)
{
    if (selected_ < 0 || selected_ + 1 >= int(options_.size()))
        return;
    std::swap(options_[selected_], options_[selected_ + 1]);
    orderChanged_ = true;
    ++selected_;
    fillOptionList();
}

void FormatOrganization::onOptionFont(wxCommandEvent& event)
{
    const int index = rowOf(dynamic_cast<wxWindow*>(event.GetEventObject()));
    if (index < 0)
        return;
    CodeOption& option = options_[index];
    wxFontData data;
    data.SetInitialFont(makeWxFont(option.font()));
    data.SetColour(option.fontColour());
    data.EnableEffects(true);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    option.setFont(describeFont(dialog.GetFontData().GetChosenFont()));
    // A chooser without colours hands back the colour it was given.
    if (dialog.GetFontData().GetColour().IsOk())
        option.setFontColour(dialog.GetFontData().GetColour());
    rows_[index].fontColour->setColour(option.fontColour());
    wxStaticText* face = rows_[index].face;
    face->SetLabel(option.font().face);
    face->SetFont(makeWxFont(option.font()));
    // The text keeps the least size it was made with, and the toolkit
    // answers the new font's size late: a longer name in a larger font
    // would be cut.
    face->SetMinSize(face->GetTextExtent(face->GetLabel()));
    list_->FitInside();
    list_->Layout();
}

void FormatOrganization::onOptionFontColour(wxCommandEvent& event)
{
    const int index = rowOf(dynamic_cast<wxWindow*>(event.GetEventObject()));
    if (index < 0)
        return;
    if (rows_[index].fontColour->chooseColour())
        options_[index].setFontColour(rows_[index].fontColour->getColour());
}

void FormatOrganization::onOptionColour(wxCommandEvent& event)
{
    const int index = rowOf(dynamic_cast<wxWindow*>(event.GetEventObject()));
    if (index < 0)
        return;
    rows_[index].colour->chooseColour();
    options_[index].setColour(rows_[index].colour->getColour());
}

void FormatOrganization::onOptionShown(wxCommandEvent& event)
{
    const int index = rowOf(dynamic_cast<wxWindow*>(event.GetEventObject()));
    if (index < 0)
        return;
    if (rows_[index].shown->GetValue())
        options_[index].show();
    else
        options_[index].hide();
}

void FormatOrganization::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    format.codeOptions = options_;
    if (orderChanged_) {
        format.codeOrder.clear();
        for (const CodeOption& option : options_)
            format.codeOrder.push_back(option.codeName());
    }
    format.networkLabelsVisible = labels_->GetValue();
    format.networkOutlinesVisible = outlines_->GetValue();
    format.networkBackgroundsVisible = backgrounds_->GetValue();
}
