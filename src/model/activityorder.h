// Strict orders over activities for the layout's sort: each compares one
// field ascending and falls back to the identifier order on a tie.
#pragma once

class Activity;

// Text part byte by byte (a prefix of the other comes first), then number.
bool lessById(const Activity* a, const Activity* b);
bool lessByDescription(const Activity* a, const Activity* b);
bool lessByDuration(const Activity* a, const Activity* b);
bool lessByAtCompletionDuration(const Activity* a, const Activity* b);
bool lessByType(const Activity* a, const Activity* b);
bool lessByTotalCost(const Activity* a, const Activity* b);
bool lessByCostAccount(const Activity* a, const Activity* b);
bool lessByFreeFloat(const Activity* a, const Activity* b);
bool lessByTotalFloat(const Activity* a, const Activity* b);
bool lessByCurrentStart(const Activity* a, const Activity* b);
bool lessByCurrentFinish(const Activity* a, const Activity* b);
bool lessByLateStart(const Activity* a, const Activity* b);
bool lessByLateFinish(const Activity* a, const Activity* b);
bool lessByBilled(const Activity* a, const Activity* b);
bool lessByRemainingDuration(const Activity* a, const Activity* b);
bool lessByPercentComplete(const Activity* a, const Activity* b);
