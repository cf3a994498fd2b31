/*
 * Turns the small bar-style enumerations into their file texts and back. Each enumeration has one
 * table whose positions are the enumerator numbers, and all the public functions go through two
 * shared templates: indexOf turns a text into a position, nameOf turns a value into a text. The
 * tables are constant, so there is no state and no order of calls to keep.
 */
#include "layout/barstyletexts.h"

#include <array>

namespace {

// A text's position is its enumerator's number: "Total Float" stands at index 13 and
// BarLabelField::TotalFloat is 13. Moving or inserting an entry changes the meaning of saved
// layouts. The stated size must match the number of texts, since a missing one would be a null
// pointer.
constexpr std::array<const char*, 17> kLabelFieldNames = {
    "None",
    "Id",
    "Description",
    "Early Start",
    "Late Start",
    "Early Finish",
    "Late Finish",
    "Activity Type",
    "Budgeted Cost",
    "Cost To Date",
    "Calendar",
    "Cost Account",
    "Free Float",
    "Total Float",
    "Original Duration",
    "Remaining Duration",
    "Percent Complete",
};

constexpr std::array<const char*, 4> kFillKindNames = {"None", "Vector", "Bitmap", "Text"};

constexpr std::array<const char*, 4> kEndpointShapeNames = {"Rectangle", "Circle", "Triangle",
                                                            "Inverted Triangle"};

constexpr std::array<const char*, 2> kBarShapeNames = {"None", "Rectangle"};

// Index of the name in the table, or 0 when it is not there.
template <size_t N>
int32_t indexOf(const std::array<const char*, N>& names, std::string_view name)
{
    // Comparing a string_view with a C string compares characters, not addresses.
    for (size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<int32_t>(i);
    return 0;
}

template <size_t N, typename E>
const char* nameOf(const std::array<const char*, N>& names, E value)
{
    const auto i = static_cast<int32_t>(value);
    // The sign is tested before the cast, because -1 as size_t would be a huge number.
    if (i < 0 || static_cast<size_t>(i) >= N)
        return "";
    return names[static_cast<size_t>(i)];
}

}  // namespace

BarLabelField barLabelFieldFromName(std::string_view name)
{
    return static_cast<BarLabelField>(indexOf(kLabelFieldNames, name));
}

const char* barLabelFieldName(BarLabelField field)
{
    return nameOf(kLabelFieldNames, field);
}

// An unknown text gives None here, so such an end is read as having no symbol.
BarFillKind barFillKindFromName(std::string_view name)
{
    return static_cast<BarFillKind>(indexOf(kFillKindNames, name));
}

const char* barFillKindName(BarFillKind kind)
{
    return nameOf(kFillKindNames, kind);
}

EndpointShape endpointShapeFromName(std::string_view name)
{
    // "None" and "Rounded Rectangle" are older names of shapes drawn as
    // rectangles; they fall to Rectangle with every other unknown text.
    return static_cast<EndpointShape>(indexOf(kEndpointShapeNames, name));
}

const char* endpointShapeName(EndpointShape shape)
{
    return nameOf(kEndpointShapeNames, shape);
}

BarShape barShapeFromName(std::string_view name)
{
    return static_cast<BarShape>(indexOf(kBarShapeNames, name));
}

const char* barShapeName(BarShape shape)
{
    return nameOf(kBarShapeNames, shape);
}
