/*
 * Builds the page's two radio buttons and its size field, fills them from the view's active layout
 * and writes the choice into a LayoutFormat. Create must run before apply, since it makes the
 * controls that apply reads. The layout itself is only read here; changes leave the page through
 * apply alone.
 */
#include "dialogs/formatrows.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "dialogs/formatpagekeys.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "organize/rowsize.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatRows, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatRows, wxPanel)
    EVT_RADIOBUTTON(FormatRows::ID_AUTOMATIC, FormatRows::onChoice)
    EVT_RADIOBUTTON(FormatRows::ID_CUSTOM, FormatRows::onChoice)
wxEND_EVENT_TABLE()
    // clang-format on

    FormatRows::FormatRows() = default;

FormatRows::FormatRows(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                       const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

bool FormatRows::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                        const wxSize& size, long style)
{
    view_ = view;
    // Keeps the page's command events from travelling up to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    createControls();
    GetSizer()->Fit(this);
    fill();
    return true;
}

void FormatRows::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Row Sizes"));
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    // wxRB_GROUP opens a radio group, and custom_, the next radio button made in the same box,
    // joins it. Another group started between the two would let both be on at once.
    automatic_ = new wxRadioButton(box->GetStaticBox(), ID_AUTOMATIC, _("Automatic"),
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    box->Add(automatic_, 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 0, wxALL, 0);
    row->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("Base Row Size:")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    custom_ = new wxRadioButton(box->GetStaticBox(), ID_CUSTOM, _("Custom"));
    row->Add(custom_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    size_ = new wxSpinCtrl(box->GetStaticBox(), ID_SIZE, "16", wxDefaultPosition, wxDefaultSize,
                           wxSP_ARROW_KEYS, kMinRowSize, kMaxRowSize, 16);
    row->Add(size_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void FormatRows::fill()
{
    // Without a view or an active layout the controls keep the values they were created with, 16
    // in the size field.
    const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!layout)
        return;
    automatic_->SetValue(layout->autoRowSizing());
    custom_->SetValue(!layout->autoRowSizing());
    size_->SetValue(layout->customRowSize());
    // Read back from the control, not from the layout, because the field holds only kMinRowSize to
    // kMaxRowSize. A stored size above the maximum shows as the maximum; apply then finds the
    // field equal to filledSize_ and leaves the stored size alone.
    filledSize_ = size_->GetValue();
    enableSize();
}

void FormatRows::onChoice(wxCommandEvent&)
{
    // Both radio buttons end up here, so the size field follows whichever was chosen.
    enableSize();
}

void FormatRows::enableSize()
{
    size_->Enable(custom_->GetValue());
}

void FormatRows::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    format.autoRowSizing = automatic_->GetValue();
    // A stored size the field cannot show stays unless the user changes it.
    if (size_->GetValue() != filledSize_)
        format.customRowSize = size_->GetValue();
}
