#include "print/pagesetupdialog.h"

#include <wx/printdlg.h>

namespace {

DefaultPrinterPageSetupDialog::Runner& runner()
{
    static DefaultPrinterPageSetupDialog::Runner r;
    return r;
}

}  // namespace

DefaultPrinterPageSetupDialog::DefaultPrinterPageSetupDialog(wxWindow* parent,
                                                             wxPageSetupDialogData* data)
    : parent_(parent), data_(data)
{
}

void DefaultPrinterPageSetupDialog::setRunner(Runner r)
{
    runner() = std::move(r);
}

int DefaultPrinterPageSetupDialog::ShowModal()
{
    if (!data_)
        return 0;
    // The dialog works on a copy, so a cancelled dialog changes nothing.
    wxPageSetupDialogData working(*data_);
    int result = wxID_CANCEL;
    if (runner()) {
        result = runner()(parent_, working);
    } else {
        wxPageSetupDialog dialog(parent_, &working);
        result = dialog.ShowModal();
        if (result == wxID_OK)
            working = dialog.GetPageSetupDialogData();
    }
    if (result != wxID_OK)
        return wxID_CANCEL;
    *data_ = working;
    return wxID_OK;
}
