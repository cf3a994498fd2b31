// The starter schedule every new storepoint begins with: one activity, four
// activity codes with three values each and five cost accounts, so that a
// user sees at once where codes and accounts are kept.
#pragma once

#include "calendar/baseunit.h"

class Storepoint;

// Fills `storepoint`, whose schedule should be empty: activity "10" in
// `baseUnit` starting at the storepoint's schedule start on the schedule's
// default calendar; the codes "Project", "Phase", "Responsibility" and
// "Area/Location" with "Value 1" to "Value 3"; the cost accounts
// "Category 1" to "Category 5" under the root account, each without budget.
void createDefaultProjectContent(Storepoint& storepoint, schedule::BaseUnit baseUnit);
