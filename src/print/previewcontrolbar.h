// The row of controls across the top of the print preview: Print...,
// Page Setup..., Page Layout..., four arrows that step through the grid of
// pages (up and down one page row, left and right one slice), the current
// and last page labels, the zoom choice and Close.
#pragma once

#include <wx/button.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/print.h>
#include <wx/stattext.h>

#include "print/pagedpreview.h"

class ProjectView;
class QuorviaPrintout;

class PrintPreviewControlBar : public wxPreviewControlBar {
public:
    enum : int {
        ID_PAGE_SETUP = 10002,
        ID_PAGE_UP = 10003,
        ID_CURRENT_PAGE = 10005,
        ID_PAGE_DOWN = 10007,
        ID_PAGE_COUNT = 10012,
        ID_PAGE_LAYOUT = 10013,
        ID_PAGE_LEFT = 10014,
        ID_PAGE_RIGHT = 10015,
    };

    PrintPreviewControlBar(ProjectView* view, wxPrintPreviewBase* preview, long buttons,
                           wxWindow* parent, const wxPoint& position = wxPoint(0, 0),
                           const wxSize& size = wxSize(400, 40), long style = 0,
                           const wxString& name = "panel");
    ~PrintPreviewControlBar() override;

    void CreateButtons() override;
    // The base's page text controls are not made; the labels stand for them.
    void SetPageInfo(int, int) override { setLabels(); }

    // The labels and the first states of the page buttons after the
    // printout planned its pages; it only disables.
    void updatePageControls();
    // The labels and every page button for the page shown now, after any
    // change of page (the arrows, the page's own keys, the wheel).
    void pageChanged();
    // Print...: the print job of the preview's printout for printing.
    void print();
    // Whether the zoom now being set was chosen on the zoom choice; asking
    // forgets it.
    bool takeZoomChosen();

    // The bar of the preview open now; null when none is.
    static PrintPreviewControlBar* current();

    wxButton* pageSetupButton() const { return pageSetup_; }
    wxButton* pageLayoutButton() const { return pageLayout_; }
    wxBitmapButton* upButton() const { return up_; }
    wxBitmapButton* downButton() const { return down_; }
    wxBitmapButton* leftButton() const { return left_; }
    wxBitmapButton* rightButton() const { return right_; }
    wxStaticText* currentPageText() const { return currentPage_; }
    wxStaticText* pageCountText() const { return pageCount_; }
    wxChoice* zoomChoice() const { return zoom_; }

    void onPrint(wxCommandEvent& event);
    void onPageUp(wxCommandEvent& event);
    void onPageDown(wxCommandEvent& event);
    void onPageLeft(wxCommandEvent& event);
    void onPageRight(wxCommandEvent& event);
    void onPageSetup(wxCommandEvent& event);
    void onPageLayout(wxCommandEvent& event);
    void onZoom(wxCommandEvent& event);
    void onClose(wxCommandEvent& event);

private:
    QuorviaPrintout* printout() const;
    void setLabels();
    void goTo(int page);
    // Closes the preview, runs the view's command `id` and opens a new
    // preview with the settings it left.
    void reopenAfter(int id);

    wxButton* print_ = nullptr;
    wxButton* pageSetup_ = nullptr;
    wxButton* pageLayout_ = nullptr;
    wxBitmapButton* up_ = nullptr;
    wxBitmapButton* down_ = nullptr;
    wxBitmapButton* left_ = nullptr;
    wxBitmapButton* right_ = nullptr;
    wxStaticText* currentPage_ = nullptr;
    wxStaticText* pageCount_ = nullptr;
    wxChoice* zoom_ = nullptr;
    wxButton* close_ = nullptr;
    ProjectView* view_;
    bool zoomChosen_ = false;
};

// The preview of a project window's printout: tells the control bar of
// every change of page, leaves the keyboard on the bar's control that
// changed the page or the zoom, and prints from the page (Enter) as the
// bar's Print... does.
class QuorviaPrintPreview : public PagedPreview {
public:
    using PagedPreview::PagedPreview;

    bool SetCurrentPage(int page) override;
    void SetZoom(int percent) override;
    bool Print(bool interactive) override;

private:
    PrintPreviewControlBar* controlBar() const;
    // The control of the bar that holds the keyboard; null when the page
    // (or nothing of the preview) holds it.
    wxWindow* barControlWithFocus() const;
};

// The print preview's frame: the standard one with the program's control
// bar, remembering the view it previews.
class QuorviaPreviewFrame : public wxPreviewFrame {
public:
    QuorviaPreviewFrame(ProjectView* view, wxPrintPreviewBase* preview, wxWindow* parent,
                        const wxString& title = "Print Preview",
                        const wxPoint& position = wxPoint(100, 100),
                        const wxSize& size = wxSize(800, 600),
                        long style = wxDEFAULT_FRAME_STYLE | wxMAXIMIZE,
                        const wxString& name = "frame");

    void CreateControlBar() override;
    ProjectView* view() const { return view_; }
    PrintPreviewControlBar* controlBar() const
    {
        return static_cast<PrintPreviewControlBar*>(m_controlBar);
    }

private:
    ProjectView* view_;
};
