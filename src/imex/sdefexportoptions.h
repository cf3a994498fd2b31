// What an SDEF export carries from the export dialog to its engine: the
// four texts of the project record, five compatibility switches, and which
// of the project's activity codes fills each coded field of an activity
// record.
#pragma once

#include <string>

#include <wx/string.h>
#include <boost/container/flat_map.hpp>

#include "imex/exportoptions.h"

namespace qrvexp {

class SdefExportOptions : public ExportOptions {
public:
    // The coded fields of an SDEF activity record an activity code can
    // fill.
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

    std::string projectIdentifier;  // 4 columns
    std::string projectName;        // 48 columns
    std::string contractorName;     // 36 columns
    std::string contractNumber;     // 6 columns
    bool allowHolidayDatesWithoutYear = true;
    bool allowAlphaCalendarCodes = true;
    bool allowAlphaActivityIds = true;
    bool allowNegativeRelationshipLag = true;
    bool allowExtendedConstraintTypes = true;
    // Role to the name of the activity code whose values fill it.
    boost::container::flat_map<CodeMapping, wxString> codeMapping;
};

// "Workers Per Day" ... "Feature of Work"; the empty text for any other
// value.
inline wxString codeMappingName(SdefExportOptions::CodeMapping mapping)
{
    switch (mapping) {
        case SdefExportOptions::WorkersPerDay:
            return "Workers Per Day";
        case SdefExportOptions::ResponsibilityCode:
            return "Responsibility Code";
        case SdefExportOptions::WorkAreaCode:
            return "Work Area Code";
        case SdefExportOptions::ModClaimCode:
            return "Mod/Claim Code";
        case SdefExportOptions::BidItemCode:
            return "Bid Item Code";
        case SdefExportOptions::PhaseOfWorkCode:
            return "Phase of Work Code";
        case SdefExportOptions::CategoryOfWorkCode:
            return "Category of Work Code";
        case SdefExportOptions::FeatureOfWork:
            return "Feature of Work";
        default:
            return wxString();
    }
}

// The role whose text equals `name` exactly; None for any other text.
inline SdefExportOptions::CodeMapping codeMappingFromName(const wxString& name)
{
    for (int role = 1; role <= 8; ++role) {
        const auto mapping = SdefExportOptions::CodeMapping(role);
        if (codeMappingName(mapping) == name)
            return mapping;
    }
    return SdefExportOptions::None;
}

// The width of the role's field in an SDEF activity record; 0 for None.
inline int codeMappingWidth(SdefExportOptions::CodeMapping mapping)
{
    switch (mapping) {
        case SdefExportOptions::WorkersPerDay:
            return 3;
        case SdefExportOptions::ResponsibilityCode:
        case SdefExportOptions::WorkAreaCode:
            return 4;
        case SdefExportOptions::ModClaimCode:
        case SdefExportOptions::BidItemCode:
            return 6;
        case SdefExportOptions::PhaseOfWorkCode:
            return 2;
        case SdefExportOptions::CategoryOfWorkCode:
            return 1;
        case SdefExportOptions::FeatureOfWork:
            return 30;
        default:
            return 0;
    }
}

}  // namespace qrvexp
