// The texts that the activities and relationships sections store for
// activity kinds, constraints, relationship types, spans and base units.
#pragma once

#include <string>
#include <string_view>

#include "calendar/baseunit.h"
#include "model/activity.h"
#include "model/constraint.h"
#include "model/quorviaversion.h"
#include "model/relationship.h"

// "Task", "StartMilestone", "FinishMilestone", "StartFlag", "FinishFlag",
// "Hammock"; the empty text for a value outside them.
std::string activityTypeText(Activity::Type type);
// Exact comparison; any other text is a task.
Activity::Type activityTypeFromText(std::string_view text);

// "AsSoonAsPossible", "AsLateAsPossible", "FinishNoEarlier",
// "FinishNoLater", "MustStartOn", "MustFinishOn", "StartNoEarlier",
// "StartNoLater"; the empty text for a value outside them.
std::string constraintTypeText(Constraint::Type type);
// Exact comparison; any other text is as soon as possible.
Constraint::Type constraintTypeFromText(std::string_view text);
// The names of files before 0.50: "NoConstraint", "EarlyConstraint" (start
// no earlier) and "LateConstraint" (finish no earlier); a mandatory one
// must start or finish on its date. Any other name is as soon as possible.
Constraint::Type legacyConstraintTypeFromText(std::string_view text, bool mandatory);

// "StartToStart", "StartToFinish", "FinishToStart", "FinishToFinish"; the
// empty text for an unset type.
std::string relationshipTypeText(Relationship::Type type);
// Exact comparison; any other text, the empty one included, is
// start-to-start.
Relationship::Type relationshipTypeFromText(std::string_view text);

// "5 days", "1 day", "-1 week".
std::string spanText(const schedule::BaseSpan& span);
// A signed count, exactly one separator character, then a unit word in any
// letter case, singular or plural; nothing may follow. Anything else throws
// ValueConversionError.
schedule::BaseSpan parseSpanText(std::string_view text);
// Spans of files before 0.53: a count and one unit letter ("3d", "2W");
// anything else is 0 days.
schedule::BaseSpan parseOldSpanText(std::string_view text);
// The span text of the file's version.
schedule::BaseSpan parseSpanForVersion(std::string_view text, const QuorviaVersion& version);

// "Seconds" .. "Years".
std::string baseUnitText(schedule::BaseUnit unit);
// From 0.53 a unit word in any letter case, singular or plural (anything
// else throws ValueConversionError); before, the plural in any letter case,
// anything else being seconds.
schedule::BaseUnit parseBaseUnitForVersion(std::string_view text, const QuorviaVersion& version);

// Files of this version and later store times as ISO text and spans and
// units as words; older ones use the toolkit's date text and unit letters.
// Readers ask this for every value, so it compares the numbers instead of
// building and checking the text of the gate each time; it holds exactly
// when version >= "0.53".
inline bool hasIsoTexts(const QuorviaVersion& version)
{
    return version.major() > 0 || version.minor() >= 53;
}
// The oldest version whose schedule sections are read.
inline bool isReadableScheduleVersion(const QuorviaVersion& version)
{
    return version >= wxString("0.25");
}
