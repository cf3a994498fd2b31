/*
 * Lays two child panels over a status bar, one for the progress of long commands in field 3 and
 * one for the date under the pointer in field 4. The constructor builds both hidden, and onSize
 * fits them to their fields whenever the bar changes size. A command shows the progress panel,
 * sets a range, then moves the gauge and changes the caption; both repaint at once under one
 * shared flag. The date panel shows or hides itself with each date it is given.
 */
#include "app/quorviastatusbar.h"

#include <algorithm>

#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/embeddedgraphics.h"
#include "app/projectdocument.h"
#include "app/projectviewbase.h"
#include "project/projectdata.h"

// clang-format off
wxBEGIN_EVENT_TABLE(QuorviaStatusBar, wxStatusBar)
    EVT_SIZE(QuorviaStatusBar::onSize)
wxEND_EVENT_TABLE()
    // clang-format on

    QuorviaStatusBar::QuorviaStatusBar(wxWindow* parent, wxWindowID id, long style,
                                       const wxString& name)
    : wxStatusBar(parent, id, style, name)
{
    // Negative widths share what the fixed date field leaves: with 1000 pixels over, fields 0 to 3
    // get about 200, 200, 400 and 200.
    const int widths[kFieldCount] = {-1, -1, -2, -1, kDateFieldWidth};
    SetFieldsCount(kFieldCount, widths);

    // The panels and their controls belong to their wx parents, which destroy them; the pointers
    // kept here are never deleted.
    progressPanel_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTRANSPARENT_WINDOW, "panel");
    caption_ = new wxStaticText(progressPanel_, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    gauge_ = new wxGauge(progressPanel_, wxID_ANY, 0, wxDefaultPosition, wxDefaultSize,
                         wxGA_HORIZONTAL, wxDefaultValidator, "gauge");
    auto* progress = new wxBoxSizer(wxHORIZONTAL);
    progress->Add(caption_, 0, wxALL, 1);
    progress->Add(gauge_, 1, wxLEFT, 3);
    progressPanel_->SetSizer(progress, true);
    progressPanel_->Hide();

    datePanel_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTRANSPARENT_WINDOW, "panel");
    auto* picture =
        new wxStaticBitmap(datePanel_, wxID_ANY, EmbeddedGraphics::getBitmap("dates_small_png"),
                           wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    dateText_ = new wxStaticText(datePanel_, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxTRANSPARENT_WINDOW, "staticText");
    auto* date = new wxBoxSizer(wxHORIZONTAL);
    date->Add(picture, 0, wxALL, 0);
    date->Add(dateText_, 1, wxLEFT, 3);
    datePanel_->SetSizer(date, true);
    datePanel_->Hide();

    // A size event lays the panels out.
    const wxSize size = GetSize();
    // Setting the size the bar already has may send no size event, so it shrinks by a pixel first
    // and then gets its size back.
    SetSize(size.GetWidth() - 1, size.GetHeight() - 1);
    SetSize(size);
}

void QuorviaStatusBar::onSize(wxSizeEvent& event)
{
    // A size event that comes before the constructor has made the gauge finds null here and has
    // nothing to lay out.
    if (!gauge_)
        return;
    wxRect field;
    if (GetFieldRect(3, field)) {
        // The inset keeps the field's border visible: a field of 100 by 24 gives a panel of 96 by
        // 20.
        progressPanel_->SetSize(field.x + 2, field.y + 2, field.width - 4, field.height - 4);
        progressPanel_->Layout();
        gauge_->SetMinSize(wxSize(-1, field.height - 4));
    }
    layoutDatePanel();
    // Skipping lets wxStatusBar handle the size event as well.
    event.Skip();
}

void QuorviaStatusBar::layoutDatePanel()
{
    wxRect field;
    if (GetFieldRect(4, field))
        datePanel_->SetSize(field);
    datePanel_->Layout();
}

void QuorviaStatusBar::showProgress()
{
    progressPanel_->Show();
}

void QuorviaStatusBar::hideProgress()
{
    progressPanel_->Hide();
}

void QuorviaStatusBar::setProgressRange(int range)
{
    // A negative range becomes 0, which setProgress takes as nothing to measure against.
    gauge_->SetRange(std::max(range, 0));
}

void QuorviaStatusBar::setProgress(int value)
{
    const int range = gauge_->GetRange();
    if (range <= 0)
        return;
    // Each quotient as a double, then the difference: the steps fall where
    // the quotients say, borderline ones included.
    const double step =
        static_cast<double>(value) / range - static_cast<double>(gauge_->GetValue()) / range;
    // With a range of 200 and the gauge at 10, a value of 11 is a step of 0.005 and is dropped,
    // while 13 is 0.015 and moves it. Small steps add up, because the gauge keeps its old value
    // until one passes.
    if (!(step > 0.01))
        return;
    gauge_->SetValue(std::min(value, range));
    if (!repainting_) {
        repainting_ = true;
        gauge_->Refresh();
        gauge_->Update();
        repainting_ = false;
    }
}

void QuorviaStatusBar::setProgressText(const wxString& text)
{
    caption_->SetLabel(text);
    // The caption takes the width of its text and the gauge the rest, so a new text needs a new
    // layout.
    progressPanel_->Layout();
    if (!repainting_) {
        repainting_ = true;
        progressPanel_->Refresh();
        progressPanel_->Update();
        repainting_ = false;
    }
}

void QuorviaStatusBar::setCursorDate(ProjectViewBase* view, const boost::posix_time::ptime& time)
{
    auto* document = view ? wxDynamicCast(view->GetDocument(), ProjectDocument) : nullptr;
    // No view, a document of another class and an unset time all end here; the project is needed
    // for its date format.
    if (time.is_not_a_date_time() || !document) {
        dateText_->SetLabel(wxEmptyString);
        datePanel_->Hide();
    } else {
        dateText_->SetLabel(document->getProject()->formatDate(time));
        datePanel_->Show();
    }
    layoutDatePanel();
    datePanel_->Refresh(true);
}

void QuorviaStatusBar::clearCursorDate()
{
    dateText_->SetLabel(wxEmptyString);
    datePanel_->Hide();
}

bool QuorviaStatusBar::isCursorDateShown() const
{
    // Tells the panel's own state, even while the status bar itself is hidden.
    return datePanel_->IsShown();
}
