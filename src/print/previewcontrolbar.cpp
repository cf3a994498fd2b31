/*
 * Runs the print preview window: a bar for printing, page steps, page setup and zoom, the preview
 * itself, and the frame that holds both. An arrow's handler checks that the step is possible and
 * calls goTo, the preview changes its page, and pageChanged then refreshes arrows and labels.
 * Pages are numbered from 1 down each slice, so one step sideways is pageRows() numbers away. Page
 * setup and page layout close the preview before they send their commands to the view. The
 * preview's overrides also keep the keyboard on the bar's control the user is working with.
 */
#include "print/previewcontrolbar.h"

#include <algorithm>
#include <utility>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/weakref.h>

#include "app/embeddedgraphics.h"
#include "print/previewfront.h"
#include "print/printcommands.h"
#include "print/quorviaprintout.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"

namespace {

// The preview open now; a weak reference, so a bar closed by the frame's
// close box is never reached.
wxWeakRef<PrintPreviewControlBar>& currentBar()
{
    // Made on first use and shared by all bars. CreateButtons sets it; closing from the bar or
    // through reopenAfter clears it.
    static wxWeakRef<PrintPreviewControlBar> bar;
    return bar;
}

}  // namespace

// Makes no controls. CreateButtons must follow, as QuorviaPreviewFrame::CreateControlBar sees to;
// the label and arrow updates return early while their controls are null.
PrintPreviewControlBar::PrintPreviewControlBar(ProjectView* view, wxPrintPreviewBase* preview,
                                               long buttons, wxWindow* parent,
                                               const wxPoint& position, const wxSize& size,
                                               long style, const wxString& name)
    : wxPreviewControlBar(preview, buttons, parent, position, size, style, name), view_(view)
{
}

PrintPreviewControlBar::~PrintPreviewControlBar()
{
    // The base must not reach the zoom choice, which is one of our children.
    m_zoomControl = nullptr;
}

// Null before the first preview and again once the bar is closed or destroyed.
PrintPreviewControlBar* PrintPreviewControlBar::current()
{
    return currentBar().get();
}

