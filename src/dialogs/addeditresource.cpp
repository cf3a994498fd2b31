/*
 * Builds the form for one resource and turns its fields into a new Resource. The constructor
 * creates the controls and binds their change events to update(), which uses isValid() to enable
 * OK and isNameFree() to show or hide the message beside the name. setResource() fills the form
 * from a resource, and getResource() reads the fields back. The controls themselves hold what was
 * entered and are looked up by window id, so checking and building both parse the current text
 * through readRealNumber() and wholeHours().
 */
#include "dialogs/addeditresource.h"

#include <cmath>
#include <cstdint>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/embeddedgraphics.h"
#include "dialogs/resourcetext.h"
#include "model/resource.h"
#include "view/projectview.h"
#include "widgets/windowfit.h"

namespace {

// The units per base as the form keeps them: truncated toward zero to an
// unsigned 32-bit value (so -0.5 is 0 and 24.5 is 24). Empty for values
// outside that range.
std::optional<uint32_t> wholeHours(double value)
{
    const double t = std::trunc(value);
    // Written as a negated comparison so that NaN is refused too: every comparison with NaN is
    // false, and converting it to an integer would be undefined.
    if (!(t > -1.0) || t > 4294967295.0)
        return std::nullopt;
    return static_cast<uint32_t>(t < 0 ? 0 : t);
}

// Limits which characters may be typed, not their order: "1e-3" passes, and so does "--e". Whether
// the text is a number is decided by readRealNumber().
wxTextValidator numberFilter()
{
    wxTextValidator v(wxFILTER_INCLUDE_CHAR_LIST);
    v.SetCharIncludes("0123456789.,+-eE");
    return v;
}

}  // namespace

std::optional<double> readRealNumber(const wxString& text)
{
    // The test for empty text comes first because the first and last characters are read next.
    // White space is tested here because the conversion below skips it at the front.
    if (text.empty() || wxIsspace(text[0]) || wxIsspace(text.Last()))
        return std::nullopt;
    const wxUniChar last = text.Last();
    if (last == 'e' || last == 'E' || last == '+' || last == '-')
        return std::nullopt;
    // The conversion follows strtod, which also takes hexadecimal, so "0x10" would otherwise read
    // as 16.
    if (text.find_first_of("xX") != wxString::npos)
        return std::nullopt;
    // ToCDouble uses the C locale, so the decimal sign is a dot whatever the user's language, and
    // it fails unless the whole text is used up.
    double value = 0.0;
    if (!text.ToCDouble(&value))
        return std::nullopt;
    return value;
}

