// What the SDEF export is configured with: the four texts of its PROJ
// record, five compatibility switches, and which of the project's activity
// codes fills each of the eight coded fields of an ACTV record.
#pragma once

#include <string>

#include <wx/string.h>
#include <boost/container/flat_map.hpp>

#include "imex/exportoptions.h"

namespace qrvexp {

class SdefExportOptions : public ExportOptions {
public:
    // The coded fields of an ACTV record.
    enum CodeMapping : int {
        None = 0,
        WorkersPerDay = 1,
        ResponsibilityCode = 2,
        WorkAreaCode = 3,
        ModClaimCode = 4,
        BidItemCode = 5,
        PhaseOfWorkCode = 6,
        CategoryOfWorkCode = 7,
        FeatureOfWork = 8,
    };

    SdefExportOptions() : ExportOptions(ExportSdef) {}

    // Written whole: the export dialog keeps them to 4, 48, 36 and 6
    // characters, the widths of their PROJ columns.
    std::string projectIdentifier;
    std::string projectName;
    std::string contractorName;
    std::string contractNumber;
    // Annual holidays once, as day and month.
    bool allowHolidayDatesWithoutYear = true;
    // Calendars from the tenth on coded "A", "B", ... rather than "10".
    bool allowAlphaCalendarCodes = true;
    // Activities under their own identifiers rather than their numbers.
    bool allowAlphaActivityIds = true;
    // Carried for the dialog; every lag is written.
    bool allowNegativeRelationshipLag = true;
    // "EF", "MS", "MF" and "LS" besides "ES" and "LF".
    bool allowExtendedConstraintTypes = true;
    // Role to the name of the activity code whose values fill it.
    boost::container::flat_map<CodeMapping, wxString> codeMapping;
};

// "Workers Per Day", ..., "Feature of Work"; empty for any other value.
wxString codeMappingName(SdefExportOptions::CodeMapping role);
// The role of a display text, compared exactly; None for any other text.
SdefExportOptions::CodeMapping codeMappingFromName(const wxString& name);
// The role's ACTV column width (3, 4, 4, 6, 6, 2, 1, 30); 0 for any other.
int codeMappingWidth(SdefExportOptions::CodeMapping role);

}  // namespace qrvexp
