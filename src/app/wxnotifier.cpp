#include "app/wxnotifier.h"

#include <wx/msgdlg.h>

int WxNotifier::messageBox(const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(message, caption, style);
}
