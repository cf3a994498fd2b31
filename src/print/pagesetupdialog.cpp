/*
 * Lets the user edit the paper, orientation and margins held in a wxPageSetupDialogData. ShowModal
 * turns the data into a record in hundredths of a millimetre, opens the window on a copy of it and
 * writes the result back only after OK. Inside the window, createControls fills the controls from
 * record_, and onOk reads them into a scratch record that replaces record_ once the checks have
 * passed. The items of the paper choice and papers_ run in step, so an item's index finds its
 * paper id. marginText and parseMargin are the two directions between hundredths and the text of a
 * margin field.
 */
#include "print/pagesetupdialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/notifier.h"
#include "widgets/radioarrows.h"

namespace {

// Looked up at each call, so the text follows the locale in force when the window or a message
// opens.
wxString caption()
{
    return _("Page Setup");
}

// What a margin can name.
constexpr int kMostHundredths = kMostMarginMm * 100;

// Each point carries two margins: with a factor of 100, a top left of (6, 13) mm becomes left 600
// and top 1300.
PageMargins marginsOf(const wxPoint& topLeft, const wxPoint& bottomRight, int factor)
{
    return PageMargins{topLeft.x * factor, topLeft.y * factor, bottomRight.x * factor,
                       bottomRight.y * factor};
}

// The paper as printed, in hundredths of a millimetre; (0, 0) when unknown.
wxSize paperAsPrinted(wxPaperSize id, const wxSize& fallback, wxPrintOrientation orientation)
{
    wxSize size = fallback;
    // Without a database, or for an id it does not list, the fallback size stays.
    if (wxThePrintPaperDatabase)
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(id))
            size = paper->GetSize() * 10;  // tenths of a millimetre
    // One missing dimension makes the whole size unknown, and readControls then skips its check
    // for room.
    if (size.x <= 0 || size.y <= 0)
        return wxSize(0, 0);
    // Landscape means wider than tall. A sheet of 21000 x 29700 is swapped to 29700 x 21000 for
    // landscape and left alone for portrait.
    if ((orientation == wxLANDSCAPE) != (size.x > size.y))
        std::swap(size.x, size.y);
    return size;
}

}  // namespace

// Only the pointer is kept, so the data must still exist when ShowModal runs.
DefaultPrinterPageSetupDialog::DefaultPrinterPageSetupDialog(wxWindow* parent,
                                                             wxPageSetupDialogData* data)
    : parent_(parent), data_(data)
{
}

PageSetupRecord DefaultPrinterPageSetupDialog::convertToNative(const wxPageSetupDialogData& data)
{
    PageSetupRecord record;
    record.paperId = data.GetPaperId();
    wxSize paper = data.GetPaperSize();
    // A paper without a name is known by its size, which the print data
    // holds (the page setup keeps only the size of a named paper).
    const wxSize own = data.GetPrintData().GetPaperSize();
    if (record.paperId == wxPAPER_NONE && own.x > 0 && own.y > 0)
        paper = own;
    // An unknown size leaves the record's at zero; 210 x 297 mm becomes 21000 x 29700.
    if (paper.x > 0 && paper.y > 0)
        record.paperSize = paper * 100;
    record.orientation = data.GetPrintData().GetOrientation();
    record.minMargins = marginsOf(data.GetMinMarginTopLeft(), data.GetMinMarginBottomRight(), 100);
    record.margins = marginsOf(data.GetMarginTopLeft(), data.GetMarginBottomRight(), 100);
    // The three enable flags travel only this way. They decide which controls can be used, and
    // convertFromNative does not write them back.
    record.marginsEnabled = data.GetEnableMargins();
    record.orientationEnabled = data.GetEnableOrientation();
    record.paperEnabled = data.GetEnablePaper();
    return record;
}