// The name index is kept by reference, so it must outlive the dialog. The mode changes the title
// and the OK label; the checks are the same for both.
AddEditResourceDialog::AddEditResourceDialog(int mode, ProjectView& view, const NameIndex& names,
                                             wxWindow* parent, wxWindowID id,
                                             const wxString& caption, const wxPoint& pos,
                                             const wxSize& size, long style)
    : mode_(mode), names_(names)
{
    // Command events from the controls stop at this dialog instead of travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    const auto label = [this](const char* text, int flags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL) {
        return std::make_pair(new wxStaticText(this, wxID_ANY, wxGetTranslation(text)), flags);
    };
    // The grid has two columns filled in order, so each label must be followed by exactly one item
    // for its field; a missing or extra one would shift all later rows.
    const auto addLabel = [&](const char* text, int flags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL) {
        auto [l, f] = label(text, flags);
        grid->Add(l, 0, f | wxALL, 5);
        return l;
    };

    addLabel("Name");
    nameRow_ = new wxBoxSizer(wxHORIZONTAL);
    nameRow_->Add(new wxTextCtrl(this, ID_NAME, ""), 1, wxALIGN_CENTER_VERTICAL);
    errorImage_ = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    errorText_ = new wxStaticText(this, wxID_ANY, "This name is already in use");
    nameRow_->Add(errorImage_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    nameRow_->Add(errorText_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    // Hidden items take no room in a sizer, so the name field has the whole row until the message
    // is shown.
    errorImage_->Hide();
    errorText_->Hide();
    grid->Add(nameRow_, 1, wxEXPAND | wxALL, 5);

    addLabel("Type", wxALIGN_RIGHT | wxALIGN_TOP);
    auto* types = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a group that the following radio buttons join. The billing buttons start
    // their own, so choosing one there leaves the type alone.
    types->Add(new wxRadioButton(this, ID_LABOR, _("Labor"), wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP),
               0, wxRIGHT, 5);
    types->Add(new wxRadioButton(this, ID_NON_LABOR, _("Non-Labor")), 0, wxRIGHT, 5);
    types->Add(new wxRadioButton(this, ID_MATERIAL, _("Material")), 0, wxRIGHT, 5);
    grid->Add(types, 0, wxALL, 5);

    addLabel("Unit Label");
    grid->Add(new wxTextCtrl(this, ID_UNITS, "units"), 1, wxEXPAND | wxALL, 5);
    addLabel("Maximum");
    grid->Add(new wxTextCtrl(this, ID_MAXIMUM, "", wxDefaultPosition, wxDefaultSize, 0,
                             numberFilter()),
              1, wxEXPAND | wxALL, 5);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Monetary"));
    auto* money = new wxFlexGridSizer(2, 0, 0);
    money->AddGrowableCol(1);
    const auto moneyLabel = [&](const char* text) {
        auto* l = new wxStaticText(box->GetStaticBox(), wxID_ANY, wxGetTranslation(text));
        money->Add(l, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return l;
    };
    // The monetary controls are children of the static box, not of the dialog. field() and radio()
    // still find them, as FindWindow searches all descendants.
    wxWindow* boxParent = box->GetStaticBox();
    moneyLabel("Billing method");
    auto* billing = new wxBoxSizer(wxHORIZONTAL);
    billing->Add(new wxRadioButton(boxParent, ID_HOURLY, _("Hourly"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP),
                 0, wxRIGHT, 5);
    billing->Add(new wxRadioButton(boxParent, ID_DAILY, _("Daily")), 0, wxRIGHT, 5);
    // A radio group cannot be cleared: a resource billed by neither hours
    // nor days selects this third button, which is never shown, so that
    // neither visible choice reads as chosen until the user picks one.
    billingUnset_ = new wxRadioButton(boxParent, wxID_ANY, wxString());
    billingUnset_->Hide();
    money->Add(billing, 0, wxALL, 5);
    hoursLabel_ = moneyLabel("Hours Per Day");
    money->Add(new wxTextCtrl(boxParent, ID_HOURS, "8", wxDefaultPosition, wxDefaultSize, 0,
                              numberFilter()),
               1, wxEXPAND | wxALL, 5);
    moneyLabel("Rate");
    money->Add(new wxTextCtrl(boxParent, ID_RATE, "0.00", wxDefaultPosition, wxDefaultSize, 0,
                              numberFilter()),
               1, wxEXPAND | wxALL, 5);
    moneyLabel("Cost Per Use");
    money->Add(new wxTextCtrl(boxParent, ID_COST_PER_USE, "0.00", wxDefaultPosition,
                              wxDefaultSize, 0, numberFilter()),
               1, wxEXPAND | wxALL, 5);
    box->Add(money, 1, wxEXPAND);
    top->Add(box, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer();
    okButton_ = new wxButton(this, wxID_OK, "<Add/Edit>");
    buttons->AddButton(okButton_);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    top->SetSizeHints(this);
    // Measured once the window is fitted and before the first update(), so that the message cannot
    // have affected the height; showNameTaken() holds the field to it.
    nameHeight_ = field(ID_NAME)->GetSize().y;
    Centre();
    SetAcceleratorTable(view.acceleratorTable());

    if (mode_ == Add) {
        SetTitle(_("Add Resource"));
        okButton_->SetLabel(_("Add"));
    } else {
        SetTitle(_("Edit Resource"));
        okButton_->SetLabel(_("Edit"));
    }
    errorImage_->SetBitmap(EmbeddedGraphics::getBitmap("dialog_error_png"));
    // Starting choices for a new resource; setResource() replaces them. Setting a radio button
    // from code sends no event.
    radio(ID_LABOR)->SetValue(true);
    radio(ID_HOURLY)->SetValue(true);

    // Bound only now that every control exists, since update() reads fields all over the form.
    for (int id : {ID_NAME, ID_MAXIMUM, ID_UNITS, ID_HOURS, ID_RATE, ID_COST_PER_USE})
        field(id)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { update(); });
    // The type buttons need no handler: one of them is already chosen, and changing which one does
    // not affect validity.
    for (int id : {ID_HOURLY, ID_DAILY})
        radio(id)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { update(); });
    // Brings OK, the message and the hours field in line with the starting values; with the name
    // still empty, OK starts disabled.
    update();
}

// Null when the id belongs to no window or to another kind of control. Callers use the result
// unchecked, so pass only ids of text fields that the constructor creates.
wxTextCtrl* AddEditResourceDialog::field(int id) const
{
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

wxRadioButton* AddEditResourceDialog::radio(int id) const
{
    return dynamic_cast<wxRadioButton*>(FindWindow(id));
}

bool AddEditResourceDialog::nameErrorShown() const
{
    return errorText_->IsShown();
}

// Works everything out afresh from the controls, so it can run after any change and as often as
// needed.
void AddEditResourceDialog::update()
{
    okButton_->Enable(isValid());
    showNameTaken(!isNameFree());
    const bool hourly = radio(ID_HOURLY)->GetValue();
    hoursLabel_->Enable(hourly);
    field(ID_HOURS)->Enable(hourly);
}

void AddEditResourceDialog::showNameTaken(bool taken)
{
    // The visibility of the text serves as the state, so typing that does not change whether the
    // name is taken causes no new layout.
    if (errorText_->IsShown() == taken)
        return;
    errorImage_->Show(taken);
    errorText_->Show(taken);
    // The name field keeps its width beside the message: the window grows
    // to hold both (a size the user made larger stays), and may be made
    // small again once the message has gone.
    if (!GetSizer()) {
        nameRow_->Layout();
        return;
    }
    // The field keeps the height it opened with: the toolkit's entry asks
    // for the height it was last given, and would grow with the message's
    // picture beside it and stay as tall once the message has gone.
    wxWindow* name = field(ID_NAME);
    // While the message shows, the current width becomes the minimum: a field 150 pixels wide
    // stays at least 150, and the window has to grow instead. A width of -1 lifts that limit once
    // the name is free.
    name->SetMinSize(wxSize(taken ? name->GetSize().x : -1, nameHeight_));
    name->SetMaxSize(wxSize(-1, nameHeight_));
    growToFit(*this);
}

// Compares the trimmed name, as getResource() stores it, so " Crane " clashes with "Crane";
// "crane" does not, as case counts. A resource being edited clashes with its own entry if the
// index holds it, so keeping its name requires an index without that entry.
bool AddEditResourceDialog::isNameFree() const
{
    return names_.find(field(ID_NAME)->GetValue().Strip(wxString::both)) == names_.end();
}

bool AddEditResourceDialog::isValid() const
{
    const bool typeChosen = radio(ID_LABOR)->GetValue() || radio(ID_NON_LABOR)->GetValue() ||
                            radio(ID_MATERIAL)->GetValue();
    if (field(ID_NAME)->GetValue().Strip(wxString::both).empty() || !typeChosen ||
        field(ID_UNITS)->GetValue().Strip(wxString::both).empty())
        return false;
    if (!readRealNumber(field(ID_MAXIMUM)->GetValue()))
        return false;
    // Hours matter only for hourly billing. They are compared after truncation, so "24.9" counts
    // as 24 and passes, while "25" is refused.
    if (radio(ID_HOURLY)->GetValue()) {
        const auto hours = readRealNumber(field(ID_HOURS)->GetValue());
        const auto whole = hours ? wholeHours(*hours) : std::nullopt;
        if (!whole || *whole > 24)
            return false;
    } else if (!radio(ID_DAILY)->GetValue()) {
        // Reached when the hidden third button is selected: OK stays disabled until the user picks
        // Hourly or Daily.
        return false;
    }
    if (!readRealNumber(field(ID_RATE)->GetValue()) ||
        !readRealNumber(field(ID_COST_PER_USE)->GetValue()))
        return false;
    return isNameFree();
}

// Setting the text fields sends change events, so update() already runs while the form is partly
// filled; those results are provisional until the call at the end.
void AddEditResourceDialog::setResource(const Resource& r)
{
    field(ID_NAME)->SetValue(r.getName());
    if (r.type == Resource::Labor)
        radio(ID_LABOR)->SetValue(true);
    else if (r.type == Resource::NonLabor)
        radio(ID_NON_LABOR)->SetValue(true);
    else if (r.type == Resource::Material)
        radio(ID_MATERIAL)->SetValue(true);
    field(ID_UNITS)->SetValue(r.getUnitsLabel());
    field(ID_MAXIMUM)->SetValue(seventeenDigits(r.maximum));
    if (r.monetaryBase == schedule::Hour)
        radio(ID_HOURLY)->SetValue(true);
    else if (r.monetaryBase == schedule::Day)
        radio(ID_DAILY)->SetValue(true);
    else
        billingUnset_->SetValue(true);
    // The field shows whole hours, so 7.5 appears as 7 and is read back as 7. A value outside the
    // range of wholeHours() appears as 0.
    const auto hours = wholeHours(r.unitsPerBase);
    field(ID_HOURS)->SetValue(wxString::Format("%u", hours ? *hours : 0u));
    field(ID_RATE)->SetValue(seventeenDigits(r.monetaryRate));
    field(ID_COST_PER_USE)->SetValue(seventeenDigits(r.monetaryCostPerUse));
    // The radio buttons set above send no events, so this call is what accounts for the final
    // billing choice.
    update();
}

// Checks only that the numbers read. An empty or taken name and hours above 24 are left to
// isValid(), so call that first unless OK, which depends on it, was pressed.
std::shared_ptr<Resource> AddEditResourceDialog::getResource() const
{
    const auto maximum = readRealNumber(field(ID_MAXIMUM)->GetValue());
    const auto rate = readRealNumber(field(ID_RATE)->GetValue());
    const auto costPerUse = readRealNumber(field(ID_COST_PER_USE)->GetValue());
    if (!maximum || !rate || !costPerUse)
        return {};
    // With Daily billing the hours field is not used; text left there that
    // does not read counts as the usual 8 hours.
    const auto hoursText = readRealNumber(field(ID_HOURS)->GetValue());
    // With Daily billing, an empty field gives 8 in the end and "7.5" gives 7; with Hourly
    // billing, an unreadable field yields no resource.
    const auto hours = hoursText ? wholeHours(*hoursText) : std::nullopt;
    if (!hours && radio(ID_HOURLY)->GetValue())
        return {};
    Resource::Type type = Resource::Labor;
    if (radio(ID_NON_LABOR)->GetValue())
        type = Resource::NonLabor;
    else if (radio(ID_MATERIAL)->GetValue())
        type = Resource::Material;
    // Anything but Daily becomes Hour, including the hidden unset choice, which isValid() refuses.
    const schedule::BaseUnit base = radio(ID_DAILY)->GetValue() ? schedule::Day : schedule::Hour;
    return std::make_shared<Resource>(field(ID_NAME)->GetValue().Strip(wxString::both), type,
                                      field(ID_UNITS)->GetValue().Strip(wxString::both), *maximum,
                                      base, double(hours ? *hours : 8u), *rate, *costPerUse);
}
