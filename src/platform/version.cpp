/*
 * Builds the version text from four macros fixed at compile time, all of which must be defined,
 * and asks wxWidgets for the login name.
 */
#include "platform/version.h"

#include <wx/intl.h>
#include <wx/utils.h>

namespace qrv {

wxString versionText()
{
#if defined(QV_VERSION_MAJOR) && defined(QV_VERSION_MINOR) && defined(QV_VERSION_PATCH) && \
    defined(QV_VERSION_TWEAK)
    return wxString::Format("%d.%d.%d.%d", QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH,
                            QV_VERSION_TWEAK);
#else
    return _("No Version Information");
#endif
}

wxString userName()
{
    return wxGetUserId();
}

}  // namespace qrv
