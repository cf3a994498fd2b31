/*
 * Builds the filters from a fixed table: each row becomes one ActivityFilter holding one
 * NumberCriteria, in table order.
 */
#include "filter/defaultfilters.h"

#include <iterator>

#include "filter/criteria.h"

std::vector<ActivityFilter> createDefaultFilters()
{
    namespace op = CriteriaOperator;
    // The second value is read only by the two range operators, so the rows with a single bound
    // leave it at 0.0.
    const struct {
        const char* name;
        const char* field;
        const char* equality;
        double value1;
        double value2;
    } kFilters[] = {
        {"Critical", "Total Float", op::LessThanOrEqualTo, 0.0, 0.0},
        {"Near Critical", "Total Float", op::LessThan, 6.0, 0.0},
        {"Remaining Work", "Percent Complete", op::LessThan, 100.0, 0.0},
        {"Work In-Progress", "Percent Complete", op::WithinRange, 0.01, 99.99},
        {"Unstarted Work", "Percent Complete", op::IsEqualTo, 0.0, 0.0},
    };
    std::vector<ActivityFilter> filters;
    filters.reserve(std::size(kFilters));
    for (const auto& f : kFilters) {
        filters.emplace_back(f.name, true);
        // back() is the filter the line before has just appended.
        filters.back().addCriteria(NumberCriteria(f.field, f.equality, f.value1, f.value2));
    }
    return filters;
}
