// The small enumerations of bar styles and their texts. The texts are the
// vocabulary of the "bars" element of a layout, so they never change.
#pragma once

#include <cstdint>
#include <string_view>

// What a bar label shows: nothing, or that value of the bar's activity.
enum class BarLabelField : int32_t {
    None = 0,
    Id = 1,
    Description = 2,
    EarlyStart = 3,
    LateStart = 4,
    EarlyFinish = 5,
    LateFinish = 6,
    ActivityType = 7,
    BudgetedCost = 8,
    CostToDate = 9,
    Calendar = 10,
    CostAccount = 11,
    FreeFloat = 12,
    TotalFloat = 13,
    OriginalDuration = 14,
    RemainingDuration = 15,
    PercentComplete = 16,
};

// How an endpoint symbol is filled. None means the end has no symbol and
// takes no room.
enum class BarFillKind : int32_t { None = 0, Vector = 1, Bitmap = 2, Text = 3 };

enum class EndpointShape : int32_t {
    Rectangle = 0,
    Circle = 1,
    Triangle = 2,
    InvertedTriangle = 3
};

// The centre bar; None draws no centre bar.
enum class BarShape : int32_t { None = 0, Rectangle = 1 };

// Names are compared exactly, case included. A text outside the vocabulary
// reads as the enumeration's value 0, so reading never fails; a value
// outside the enumeration has the empty text.
//
// Endpoint shapes also accept "None" and "Rounded Rectangle" as Rectangle,
// so those texts never come back out.
BarLabelField barLabelFieldFromName(std::string_view name);
const char* barLabelFieldName(BarLabelField field);

BarFillKind barFillKindFromName(std::string_view name);
const char* barFillKindName(BarFillKind kind);

EndpointShape endpointShapeFromName(std::string_view name);
const char* endpointShapeName(EndpointShape shape);

BarShape barShapeFromName(std::string_view name);
const char* barShapeName(BarShape shape);