void PrintPreviewControlBar::CreateButtons()
{
    // The bar passes its events on to the frame: Escape typed on any of
    // its controls reaches the frame's key hook, which closes the preview.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);

    print_ = new wxButton(this, wxID_PREVIEW_PRINT, _("Print..."), wxDefaultPosition, wxDefaultSize,
                          wxBU_EXACTFIT);
    row->Add(print_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pageSetup_ = new wxButton(this, ID_PAGE_SETUP, _("Page Setup..."), wxDefaultPosition,
                              wxDefaultSize, wxBU_EXACTFIT);
    row->Add(pageSetup_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    pageLayout_ = new wxButton(this, ID_PAGE_LAYOUT, _("Page Layout..."), wxDefaultPosition,
                               wxDefaultSize, wxBU_EXACTFIT);
    row->Add(pageLayout_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    row->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
             0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* arrows = new wxBoxSizer(wxHORIZONTAL);
    row->Add(arrows, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto arrow = [&](int id, int flags) {
        // Sized once the picture is in (below): a fixed size cuts the
        // picture where the toolkit's button frame is wider.
        auto* button = new wxBitmapButton(this, id, wxNullBitmap, wxDefaultPosition,
                                          wxDefaultSize, wxBU_AUTODRAW);
        arrows->Add(button, 0, flags, 5);
        return button;
    };
    up_ = arrow(ID_PAGE_UP, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM);
    down_ = arrow(ID_PAGE_DOWN, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT);
    left_ = arrow(ID_PAGE_LEFT, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM);
    right_ = arrow(ID_PAGE_RIGHT, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT);

    row->Add(new wxStaticText(this, wxID_STATIC, _("Page:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
             5);
    // Left blank here and filled by setLabels at the end, as the page count's placeholder is
    // replaced there.
    currentPage_ = new wxStaticText(this, ID_CURRENT_PAGE, wxString(), wxDefaultPosition,
                                    wxDefaultSize, wxALIGN_RIGHT);
    row->Add(currentPage_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("of")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pageCount_ = new wxStaticText(this, ID_PAGE_COUNT, _("<num pages>"));
    row->Add(pageCount_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
             0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Zoom:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
             5);
    // Each text must stay a number followed by a percent sign, because the base's zoom handler
    // reads the number in front of the sign.
    const wxString zooms[] = {"30%",  "40%",  "50%",  "60%",  "70%",  "80%",  "90%",  "100%",
                              "125%", "150%", "175%", "200%", "225%", "250%", "275%", "300%"};
    zoom_ = new wxChoice(this, wxID_PREVIEW_ZOOM, wxDefaultPosition, wxSize(100, -1),
                         WXSIZEOF(zooms), zooms);
    zoom_->SetStringSelection("70%");
    // The base reads the chosen zoom through this pointer, so it has to name our choice; the
    // destructor clears it again.
    m_zoomControl = zoom_;
    row->Add(zoom_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
             0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    close_ = new wxButton(this, wxID_PREVIEW_CLOSE, _("Close"), wxDefaultPosition, wxDefaultSize,
                          wxBU_EXACTFIT);
    row->Add(close_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    up_->SetBitmap(EmbeddedGraphics::getBitmap("go_up_png"));
    down_->SetBitmap(EmbeddedGraphics::getBitmap("go_down_png"));
    left_->SetBitmap(EmbeddedGraphics::getBitmap("go_previous_png"));
    right_->SetBitmap(EmbeddedGraphics::getBitmap("go_next_png"));
    // The size taken at creation was that of a button without a picture. It is forgotten and taken
    // afresh, so the frame fits round the picture.
    for (wxBitmapButton* button : {up_, down_, left_, right_}) {
        button->InvalidateBestSize();
        button->SetInitialSize();
    }

    // Handlers bound here run before the base's event table. onZoom and onClose skip their events
    // so that the base still acts on them; onPrint does not, and so replaces the base's printing.
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onPrint, this, wxID_PREVIEW_PRINT);
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onPageSetup, this, ID_PAGE_SETUP);
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onPageLayout, this, ID_PAGE_LAYOUT);
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onPageUp, this, ID_PAGE_UP);
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onPageDown, this, ID_PAGE_DOWN);
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onPageLeft, this, ID_PAGE_LEFT);
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onPageRight, this, ID_PAGE_RIGHT);
    Bind(wxEVT_CHOICE, &PrintPreviewControlBar::onZoom, this, wxID_PREVIEW_ZOOM);
    Bind(wxEVT_BUTTON, &PrintPreviewControlBar::onClose, this, wxID_PREVIEW_CLOSE);

    row->Fit(this);
    row->SetSizeHints(this);
    setLabels();
    // Registered last, when the controls exist. A newer bar takes the place of an older one.
    currentBar() = this;
}

// Null when there is no usable preview or its printout is of another class. Callers treat null as
// nothing to do.
QuorviaPrintout* PrintPreviewControlBar::printout() const
{
    wxPrintPreviewBase* preview = GetPrintPreview();
    if (!preview || !preview->IsOk())
        return nullptr;
    return dynamic_cast<QuorviaPrintout*>(preview->GetPrintout());
}

void PrintPreviewControlBar::setLabels()
{
    QuorviaPrintout* p = printout();
    if (!p || !currentPage_)
        return;
    currentPage_->SetLabel(p->pageLabel(GetPrintPreview()->GetCurrentPage()));
    // The count is shown as the label of the last page: with 3 rows and 2 slices, that of page 6.
    // New texts change the widths, hence the layout afterwards.
    pageCount_->SetLabel(p->pageLabel(p->pageRows() * p->fitPages()));
    Layout();
}

// Only disables arrows at the edges of the grid; pageChanged is what makes an arrow usable again.
void PrintPreviewControlBar::updatePageControls()
{
    QuorviaPrintout* p = printout();
    if (!p || !up_)
        return;
    const int cur = GetPrintPreview()->GetCurrentPage();
    const int rows = p->pageRows();
    pageCount_->SetLabel(p->pageLabel(rows * p->fitPages()));
    currentPage_->SetLabel(p->pageLabel(cur));
    // With 3 rows, page 4 heads the second slice, since (4 - 1) % 3 is 0, and page 3 ends the
    // first, since 3 % 3 is 0.
    if ((cur - 1) % rows == 0)
        up_->Disable();
    if (cur % rows == 0)
        down_->Disable();
    if (!p->HasPage(cur - rows))
        left_->Disable();
    if (!p->HasPage(cur + rows))
        right_->Disable();
    Layout();
}

// Works out all four arrows afresh from the current page, so it can be called after any change of
// page, however it was made, and more than once.
void PrintPreviewControlBar::pageChanged()
{
    QuorviaPrintout* p = printout();
    if (!p || !up_)
        return;
    const int cur = GetPrintPreview()->GetCurrentPage();
    // At least one row, so the remainders below never divide by zero.
    const int rows = std::max(1, p->pageRows());
    const int last = rows * p->fitPages();
    // The tests match those in the arrows' handlers and must stay in step with them, or an enabled
    // arrow would do nothing. Example with 3 rows and 2 slices on page 3: up is usable (2 % 3 is
    // not 0), down is not (3 % 3 is 0), left is not (3 > 3 fails), right is (3 + 3 <= 6).
    const struct {
        wxBitmapButton* arrow;
        wxBitmapButton* opposite;
        bool usable;
    } arrows[] = {
        {up_, down_, (cur - 1) % rows != 0 && p->HasPage(cur - 1)},
        {down_, up_, cur % rows != 0 && p->HasPage(cur + 1)},
        {left_, right_, cur > rows && p->HasPage(cur - rows)},
        {right_, left_, cur + rows <= last && p->HasPage(cur + rows)},
    };
    // The usable ones first: an arrow that has reached the edge hands the
    // keys to its opposite, which the step there has just made usable.
    for (const auto& a : arrows)
        if (a.usable)
            a.arrow->Enable();
    for (const auto& a : arrows)
        if (!a.usable) {
            // The focus has to leave before the arrow is disabled, since a disabled control cannot
            // hold the keys.
            moveFocusOff(a.arrow, a.opposite);
            a.arrow->Disable();
        }
    setLabels();
}

// Does not check the page; the arrow handlers do that first. With a QuorviaPrintPreview the change
// of page has already refreshed this bar, and the second refresh finds the same state.
void PrintPreviewControlBar::goTo(int page)
{
    GetPrintPreview()->SetCurrentPage(page);
    pageChanged();
}

// Stays within the slice: with 3 rows, page 4 is a top page, so up does not go to page 3 although
// that page exists.
void PrintPreviewControlBar::onPageUp(wxCommandEvent& event)
{
    event.Skip(false);
    if (QuorviaPrintout* p = printout()) {
        const int cur = GetPrintPreview()->GetCurrentPage();
        if ((cur - 1) % p->pageRows() != 0 && p->HasPage(cur - 1))
            goTo(cur - 1);
    }
}

// The counterpart at the lower edge: with 3 rows, down on page 3 does not run on to page 4 in the
// next slice.
void PrintPreviewControlBar::onPageDown(wxCommandEvent& event)
{
    event.Skip(false);
    if (QuorviaPrintout* p = printout()) {
        const int cur = GetPrintPreview()->GetCurrentPage();
        if (cur % p->pageRows() != 0 && p->HasPage(cur + 1))
            goTo(cur + 1);
    }
}

// Keeps the row and changes the slice: with 3 rows, page 5 goes to page 2. Pages 1 to 3 have no
// slice before them.
void PrintPreviewControlBar::onPageLeft(wxCommandEvent& event)
{
    event.Skip(false);
    if (QuorviaPrintout* p = printout()) {
        const int cur = GetPrintPreview()->GetCurrentPage();
        const int rows = p->pageRows();
        if (cur > rows && p->HasPage(cur - rows))
            goTo(cur - rows);
    }
}

// With 3 rows and 2 slices, page 2 goes to page 5, while page 5 would need page 8, beyond the last
// page 6.
void PrintPreviewControlBar::onPageRight(wxCommandEvent& event)
{
    event.Skip(false);
    if (QuorviaPrintout* p = printout()) {
        const int cur = GetPrintPreview()->GetCurrentPage();
        const int rows = p->pageRows();
        if (cur + rows <= rows * p->fitPages() && p->HasPage(cur + rows))
            goTo(cur + rows);
    }
}

// `id` is the menu command to run on the view once the preview is closed. The view is chosen
// before closing: the document manager's current one if it is a ProjectView, otherwise the one the
// bar was made for.
void PrintPreviewControlBar::reopenAfter(int id)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    auto* view = manager ? dynamic_cast<ProjectView*>(manager->GetCurrentView()) : nullptr;
    if (!view)
        view = view_;
    if (!view)
        return;
    // The frame owns this bar, so after the close only locals and the bar's address are used. Keep
    // it that way when adding steps: members may not be read below this line.
    if (wxWindow* frame = GetParent())
        frame->Close(false);
    // Forgets the bar at once, since the toolkit may delete a closed frame only later and
    // current() would still find it while the commands run. A newer bar is left registered.
    if (currentBar().get() == this)
        currentBar() = nullptr;
    // ProcessEvent returns only after the handlers have run, so the second command sees what the
    // first one changed.
    wxCommandEvent command(wxEVT_MENU, id);
    view->ProcessEvent(command);
    wxCommandEvent preview(wxEVT_MENU, 32);
    view->ProcessEvent(preview);
}

void PrintPreviewControlBar::onPrint(wxCommandEvent&)
{
    print();
}

// Shared by the bar's button and QuorviaPrintPreview::Print. Does nothing without a view or when
// the preview has no printout for printing.
void PrintPreviewControlBar::print()
{
    // The same job as File > Print, with the preview's printout for
    // printing: the print dialog first, and the view printing meanwhile so
    // the paper shows no selection marks.
    wxPrintPreviewBase* preview = GetPrintPreview();
    wxPrintout* printout = preview ? preview->GetPrintoutForPrinting() : nullptr;
    if (!view_ || !printout)
        return;
    printJob(*view_, GetParent(), *printout);
    // The print dialog took the keyboard; the page gets it back, so the
    // page keys and Escape work again without a click.
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(GetParent()))
        bringPreviewForward(*frame, preview->GetCanvas());
}