void DefaultPrinterPageSetupDialog::convertFromNative(const PageSetupRecord& record,
                                                      wxPageSetupDialogData& data)
{
    data.GetPrintData().SetOrientation(record.orientation);
    // A record with neither an id nor a size leaves the data's paper as it was.
    if (record.paperId == wxPAPER_NONE) {
        // No named paper: the size names it, when the database knows one;
        // otherwise the print data keeps it as its own.
        if (record.paperSize.x > 0 && record.paperSize.y > 0) {
            data.SetPaperSize(record.paperSize / 100);
            if (data.GetPrintData().GetPaperId() == wxPAPER_NONE)
                data.GetPrintData().SetPaperSize(record.paperSize / 100);
        }
    } else {
        data.SetPaperSize(record.paperId);
    }
    // The minimums started as whole millimetres, so cutting a margin that passed its check cannot
    // take it below its minimum: 699 against a minimum of 600 becomes 6 mm against 6 mm.
    const PageMargins& min = record.minMargins;
    const PageMargins& m = record.margins;
    data.SetMinMarginTopLeft(wxPoint(min.left / 100, min.top / 100));
    data.SetMinMarginBottomRight(wxPoint(min.right / 100, min.bottom / 100));
    data.SetMarginTopLeft(wxPoint(m.left / 100, m.top / 100));
    data.SetMarginBottomRight(wxPoint(m.right / 100, m.bottom / 100));
}

