/*
 * Reads an update hint's mask through wxWidgets' runtime class information.
 */
#include "app/projectviewupdatehints.h"

wxIMPLEMENT_DYNAMIC_CLASS(ProjectViewUpdateHints, wxObject);

int32_t ProjectViewUpdateHints::maskOf(const wxObject* hint)
{
    // A null hint casts to null too.
    const auto* hints = wxDynamicCast(hint, ProjectViewUpdateHints);
    return hints ? hints->mask : kDefault;
}
