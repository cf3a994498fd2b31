/*
 * Turns the exception being handled into a log entry and a message, then answers true.
 */
#include "dialogs/eventfailure.h"

#include <exception>

#include <glog/logging.h>
#include <wx/intl.h>
#include <wx/string.h>

#include "app/quorviaapp.h"
#include "base/notifier.h"
#include "base/text.h"

bool reportEventHandlerFailure()
{
    wxString what = _("an unknown error");
    try {
        // Rethrown to learn its type; with no exception in flight this would end the program
        // through std::terminate.
        throw;
    } catch (const std::exception& e) {
        what = wxString::FromUTF8(e.what());
    } catch (...) {
    }
    LOG(ERROR) << "An event handler failed: " << qrv::toUtf8(what);
    qrv::showMessage(wxString::Format(_("An operation could not be completed (%s). The project "
                                        "is still open: save your work."),
                                      what),
                     QuorviaApp::title(), wxOK | wxICON_ERROR);
    return true;
}
