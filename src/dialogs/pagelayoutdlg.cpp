/*
 * Lets the user edit the page-layout settings of the view's active layout and applies them as one
 * undoable command. The dialog works on a copy, settings_, beside members for the two range
 * choices, the custom dates and the logos, which event handlers keep current. showSettings carries
 * the copy to the controls and readControls carries controls and members back, so a refresh has to
 * read before it shows. Logos go from file to image to scaled preview, painted by hand on a panel.
 * Nothing the user edits reaches the layout until onOk has checked the dates and the range.
 */
#include "dialogs/pagelayoutdlg.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/log.h>

#include "base/clock.h"
#include "base/notifier.h"
#include "editor/datefield.h"
#include "layout/layoutdata.h"
#include "layout/projectfinish.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeconvert.h"
#include "project/projectdata.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/radioarrows.h"

namespace {

using boost::posix_time::ptime;

// Puts the page-layout settings of a layout in place; Undo puts the former
// ones back. Refuses once the layout is gone.
class PageLayoutCommand : public wxCommand {
public:
    // The former settings are copied from the layout here, so the command has to be made before
    // the new ones are put in place; made afterwards, Undo would restore the new settings.
    PageLayoutCommand(const std::shared_ptr<LayoutData>& layout, const PageLayoutSettings& after)
        : wxCommand(true, "Page Layout"), layout_(layout), before_(layout->pageLayout()),
          after_(after)
    {
    }
    bool Do() override { return apply(after_); }
    bool Undo() override { return apply(before_); }

private:
    // Do and Undo share this path and differ only in the copy they hand over. Both mark the layout
    // modified, so undoing counts as a change to save too. A false return tells the command
    // processor that nothing was done.
    bool apply(const PageLayoutSettings& settings)
    {
        std::shared_ptr<LayoutData> layout = layout_.lock();
        if (!layout)
            return false;
        layout->setPageLayout(settings);
        layout->setModified(true);
        return true;
    }

    // Weak, because the command can stay in the undo history longer than the layout lives; a
    // shared pointer here would keep a removed layout alive.
    std::weak_ptr<LayoutData> layout_;
    PageLayoutSettings before_;
    PageLayoutSettings after_;
};

// The dates of the schedule the active layout shows; its project start is
// the one the schedule stores, as the printout takes it.
ScheduleDates datesOf(ProjectView* view)
{
    const LayoutData* layout = view ? view->activeLayout() : nullptr;
    return layout ? layout->scheduleDates() : ScheduleDates{};
}

// A logo's preview: a picture only, so the keyboard passes it by (an empty
// panel would otherwise take a Tab stop that shows nothing).
class LogoPreview : public wxPanel {
public:
    LogoPreview(wxWindow* parent, wxWindowID id)
        : wxPanel(parent, id, wxDefaultPosition, wxSize(200, 200),
                  wxSUNKEN_BORDER | wxTAB_TRAVERSAL)
    {
        m_container.DisableSelfFocus();
    }
};

// Gives month/day/year with leading zeros, so 2 June 2025 reads 06/02/2025. A special time, such
// as not-a-date-time, gives an empty string, which leaves the read-only date field blank.
wxString dateText(const ptime& t)
{
    if (t.is_special())
        return wxString();
    return toWxDateTime(t).Format("%m/%d/%Y");
}

}  // namespace

// The spin controls, radio boxes and description have no entry here: their values are fetched by
// readControls when needed. The handler for wxID_OK runs ahead of wxDialog's own and decides by
// Skip whether the dialog may close.
wxBEGIN_EVENT_TABLE(PageLayout, wxDialog)
    EVT_CHOICE(PageLayout::ID_START, PageLayout::onStartChoice)
    EVT_CHOICE(PageLayout::ID_FINISH, PageLayout::onFinishChoice)
    EVT_BUTTON(PageLayout::ID_BROWSE1, PageLayout::onBrowseLogo1)
    EVT_BUTTON(PageLayout::ID_BROWSE2, PageLayout::onBrowseLogo2)
    EVT_BUTTON(PageLayout::ID_CLEAR1, PageLayout::onClearLogo1)
    EVT_BUTTON(PageLayout::ID_CLEAR2, PageLayout::onClearLogo2)
    EVT_BUTTON(wxID_OK, PageLayout::onOk)
    EVT_DATE_CHANGED(PageLayout::ID_START_DATE, PageLayout::onStartDateChanged)
    EVT_DATE_CHANGED(PageLayout::ID_FINISH_DATE, PageLayout::onFinishDateChanged)
