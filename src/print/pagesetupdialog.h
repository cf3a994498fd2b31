// The page setup of a project window: a dialog of the paper, its
// orientation and the four margins over the caller's page-setup data,
// which it edits in place and only when the user confirms. The toolkit's
// own page setup on GTK offers no margins, so the program shows its own.
//
// The dialog works in hundredths of a millimetre, as page-setup dialogs
// do; the page-setup data keeps whole millimetres. Handing the data over
// multiplies by 100, reading it back divides by 100 and drops the rest: a
// margin typed as 12.7 mm comes back as 12 mm.
#pragma once

#include <vector>

#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/window.h>

class wxChoice;
class wxRadioBox;
class wxTextCtrl;

// The longest margin the page setup takes, in millimetres: no paper is this
// wide.
constexpr int kMostMarginMm = 100000;

// Lengths in hundredths of a millimetre.
struct PageMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the page-setup dialog shows and edits.
struct PageSetupRecord {
    wxPaperSize paperId = wxPAPER_NONE;
    // The paper's width and height, in hundredths of a millimetre.
    wxSize paperSize;
    wxPrintOrientation orientation = wxPORTRAIT;
    // The dialog refuses margins below these.
    PageMargins minMargins;
    PageMargins margins;
    bool marginsEnabled = true;
    bool orientationEnabled = true;
    bool paperEnabled = true;
};

class DefaultPrinterPageSetupDialog {
public:
    DefaultPrinterPageSetupDialog(wxWindow* parent, wxPageSetupDialogData* data);

    // wxID_OK when the user confirmed and the data was updated, wxID_CANCEL
    // when the dialog was cancelled, 0 when there is no data to edit.
    int ShowModal();

    // The data as the dialog takes it, and the data as it comes back.
    static PageSetupRecord convertToNative(const wxPageSetupDialogData& data);
    static void convertFromNative(const PageSetupRecord& record, wxPageSetupDialogData& data);

private:
    wxWindow* parent_;
    wxPageSetupDialogData* data_;
};

// The dialog itself: "Page Setup" with the paper, the orientation and the
// margins in millimetres (to a hundredth). OK checks the margins and keeps
// the dialog open, with the user's text, on a margin that is not a number,
// below its minimum or leaving no room on the paper.
class PageSetupWindow : public wxDialog {
public:
    enum : int {
        ID_PAPER = 10001,
        ID_ORIENTATION = 10002,
        ID_LEFT = 10003,
        ID_TOP = 10004,
        ID_RIGHT = 10005,
        ID_BOTTOM = 10006,
    };

    PageSetupWindow(wxWindow* parent, const PageSetupRecord& record);

    // The record as the controls leave it after OK.
    const PageSetupRecord& record() const { return record_; }

    // A margin's text as the dialog shows it: millimetres with the
    // hundredths that are not zero ("6", "12.7", "12.75").
    static wxString marginText(int hundredths);
    // The hundredths of a millimetre a margin's text names; false for text
    // that is not a number of millimetres.
    static bool parseMargin(const wxString& text, int& hundredths);

private:
    void createControls();
    void onOk(wxCommandEvent& event);
    // Reads the controls into `record`; false (and the user told) when a
    // margin cannot be taken.
    bool readControls(PageSetupRecord& record);

    PageSetupRecord record_;
    wxChoice* paper_ = nullptr;
    wxRadioBox* orientation_ = nullptr;
    wxTextCtrl* left_ = nullptr;
    wxTextCtrl* top_ = nullptr;
    wxTextCtrl* right_ = nullptr;
    wxTextCtrl* bottom_ = nullptr;
    // The paper of each item of the paper choice.
    std::vector<wxPaperSize> papers_;
};
