// The page setup of a project window: the platform's page-setup dialog
// (GTK's, through wxPageSetupDialog) over the caller's page-setup data,
// which it edits in place and only when the user confirms.
#pragma once

#include <functional>

#include <wx/cmndata.h>
#include <wx/window.h>

class DefaultPrinterPageSetupDialog {
public:
    DefaultPrinterPageSetupDialog(wxWindow* parent, wxPageSetupDialogData* data);

    // wxID_OK when the user confirmed and the data was updated, wxID_CANCEL
    // when the dialog was cancelled, 0 when there is no data to edit.
    int ShowModal();

    // Tests answer the platform dialog themselves: the runner edits the
    // data it is given and answers wxID_OK or wxID_CANCEL. Empty: the
    // platform dialog.
    using Runner = std::function<int(wxWindow* parent, wxPageSetupDialogData& data)>;
    static void setRunner(Runner runner);

private:
    wxWindow* parent_;
    wxPageSetupDialogData* data_;
};