wxEND_EVENT_TABLE()

PageLayout::PageLayout(ProjectView* view, wxWindow* parent, wxWindowID id, const wxString& caption,
                       const wxPoint& position, const wxSize& size, long style)
    : view_(view)
{
    // With no view or no active layout, settings_ keeps its default values and the dialog still
    // opens on them.
    LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (layout) {
        settings_ = layout->pageLayout();
        if (!settings_.isSetUp()) {
            // A layout never given page settings gets the defaults at once,
            // whatever the user answers. They are what a save would write
            // for it all the same, so they are no change: Cancel leaves
            // nothing to save.
            ProjectData* project = view_->project();
            settings_.reset(project ? project->title() : wxString());
            // The modified flag is read before setPageLayout and put back after it, so filling in
            // the defaults leaves the flag as it was, whether set or not.
            const bool modified = layout->isModified();
            layout->setPageLayout(settings_);
            layout->setModified(modified);
        }
    }
    // These members have to be filled before Create, because createControls reads the choices,
    // custom dates and logos to decide which controls start out visible.
    startChoice_ = settings_.rangeStartChoice;
    finishChoice_ = settings_.rangeFinishChoice;
    customStart_ = settings_.customStart;
    customFinish_ = settings_.customFinish;
    logo1_ = settings_.logo1;
    logo2_ = settings_.logo2;
    logo1Path_ = settings_.logo1Path;
    logo2Path_ = settings_.logo2Path;
    Create(parent, id, caption, position, size, style);
}

bool PageLayout::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& position, const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from travelling on to the parent window, whose
    // handlers might answer to the same ids.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, position, size, style, "dialog"))
        return false;
    createControls();
    // Fits the dialog to its contents and makes that the smallest size the user can drag it to. It
    // has to follow createControls, which sets the sizer and shows or hides the optional controls.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// Builds the controls in reading order, then brings them to the state held in the members: first