void PrintPreviewControlBar::onPageSetup(wxCommandEvent&)
{
    reopenAfter(31);
}

void PrintPreviewControlBar::onPageLayout(wxCommandEvent&)
{
    reopenAfter(33);
}

void PrintPreviewControlBar::onZoom(wxCommandEvent& event)
{
    // The base reads the number before "%" and sets the zoom, which then
    // leaves the keys on the choice (QuorviaPrintPreview::SetZoom): while
    // its list was open the choice did not hold them.
    zoomChosen_ = true;
    // The base's handler runs after this one returns, so the flag is already set when the zoom
    // reaches SetZoom.
    event.Skip();
}

// Reading the flag clears it, so one choice on the bar counts for one zoom. A later zoom made
// elsewhere follows the real focus.
bool PrintPreviewControlBar::takeZoomChosen()
{
    return std::exchange(zoomChosen_, false);
}

void PrintPreviewControlBar::onClose(wxCommandEvent& event)
{
    if (currentBar().get() == this)
        currentBar() = nullptr;
    event.Skip();
}

bool QuorviaPrintPreview::SetCurrentPage(int page)
{
    // The toolkit's preview gives its page the keyboard on every change of
    // page; a change made on the bar leaves the keys on the bar's control
    // (the bar then moves them off an arrow it disables).
    wxWindow* worked = barControlWithFocus();
    const bool shown = wxPrintPreview::SetCurrentPage(page);
    if (worked)
        worked->SetFocus();
    // Comes after the focus is restored: pageChanged can then move the keys off an arrow that has
    // reached the edge. The other way round, the focus would be set on a disabled arrow. It also
    // refreshes the bar for page changes not made on it.
    if (PrintPreviewControlBar* bar = controlBar())
        bar->pageChanged();
    return shown;
}

