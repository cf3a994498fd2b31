/*
 * Chooses the text of a time point by its base unit: fixed patterns for minute and year, the
 * locale's clock for second, and the caller's format for the rest.
 */
#include "layout/dateforunit.h"

#include <wx/datetime.h>

#include "base/englishdate.h"
#include "layout/dateformat.h"
#include "model/timeconvert.h"

wxString formatDateForUnit(const boost::posix_time::ptime& t, schedule::BaseUnit unit,
                           const DateFormat& format)
{
    // Tested before the time point, so a unit outside the seven gives "Null" even when the time is
    // special.
    if (!schedule::isValidBaseUnit(unit))
        return "Null";
    if (t.is_special())
        return wxString();
    switch (unit) {
        case schedule::Second: {
            // The user's own way of writing a time of day.
            const wxDateTime dt = toWxDateTime(t);
            return dt.IsValid() ? dt.Format("%X", wxDateTime::Local) : wxString();
        }
        case schedule::Minute:
            return qrv::formatEnglishDate(t, "%I:%M%p %m/%d/%y");
        case schedule::Hour:
            return format.formatDateTime(t);
        case schedule::Year:
            return qrv::formatEnglishDate(t, "%Y");
        default:
            return format.formatDate(t);
    }
}