// which of the date texts, pickers and previews are visible, then the values through showSettings.
// The sizer is set on the dialog first, and the rows are added to it as they are made.
void PageLayout::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);

    auto* fitGrid = new wxFlexGridSizer(1, 2, 0, 0);
    box->Add(fitGrid, 0, wxTOP | wxLEFT | wxRIGHT, 5);
    fitGrid->Add(new wxStaticText(this, wxID_STATIC, _("Fit to")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxTOP | wxBOTTOM, 5);
    auto* fitRow = new wxBoxSizer(wxHORIZONTAL);
    fitGrid->Add(fitRow, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    // The spin controls take the width they ask for: at a fixed 55 pixels
    // their buttons would not show.
    fit_ = new wxSpinCtrl(this, ID_FIT, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                          100, 1);
    fitRow->Add(fit_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fitRow->Add(new wxStaticText(this, wxID_STATIC, _("page(s) wide")), 0,
                wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);

    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(scaleRow, 0, wxLEFT | wxRIGHT, 5);
    scaleRow->Add(new wxStaticText(this, wxID_STATIC, _("Scale printout to")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scale_ = new wxSpinCtrl(this, ID_SCALE, "100", wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS, 10, 500, 100);
    scaleRow->Add(scale_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    scaleRow->Add(new wxStaticText(this, wxID_STATIC, _("percent of the original size")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* range = new wxStaticBoxSizer(new wxStaticBox(this, -1, _("Print Range")), wxVERTICAL);
    box->Add(range, 0, wxEXPAND | wxALL, 5);
    // The grid fills three columns in the order of adding: label, chooser, value. Each row
    // therefore adds exactly three items; leaving one out would shift all that follow by a column.
    auto* rangeGrid = new wxFlexGridSizer(0, 3, 0, 0);
    range->Add(rangeGrid, 0, wxALL, 5);
    rangeGrid->Add(new wxStaticText(this, wxID_STATIC, _("Start")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT, 5);
    // The positions 0 to 3 carry the meaning here. The index mapping at the end of this method and
    // the table in choiceChanged both rely on this order, so a new or moved item has to be changed
    // in all of them.
    const wxString startItems[] = {_("Project Start"), _("Data Date"), _("Today"), _("<custom>")};
    start_ = new wxChoice(this, ID_START, wxDefaultPosition, wxDefaultSize, 4, startItems);
    start_->SetSelection(0);
    rangeGrid->Add(start_, 0, wxEXPAND | wxALL, 1);
    startRow_ = new wxBoxSizer(wxHORIZONTAL);
    rangeGrid->Add(startRow_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    startText_ = new wxTextCtrl(this, ID_START_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxTE_CENTRE | wxSUNKEN_BORDER);
    startRow_->Add(startText_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    // Each date picker is made beside its date text, so that Tab reaches it
    // in reading order (the order of making is the order of Tab).
    const wxDateTime today = wxDateTime::Today();
    // Text and picker share one row and only one of them is shown at a time: the picker for a
    // custom date, the read-only text for the other choices. The picker starts at today and
    // hidden.
    startDate_ = new wxDatePickerCtrl(this, ID_START_DATE, today, wxDefaultPosition,
                                      wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    startRow_->Add(startDate_, 0, wxEXPAND | wxALL, 1);
    startDate_->Hide();

    rangeGrid->Add(new wxStaticText(this, wxID_STATIC, _("Finish")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT, 5);
    const wxString finishItems[] = {_("Project Finish"), _("Data Date"), _("Today"), _("<custom>")};
    finish_ = new wxChoice(this, ID_FINISH, wxDefaultPosition, wxDefaultSize, 4, finishItems);
    finish_->SetSelection(0);
    rangeGrid->Add(finish_, 0, wxEXPAND | wxALL, 1);
    finishRow_ = new wxBoxSizer(wxHORIZONTAL);
    rangeGrid->Add(finishRow_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    finishText_ = new wxTextCtrl(this, ID_FINISH_TEXT, wxString(), wxDefaultPosition,
                                 wxDefaultSize, wxTE_READONLY | wxTE_CENTRE | wxSUNKEN_BORDER);
    finishRow_->Add(finishText_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    finishDate_ = new wxDatePickerCtrl(this, ID_FINISH_DATE, today, wxDefaultPosition,
                                       wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    finishRow_->Add(finishDate_, 0, wxEXPAND | wxALL, 1);
    finishDate_->Hide();

    rangeGrid->Add(new wxStaticText(this, wxID_STATIC, _("Buffer"), wxDefaultPosition,
                                    wxDefaultSize, wxALIGN_RIGHT),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buffer_ = new wxSpinCtrl(this, ID_BUFFER, "7", wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, 0, 100, 7);
    rangeGrid->Add(buffer_, 0, wxEXPAND | wxTOP | wxLEFT, 1);
    auto* bufferRow = new wxBoxSizer(wxHORIZONTAL);
    rangeGrid->Add(bufferRow, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxRIGHT, 0);
    bufferRow->Add(new wxStaticText(this, wxID_STATIC, wxString()), 0,
                   wxALIGN_CENTER_VERTICAL | wxTOP | wxRIGHT, 5);

    auto* footer = new wxStaticBoxSizer(new wxStaticBox(this, -1, _("Footer")), wxVERTICAL);
    box->Add(footer, 1, wxEXPAND | wxALL, 5);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    footer->Add(radios, 0, wxALL, 0);
    // The index of the chosen button is itself the stored value: 0 for bottom and 1 for right, and
    // below it 0 to 3 for first, last, all and none. Reordering the items would change what
    // layouts already saved mean.
    const wxString locations[] = {_("&Bottom"), _("&Right")};
    location_ = new wxRadioBox(this, ID_LOCATION, _("Location"), wxDefaultPosition, wxDefaultSize,
                               2, locations, 2, wxRA_SPECIFY_ROWS);
    chooseByArrows(*location_);
    radios->Add(location_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString pageItems[] = {_("&First"), _("&Last"), _("&All"), _("&None")};
    pages_ = new wxRadioBox(this, ID_PAGES, _("Pages"), wxDefaultPosition, wxDefaultSize, 4,
                            pageItems, 2, wxRA_SPECIFY_COLS);
    chooseByArrows(*pages_);
    radios->Add(pages_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    footer->Add(new wxStaticText(this, wxID_STATIC, _("Description")), 0, wxTOP | wxLEFT | wxRIGHT,
                5);
    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    footer->Add(descriptionRow, 1, wxEXPAND | wxALL, 5);
    description_ = new wxTextCtrl(this, ID_DESCRIPTION, wxString(), wxDefaultPosition,
                                  wxDefaultSize, wxTE_MULTILINE);
    descriptionRow->Add(description_, 1, wxEXPAND | wxLEFT, 15);

    auto* logos = new wxBoxSizer(wxHORIZONTAL);
    footer->Add(logos, 0, wxEXPAND | wxALL, 0);
    // Builds one logo's box and hands its Clear button and preview back through the reference
    // parameters. Both start hidden, since they have a use only once a logo is loaded. Browse is
    // not kept in a member; clearLogo finds it again by its id.
    auto logoGroup = [&](const char* title, int browseId, int clearId, int previewId,
                         wxButton*& clear, wxPanel*& preview) {
        auto* group = new wxStaticBoxSizer(new wxStaticBox(this, -1, _(title)), wxVERTICAL);
        logos->Add(group, 1, wxALL, 5);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        group->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 0);
        buttons->Add(new wxButton(this, browseId, _("Browse...")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 1);
        clear = new wxButton(this, clearId, _("Clear"));
        buttons->Add(clear, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
        clear->Hide();
        preview = new LogoPreview(this, previewId);
        preview->SetBackgroundColour(*wxWHITE);
        group->Add(preview, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
        preview->Hide();
    };
    logoGroup("Logo 1", ID_BROWSE1, ID_CLEAR1, ID_PREVIEW1, clear1_, previewPanel1_);
    logoGroup("Logo 2", ID_BROWSE2, ID_CLEAR2, ID_PREVIEW2, clear2_, previewPanel2_);
    // Paint events do not travel up to the parent window, so an entry in the dialog's event table
    // would not see them; they are bound on the panels themselves.
    previewPanel1_->Bind(wxEVT_PAINT, &PageLayout::onPaintLogo1, this);
    previewPanel2_->Bind(wxEVT_PAINT, &PageLayout::onPaintLogo2, this);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Realize puts the added buttons in the platform's order and lays them out; without it they
    // would not be placed.
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    for (wxDatePickerCtrl* picker : {startDate_, finishDate_})
        installPopupKeys(*picker);

    // Stored choices that the lists do not hold (a start at the project
    // finish, a finish at the project start) show as custom dates.
    const int startIndex = startChoice_ == ProjectStartChoice ? 0
                           : startChoice_ == DataDateChoice   ? 1
                           : startChoice_ == TodayChoice      ? 2
                                                              : 3;
    // SetSelection sends no choice event, so choiceChanged does not run here. That is why the swap
    // of text and picker is done by hand below.
    start_->SetSelection(startIndex);
    if (startIndex == 3) {
        startDate_->Show();
        startText_->Hide();
        // An unset custom date leaves the picker at today, as a picker made without wxDP_ALLOWNONE
        // has no blank state.
        if (!customStart_.is_special())
            startDate_->SetValue(toWxDateTime(customStart_));
    }
    const int finishIndex = finishChoice_ == ProjectFinishChoice ? 0
                            : finishChoice_ == DataDateChoice    ? 1
                            : finishChoice_ == TodayChoice       ? 2
                                                                 : 3;
    finish_->SetSelection(finishIndex);
    if (finishIndex == 3) {
        finishDate_->Show();
        finishText_->Hide();
        if (!customFinish_.is_special())
            finishDate_->SetValue(toWxDateTime(customFinish_));
    }
    showSettings();
    // Logos already stored in the layout get their preview now; loadLogo does the same for those
    // picked later. This stands after showSettings, which assigns the logo members from settings_.
    for (int which : {1, 2}) {
        if ((which == 1 ? logo1_ : logo2_).IsOk()) {
            (which == 1 ? previewPanel1_ : previewPanel2_)->Show();
            (which == 1 ? clear1_ : clear2_)->Show();
            makePreview(which);
        }
    }
    Layout();
}

// Writes settings_ into the controls and the logo members, overwriting whatever was there. The two
// date texts are worked out from the choice and custom date members instead. A caller with edits
// in the controls has to run readControls first or lose them.
void PageLayout::showSettings()
{
    const ScheduleDates dates = datesOf(view_);
    const ptime today(qrv::today());
    ptime startDate = customStart_;
    if (startChoice_ == ProjectStartChoice)
        startDate = dates.projectStart;
    else if (startChoice_ == DataDateChoice)
        startDate = dates.dataDate;
    else if (startChoice_ == TodayChoice)
        startDate = today;
    ptime finishDate = customFinish_;
    // The day of the last work, as the table, the footer and the reports
    // name the project's finish; the finish itself is the moment after it.
    if (finishChoice_ == ProjectFinishChoice) {
        // Only the day is kept: a last moment of 06/06/2025 16:59 becomes 06/06/2025 at midnight.
        // A special value is passed on as it is, and dateText turns it into a blank field.
        const ptime last = projectLastMoment(dates);
        finishDate = last.is_special() ? last : ptime(last.date());
    } else if (finishChoice_ == DataDateChoice) {
        finishDate = dates.dataDate;
    } else if (finishChoice_ == TodayChoice) {
        finishDate = today;
    }
    // ChangeValue is used since, unlike SetValue, it sends no text event for a change the user did
    // not make.
    startText_->ChangeValue(dateText(startDate));
    finishText_->ChangeValue(dateText(finishDate));
    // The limits match the ranges the spin controls were made with. A stored 0 for the pages shows
    // as 1 and a scale of 900 as 500, and since readControls reads the controls, the limited value
    // is what OK stores.
    fit_->SetValue(std::clamp<int>(settings_.fitPages, 1, 100));
    scale_->SetValue(std::clamp<int>(settings_.userScale, 10, 500));
    buffer_->SetValue(std::clamp<int>(settings_.buffer, 0, 100));
    description_->ChangeValue(settings_.description);
    // Any stored value other than 1 shows as bottom, and the page choice is held to 0 to 3, so a
    // stored number outside the lists still selects an existing button.
    location_->SetSelection(settings_.footerLocation == 1 ? 1 : 0);
    pages_->SetSelection(std::clamp<int>(settings_.footerPages, 0, 3));
    logo1_ = settings_.logo1;
    logo2_ = settings_.logo2;
    logo1Path_ = settings_.logo1Path;
    logo2Path_ = settings_.logo2Path;
}

// The reverse of showSettings, changing settings_ alone and not the layout. Choices, custom dates
// and logos come from the members that the handlers maintain; the rest is taken straight from the
// controls. A setting added to the dialog needs its line both here and in showSettings.
void PageLayout::readControls()
{
    settings_.rangeStartChoice = startChoice_;
    settings_.rangeFinishChoice = finishChoice_;
    settings_.customStart = customStart_;
    settings_.customFinish = customFinish_;
    settings_.fitPages = fit_->GetValue();
    settings_.userScale = scale_->GetValue();
    settings_.buffer = buffer_->GetValue();
    settings_.description = description_->GetValue();
    settings_.footerLocation = location_->GetSelection();
    settings_.footerPages = pages_->GetSelection();
    settings_.logo1 = logo1_;
    settings_.logo2 = logo2_;
    settings_.logo1Path = logo1Path_;
    settings_.logo2Path = logo2Path_;
}

void PageLayout::choiceChanged(bool start)
{
    // Items are told apart by position, so a translation changes nothing.
    wxChoice* choice = start ? start_ : finish_;
    // The selection is -1 when no item is chosen. The range check below then leaves the choice and
    // the visible controls alone and keeps the index within the table.
    const int index = choice->GetSelection();
    // Row by row the same order as the items of the two lists. Only the first entry differs
    // between start and finish, so index 0 gives ProjectStartChoice for the start and
    // ProjectFinishChoice for the finish.
    const int32_t named[] = {start ? ProjectStartChoice : ProjectFinishChoice, DataDateChoice,
                             TodayChoice, CustomChoice};
    if (index >= 0 && index < 4) {
        (start ? startChoice_ : finishChoice_) = named[index];
        wxTextCtrl* text = start ? startText_ : finishText_;
        wxDatePickerCtrl* picker = start ? startDate_ : finishDate_;
        const bool custom = index == 3;
        text->Show(!custom);
        picker->Show(custom);
        if (custom) {
            const ptime& date = start ? customStart_ : customFinish_;
            if (!date.is_special())
                picker->SetValue(toWxDateTime(date));
            // The picker can need more room than the text it replaces, so the dialog is fitted
            // again. On the way back a new layout is enough and the window keeps its size.
            Layout();
            Fit();
        } else {
            Layout();
        }
        Refresh();
    }
    // Read first, then show: showSettings refills every control from settings_, so an edited
    // description, scale or newly loaded logo would fall back to its old value if readControls had
    // not saved it just before.
    readControls();
    showSettings();
}

void PageLayout::onStartChoice(wxCommandEvent& event)
{
    choiceChanged(true);
    event.Skip();
}

void PageLayout::onFinishChoice(wxCommandEvent& event)
{
    choiceChanged(false);
    event.Skip();
}

// A date a schedule cannot hold, typed or on its way to a date ("06/02/2"),
// leaves the custom date as it was.
void PageLayout::onStartDateChanged(wxDateEvent& event)
{
    // The guard is made at the first change, so a picker never touched has none, and onOk skips
    // it. The accept call comes before scheduleDayOf because its result is dereferenced without a
    // further test. The date is stored as midnight of that day.
    if (!startGuard_)
        startGuard_ = std::make_unique<ScheduleDateGuard>(*startDate_, GetTitle());
    if (startGuard_->accept(event.GetDate()))
        customStart_ = ptime(*scheduleDayOf(event.GetDate()));
}

// Works as onStartDateChanged does, with a guard of its own, so the state of one picker's entry
// does not affect the other's.
void PageLayout::onFinishDateChanged(wxDateEvent& event)
{
    if (!finishGuard_)
        finishGuard_ = std::make_unique<ScheduleDateGuard>(*finishDate_, GetTitle());
    if (finishGuard_->accept(event.GetDate()))
        customFinish_ = ptime(*scheduleDayOf(event.GetDate()));
}

void PageLayout::browse(int which)
{
    wxFileDialog dialog(
        this, "Select an image", wxString(), wxString(),
        "All supported formats|*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.pcx;*.pnm;*.tiff;*.tif|BMP files "
        "(*.bmp)|*.bmp|GIF files (*.gif)|*.gif|JPEG files (*.jpeg;*.jpg)|*.jpeg;*.jpg|PNG files "
        "(*.png)|*.png|PCX files (*.pcx)|*.pcx|PNM files (*.pnm)|*.pnm|TIFF files "
        "(*.tiff;*.tif)|*.tiff;*.tif|All files|*.*",
        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return;
    loadLogo(which, dialog.GetPath());
}

// Replaces one logo and its path from a file and shows the preview and Clear button. Returns
// false, with image and path both empty, when the file cannot be read as an image. Only the
// dialog's members change; the layout gets the logo on OK.
bool PageLayout::loadLogo(int which, const wxString& path)
{
    // Every format the file dialog offers; registered once.
    static const bool handlers = (wxInitAllImageHandlers(), true);
    (void)handlers;
    wxImage& image = which == 1 ? logo1_ : logo2_;
    wxString& logoPath = which == 1 ? logo1Path_ : logo2Path_;
    wxPanel* panel = which == 1 ? previewPanel1_ : previewPanel2_;
    logoPath = path;
    {
        // Silences the image library's own error messages, so that the user sees just the one
        // message box below. The block ends before that box, which turns logging on again.
        wxLogNull quiet;
        // The former image is dropped first, so the IsOk test below speaks for this file alone and
        // not for a logo loaded earlier.
        image = wxImage();
        image.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!image.IsOk()) {
        qrv::notifier().messageBox("Could not load image for display", "Load failed",
                                   wxOK | wxICON_EXCLAMATION);
        logoPath.clear();
        panel->Hide();
        return false;
    }
    panel->Show();
    (which == 1 ? clear1_ : clear2_)->Show();
    // Showing the panel and button changes the space needed, so the sizers run again and the
    // dialog grows to hold them.
    Layout();
    Fit();
    makePreview(which);
    panel->Refresh();
    return true;
}

// Scales the logo so that its longer side is 170 pixels and its proportions stay, which leaves a
// margin in the 200 pixel panel. An 800 by 400 image becomes 170 by 85, and smaller images are
// enlarged. The full image is kept for the layout; only the preview is scaled.
void PageLayout::makePreview(int which)
{
    const wxImage& image = which == 1 ? logo1_ : logo2_;
    if (!image.IsOk())
        return;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const double m = std::max(w, h);
    // A very thin image would round down to nothing: at 1700 by 5 the height comes to 0.5 and is
    // cut to 0. The minimum of 1 keeps the size valid for Scale.
    const int pw = std::max(1, static_cast<int>(w * 170.0 / m));
    const int ph = std::max(1, static_cast<int>(h * 170.0 / m));
    (which == 1 ? preview1_ : preview2_) = wxBitmap(image.Scale(pw, ph, wxIMAGE_QUALITY_HIGH));
}

// Empties the image and path but leaves the scaled bitmap, which is not seen while its panel is
// hidden and is replaced by the next makePreview. The layout keeps its logo until OK.
void PageLayout::clearLogo(int which)
{
    (which == 1 ? logo1_ : logo2_) = wxImage();
    (which == 1 ? logo1Path_ : logo2Path_).clear();
    (which == 1 ? previewPanel1_ : previewPanel2_)->Hide();
    // Clear goes with the logo; the keys it held go to the logo's Browse...,
    // the next thing to do there.
    showKeepingFocus(which == 1 ? clear1_ : clear2_, false,
                     FindWindow(which == 1 ? ID_BROWSE1 : ID_BROWSE2));
    Layout();
    Fit();
}

void PageLayout::onBrowseLogo1(wxCommandEvent&)
{
    browse(1);
}

void PageLayout::onBrowseLogo2(wxCommandEvent&)
{
    browse(2);
}

void PageLayout::onClearLogo1(wxCommandEvent&)
{
    clearLogo(1);
}

void PageLayout::onClearLogo2(wxCommandEvent&)
{
    clearLogo(2);
}

// Draws the preview centred, with a grey shadow and a black frame. In a client area 196 wide, a
// bitmap of 170 starts at 98 - 85 = 13.
void PageLayout::paintLogo(wxPanel* panel, const wxBitmap& bitmap)
{
    wxPaintDC dc(panel);
    const wxSize size = panel->GetClientSize();
    const int b = bitmap.IsOk() ? bitmap.GetWidth() : 0;
    const int h = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    const int x = size.x / 2 - b / 2;
    const int y = size.y / 2 - h / 2;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxGREY_BRUSH);
    // The shadow goes first, shifted four pixels right and down, so that the white frame drawn
    // next covers all but its right and lower edges. The frame is two pixels larger than the
    // bitmap and starts one before it, leaving its line visible round the picture.
    dc.DrawRectangle(x + 4, y + 4, b + 2, h + 2);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawRectangle(x - 1, y - 1, b + 2, h + 2);
    dc.SetPen(wxNullPen);
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, x, y, true);
}

void PageLayout::onPaintLogo1(wxPaintEvent&)
{
    paintLogo(previewPanel1_, preview1_);
}

void PageLayout::onPaintLogo2(wxPaintEvent&)
{
    paintLogo(previewPanel2_, preview2_);
}

// Checks the entered dates, then the range, then stores the settings. Each early return leaves out
// Skip, so wxDialog's own OK handling does not run and the dialog stays open with the layout
// unchanged.
void PageLayout::onOk(wxCommandEvent& event)
{
    for (auto* guard : {startGuard_.get(), finishGuard_.get()})
        if (guard && !guard->check())
            return;
    // The range check judges settings_, so the controls have to be read before it.
    readControls();
    // A range that starts after it finishes would print pages without the
    // schedule: refused with its reason, the keys on the start to mend it.
    const wxString refusal = settings_.rangeRefusal(datesOf(view_));
    if (!refusal.empty()) {
        qrv::showMessage(refusal, GetTitle(), wxOK | wxICON_ERROR | wxCENTRE);
        start_->SetFocus();
        return;
    }
    LayoutData* active = view_ ? view_->activeLayout() : nullptr;
    std::shared_ptr<LayoutData> layout = view_ ? view_->shownLayout() : nullptr;
    wxDocument* document = view_ ? view_->GetDocument() : nullptr;
    // The command needs shared ownership of the layout to keep its weak pointer, so the undoable
    // way is taken only when the shown layout is the active one and the document has a command
    // processor. Submit takes over the command and runs its Do at once.
    if (layout && layout.get() == active && document && document->GetCommandProcessor()) {
        document->GetCommandProcessor()->Submit(new PageLayoutCommand(layout, settings_));
        document->Modify(true);
    } else if (active) {
        // Without those, the settings are written directly and there is no undo entry; the layout
        // and, if there is one, the document are still marked as changed.
        active->setPageLayout(settings_);
        active->setModified(true);
        if (document)
            document->Modify(true);
    }
    // Passes the event on to wxDialog, which closes the dialog with wxID_OK; without it the
    // settings would be stored but the window would stay.
    event.Skip();
}

// Runs the dialog until it is closed. The result of ShowModal is not needed, because onOk has
// already applied the settings by then.
void showPageLayout(ProjectView& view, wxWindow* parent)
{
    PageLayout dialog(&view, parent, 10000, _("Page Layout"), wxDefaultPosition, wxSize(400, 300),
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    dialog.ShowModal();
}
