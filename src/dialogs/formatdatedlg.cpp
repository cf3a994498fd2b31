/*
 * Lets the user edit a private copy of the active layout's date format while a sample date and
 * time show the result. Create takes the copy, builds the controls and fills them from it. Each
 * handler writes one control's value into the copy and redraws the preview it affects. The layout
 * is not changed here: apply hands the whole copy to the LayoutFormat it is given.
 */
#include "dialogs/formatdatedlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "base/clock.h"
#include "dialogs/formatpagekeys.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatDateDlg, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatDateDlg, wxPanel)
    EVT_CHOICE(FormatDateDlg::ID_ORDER, FormatDateDlg::onOrder)
    EVT_CHECKBOX(FormatDateDlg::ID_FULL_YEAR, FormatDateDlg::onFullYear)
    EVT_CHOICE(FormatDateDlg::ID_DATE_SEPARATOR, FormatDateDlg::onDateSeparator)
    EVT_CHOICE(FormatDateDlg::ID_MONTH_FORMAT, FormatDateDlg::onMonthFormat)
    EVT_CHOICE(FormatDateDlg::ID_TIME_SEPARATOR, FormatDateDlg::onTimeSeparator)
    EVT_CHECKBOX(FormatDateDlg::ID_MILITARY, FormatDateDlg::onMilitary)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // Items are matched by text, so both labels must equal the ones createControls lists; a
    // reworded item would itself be stored as the separator.
    const wxString kNone = "<None>";
    const wxString kSpace = "<Space>";

    // The separator an item stands for: none, one blank, or its own label.
    wxString separatorOf(const wxString& item)
    {
        if (item == kNone)
            return wxString();
        if (item == kSpace)
            return " ";
        return item;
    }

    // The item of a separator; a separator no item stands for leaves the
    // choice without a selection.
    void selectSeparator(wxChoice & choice, const wxString& separator)
    {
        // The reverse of separatorOf. A "-" looks for itself: the date list has it at 2, while in
        // the time list FindString returns wxNOT_FOUND, which clears the selection.
        const wxString item = separator.empty() ? kNone : separator == " " ? kSpace : separator;
        choice.SetSelection(choice.FindString(item, true));
    }

}  // namespace

FormatDateDlg::FormatDateDlg() = default;

FormatDateDlg::FormatDateDlg(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

bool FormatDateDlg::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
{
    view_ = view;
    // With no view or no active layout the page still opens, on a default DateFormat.
    if (const LayoutData* layout = view_ ? view_->activeLayout() : nullptr)
        format_ = layout->getDateFormat();
    sample_ = boost::posix_time::ptime(qrv::today());
    // Stops the controls' command events at this panel. Other pages use the same ids, such as
    // 10001, so a handler further up could not tell them apart.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    // fill dereferences the controls, so they must exist first. Fit comes last so that the preview
    // texts count in the panel's size.
    createControls();
    fill();
    GetSizer()->Fit(this);
    return true;
}

void FormatDateDlg::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Date Format"));
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    wxWindow* parent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);

    // Cells fill left to right in two columns, so each label must be followed by exactly one
    // control; a check box takes a spacer as its left cell.
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(parent, wxID_STATIC, text), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    const auto choice = [&](int id, const wxArrayString& items) {
        auto* control = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, items);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return control;
    };
    const auto items = [](std::initializer_list<const char*> texts) {
        wxArrayString out;
        for (const char* text : texts)
            out.Add(text);
        return out;
    };

    label(_("Date Order"));
    // An item's position is the number the format stores: Year/Month/Day is 2. Reordering the
    // items would change what stored formats mean.
    order_ = choice(ID_ORDER, items({"Day/Month/Year", "Month/Day/Year", "Year/Month/Day",
                                     "Year/Day/Month", "Day/Month", "Month/Day"}));
    grid->AddSpacer(0);
    fullYear_ = new wxCheckBox(parent, ID_FULL_YEAR, _("4-Digit year"));
    grid->Add(fullYear_, 0, wxALL, 5);
    label(_("Date Separator"));
    dateSeparator_ = choice(ID_DATE_SEPARATOR, items({"<None>", "<Space>", "-", ".", "/"}));
    label(_("Month Format"));
    // Stored by position too, so new forms belong at the end.
    monthFormat_ = choice(ID_MONTH_FORMAT, items({"Number", "Full Name", "Abbreviated Name"}));
    label(_("Preview:"));
    datePreview_ = new wxStaticText(parent, ID_DATE_PREVIEW, wxEmptyString);
    grid->Add(datePreview_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Time Separator"));
    timeSeparator_ = choice(ID_TIME_SEPARATOR, items({"<None>", "<Space>", ".", ":"}));
    grid->AddSpacer(0);
    military_ = new wxCheckBox(parent, ID_MILITARY, _("24 Hour    "));
    grid->Add(military_, 0, wxALL, 5);
    label(_("Preview:"));
    timePreview_ = new wxStaticText(parent, ID_TIME_PREVIEW, wxEmptyString);
    grid->Add(timePreview_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Setting a wxChoice or wxCheckBox from code sends no event, so the handlers do not run and both
// previews have to be drawn here.
void FormatDateDlg::fill()
{
    selectSeparator(*dateSeparator_, format_.dateSeparator());
    // The six items cover 0 to 5; a stored 6 or -1 shows no selection. format_ keeps that number,
    // and apply passes it on unless the user picks an order.
    order_->SetSelection(format_.order() >= 0 && format_.order() < int(order_->GetCount())
                             ? format_.order()
                             : wxNOT_FOUND);
    monthFormat_->SetSelection(format_.monthFormat() >= 0 &&
                                       format_.monthFormat() < int(monthFormat_->GetCount())
                                   ? format_.monthFormat()
                                   : wxNOT_FOUND);
    fullYear_->SetValue(format_.fullYear());
    showDate();
    selectSeparator(*timeSeparator_, format_.timeSeparator());
    military_->SetValue(format_.military());
    showTime();
}

void FormatDateDlg::showDate()
{
    datePreview_->SetLabel(format_.formatDate(sample_));
    // The new text may differ in width from the last, so the sizers place it again.
    Layout();
}

void FormatDateDlg::showTime()
{
    timePreview_->SetLabel(format_.formatTime(sample_));
    Layout();
}

void FormatDateDlg::onOrder(wxCommandEvent&)
{
    format_.setOrder(order_->GetSelection());
    showDate();
}

void FormatDateDlg::onFullYear(wxCommandEvent&)
{
    format_.setFullYear(fullYear_->GetValue());
    showDate();
}

void FormatDateDlg::onDateSeparator(wxCommandEvent&)
{
    // Stores the separator, not its label: the space item becomes " ".
    format_.setDateSeparator(separatorOf(dateSeparator_->GetStringSelection()));
    showDate();
}

void FormatDateDlg::onMonthFormat(wxCommandEvent&)
{
    format_.setMonthFormat(monthFormat_->GetSelection());
    showDate();
}

void FormatDateDlg::onTimeSeparator(wxCommandEvent&)
{
    format_.setTimeSeparator(separatorOf(timeSeparator_->GetStringSelection()));
    showTime();
}

void FormatDateDlg::onMilitary(wxCommandEvent&)
{
    format_.setMilitary(military_->GetValue());
    showTime();
}

// Replaces the whole date format, including values no control could show. With no active layout,
// format stays as it was.
void FormatDateDlg::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    format.dateFormat = format_;
}
