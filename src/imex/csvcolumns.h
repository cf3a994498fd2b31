// The activity properties a field of an activity CSV file can be mapped to,
// and the mapping of a file's fields to them.
#pragma once

#include <boost/container/flat_map.hpp>

namespace qrvimp {

// The values index the mapping and are compared as numbers.
enum csv_column : int {
    CsvActivityId = 0,
    CsvDescription = 1,
    CsvOriginalDuration = 2,
    CsvRemainingDuration = 3,
    CsvPercentComplete = 4,  // not offered by the dialog
    CsvStartType = 5,
    CsvStartDate = 6,
    CsvFinishType = 7,
    CsvFinishDate = 8,
    CsvConstraintType = 9,
    CsvConstraintDate = 10,
    CsvMilestone = 11,
    CsvCostAccount = 12,  // not offered; not imported
    CsvBudgetedCost = 13,
    CsvCostToDate = 14,  // not offered; not imported
    CsvPredecessors = 15,
    CsvSuccessors = 16,
};

// For each property, the number of the field that holds it, counting from
// 1; 0 or no entry: not assigned.
using CsvMapping = boost::container::flat_map<csv_column, int>;

// Whether the mapping gives an activity anything of a line: a field for a
// property that is read, a type word only with its date. Without one every
// line becomes a blank activity.
inline bool mapsAnyProperty(const CsvMapping& mapping)
{
    const auto assigned = [&mapping](csv_column column) {
        const auto found = mapping.find(column);
        return found != mapping.end() && found->second > 0;
    };
    for (const csv_column column :
         {CsvActivityId, CsvDescription, CsvOriginalDuration, CsvRemainingDuration,
          CsvPercentComplete, CsvStartDate, CsvFinishDate, CsvMilestone, CsvBudgetedCost,
          CsvPredecessors, CsvSuccessors})
        if (assigned(column))
            return true;
    return assigned(CsvConstraintType) && assigned(CsvConstraintDate);
}

// What the user is told of a mapping that gives no property a field.
constexpr const char* kCsvNothingAssigned =
    "No field of the file is assigned to an activity property, so each of its lines would "
    "become a blank activity. Choose the field of at least one property, such as the Activity "
    "ID or the Description.";

}  // namespace qrvimp