// Any result of the window other than wxID_OK counts as a cancel and leaves the data untouched.
int DefaultPrinterPageSetupDialog::ShowModal()
{
    if (!data_)
        return 0;
    PageSetupWindow dialog(parent_, convertToNative(*data_));
    if (dialog.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    convertFromNative(dialog.record(), *data_);
    return wxID_OK;
}

PageSetupWindow::PageSetupWindow(wxWindow* parent, const PageSetupRecord& record) : record_(record)
{
    // Keeps command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, wxID_ANY, caption(), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE, "dialog");
    // The order matters: createControls sets the sizer that GetSizer returns, the sizer then gives
    // the window its size, and centring needs that final size.
    createControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// Trailing zeros are dropped: 1270 gives "12.7". The last format pads to two digits, so that 1205
// gives "12.05" and not "12.5". The separator is a point in every locale, which parseMargin reads
// back.
wxString PageSetupWindow::marginText(int hundredths)
{
    if (hundredths % 100 == 0)
        return wxString::Format("%d", hundredths / 100);
    if (hundredths % 10 == 0)
        return wxString::Format("%d.%d", hundredths / 100, hundredths % 100 / 10);
    return wxString::Format("%d.%02d", hundredths / 100, hundredths % 100);
}

// Works in integers throughout, so no binary fraction can shift a hundredth. On failure
// `hundredths` keeps its old value. Example: "12.345" collects whole 12 and fraction 34, the third
// decimal 5 sets roundUp, and the result is 1235.
bool PageSetupWindow::parseMargin(const wxString& text, int& hundredths)
{
    // Digits, then at most one decimal point (or comma) and its digits;
    // hundredths beyond the second decimal are rounded.
    const wxString t = wxString(text).Trim(true).Trim(false);
    long long whole = 0;
    int fraction = 0;
    int decimals = 0;
    bool digits = false;
    bool point = false;
    int roundUp = 0;
    for (const wxUniChar c : t) {
        if (c >= '0' && c <= '9') {
            digits = true;
            const int d = c.GetValue() - '0';
            if (!point) {
                // The limit is tested after each digit, so a long run of digits is refused before
                // `whole` can overflow, and the final sum fits an int.
                whole = whole * 10 + d;
                if (whole * 100 > kMostHundredths)
                    return false;
            } else if (decimals < 2) {
                fraction = fraction * 10 + d;
                ++decimals;
            } else if (decimals == 2) {
                // The third decimal alone decides the rounding. Later digits must still be digits
                // but change nothing: "12.7449" gives 1274.
                roundUp = d >= 5 ? 1 : 0;
                ++decimals;
            }
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            // A second point or comma ends up here too, as do signs and inner spaces.
            return false;
        }
    }
    // Refuses empty text and a lone point, while ".5" gives 50 and "5." gives 500.
    if (!digits)
        return false;
    // Brings the fraction to hundredths: "12.7" has collected 7 with one decimal, which becomes
    // 70.
    while (decimals < 2) {
        fraction *= 10;
        ++decimals;
    }
    // A round-up carries by itself into the whole part: "12.999" is 1200 + 99 + 1 = 1300.
    hundredths = static_cast<int>(whole * 100 + fraction + roundUp);
    return true;
}

void PageSetupWindow::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* paperBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Paper"));
    top->Add(paperBox, 0, wxEXPAND | wxALL, 5);
    paperBox->Add(new wxStaticText(paperBox->GetStaticBox(), wxID_STATIC, _("&Size:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString names;
    int selected = wxNOT_FOUND;
    if (wxThePrintPaperDatabase)
        for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i) {
            const wxPrintPaperType* paper = wxThePrintPaperDatabase->Item(i);
            if (!paper)
                continue;
            // The item's index is the size of papers_ before the push, not `i`, because skipped
            // entries make the two differ.
            if (paper->GetId() == record_.paperId)
                selected = static_cast<int>(papers_.size());
            papers_.push_back(paper->GetId());
            names.Add(_(paper->GetName()));
        }
    if (selected == wxNOT_FOUND) {
        // A paper without a name of its own (a size the print dialog was
        // given, the locale's default) is listed first and stays chosen:
        // OK keeps it unless the user picks another.
        wxString name = _("Custom");
        if (record_.paperSize.x > 0 && record_.paperSize.y > 0)
            name = wxString::Format(_("Custom (%s x %s mm)"), marginText(record_.paperSize.x),
                                    marginText(record_.paperSize.y));
        names.Insert(name, 0);
        // The name and the id both go in at the front, so the indexes of the choice and of papers_
        // still agree.
        papers_.insert(papers_.begin(), record_.paperId);
        selected = 0;
    }
    paper_ =
        new wxChoice(paperBox->GetStaticBox(), ID_PAPER, wxDefaultPosition, wxDefaultSize, names);
    if (selected != wxNOT_FOUND)
        paper_->SetSelection(selected);
    paper_->Enable(record_.paperEnabled);
    paperBox->Add(paper_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    const wxString orientations[] = {_("&Portrait"), _("&Landscape")};
    orientation_ =
        new wxRadioBox(this, ID_ORIENTATION, _("Orientation"), wxDefaultPosition, wxDefaultSize,
                       WXSIZEOF(orientations), orientations, 1, wxRA_SPECIFY_ROWS);
    chooseByArrows(*orientation_);
    // Item 1 is landscape; readControls relies on the same order.
    orientation_->SetSelection(record_.orientation == wxLANDSCAPE ? 1 : 0);
    orientation_->Enable(record_.orientationEnabled);
    top->Add(orientation_, 0, wxEXPAND | wxALL, 5);

    auto* marginBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Margins (millimetres)"));
    top->Add(marginBox, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 4, 0, 0);
    marginBox->Add(grid, 0, wxALL, 0);
    wxWindow* box = marginBox->GetStaticBox();
    // The grid has four columns, filled label, text, label, text. The order of the calls below
    // therefore puts left and right in the first row, top and bottom in the second.
    auto field = [&](int id, const char* label, int hundredths) {
        grid->Add(new wxStaticText(box, wxID_STATIC, _(label)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL, 5);
        auto* text = new wxTextCtrl(box, id, marginText(hundredths), wxDefaultPosition,
                                    wxSize(70, -1), wxTE_RIGHT);
        text->Enable(record_.marginsEnabled);
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return text;
    };
    left_ = field(ID_LEFT, "&Left:", record_.margins.left);
    right_ = field(ID_RIGHT, "&Right:", record_.margins.right);
    top_ = field(ID_TOP, "&Top:", record_.margins.top);
    bottom_ = field(ID_BOTTOM, "&Bottom:", record_.margins.bottom);

    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    // This handler runs before wxDialog's own handling of OK and decides whether that happens at
    // all.
    Bind(wxEVT_BUTTON, &PageSetupWindow::onOk, this, wxID_OK);
}

// Writes into `record` as it goes, so after a false return the record may be half changed. The
// caller must pass a copy it can throw away.
bool PageSetupWindow::readControls(PageSetupRecord& record)
{
    const int paper = paper_->GetSelection();
    // The size is looked up only when another paper was picked, so an unnamed paper keeps the size
    // it came with. The new size is stored upright; the orientation is kept apart.
    if (paper != wxNOT_FOUND && paper < static_cast<int>(papers_.size()) &&
        papers_[paper] != record.paperId) {
        record.paperId = papers_[paper];
        record.paperSize = paperAsPrinted(record.paperId, wxSize(), wxPORTRAIT);
    }
    record.orientation = orientation_->GetSelection() == 1 ? wxLANDSCAPE : wxPORTRAIT;
    // Disabled margins stay as they came and are not checked, neither against the minimums nor for
    // room.
    if (!record.marginsEnabled)
        return true;

    // Ties each text control to the word used in messages, its minimum and the place its value
    // goes. The table's order decides which margin is complained about first.
    struct Field {
        wxTextCtrl* text;
        const char* name;
        int minimum;
        int* value;
    };
    const Field fields[] = {
        {left_, "left", record.minMargins.left, &record.margins.left},
        {top_, "top", record.minMargins.top, &record.margins.top},
        {right_, "right", record.minMargins.right, &record.margins.right},
        {bottom_, "bottom", record.minMargins.bottom, &record.margins.bottom},
    };
    for (const Field& f : fields) {
        int value = 0;
        if (!parseMargin(f.text->GetValue(), value)) {
            qrv::notifier().messageBox(
                wxString::Format(_("The %s margin must be a number of millimetres, such as 12.5."),
                                 _(f.name)),
                caption(), wxOK | wxICON_EXCLAMATION);
            f.text->SetFocus();
            return false;
        }
        // A margin equal to its minimum is accepted.
        if (value < f.minimum) {
            qrv::notifier().messageBox(
                wxString::Format(_("The %s margin must be at least %s mm on this printer."),
                                 _(f.name), marginText(f.minimum)),
                caption(), wxOK | wxICON_EXCLAMATION);
            f.text->SetFocus();
            return false;
        }
        *f.value = value;
    }
    // Room is judged on the paper as turned. On a width of 21000, left and right of 10500 each are
    // refused because nothing is left between them; 10500 and 10499 pass. An unknown size, (0, 0),
    // skips both tests.
    const wxSize page = paperAsPrinted(record.paperId, record.paperSize, record.orientation);
    if (page.x > 0 && record.margins.left + record.margins.right >= page.x) {
        qrv::notifier().messageBox(_("The left and right margins leave no room on the paper."),
                                   caption(), wxOK | wxICON_EXCLAMATION);
        left_->SetFocus();
        return false;
    }
    if (page.y > 0 && record.margins.top + record.margins.bottom >= page.y) {
        qrv::notifier().messageBox(_("The top and bottom margins leave no room on the paper."),
                                   caption(), wxOK | wxICON_EXCLAMATION);
        top_->SetFocus();
        return false;
    }
    return true;
}

// Skipping the event hands it to wxDialog, which closes the window with wxID_OK. Returning without
// the skip ends the event here.
void PageSetupWindow::onOk(wxCommandEvent& event)
{
    PageSetupRecord read = record_;
    if (!readControls(read))
        return;  // the dialog stays open with the user's text
    record_ = read;
    event.Skip();
}