void QuorviaPrintPreview::SetZoom(int percent)
{
    // As with a change of page: a zoom chosen on the bar leaves the keys on
    // the zoom choice.
    wxWindow* worked = barControlWithFocus();
    // A choice just made wins over whatever control was found to have the focus.
    if (PrintPreviewControlBar* bar = controlBar(); bar && bar->takeZoomChosen())
        worked = bar->zoomChoice();
    wxPrintPreview::SetZoom(percent);
    if (worked)
        worked->SetFocus();
}

// Climbs from the focused window through its parents. Returns the focused control itself, not the
// bar, and null when the focus is on the page, in another window or nowhere.
wxWindow* QuorviaPrintPreview::barControlWithFocus() const
{
    PrintPreviewControlBar* bar = controlBar();
    wxWindow* focus = wxWindow::FindFocus();
    for (wxWindow* w = focus; w && bar; w = w->GetParent())
        if (w == bar)
            return focus;
    return nullptr;
}

bool QuorviaPrintPreview::Print(bool interactive)
{
    // Enter on the page prints as the bar's Print... does.
    if (PrintPreviewControlBar* bar = controlBar()) {
        // With a bar, `interactive` has no effect, and true says only that the request was
        // handled, not that anything was printed.
        bar->print();
        return true;
    }
    return wxPrintPreview::Print(interactive);
}

// Null while the preview has no frame, or when the frame or its bar is of another class; callers
// then fall back on the toolkit's behaviour.
PrintPreviewControlBar* QuorviaPrintPreview::controlBar() const
{
    auto* frame = dynamic_cast<wxPreviewFrame*>(GetFrame());
    return frame ? dynamic_cast<PrintPreviewControlBar*>(frame->GetControlBar()) : nullptr;
}

QuorviaPreviewFrame::QuorviaPreviewFrame(ProjectView* view, wxPrintPreviewBase* preview,
                                         wxWindow* parent, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style,
                                         const wxString& name)
    : wxPreviewFrame(preview, parent, title, position, size, style, name), view_(view)
{
}

void QuorviaPreviewFrame::CreateControlBar()
{
    // A second call replaces the old bar instead of leaving two in the frame.
    if (m_controlBar) {
        m_controlBar->Destroy();
        m_controlBar = nullptr;
    }
    auto* bar = new PrintPreviewControlBar(view_, m_printPreview, 0, this, wxPoint(0, 0),
                                           wxSize(400, 40), 0, "panel");
    // Stored before the buttons are made, so a lookup through the frame, such as controlBar(),
    // already finds this bar.
    m_controlBar = bar;
    bar->CreateButtons();
}
